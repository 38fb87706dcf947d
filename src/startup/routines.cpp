/*
 * Gives the screens shared helpers for dated log files, INI look-ups, size-limited reading, and
 * form placement and painting. Several of them turn an exception into false or an empty value, so
 * that a screen can carry on without the file. LireProfil relies on LireFichierBorne, which
 * reports a refused file through EcrireJournal, and its result feeds the LireINI overload that
 * takes a profile. PeindreFondStandard is PeindreDegrade with fixed colours and the form's own
 * size.
 */
#include "startup/routines.h"

#include <cmath>

#include "platform/basic.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "state/systeme.h"

namespace startup {

using platform::Pad;

bool EcrireJournal(const std::string& texte, int genre) {
  try {
    auto& clock = platform::rt().clock();
    // One clock reading gives both the date in the file name and the time in the line, so a line
    // written around midnight bears a time that fits its file.
    const auto t = clock.now();
    const std::string date = Pad(t.year, 4) + "_" + Pad(t.month, 2) + "_" + Pad(t.day, 2);
    const std::string heure = Pad(t.hour, 2) + ":" + Pad(t.minute, 2) + ":" + Pad(t.second, 2);
    const std::string& appli = state::sys().CheminAppli;
    std::string fichier, ligne;
    if (genre != 0 && genre != 2) {
      fichier = appli + "\\TRANSFERT\\Journal_" + date + ".TXT";
      ligne = "\r\t" + heure + " " + texte;
    } else {
      fichier = appli + "\\debug\\debug_HLD_" + date + ".TXT";
      ligne = heure + " " + texte + " " + platform::StrSingle(clock.secondsSinceMidnight());
      // Kind 2 differs from kind 0 only by these two line ends.
      if (genre == 2) ligne += "\r\n\r\n";
    }
    platform::fs::TextOutput out(fichier, platform::fs::TextOutput::Mode::Append);
    out.print(ligne);
    out.close();
    return true;
  } catch (...) {
    // A missing folder, a full disk or a locked file loses the line.
    return false;
  }
}

void CentrerForm(platform::Form& form) {
  // Loading comes first so that width() and height() are read after the form's load code has run.
  form.load();
  const auto& ecran = platform::rt().screen();
  form.move(ecran.widthTwips / 2 - form.width() / 2, ecran.heightTwips / 2 - form.height() / 2);
}

void FermerProcessusFenetre(const std::string& /*classe*/, const std::string& titre) {
  platform::proc::closeByTitle(titre);
}

bool FichierPresent(const std::string& chemin, const std::string& nomMajuscules) {
  try {
    const auto trouves = platform::fs::listDir(chemin);
    // nomMajuscules must be passed in capitals: only the listed name is upper-cased, so a
    // lower-case letter in it never matches.
    return !trouves.empty() && platform::UCase(trouves.front()) == nomMajuscules;
  } catch (...) {
    return false;
  }
}

void Attente(double secondes) { platform::rt().waitSeconds(secondes); }

std::string LireINI(const std::string& fichier, const std::string& section, const std::string& cle) {
  try {
    return platform::ini::getString(fichier, section, cle, "", 1023);
  } catch (...) {
    return "";
  }
}

std::string LireINI(const platform::ini::ProfileText& profil, const std::string& section, const std::string& cle) {
  return platform::ini::getString(profil, section, cle, "", 1023);
}

std::optional<std::string> LireFichierBorne(const std::string& fichier, std::uintmax_t tailleMax) {
  const std::int64_t taille = platform::fs::fileLen(fichier);
  if (static_cast<std::uintmax_t>(taille) <= tailleMax) {
    // Asks for one byte beyond the limit: with tailleMax 100, receiving 101 bytes shows that the
    // file grew after it was measured, and it is refused like one that was too long from the
    // start.
    std::string octets = platform::fs::readHead(fichier, static_cast<std::size_t>(tailleMax) + 1);
    if (octets.size() <= tailleMax) return octets;
  }
  EcrireJournal(fichier + " : " + std::to_string(taille) +
                    " octets, bien plus qu'un tel fichier n'en contient ; lu comme absent",
                0);
  return std::nullopt;
}

std::optional<platform::ini::ProfileText> LireProfil(const std::string& fichier, std::uintmax_t tailleMax) {
  try {
    const auto octets = LireFichierBorne(fichier, tailleMax);
    if (!octets) return std::nullopt;
    return platform::ini::ProfileText(platform::fs::cp1252ToUtf8(*octets));
  } catch (const platform::RuntimeError&) {
    // Only a RuntimeError counts as an unreadable file; other exceptions go through to the caller.
    return platform::ini::ProfileText();  // a file that cannot be read holds no key
  }
}

bool EcrireINI(const std::string& fichier, const std::string& section, const std::string& cle,
               const std::string& valeur) {
  try {
    platform::ini::writeString(fichier, section, cle, valeur);
  } catch (...) {
  }
  return true;
}

void PeindreDegrade(platform::Form& form, platform::Color couleur1, platform::Color couleur2, int direction,
                    int diagonale, long rangees, long largeur, int pas) {
  // Only the horizontal mode is used by the screens.
  if (direction != 0 || diagonale != 0 || rangees <= 0) return;
  const auto& s = state::sys();
  const bool grandEcran = s.LargeurEcran > 1024 && s.HauteurEcran > 768;
  // Number of rows between two colour steps. pas 1 gives 75, or 100 when the screen exceeds 1024
  // by 768 in both directions; pas 0 ignores it and steps on each row.
  int periode = 15;
  if (pas == 1) periode = grandEcran ? 100 : 75;
  if (pas == 2) periode = grandEcran ? 130 : 85;

  float r = static_cast<float>(platform::redOf(couleur1));
  float g = static_cast<float>(platform::greenOf(couleur1));
  float b = static_cast<float>(platform::blueOf(couleur1));
  const float dr = static_cast<float>(platform::redOf(couleur2)) - r;
  const float dg = static_cast<float>(platform::greenOf(couleur2)) - g;
  const float db = static_cast<float>(platform::blueOf(couleur2)) - b;
  const float n = static_cast<float>(rangees);

  form.cls();
  platform::BackgroundBand bande{1, 1, static_cast<double>(largeur), 0};
  bool ouverte = false;
  int k = 0;
  for (long y = 1; y <= rangees; ++y) {
    // k counts the rows painted since the last step: with periode 75, rows 1 to 75 keep couleur1
    // and row 76 takes the first step.
    if (pas == 0 || k == periode) {
      k = 0;
      // dr / n is the share of one row, and floor keeps the component whole. With r 200, dr -200
      // and n 400, -0.5 + 200 = 199.5 becomes 199, so a falling component loses a full level at
      // each step; the tests below stop it at 0.
      r = std::floor(dr / n + r);
      g = std::floor(dg / n + g);
      b = std::floor(db / n + b);
    }
    ++k;
    if (r < 0) r = 0;
    if (g < 0) g = 0;
    if (b < 0) b = 0;
    const platform::Color c = platform::rgb(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
                                            static_cast<int>(std::lround(b)));
    // A row of unchanged colour only moves the bottom of the open band, which keeps the number of
    // bands far below the number of rows when steps are rare.
    if (ouverte && c == bande.color) {
      bande.y1 = static_cast<double>(y);
      continue;
    }
    if (ouverte) form.addBand(bande);
    bande = {static_cast<double>(y), static_cast<double>(y), static_cast<double>(largeur), c};
    ouverte = true;
  }
  // The loop hands a band over only when the next colour appears, so the last one is still open
  // here.
  if (ouverte) form.addBand(bande);
  platform::DoEvents();
}

void PeindreFondStandard(platform::Form& form) {
  PeindreDegrade(form, 0xFFFFC0, 0xFF0000, 0, 0, std::lround(form.scaleHeight()), std::lround(form.scaleWidth()), 1);
}

}  // namespace startup
