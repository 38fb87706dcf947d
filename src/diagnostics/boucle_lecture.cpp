// The read test: chosen from the target and the machine's configuration, it
// prepares the reader, then asks for a read, waits the reader's time and
// shows what came, pass after pass, until Annuler or until the reader's
// channel is found closed; then it stops the reader and closes the screen.
#include <cmath>
#include <cstdint>

#include "diagnostics/commun.h"
#include "diagnostics/testcb_enveloppe.h"
#include "platform/basic.h"
#include "platform/runtime.h"
#include "pockets/liaison_machine.h"
#include "pockets/trame.h"
#include "state/codes.h"
#include "state/diagnostics.h"
#include "state/liaison.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/systeme.h"

namespace diagnostics {

namespace {

using pockets::LiaisonMachine;

constexpr platform::Color kNoir = 0;
constexpr platform::Color kRouge = 0xFF;

pockets::LiaisonMachine& lien() { return pockets::liaisonMachine(); }

// A decimal text read as a whole number (0 when it is none or out of range).
std::int64_t Entier(const std::string& texte) {
  const double v = platform::Val(texte);
  // Rejects NaN, infinities and magnitudes above 9.0e15: up to that bound, just under 2^53, a
  // double holds every whole number exactly and llround cannot overflow.
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return 0;
  return std::llround(v);
}

std::string Octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

}  // namespace

void TestCb_Enveloppe::Afficher(const std::string& texte, bool echec) {
  Fib.setForeColor(echec ? kRouge : kNoir);
  Fib.setCaption(texte);
}

// The loops ask this at the end of a pass, so a stop requested during a pause takes effect once
// that pass has shown its reply.
bool TestCb_Enveloppe::Continuer() const {
  return state::diagnostics().FinTestLecture != 1 && !platform::rt().quitRequested();
}

// Shows the last reply, or text 218 in red when none came. The stop test comes after the pause, so
// a request made meanwhile counts; false ends the caller's loop.
bool TestCb_Enveloppe::AfficherReponseLecteur() {
  const auto& l = state::liaison();
  Afficher(l.ReponseLecteur.empty() ? state::TexteIHM(218) : l.ReponseLecteur, l.ReponseLecteur.empty());
  platform::DoEvents();
  Pause(0.2);
  return Continuer();
}

// An absent donnee builds a frame without data, which differs from a data value of 0. Returns
// false with nothing written when the address lies outside 1 to 255 or the frame cannot be built.
bool TestCb_Enveloppe::TrameCarte(int adresse, int commande, std::optional<int> donnee) {
  if (adresse <= 0 || adresse > 255) return false;
  const auto t = donnee ? pockets::Trame(adresse, commande, {*donnee}) : pockets::Trame(adresse, commande);
  if (!t) {
    Trace("Trame non envoyée, valeur hors limites : carte " + std::to_string(adresse) + " commande " +
          std::to_string(commande) + " donnée " + std::to_string(donnee.value_or(0)));
    return false;
  }
  return lien().ecrire(LiaisonMachine::kPortCartes, *t);
}

// Last step of a test. nummarg goes back to 1, so code that still needs the target must hold its
// own copy.
void TestCb_Enveloppe::Terminer() {
  setMousePointer(platform::kPointerDefault);
  state::marges().nummarg = 1;
  unload();
}

// Takes the first route that fits. Target 16 has three: the tables' own reader, then the output
// reader, then, when neither fits, the cards through TestCarte.
void TestCb_Enveloppe::BoucleLecture() {
  const auto& c = state::codes();
  const auto& t = state::diagnostics().ParamLecteurTables;
  const int cible = state::marges().nummarg;
  if (state::OptionMachine(51) && cible == 99) return TestRFID();
  if (state::OptionMachine(10) && c.LectureCodeEnv != 0 && !c.NomCodeEnv.empty() && cible == 100)
    return TestLecteurSortie();
  if (state::OptionMachine(29) && t.Present == 1 && t.Liaison == 1 && t.Numero >= 1 && cible == 16)
    return TestLecteurTables();
  if (state::OptionMachine(29) && c.LectureCodeTables != 0 && !c.NomCodeTables.empty() && cible == 16)
    return TestTablesParSortie(static_cast<long>(Entier(c.OptionsCodeTables)));
  if (cible != 999) {
    auto& d = state::diagnostics();
    // Chosen from the target before TestCarte replaces it: for 16 the frames go to card 6 but
    // carry the command and length found for 16. Target 999 skips this, since TestC4 uses neither
    // value.
    const ParametresLecture p = ParametresDeCible(cible);
    d.LongCodeLecture = LongueurCode(p.emplacement);
    d.CmdLecture = p.commande;
  }
  Afficher(state::TexteIHM(217), true);
  if (cible == 999) return TestC4();
  TestCarte();
}

// ---- Serial readers ----------------------------------------------------------------

void TestCb_Enveloppe::TestRFID() {
  auto& l = state::liaison();
  const char* port = LiaisonMachine::kLecteurRFID;
  const std::string lire = Octets({2, 'K', 3});
  const std::string fin = Octets({2, 'I', 3});
  while (lien().portOuvert(port)) {
    // Emptied before the request, so a reply left from the previous pass cannot be taken for a new
    // one.
    l.ReponseLecteur.clear();
    lien().ecrire(port, lire);
    Pause(0.5);
    lien().ecrire(port, fin);
    Pause(0.2);
    if (!AfficherReponseLecteur()) break;
  }
  // The pauses below run the event loop, so Annuler is disabled first to keep its clicks out of
  // the shutdown.
  IdentApplAnnuler.setEnabled(false);
  lien().ecrire(port, fin);
  Pause(0.1);
  lien().ecrire(port, fin);
  setMousePointer(platform::kPointerDefault);
  Pause(0.3);
  if (lien().portOuvert(port)) lien().fermerPort(port);
  Terminer();
}

// Unlike TestRFID, it sends no stop between passes: A is repeated about every 1.2 s and B goes out
// once, after the loop.
void TestCb_Enveloppe::TestLecteurSortie() {
  auto& l = state::liaison();
  const char* port = LiaisonMachine::kLecteurSortie;
  Trace("Entrée dans test demande de lecture sur Insertion A ");
  while (lien().portOuvert(port)) {
    l.ReponseLecteur.clear();
    lien().ecrire(port, "A\r\n");
    Pause(1);
    Trace("Demande de lecture Insertion " + l.ReponseLecteur);
    if (!AfficherReponseLecteur()) break;
  }
  IdentApplAnnuler.setEnabled(false);
  lien().ecrire(port, "B\r\n");
  Pause(0.1);
  setMousePointer(platform::kPointerDefault);
  Pause(0.3);
  if (lien().portOuvert(port)) lien().fermerPort(port);
  Terminer();
}

void TestCb_Enveloppe::TestLecteurTables() {
  auto& l = state::liaison();
  const auto& t = state::diagnostics().ParamLecteurTables;
  const char* port = LiaisonMachine::kLecteurTables;
  Trace("Entrée dans test demande de lecture sur table collectrice");
  const bool lettres = (Entier(state::codes().OptionsCodeTables) & 0x10) != 0;
  // Wraps one byte in the parts that are switched on, in the order STX, byte, ETX, CR LF. With STX
  // and CRLF at 1, ETX at 0 and option bit 0x10 set, the request is 02 'A' 0D 0A.
  auto trame = [&](char lettre, int octet) {
    std::string s;
    if (t.STX == 1) s += '\x02';
    s += lettres ? lettre : static_cast<char>(octet);
    if (t.ETX == 1) s += '\x03';
    if (t.CRLF == 1) s += "\r\n";
    return s;
  };
  const std::string requete = trame('A', 29);
  const std::string arret = trame('B', 28);
  while (lien().portOuvert(port)) {
    l.ReponseLecteur.clear();
    lien().ecrire(port, requete);
    Pause(1);
    lien().ecrire(port, arret);
    Trace("Demande de lecture table collectrice " + l.ReponseLecteur);
    if (!AfficherReponseLecteur()) break;
  }
  IdentApplAnnuler.setEnabled(false);
  lien().ecrire(port, arret);
  Pause(0.2);
  if (lien().portOuvert(port)) lien().fermerPort(port);
  setMousePointer(platform::kPointerDefault);
  Pause(0.2);
  if (lien().portOuvert(port)) lien().fermerPort(port);
  Pause(0.2);
  Terminer();
}

void TestCb_Enveloppe::TestTablesParSortie(long options) {
  // With neither 0x10 nor 0x20 set, nothing is sent and the screen stays loaded, as Terminer is
  // not called. Otherwise 0x10 prevails: 0x30 sends the letters A and B, 0x20 alone sends bytes 29
  // and 28.
  if ((options & 0x30) == 0) {
    sansBoucle_ = true;
    return;
  }
  auto& l = state::liaison();
  const char* port = LiaisonMachine::kLecteurSortie;
  const bool lettres = (options & 0x10) != 0;
  Trace("Entrée dans test demande de lecture sur table collectrice");
  while (lien().portOuvert(port)) {
    l.ReponseLecteur.clear();
    lien().ecrire(port, lettres ? "A\r\n" : "\x1d\r\n");
    Pause(1);
    Trace("Demande de lecture table collectrice " + l.ReponseLecteur);
    if (!AfficherReponseLecteur()) break;
  }
  IdentApplAnnuler.setEnabled(false);
  lien().ecrire(port, lettres ? "B\r\n" : "\x1c\r\n");
  Pause(0.1);
  setMousePointer(platform::kPointerDefault);
  Pause(0.3);
  if (lien().portOuvert(port)) lien().fermerPort(port);
  Terminer();
}

// ---- The C4 machine and the cards --------------------------------------------------

void TestCb_Enveloppe::TestC4() {
  auto& l = state::liaison();
  while (lien().etatTcp() == 7) {
    l.ReponseCarte.clear();
    lien().envoyerTcp("M\r");
    Pause(1.2);
    // No reply (text 219) is told apart from an NG reply (text 218); both show in red, other
    // replies in black.
    if (l.ReponseCarte.empty())
      Afficher(state::TexteIHM(219), true);
    else if (l.ReponseCarte == "NG")
      Afficher(state::TexteIHM(218), true);
    else
      Afficher(l.ReponseCarte, false);
    platform::DoEvents();
    if (!Continuer()) break;
  }
  Terminer();
}

void TestCb_Enveloppe::TestCarte() {
  auto& l = state::liaison();
  auto& g = state::marges();
  auto& d = state::diagnostics();
  const auto& m = state::machine();
  int n = g.nummarg;
  // Taken from the original target, before 14 becomes 7 and 16 becomes 6 below. It indexes the
  // feeder arrays, while n is the address the frames go to.
  const int i = ParametresDeCible(n).margeur;
  bool miseEnPlace = true;
  if (n == 5) {
    miseEnPlace = false;
  } else if (n == 14 || n == 16) {
    n = g.nummarg = n == 14 ? 7 : 6;
    miseEnPlace = false;
  }
  if (miseEnPlace) {
    const bool lecteur = Element(m.LecteurMarg32, i) == 32 || Element(m.LecteurMarg128, i) == 128 ||
                         Element(m.LecteurMarg1024, i) == 1024 || Element(m.LecteurMarg2048, i) == 2048;
    if (lecteur && Element(g.ModeMarg, i) == 3) {
      TrameCarte(n, 56, d.LongCodeLecture);
      Pause(0.15);
      TrameCarte(n, 56, d.LongCodeLecture);
      Pause(0.15);
      Trace("Parametrage Carte margeur SICK OMR  en OM TEST CB ENVELOPPE Marg : " + platform::Str(n) + "  " +
            platform::Str(d.LongCodeLecture));
    } else if (Element(d.TypeLecteurMarg, i) == 0 || Element(d.LecteurMarg512, i) == 512) {
      TrameCarte(n, 56, d.LongCodeLecture);
      Pause(0.1);
      TrameCarte(n, 56, d.LongCodeLecture);
      Pause(0.1);
    }
    const std::int64_t masque = Entier(d.MasqueOMR);
    // Bit n - 1 of the mask stands for address n: a MasqueOMR of 5 (binary 101) selects 1 and 3.
    // The limit of 63 keeps the shift inside the 64-bit value.
    if (n >= 1 && n <= 63 && ((masque >> (n - 1)) & 1) != 0) {
      const int commande = Element(d.ModeOMRMarg, n) == 1 ? 95 : 94;
      TrameCarte(n, commande);
      Pause(0.15);
      TrameCarte(n, commande);
      Pause(0.15);
    }
  }
  Trace("Envoi commande lecture  " + platform::Str(n) + "  " + platform::Str(d.CmdLecture) + "  " +
        platform::Str(d.LongCodeLecture) + " 2L " + d.MasqueOMR);
  // A first read ahead of the loop; its reply is not shown, as the first pass clears ReponseCarte.
  TrameCarte(n, d.CmdLecture, d.LongCodeLecture);
  Pause(1.2);
  while (lien().portOuvert(LiaisonMachine::kPortCartes)) {
    l.ReponseCarte.clear();
    TrameCarte(n, d.CmdLecture, d.LongCodeLecture);
    Pause(1.5);
    if (l.ReponseCarte.empty())
      Afficher(state::TexteIHM(219), true);
    else if (l.ReponseCarte == "µ")
      Afficher(state::TexteIHM(218), true);
    else
      Afficher(l.ReponseCarte, false);
    platform::DoEvents();
    if (!Continuer()) break;
  }
  // n still holds the replaced address, so the stop goes to the card that was being read. It is
  // sent twice and the result is ignored.
  TrameCarte(n, 8);
  TrameCarte(n, 8);
  Terminer();
}

}  // namespace diagnostics
