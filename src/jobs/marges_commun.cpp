/*
 * Works on the feeder whose number stands in the shared state: copies its settings out and back,
 * edits its paper label, clears its code-reading parameters and loads a reader file. Apart from
 * the reader file, which takes its number as an argument, these reach the feeder through
 * IndiceMarge, which converts nummarg without testing it; MargeValide is the test. Typed numbers
 * pass through Chiffres, which accepts or refuses the text, then Valeur, then Entier16 when an
 * Integer is wanted.
 */
#include "jobs/marges_commun.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/basic.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "startup/routines.h"
#include "state/codes.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace jobs {

namespace {

// A rounded value that fits an Integer, or nothing.
std::optional<int> Entier16(double v) {
  // NaN would pass both range comparisons below and reach the cast, so it is turned away first.
  if (!std::isfinite(v)) return std::nullopt;
  // Rounding comes before the range test: 32767.4 is kept as 32767, while 32767.5 rounds to 32768
  // and is refused.
  const double r = ArrondiPair(v, 0);
  if (r < -32768 || r > 32767) return std::nullopt;
  return static_cast<int>(r);
}

// The value of a text made of digits and at most one point.
double Valeur(const std::string& chiffres) {
  double v = 0;
  // from_chars reads a point whatever the locale, which is why Chiffres writes every separator as
  // a point.
  std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), v);
  return v;
}

// Digits, then at most one decimal separator (one of `separateurs`) and
// digits; at least one digit. Gives the value with a point.
std::optional<std::string> Chiffres(std::string_view t, std::string_view separateurs) {
  std::string out;
  bool separateur = false, chiffre = false;
  for (char ch : t) {
    // The cast matters: isdigit is undefined for a negative char, such as an accented letter where
    // char is signed.
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      out += ch;
      chiffre = true;
    } else if (separateurs.find(ch) != std::string_view::npos && !separateur) {
      out += '.';
      separateur = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text and a lone separator; ",5" passes and becomes ".5".
  if (!chiffre) return std::nullopt;
  return out;
}

}  // namespace

std::size_t IndiceMarge() { return static_cast<std::size_t>(state::marges().nummarg); }

bool MargeValide() {
  const int n = state::marges().nummarg;
  return n >= 1 && n <= 7;
}

// There is one set of copies, so a second call overwrites the first. nummarg must not change
// before the restore, which writes to whatever feeder is current then.
void MemoriserReglagesMarg() {
  auto& m = state::marges();
  const std::size_t n = IndiceMarge();
  m.SauvMode = m.ModeMarg[n];
  m.SauvLibMode = m.LibModeMarg[n];
  m.SauvTypeDoc = m.TypeDocMarg[n];
  m.SauvCodeAppel = m.CodeAppelMarg[n];
  m.SauvDetectDouble = m.DetectDoubleMarg[n];
  m.SauvLibDouble = m.LibDoubleMarg[n];
  m.SauvFeuillesParCycle = m.FeuillesParCycleMarg[n];
  m.SauvLongPapier = m.LongPapierMarg[n];
  m.SauvHautPapier = m.HautPapierMarg[n];
  m.SauvFormat = m.FormatMarg[n];
  m.SauvLibFormat = m.LibFormatMarg[n];
  m.SauvPoidsPapier = m.PoidsPapierMarg[n];
  m.SauvLibPoids = m.LibPoidsMarg[n];
  m.SauvLecture = m.LectureMarg[n];
  m.SauvMassicot = m.MassicotMarg[n];
  // A feeder has two cells in MassicotMarg, six apart: feeder 3 uses 3 and 9.
  m.SauvMassicot2 = m.MassicotMarg[n + 6];
}

void RestaurerReglagesMarg() {
  auto& m = state::marges();
  const std::size_t n = IndiceMarge();
  m.ModeMarg[n] = m.SauvMode;
  m.LibModeMarg[n] = m.SauvLibMode;
  m.TypeDocMarg[n] = m.SauvTypeDoc;
  m.CodeAppelMarg[n] = m.SauvCodeAppel;
  m.DetectDoubleMarg[n] = m.SauvDetectDouble;
  m.LibDoubleMarg[n] = m.SauvLibDouble;
  m.FeuillesParCycleMarg[n] = m.SauvFeuillesParCycle;
  m.LongPapierMarg[n] = m.SauvLongPapier;
  m.HautPapierMarg[n] = m.SauvHautPapier;
  m.FormatMarg[n] = m.SauvFormat;
  m.LibFormatMarg[n] = m.SauvLibFormat;
  m.PoidsPapierMarg[n] = m.SauvPoidsPapier;
  m.LibPoidsMarg[n] = m.SauvLibPoids;
  m.LectureMarg[n] = m.SauvLecture;
  m.MassicotMarg[n] = m.SauvMassicot;
  m.MassicotMarg[n + 6] = m.SauvMassicot2;
}

// Mostly appends, so the label must have been cut first or it ends up with two suffixes. M2 and M7
// keep their label unchanged.
void RemettreTypeDocLibelle() {
  auto& m = state::marges();
  const auto& mc = state::machine();
  const int n = m.nummarg;
  std::string& libelle = m.LibFormatMarg[IndiceMarge()];
  const int type = m.TypeDocMarg[IndiceMarge()];
  if (n == 3 || n == 4) {
    // For these two kinds the whole label is replaced by a screen text instead of being extended.
    const int genre = mc.TypeMarg[IndiceMarge()];
    if (genre == 3 || genre == 5)
      libelle = state::TexteIHM(type == 2 ? 112 : 113);
    else
      libelle += type == 16 ? mc.SuffixeTypeDoc : type == 2 ? "- A5" : "- A4/3";
  } else if (n == 5 || n == 6) {
    libelle += type == 32 ? mc.SuffixeTypeDoc : type == 8 ? "- A5" : "- A4/3";
  } else if (n == 1 && mc.OptionTypeDocM1 == 1) {
    // The type choice of M1 is read from cell 7 of TypeDocMarg, not from its own cell.
    libelle += m.TypeDocMarg[7] == 2 ? "- A5" : "- A4/3";
  }
}

void CouperLibelleFormat() {
  std::string& libelle = state::marges().LibFormatMarg[IndiceMarge()];
  // The first dash counts, so a label with a dash in its own name loses everything from there. A
  // label without one is left as it is, blanks included.
  const auto tiret = libelle.find('-');
  if (tiret != std::string::npos) libelle = platform::Trim(libelle.substr(0, tiret));
}

double ArrondiPair(double v, int decimales) {
  if (!std::isfinite(v)) return v;
  const double echelle = std::pow(10.0, decimales);
  const double x = v * echelle;
  // floor goes down for negative numbers too, so reste lies from 0 up to 1 whatever the sign: -2.5
  // gives bas -3 and reste 0.5, and the even neighbour is -2.
  const double bas = std::floor(x);
  const double reste = x - bas;
  // A value that is a half but for the binary form of its decimals counts as
  // a half.
  const double marge = 1e-9 * std::max(1.0, std::fabs(x));
  double r;
  // With two decimals, 1.015 scales to about 101.5; bas is 101, odd, so the result is 102 and then
  // 1.02.
  if (std::fabs(reste - 0.5) <= marge)
    r = std::fmod(bas, 2.0) == 0 ? bas : bas + 1;
  else
    r = reste < 0.5 ? bas : bas + 1;
  return r / echelle;
}

std::optional<int> EntierSaisi(const std::string& texte) {
  std::string_view t = texte;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  bool negatif = false;
  // One sign is taken, directly before the digits: "- 5" is refused because the blank reaches
  // Chiffres.
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negatif = t.front() == '-';
    t.remove_prefix(1);
  }
  const auto chiffres = Chiffres(t, ".,");
  if (!chiffres) return std::nullopt;
  const double v = Valeur(*chiffres);
  // The sign is applied before the range test, otherwise -32768 would be refused as 32768. "-2,5"
  // gives -2 and "3,5" gives 4.
  return Entier16(negatif ? -v : v);
}

std::optional<int> EntierEnTete(const std::string& texte) { return Entier16(platform::Val(texte)); }

std::optional<double> DecimalSaisi(const std::string& texte) {
  // A point is accepted only when the settings make it the separator. Blanks and signs are
  // refused, unlike in EntierSaisi.
  const std::string separateurs = "," + state::sys().SeparateurDecimal;
  const auto chiffres = Chiffres(texte, separateurs);
  if (!chiffres) return std::nullopt;
  return Valeur(*chiffres);
}

std::string TexteDecimal(double v) {
  std::string t = platform::LTrim(platform::StrDouble(v));
  const auto point = t.find('.');
  if (point != std::string::npos) t.replace(point, 1, state::sys().SeparateurDecimal);
  return t;
}

void RazLectureCode(bool lectureL, bool multiMeme, bool sousGroupes) {
  auto& c = state::codes();
  auto& m = state::marges();
  const int n = m.nummarg;
  const std::size_t i = IndiceMarge();
  c.TypeSeqCB[i] = 0;
  // Some parameters hold several banks of seven feeders in one array: feeder 2 clears cells 2, 9
  // and 16 here.
  for (int k : {n, n + 7, n + 14}) c.ParamLectMargA[static_cast<std::size_t>(k)] = 0;
  c.ParamLectMargB[i] = 0;
  c.ParamLectMargC[i] = 0;
  c.ParamLectMargD[i] = 0;
  for (int k : {n, n + 7, n + 21}) c.ParamLectMargE[static_cast<std::size_t>(k)] = 0;
  // In ParamLectMargE the bank at n + 14 is cleared for feeders 1 and 2 only.
  if (n == 1 || n == 2) c.ParamLectMargE[static_cast<std::size_t>(n + 14)] = 0;
  c.ParamLectMargF[i] = 0;
  c.ParamLectMargG[i] = 0;
  c.ParamLectMargH[i] = 0;
  // This one and ParamLectMargK are texts, reset to a row of zeros and not to an empty text.
  c.ParamLectMargI[i] = "000";
  c.ParamLectMargJ[i] = 0;
  c.ParamLectMargK[i] = "0000";
  c.ParamLectMargM[i] = 0;
  c.ParamLectMargN[i] = 0;
  c.ParamLectMargO[i] = 0;
  c.ParamLectMargP[i] = 0;
  if (lectureL) c.ParamLectMargL[i] = 0;
  if (multiMeme) m.MultiMemeDocMarg[i] = 0;
  if (sousGroupes) {
    m.NbFeuillesSsGrpMarg[i] = 0;
    m.SousGroupeMarg[i] = 0;
  }
}

void LireParamLeuze(int n) {
  const auto& s = state::sys();
  const std::string nom = "LEUZE_M" + std::to_string(n) + ".DAT";
  const std::string chemin = s.CheminAppli + "\\" + s.RepDonneesSysteme + "\\" + nom;
  if (!startup::FichierPresent(chemin, nom)) return;
  auto& m = state::marges();
  try {
    // Each item is stored as soon as it is read, so values read before a failure stay in place.
    platform::fs::TextInput f(chemin);
    // Indexed by position in the file: item 2 goes to ParamLeuze1. The null entries are the
    // positions without an integer variable.
    int* const entiers[] = {nullptr,       nullptr,       &m.ParamLeuze1, &m.ParamLeuze2, &m.ParamLeuze3, nullptr,
                            &m.ParamLeuze5, &m.ParamLeuze6, &m.ParamLeuze7, &m.ParamLeuze8, &m.ParamLeuze9};
    for (int item = 0; item < 11 && !f.eof(); ++item) {
      const std::string texte = f.inputItem();
      if (item == 0) continue;  // a text, not kept
      if (item == 5) {
        m.ParamLeuze4 = texte;
        continue;
      }
      // An empty item reads as 0; one that is no number leaves its variable.
      const auto v = texte.empty() ? std::optional<int>(0) : EntierSaisi(texte);
      if (!v) {
        if (s.NiveauTrace == 16)
          startup::EcrireJournal(nom + " : l'élément" + platform::Str(item + 1) + " n'est pas un nombre", 0);
        continue;
      }
      if (entiers[item]) *entiers[item] = *v;
    }
  } catch (const platform::RuntimeError&) {
    // A file that cannot be opened or read is passed over, as a missing one.
    if (s.NiveauTrace == 16) startup::EcrireJournal(nom + " : lecture impossible", 0);
  }
}

}  // namespace jobs
