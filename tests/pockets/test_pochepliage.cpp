// The folding-pocket screen against a scripted card link on virtual time:
// the frames it sends and when, what it does with the cards' replies, and
// what it leaves in the shared state.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/links.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "pockets/pochepliage.h"
#include "pockets/trame.h"
#include "state/applis.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"
#include "state/poches.h"
#include "state/priorites.h"
#include "state/systeme.h"
#include "support/faux_lien.h"
#include "support/harness.h"

namespace {

using platform::op::click;
using pockets::PochePliage;

// Each value passes through unsigned char, so octets of 128 and above survive and a 0 stays a real
// character of the string; building frames from C literals would cut them at the first zero.
std::string octets(std::initializer_list<int> l) {
  std::string s;
  for (int v : l) s += static_cast<char>(static_cast<unsigned char>(v));
  return s;
}

// A frame as the tests write it; a parameter block shows its head only.
std::string court(const std::string& o) {
  // The longest frame shown in full has 3 head octets and 13 data octets, 16 in all, so it still
  // prints entirely. The shortest parameter block here, [12, 20, 22], has 25 octets and is cut to
  // its head.
  if (o.size() > 16) return pockets::TexteTrame(o.substr(0, 3)).insert(0, "bloc ");
  return pockets::TexteTrame(o);
}

// The run of blanks after the French sentence is part of the expected text and must keep its
// length: 33 characters of sentence and 41 blanks. One test checks that count on this constant
// itself.
const char* const kPortFerme =
    "\r\n\r\nPort de communication non ouvert.                                         "
    "\r\n\r\nNo communication with the machine (COM)\r\n\r\n";

// poche.dat: the normal fold 120/95, Z 110/60, half fold 150/5, newer unit,
// type 30; changes by item number.
std::string poche(std::map<int, std::string> changes = {}) {
  // The order is the file format. Items are counted from 1, so 120 is item 1, the newer-unit flag
  // is item 11, the type is item 13, and the limits 220 and 145 are items 20 and 21. Inserting a
  // value shifts the meaning of those after it.
  std::vector<std::string> l = {"120", "95", "110", "60", "150", "5", "0", "0", "0", "0", "1", "0", "30", "6", "9", ".5",
                                "2",   "0",  "8",   "220", "145", "3000", "3000", "x", "0", "0", "0", "0", "0", "0", "0"};
  // Item numbers start at 1 while the vector starts at 0. There is no range check, so a key must
  // lie between 1 and 31.
  for (auto& [item, v] : changes) l[static_cast<std::size_t>(item - 1)] = v;
  std::string out;
  for (auto& x : l) out += x + "\r\n";
  return out;
}

// A card-parameter file: every parameter of row r is r * 10 + p % 10.
std::string cartes() {
  // Parameter count of each row; entry 0 is a filler so that the row number indexes directly. The
  // counts are even because parameters are written two to a line.
  const int n[8] = {0, 36, 36, 36, 36, 40, 40, 48};
  std::string out;
  for (int r = 1; r <= 7; ++r) {
    out += "Carte " + std::to_string(r) + "\r\n";
    // Row 6 starts "60,61" and parameter 10 is 60 again. Parameters ten apart are therefore equal,
    // and a test that checks a copy between two such parameters must first give one of them
    // another value.
    for (int p = 0; p < n[r]; p += 2) out += std::to_string(r * 10 + p % 10) + "," + std::to_string(r * 10 + (p + 1) % 10) + "\r\n";
  }
  return out;
}

class Poche : public testsupport::ScreenTest {
 protected:
  // The files and paths have to exist before the screen is shown, since opening reads them.
  // PortCom is 2 to match cartes_(), and fold type 500 makes the opening take the normal positions
  // 120/95 from poche.dat.
  Poche() {
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonnees = "SD";
    s.RepDonneesSysteme = "SD";
    s.NomFichParamCartes = "PARAMCARTES.DAT";
    s.PortCom = 2;
    s.VitesseCom = 5;
    writeC("IHM/SD/poche.dat", poche());
    writeC("IHM/SD/PARAMCARTES.DAT", cartes());
    state::poches().TabPli[1] = 500;
  }

  // Feeders M1, M2 and M7 fitted and in use.
  void troisMargeurs() {
    // M7 answers at card address 11 in the expected frames, whereas M1 and M2 use addresses 1 and
    // 2.
    for (int k : {1, 2, 7}) {
      state::machine().TypeMarg[static_cast<std::size_t>(k)] = 1;
      state::marges().ModeMarg[static_cast<std::size_t>(k)] = 1;
    }
  }

  // The opening sequence runs inside show(), its pauses passing on the virtual clock, so its
  // frames are already recorded when this returns.
  PochePliage& ouvrir() {
    PochePliage& f = pockets::pochePliage();
    f.show();
    return f;
  }
  // Opens the screen and forgets the frames of its opening.
  PochePliage& ouverte() {
    PochePliage& f = ouvrir();
    // After this, chronologie() counts from the first frame of the action under test, and indexes
    // into the recorded writes start at 0 for it.
    cartes_().oublier();
    return f;
  }
  std::int64_t maintenant() const { return clock->steadyMs(); }
  // Waiting goes through the runtime, not by moving the clock alone, so that replies scheduled on
  // the link reach the screen meanwhile.
  void attendre(double s) { platform::rt().waitSeconds(s); }

  testsupport::Pair& cartes_() { return ports.port(2); }
  std::vector<std::string> trames() const {
    std::vector<std::string> out;
    // The cast is needed because cartes_() is not const; the list is read and left unchanged.
    for (const auto& e : const_cast<Poche*>(this)->cartes_().ecrits) out.push_back(court(e.octets));
    return out;
  }
  // "+ms frame" for each write since the first.
  std::vector<std::string> chronologie() {
    std::vector<std::string> out;
    const auto& e = cartes_().ecrits;
    // The first write's time is read inside the loop, so an empty record gives an empty list
    // without touching front().
    for (const auto& x : e) out.push_back("+" + std::to_string(x.ms - e.front().ms) + " " + court(x.octets));
    return out;
  }
  // Replies of the pocket unit when a frame is written.
  void surTrame(const std::string& trame, std::int64_t delai, std::string reponse) {
    // Rules add up over the calls of a test. A rule answers each time its exact frame is written,
    // and two rules for the same frame would both answer.
    reponses_.push_back({trame, delai, std::move(reponse)});
    // The hook reads reponses_ when a frame is written, so rules added later count as well.
    // Assigning surEcriture directly replaces the hook and silences the rules unless the new hook
    // calls the old one.
    cartes_().surEcriture = [this](const std::string& o) {
      for (const auto& r : reponses_)
        if (r.trame == o) cartes_().repondre(r.delai, r.reponse);
    };
  }

  testsupport::FauxPorts ports;
  // A reference to the shared state, so a test sees what the screen writes there and can preset
  // what it will read.
  state::Poches& p = state::poches();

 private:
  struct Reponse {
    std::string trame;
    // Milliseconds from the writing of the frame to the arrival of the reply.
    std::int64_t delai;
    std::string reponse;
  };
  std::vector<Reponse> reponses_;
};

// The exact order and times are the contract here. The third octet of a frame is the number of
// data octets after it: 0 in [0, 85, 0], 1 in [1, 9, 1, 1], 13 in the long frame of unit 6, 68 in
// its block. Frames with the same time are still compared in the order written.
TEST_F(Poche, TheOpeningSequenceForM1M2M7AndTheNewerUnit) {
  troisMargeurs();
  const std::int64_t debut = maintenant();
  PochePliage& f = ouvrir();
  EXPECT_EQ(cartes_().reglages, std::vector<std::string>{"115200,E,8,2"});
  EXPECT_EQ(chronologie(), (std::vector<std::string>{
                               "+0 [0, 85, 0]",         "+200 [1, 81, 0]",       "+200 [2, 81, 0]",
                               "+400 [11, 81, 0]",      "+500 [0, 129, 0]",      "+500 [5, 90, 0]",
                               "+500 [6, 85, 0]",       "+800 [7, 90, 0]",       "+1400 [0, 129, 0]",
                               "+1400 [1, 8, 0]",       "+1400 [2, 8, 0]",       "+1500 [11, 8, 0]",
                               "+1500 bloc [5, 20, 64]", "+1800 bloc [6, 20, 68]", "+3300 [5, 8, 0]",
                               "+3300 [6, 8, 0]",       "+3300 [1, 8, 0]",       "+3300 [2, 8, 0]",
                               "+3400 [11, 8, 0]",      "+3400 [6, 50, 13, 73, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
                               "+3800 [6, 19, 0]",      "+3800 [1, 9, 1, 1]",    "+3800 [2, 9, 1, 1]",
                               "+3800 [11, 9, 1, 1]",   "+3800 bloc [6, 20, 68]"}));
  // An opening takes 3700 ms, and the newer unit adds the 400 ms between its long frame at +3400
  // and [6, 19, 0] at +3800. The three feeders add nothing: the test of the second attempt expects
  // the same 4100 without them.
  EXPECT_EQ(maintenant() - debut, 4100);
  // Blocks: card 5 parameters 0 to 31, the pocket unit's 0 to 33, base 266.
  const auto& e = cartes_().ecrits;
  EXPECT_EQ(e[12].octets.size(), 3u + 64u);
  EXPECT_EQ(e[13].octets.size(), 3u + 68u);
  // Each parameter takes two octets, low one first. Row 6 of the card file begins with 60 and 61,
  // hence 60, 0, 61, 0 right after the 3 head octets.
  EXPECT_EQ(e[13].octets.substr(3, 4), octets({60, 0, 61, 0}));
  // The screen as the opening leaves it.
  EXPECT_EQ(f.VPh.text(), "120");
  EXPECT_EQ(f.VPb.text(), "95");
  EXPECT_EQ(std::vector<int>({f.PosPocheH, f.PosPocheB, f.valPH, f.ValPB, p.PosInitPocheH, p.PosInitPocheB}),
            std::vector<int>({120, 95, 120, 95, 120, 95}));
  EXPECT_TRUE(f.MarcheM1.visible() && f.MarcheM2.visible() && f.MarcheM7.visible());
  EXPECT_FALSE(f.RegFinPH.enabled() || f.RegFinPB.enabled());
  EXPECT_EQ(p.PochePliageOuverte, 1);
  EXPECT_EQ(p.TabPli[3], 500);
  EXPECT_EQ(p.TabPli[9], 999);
  EXPECT_EQ(p.TabPli[7], 0);  // a new job
  EXPECT_TRUE(f.PapierStandard.value());
}

// Item 11 at 0 selects the older unit, and the option module gets its frames at the address held
// in AdresseModule, here 12. Frames are counted instead of timed, since most of the module's are
// sent twice.
TEST_F(Poche, TheOpeningWithTheModuleAndWithoutFeeders) {
  state::sys().ModuleOptionPresent = 1;
  p.AdresseModule = 12;
  writeC("IHM/SD/poche.dat", poche({{11, "0"}}));
  const std::int64_t debut = maintenant();
  ouvrir();
  const auto t = trames();
  for (const auto& x : t) EXPECT_TRUE(x.find("81, 0]") == std::string::npos) << x;  // no feeder fitted
  auto compte = [&](const std::string& x) { return std::count(t.begin(), t.end(), x); };
  EXPECT_EQ(compte("[12, 90, 0]"), 2);
  EXPECT_EQ(compte("bloc [12, 20, 22]"), 1);
  EXPECT_EQ(compte("[12, 69, 0]"), 2);
  EXPECT_EQ(compte("[12, 70, 0]"), 2);
  EXPECT_EQ(compte("[12, 1, 0]"), 2);
  EXPECT_EQ(compte("[6, 19, 0]"), 0);  // the older unit
  // The older unit does without the 400 ms of the newer one, and the module adds 800 ms to the
  // base of 3700.
  EXPECT_EQ(maintenant() - debut, 3700 + 800);
}

// With three attempts there are two retries, so the journal announces 1 and 2 but no 3. The
// opening then goes through its usual 3700 + 400 ms although no frame can leave.
TEST_F(Poche, APortThatNeverOpensCostsElevenSecondsAndClicksSayIt) {
  state::sys().NiveauTrace = 16;
  // Writing any file here makes sure that the debug folder exists for the journal read further
  // down.
  writeC("IHM/debug/.garde", "");
  cartes_().ouvrable = false;
  const std::int64_t debut = maintenant();
  PochePliage& f = ouvrir();
  EXPECT_EQ(cartes_().ouvertures, 3);
  EXPECT_EQ(maintenant() - debut, 11000 + 3700 + 400);
  const std::string journal = readC("IHM/debug/debug_HLD_2026_02_03.TXT");
  EXPECT_NE(journal.find("Autre tentative  Poches de pliage  1"), std::string::npos);
  EXPECT_NE(journal.find("Autre tentative  Poches de pliage  2"), std::string::npos);
  EXPECT_EQ(journal.find("Autre tentative  Poches de pliage  3"), std::string::npos);
  // Every click that sends frames asks for the port first.
  for (platform::CommandButton* b : {&f.Command1, &f.TestPoche}) {
    driver->answerMsgBox(platform::kAnswerOk);
    click(*b);
  }
  EXPECT_EQ(driver->messageBoxes().size(), 2u);
  EXPECT_EQ(driver->messageBoxes()[0].text, kPortFerme);
  // Checks the constant, not the screen: 4 characters of line ends are skipped, then 33 + 41 = 74
  // are compared.
  EXPECT_EQ(std::string(kPortFerme).substr(4, 74), "Port de communication non ouvert." + std::string(41, ' '));
  EXPECT_TRUE(cartes_().ecrits.empty());
  EXPECT_TRUE(f.Command1.enabled());
}

// The port is open, so the click passes the port check and the failure comes with the writes. The
// sequence does not stop on it: 500 ms between its two first frames, then the full 35000 ms of
// waiting for the pockets' reports.
TEST_F(Poche, APortThatFailsWhileWritingLeavesTheSequenceToRunItsCourse) {
  PochePliage& f = ouverte();
  cartes_().ecritureEchoue = true;
  driver->answerMsgBox(platform::kAnswerOk);
  const std::int64_t debut = maintenant();
  click(f.Command1);
  EXPECT_EQ(maintenant() - debut, 500 + 35000);
  EXPECT_TRUE(cartes_().ecrits.empty());
  ASSERT_EQ(driver->messageBoxes().size(), 1u);  // the pockets did not report
  EXPECT_NE(driver->messageBoxes()[0].text.find("les poches du haut et du bas"), std::string::npos);
  EXPECT_TRUE(f.Command1.enabled());
}

TEST_F(Poche, APortThatOpensAtTheSecondAttempt) {
  int essais = 0;
  cartes_().ouvrable = false;
  ports.port(2);
  // The second opening succeeds.
  platform::links::setSerialMaker([&](int n, const std::string&) {
    ++essais;
    // Set before the link is built, so the first link made finds a port that cannot open and the
    // second one finds it usable.
    ports.port(n).ouvrable = essais >= 2;
    // The empty deleter matters: the pair belongs to ports, and a link that is dropped after a
    // failed attempt must not free it.
    return std::make_unique<testsupport::FauxLien>(std::shared_ptr<testsupport::Pair>(&ports.port(n), [](auto*) {}));
  });
  const std::int64_t debut = maintenant();
  ouvrir();
  EXPECT_EQ(essais, 2);
  // The failed attempt and its retry cost 5000 ms; the normal opening of the newer unit, 4100 ms,
  // follows in full.
  EXPECT_EQ(maintenant() - debut, 3000 + 2000 + 4100);
  EXPECT_EQ(trames().front(), "[0, 85, 0]");
}

TEST_F(Poche, RepliesOfThePocketUnit) {
  PochePliage& f = ouverte();
  // The 10 ms wait gives the screen its turn to read the reply; without it the checks that follow
  // would run too early.
  auto recevoir = [&](std::initializer_list<int> o) {
    cartes_().repondre(0, octets(o));
    attendre(0.01);
  };
  // Command 51 speaks for the top pocket and 52 for the bottom one. A data octet of 0 gives state
  // 1, homing, and a non-zero one such as 5 gives state 2, positioned.
  recevoir({6, 51, 1, 0});
  EXPECT_EQ(p.EtatPocheH, 1);
  EXPECT_EQ(f.affichCBTest.caption(), "Prise d'origine Poche du Haut.");
  EXPECT_TRUE(f.affichCBTest.visible());
  recevoir({6, 52, 1, 5});
  EXPECT_EQ(p.EtatPocheB, 2);
  EXPECT_EQ(f.affichCBTest.caption(), "Fin Positionnement Poche du Bas.");
  // Of the two data octets, the label shows the first, 7, and ignores the 9.
  recevoir({6, 50, 2, 7, 9});
  EXPECT_EQ(f.affichCBTest.caption(), "Réception données Poches (50)  7");
  p.OriginePocheAttendue = 1;
  recevoir({6, 5, 0});
  EXPECT_EQ(p.OriginePocheAttendue, 0);
  // Other cards, addresses out of range, a state without its byte: nothing.
  p.EtatPocheH = 0;
  recevoir({12, 51, 1, 0});
  recevoir({0, 51, 1, 0});
  recevoir({1, 51, 1, 0});
  recevoir({6, 51, 1});
  // Leaves time for any delayed handling of the cut-off reply, so that the state is checked after
  // it and not before.
  attendre(1.5);
  EXPECT_EQ(p.EtatPocheH, 0);
  // In English the state changes and the label does not.
  state::sys().Langue = 1;
  f.affichCBTest.setVisible(false);
  recevoir({6, 51, 1, 5});
  EXPECT_EQ(p.EtatPocheH, 2);
  EXPECT_FALSE(f.affichCBTest.visible());
}

// The first frame carries the type, and the wait that depends on it separates the second frame
// from the positions. For type 31: [6, 19, 0] at +300, then the positions at +5300, and [6, 19, 0]
// again at +5800. In the position frame the bottom value comes before the top one.
TEST_F(Poche, OlderUnitInitialisationWaitsByType) {
  writeC("IHM/SD/poche.dat", poche({{11, "0"}, {7, "0.4"}, {8, "-1.5"}}));
  struct Cas {
    std::string type;
    std::int64_t attente;
  };
  for (const Cas& c : std::vector<Cas>{{"30", 3000}, {"31", 5000}, {"79", 12000}, {"80", 3000}}) {
    writeC("IHM/SD/poche.dat", poche({{11, "0"}, {13, c.type}, {7, "0.4"}, {8, "-1.5"}}));
    // Drops the screen of the previous case, so that the next one starts afresh from the poche.dat
    // just written.
    pockets::oublierPochePliage();
    PochePliage& f = ouverte();
    const std::int64_t debut = maintenant();
    click(f.Command1);
    EXPECT_EQ(chronologie(), (std::vector<std::string>{
                                 "+0 [6, 9, 4, 82, 0, " + c.type + ", 0]", "+300 [6, 19, 0]",
                                 "+" + std::to_string(300 + c.attente) + " [6, 9, 4, 73, 94, 120, 0]",
                                 "+" + std::to_string(800 + c.attente) + " [6, 19, 0]"}))
        << c.type;
    // After the last frame the older unit gets 26000 ms with no report expected, and the click
    // returns only then.
    EXPECT_EQ(maintenant() - debut, 300 + c.attente + 500 + 26000);
    EXPECT_EQ(p.ConsignePH, 120);  // 120 + 0.4
    EXPECT_EQ(p.ConsignePB, 94);   // 95 - 1.5 = 93.5, to the even 94
    EXPECT_TRUE(f.Command1.enabled() && f.IdentApplValider.enabled());
    EXPECT_EQ(f.mousePointer(), platform::kPointerDefault);
    // Gets past the lockout that a start click leaves behind; a shorter step could make the next
    // case's click be ignored.
    clock->advanceSeconds(20);
    f.unload();
  }
}

// Three openings on the older unit. In single-pocket mode, which here needs item 26 at 2 and the
// box ticked, the type frame and its wait are skipped and the top slot holds 1.
TEST_F(Poche, OlderUnitSinglePocketAndTopLimits) {
  writeC("IHM/SD/poche.dat", poche({{11, "0"}, {26, "2"}}));
  p.CochePoche14P = 1;  // the 14P box ticked: only the bottom pocket
  PochePliage& f = ouverte();
  EXPECT_EQ(f.CheckBoxPoche14P.value(), platform::kChecked);
  EXPECT_FALSE(f.VPh.visible());
  click(f.Command1);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 9, 4, 73, 95, 1, 0]", "+500 [6, 19, 0]"}));
  // Top pocket at 0.4 with its start position at 0: the top value is 0.
  f.unload();
  clock->advanceSeconds(20);
  // Fold lengths times ten give pocket positions: 0.04 becomes 0.4 and ends as 0, while 9.5
  // becomes 95.
  p.TabPli[1] = 0.04f;
  p.TabPli[2] = 9.5f;
  writeC("IHM/SD/poche.dat", poche({{11, "0"}}));
  PochePliage& g = ouverte();
  EXPECT_EQ(p.PosInitPocheH, 0);
  click(g.Command1);
  // Index 2 because the type frame and [6, 19, 0] come first when both pockets are in use.
  EXPECT_EQ(trames()[2], "[6, 9, 4, 73, 95, 0, 0]");
  // A top value that a byte cannot carry: the frame is not sent and the
  // operator is told.
  g.unload();
  clock->advanceSeconds(20);
  p.TabPli[1] = 500;
  // The top limit, item 20, is raised to 330 so that 300 is accepted as a position. It is then the
  // frame that fails, since an octet ends at 255.
  writeC("IHM/SD/poche.dat", poche({{11, "0"}, {1, "300"}, {20, "330"}}));
  PochePliage& h = ouverte();
  driver->answerMsgBox(platform::kAnswerOk);
  click(h.Command1);
  // The position frame is missing between the two [6, 19, 0]: the rest of the sequence goes on
  // after the refusal.
  EXPECT_EQ(trames(), (std::vector<std::string>{"[6, 9, 4, 82, 0, 30, 0]", "[6, 19, 0]", "[6, 19, 0]"}));
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_NE(driver->messageBoxes()[0].text.find("Une trame n'a pas été envoyée"), std::string::npos);
}

TEST_F(Poche, NewerUnitBothPocketsReport) {
  PochePliage& f = ouverte();
  // The four reports arrive in one piece, so the screen has to split them by their lengths. The
  // wait ends when both pockets have given the non-zero state, not at the first two reports, which
  // announce homing.
  surTrame(octets({6, 19, 0}), 3000, octets({6, 51, 1, 0, 6, 52, 1, 0, 6, 51, 1, 1, 6, 52, 1, 1}));
  const std::int64_t debut = maintenant();
  click(f.Command1);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 50, 13, 65, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]",
                                                     "+500 [6, 19, 0]", "+3500 [6, 51, 1, 1]"}));
  // 500 ms to the second frame and 3000 ms to the reply; the 35 s limit is not waited out.
  EXPECT_EQ(maintenant() - debut, 3500);
  EXPECT_TRUE(driver->messageBoxes().empty());
  EXPECT_TRUE(f.affichCBTest.visible());
  EXPECT_EQ(f.affichCBTest.caption(), "Fin Positionnement Poche du Bas.");
  // A second click within 10 s is ignored without a message.
  cartes_().oublier();
  click(f.Command1);
  EXPECT_TRUE(cartes_().ecrits.empty());
}

// The bottom pocket reports, the top one stays silent, and the wait lasts its full 35000 ms. The
// message is put together from the texts set here and takes number 685, the top pocket, because
// that is the one missing.
TEST_F(Poche, NewerUnitOnlyTheBottomReports) {
  state::sys().TexteIHM[683] = "poches";
  state::sys().TexteIHM[684] = "poche du bas";
  state::sys().TexteIHM[685] = "poche du haut";
  state::sys().TexteIHM[686] = "en défaut";
  state::sys().TexteIHM[687] = "Vérifier.";
  PochePliage& f = ouverte();
  surTrame(octets({6, 19, 0}), 1000, octets({6, 52, 1, 1}));
  driver->answerMsgBox(platform::kAnswerOk);
  const std::int64_t debut = maintenant();
  click(f.Command1);
  EXPECT_EQ(maintenant() - debut, 500 + 35000);
  // The closing frame goes out after a failed wait as well as after a successful one.
  EXPECT_EQ(trames().back(), "[6, 51, 1, 1]");
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].text,
            "\r\n\r\nUn problème est survenu avec poche du haut en défaut\r\n\r\nVérifier.\r\n\r\n");
  EXPECT_TRUE(f.Command1.enabled());
}

// The fourth octet chooses the pockets: 65 for both, 66 for the bottom, 67 for the top. A length
// of 0.1 gives position 1, which counts as no top position. Single-pocket mode drops the top
// pocket, so with no bottom value nothing is left to send.
TEST_F(Poche, NewerUnitSelectors) {
  struct Cas {
    float pli1, pli2;
    int optionsPoche, coche, init5020;
    std::string selecteur;  // "" = no frame
    int etatH, etatB;
  };
  const std::vector<Cas> cas = {
      {50.f, 0.f, 0, 0, 0, "67", 0, 2},    // no bottom value: the top pocket only ('C')
      {50.f, 0.f, 2, 1, 0, "", 0, 2},      // ... in single-pocket mode: nothing sent
      {0.1f, 9.5f, 0, 0, 0, "66", 2, 0},   // top value 1: the bottom pocket only ('B')
      {0.1f, 9.5f, 0, 0, 5020, "65", 0, 0},  // ... unless the job asks for both ('A')
      {12.f, 9.5f, 2, 1, 0, "66", 2, 0},   // single-pocket mode ('B')
  };
  for (const Cas& c : cas) {
    pockets::oublierPochePliage();
    writeC("IHM/SD/poche.dat", poche({{26, std::to_string(c.optionsPoche)}}));
    p.TabPli[1] = c.pli1;
    p.TabPli[2] = c.pli2;
    p.CochePoche14P = c.coche;
    // The job record holds the number low octet first: 5020 is 156 at 834 and 19 at 835, as 19 *
    // 256 + 156 = 5020.
    state::applis().EnregAppli[834] = static_cast<unsigned char>(c.init5020 & 0xFF);
    state::applis().EnregAppli[835] = static_cast<unsigned char>(c.init5020 >> 8);
    PochePliage& f = ouverte();
    // No reply is scripted, so a start that sends frames ends in the failure message, which needs
    // an answer ready.
    if (!c.selecteur.empty()) driver->answerMsgBox(platform::kAnswerOk);  // nobody answers
    click(f.Command1);
    if (c.selecteur.empty()) {
      EXPECT_TRUE(cartes_().ecrits.empty()) << c.pli1;
    } else {
      ASSERT_FALSE(cartes_().ecrits.empty()) << c.pli1;
      // The text before the selector has 12 characters and ", 1," has 4, hence 16 plus the
      // selector's own length.
      EXPECT_EQ(trames()[0].substr(0, 16 + c.selecteur.size()), "[6, 50, 13, " + c.selecteur + ", 1,") << c.pli1;
    }
    // The pocket left out is preset as positioned.
    if (c.selecteur.empty()) {
      EXPECT_EQ(p.EtatPocheH, c.etatH);
      EXPECT_EQ(p.EtatPocheB, c.etatB);
    }
    f.unload();
    clock->advanceSeconds(20);
  }
}

// The refusal comes before any frame, and the screen must be given back usable: buttons enabled
// and the pointer restored.
TEST_F(Poche, NewerUnitWithoutPositions) {
  state::sys().TexteIHM[700] = "Pas de position.";
  p.TabPli[1] = 0;
  p.TabPli[2] = 0;
  PochePliage& f = ouverte();
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.Command1);
  EXPECT_TRUE(cartes_().ecrits.empty());
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].text, " Pas de position.\r\n\r\n");
  EXPECT_TRUE(f.Command1.enabled() && f.PlusPH.enabled());
  EXPECT_EQ(f.mousePointer(), platform::kPointerDefault);
}

TEST_F(Poche, StepsStayInTheirWindowAndLimits) {
  PochePliage& f = ouverte();
  auto presser = [](platform::CommandButton& b, int n) {
    // One mouse-down moves a position by one, without waiting for the release.
    for (int i = 0; i < n; ++i) platform::op::mouseDown(b, 1, 0, 0, 0);
  };
  // A position may move 70 either way from its reference, within the limits of poche.dat. From 120
  // the 70th press reaches 50 and the 71st does nothing. For the bottom, 95 + 70 = 165 lies beyond
  // its limit, so 145 stops it first.
  presser(f.MoinsPH, 71);  // 120 - 70
  EXPECT_EQ(f.valPH, 50);
  EXPECT_EQ(f.VPh.text(), "50");
  EXPECT_EQ(f.Longueur.text(), "50");
  EXPECT_TRUE(f.RegFinPH.enabled());
  EXPECT_EQ(f.MouseAppGH, 1);
  presser(f.PlusPH, 200);  // 120 + 70 would pass 190: the window ends first
  EXPECT_EQ(f.valPH, 190);
  presser(f.PlusPB, 200);  // the bottom limit of poche.dat: 145
  EXPECT_EQ(f.ValPB, 145);
  presser(f.MoinsPB, 300);  // 95 - 70
  EXPECT_EQ(f.ValPB, 25);
  EXPECT_EQ(f.Haut.text(), "25");
  // Steps change the display and the pending values; the cards hear of them when an adjustment
  // button is clicked.
  EXPECT_TRUE(cartes_().ecrits.empty());
}

// The older unit is sent the size of the move, not the position. A move down has 128 added: five
// steps down give 128 + 5 = 133 in the top slot. Seventeen steps up give plain 17 in the bottom
// slot, and the slot of the other pocket stays 0.
TEST_F(Poche, FineAdjustmentOfTheOlderUnit) {
  writeC("IHM/SD/poche.dat", poche({{11, "0"}}));
  PochePliage& f = ouverte();
  for (int i = 0; i < 5; ++i) platform::op::mouseDown(f.MoinsPH, 1, 0, 0, 0);
  click(f.RegFinPH);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 9, 4, 82, 0, 133, 0]", "+500 [6, 19, 0]"}));
  EXPECT_EQ(p.ConsignePH, 133);
  // The adjusted position becomes the new reference, 120 - 5 = 115, and the button stays disabled
  // until another step.
  EXPECT_EQ(f.PosPocheH, 115);
  EXPECT_FALSE(f.RegFinPH.enabled());
  EXPECT_EQ(p.TabPli[9], 999);
  cartes_().oublier();
  for (int i = 0; i < 17; ++i) platform::op::mouseDown(f.PlusPB, 1, 0, 0, 0);
  click(f.RegFinPB);
  EXPECT_EQ(trames(), (std::vector<std::string>{"[6, 9, 4, 82, 17, 0, 0]", "[6, 19, 0]"}));
  // No change: the adjusted slot carries the filler too.
  cartes_().oublier();
  platform::op::mouseDown(f.PlusPB, 1, 0, 0, 0);
  platform::op::mouseDown(f.MoinsPB, 1, 0, 0, 0);
  click(f.RegFinPB);
  EXPECT_EQ(trames()[0], "[6, 9, 4, 82, 0, 0, 0]");
  // The window is centred on the new reference.
  for (int i = 0; i < 100; ++i) platform::op::mouseDown(f.MoinsPH, 1, 0, 0, 0);
  // 115 - 70 = 45; counted from the opening position it would have stopped at 50.
  EXPECT_EQ(f.valPH, 45);
}

// No move size is sent to the newer unit, just [6, 19, 0] for each adjustment. The references
// still advance, from 120 to 121 and from 95 to 96, and each click takes 500 ms.
TEST_F(Poche, FineAdjustmentOfTheNewerUnit) {
  PochePliage& f = ouverte();
  platform::op::mouseDown(f.PlusPH, 1, 0, 0, 0);
  click(f.RegFinPH);
  platform::op::mouseDown(f.PlusPB, 1, 0, 0, 0);
  click(f.RegFinPB);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 19, 0]", "+500 [6, 19, 0]"}));
  EXPECT_EQ(f.PosPocheH, 121);
  EXPECT_EQ(f.PosPocheB, 96);
}

// Validation=1 in the configuration file makes the homing button visible, so the file has to be
// written before the screen opens.
TEST_F(Poche, OriginHomingWithAndWithoutAnAnswer) {
  writeC("IHM/CONFIGURATION_BRUSHLESS.INI", "[PARAM]\r\nValidation=1\r\n");
  state::sys().TexteIHM[554] = "Origine prise.";
  PochePliage& f = ouverte();
  ASSERT_TRUE(f.PriseOrigine.visible());
  std::vector<std::string> statuts;
  f.LabelBrushless.setCaption("");
  surTrame(octets({6, 21, 0}), 2000, octets({6, 5, 0}));
  // Wraps the hook that surTrame installed: the label is noted at each write and the frame is then
  // passed on, or the scripted reply would never come. The old hook is copied before the new one
  // replaces it.
  cartes_().surEcriture = [&, suivant = cartes_().surEcriture](const std::string& o) {
    statuts.push_back(f.LabelBrushless.caption());
    suivant(o);
  };
  click(f.PriseOrigine);
  // The request at +1500 is answered 2000 ms later, and the stop follows the answer by one second:
  // 1500 + 2000 + 1000 = 4500.
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 1, 0]", "+1500 [6, 21, 0]", "+4500 [6, 8, 0]"}));
  EXPECT_EQ(statuts[1], "Prise Origine Demandée.");
  EXPECT_EQ(f.LabelBrushless.caption(), "Origine prise.");
  EXPECT_FALSE(f.LabelBrushless.visible());
  // Silent unit: the no-answer text after 7 s, the stop 1 s later.
  cartes_().oublier();
  // Removes both the scripted reply and the recording of the label.
  cartes_().surEcriture = nullptr;
  click(f.PriseOrigine);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 1, 0]", "+1500 [6, 21, 0]", "+9500 [6, 8, 0]"}));
  EXPECT_EQ(f.LabelBrushless.caption(), "Défaut de Prise Origine.");
  // The flag falls when {6, 5, 0} arrives, so without an answer it is still up.
  EXPECT_EQ(p.OriginePocheAttendue, 1);
}

TEST_F(Poche, TestRunWithoutTheBrushlessConfiguration) {
  troisMargeurs();
  PochePliage& f = ouverte();
  // The card file gives parameter 32 the value 62 and parameter 11 the value 61; a 7 cannot be
  // taken for either, so finding it in 11 proves the copy.
  p.TabParamCartes[6][32] = 7;
  click(f.TestPoche);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [6, 8, 0]", "+2000 bloc [6, 20, 68]", "+2400 [6, 1, 0]",
                                                     "+3600 [6, 3, 1, 0]", "+4300 [6, 4, 1, 0]",
                                                     "+5000 [6, 3, 1, 0]", "+5600 [6, 8, 0]"}));
  // M7 in use without brushless drives: parameter 11 takes parameter 32.
  EXPECT_EQ(p.TabParamCartes[6][11], 7);
  // Parameter 11 starts 11 * 2 = 22 octets after the 3 head octets of the block.
  EXPECT_EQ(cartes_().ecrits[1].octets.substr(3 + 22, 2), octets({7, 0}));
  EXPECT_FALSE(f.LabelBrushless.visible());
  EXPECT_TRUE(f.TestPoche.enabled());
}

// Compared with the plain test run, this one adds [6, 76, 0] before the block, two [6, 73, 0] and
// two more [6, 3, 1, 0] 350 ms apart, and it ends at 6200 ms instead of 5600.
TEST_F(Poche, TestRunHalfFoldVariantAndOption73) {
  writeC("IHM/SD/poche.dat", poche({{18, "1"}}));
  state::machine().VarianteMachine = 1;
  p.TabPli[1] = 501;
  PochePliage& f = ouverte();
  ASSERT_TRUE(f.TypepliDocDemi.visible());
  click(f.TestPoche);
  EXPECT_EQ(chronologie(),
            (std::vector<std::string>{"+0 [6, 8, 0]", "+2000 [6, 76, 0]", "+2000 bloc [6, 20, 68]", "+2400 [6, 1, 0]",
                                      "+3600 [6, 3, 1, 0]", "+3600 [6, 73, 0]", "+3600 [6, 73, 0]",
                                      "+4300 [6, 4, 1, 0]", "+5000 [6, 3, 1, 0]", "+5350 [6, 3, 1, 0]",
                                      "+5700 [6, 3, 1, 0]", "+6200 [6, 8, 0]"}));
  // The card file gives these parameters 62 and 60, so their being equal shows that the run copied
  // one to the other.
  EXPECT_EQ(p.TabParamCartes[6][2], p.TabParamCartes[6][10]);
}

// The fold decides which section of the configuration supplies the code. With 150/5 and three
// documents, [1/2] gives code 5 and the mask 32; with 150/10, [1/3] gives code 3 and the mask 8.
TEST_F(Poche, TestRunUnderTheBrushlessConfigurationPicksTheMask) {
  writeC("IHM/CONFIGURATION_BRUSHLESS.INI",
         "[PARAM]\r\nValidation=1\r\n[1/3]\r\n3Documents=3\r\n[1/2]\r\n3Documents=5\r\n9Documents=9\r\n");
  // Half fold 150/5: the options 9 to 12 are offered.
  p.TabPli[1] = 501;
  PochePliage& f = ouverte();
  EXPECT_TRUE(f.OptionxDoc[8]->enabled());
  // OptionxDoc counts from 0: index 2 stands for three documents and index 8 for nine.
  f.OptionxDoc[2]->setValue(true);
  surTrame(octets({6, 22, 0}), 200, octets({6, 5, 0}));
  click(f.TestPoche);
  auto t = chronologie();
  // The comparison starts at the check frame [6, 22, 0]. After the count frame at +5800 come the
  // usual 700 ms and a pause of 3500 ms, which puts the next frame at +10000.
  EXPECT_EQ(std::vector<std::string>(t.begin() + 5, t.end()),
            (std::vector<std::string>{"+4300 [6, 22, 0]", "+5800 [6, 4, 1, 32]", "+10000 [6, 3, 1, 0]",
                                      "+10600 [6, 8, 0]"}));
  EXPECT_EQ(f.LabelBrushless.caption(), "");
  // Pockets 150 / 10: the rule does not hold (10 is not below 10).
  cartes_().oublier();
  // Changing the text is enough to re-evaluate the rule; no button has to be clicked.
  f.VPb.setText("10");
  EXPECT_FALSE(f.OptionxDoc[8]->enabled());
  click(f.TestPoche);
  EXPECT_NE(std::find(trames().begin(), trames().end(), "[6, 4, 1, 8]"), trames().end());
  // Option 9 selected while the rule does not hold: no count frame.
  cartes_().oublier();
  f.OptionxDoc[8]->setValue(true);
  click(f.TestPoche);
  for (const auto& x : trames()) EXPECT_EQ(x.find("[6, 4,"), std::string::npos) << x;
  // Under the rule, option 9 takes entry 18: code 9 gives 264, which no byte
  // carries; the frame is not sent and the operator is told.
  cartes_().oublier();
  f.VPb.setText("5");
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.TestPoche);
  for (const auto& x : trames()) EXPECT_EQ(x.find("[6, 4,"), std::string::npos) << x;
  EXPECT_EQ(driver->messageBoxes().size(), 1u);
}

// [6, 22, 0] stays unanswered for 500 ms, so the run homes with [6, 21, 0] before it counts. The
// answer comes at +5800 and the count frame one second later, at +6800.
TEST_F(Poche, TestRunWhenTheCheckIsNotAnswered) {
  writeC("IHM/CONFIGURATION_BRUSHLESS.INI", "[PARAM]\r\nValidation=1\r\n");
  PochePliage& f = ouverte();
  surTrame(octets({6, 21, 0}), 1000, octets({6, 5, 0}));
  click(f.TestPoche);
  auto t = chronologie();
  // No option selected: one document, mask of code 0, no 3.5 s pause.
  EXPECT_EQ(std::vector<std::string>(t.begin() + 4, t.end()),
            (std::vector<std::string>{"+4300 [6, 22, 0]", "+4800 [6, 21, 0]", "+6800 [6, 4, 1, 2]",
                                      "+7500 [6, 3, 1, 0]", "+8100 [6, 8, 0]"}));
}

// Valider compares the two lengths with the pairs of poche.dat. A match stores the fold type, such
// as 502 for 110/60, and leaves the second entry at 0. Otherwise the lengths are stored divided by
// ten: 121/95 becomes 12.1 and 9.5.
TEST_F(Poche, ValiderSettlesTheFold) {
  struct Cas {
    int h, b;
    float pli1, pli2;
  };
  for (const Cas& c : std::vector<Cas>{{120, 95, 500, 0}, {110, 60, 502, 0}, {150, 5, 501, 0}, {121, 95, 12.1f, 9.5f}}) {
    pockets::oublierPochePliage();
    p.TabPli[1] = 500;
    p.TabPli[2] = 0;
    PochePliage& f = ouverte();
    f.Longueur.setText(std::to_string(c.h));
    f.Haut.setText(std::to_string(c.b));
    click(f.IdentApplValider);
    EXPECT_FLOAT_EQ(p.TabPli[1], c.pli1) << c.h;
    EXPECT_FLOAT_EQ(p.TabPli[2], c.pli2) << c.h;
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(p.PochePliageOuverte, 0);
    clock->advanceSeconds(1);
  }
  // Covers the last case alone, because ouverte() clears the record each time.
  EXPECT_EQ(trames(), (std::vector<std::string>{"[1, 8, 0]", "[2, 8, 0]", "[3, 8, 0]", "[4, 8, 0]", "[5, 8, 0]",
                                                "[6, 8, 0]"}));
}

// Feeders 5 and 7 are stopped at addresses 9 and 11. They and the module get their stop twice, 100
// ms apart, and 300 ms still pass after the final [0, 84, 0].
TEST_F(Poche, ValiderStopsTheFeedersAndTheModuleAndRestoresParameter11) {
  state::machine().MargPresent[5] = 1;
  state::machine().MargPresent[7] = 1;
  state::sys().ModuleOptionPresent = 1;
  p.AdresseModule = 12;
  PochePliage& f = ouverte();
  // 99 differs from the 62 that the card file gives parameter 42, so the check below sees a real
  // restoration.
  p.TabParamCartes[6][11] = 99;
  p.CochePoche14P = 1;
  const std::int64_t debut = maintenant();
  click(f.IdentApplValider);
  EXPECT_EQ(chronologie(),
            (std::vector<std::string>{"+0 [1, 8, 0]", "+0 [2, 8, 0]", "+0 [3, 8, 0]", "+0 [4, 8, 0]", "+100 [5, 8, 0]",
                                      "+100 [6, 8, 0]", "+200 [9, 8, 0]", "+200 [11, 8, 0]", "+300 [9, 8, 0]",
                                      "+300 [11, 8, 0]", "+300 [12, 8, 0]", "+400 [12, 8, 0]", "+700 [0, 84, 0]"}));
  EXPECT_EQ(maintenant() - debut, 1000);
  EXPECT_EQ(p.TabParamCartes[6][11], p.TabParamCartes[6][42]);
  EXPECT_EQ(p.CochePoche14P, 0);
}

TEST_F(Poche, AnnulerPutsTheFoldBack) {
  p.TabPli[1] = 12.5f;
  p.TabPli[2] = 8;
  PochePliage& f = ouverte();
  EXPECT_TRUE(f.PapierSpecial.value());
  EXPECT_EQ(f.LAsSpec.value(), 125);
  EXPECT_EQ(f.VPh.text(), "125");
  EXPECT_EQ(f.VPb.text(), "80");
  // The scroll bar writes through to the shared fold at once, 140 giving 14.0, which is why
  // Annuler has to put the opening values back.
  platform::op::scrollTo(f.LAsSpec, 140);
  EXPECT_FLOAT_EQ(p.TabPli[1], 14.f);
  // The sheet's line is drawn at 280 + 10 * position: 280 + 1400 = 1680.
  EXPECT_DOUBLE_EQ(f.PliHautFeu.y1(), 1680);
  click(f.IdentApplAnnuler);
  EXPECT_FLOAT_EQ(p.TabPli[1], 12.5f);
  EXPECT_FLOAT_EQ(p.TabPli[2], 8.f);
  EXPECT_EQ(trames(), (std::vector<std::string>{"[1, 8, 0]", "[2, 8, 0]", "[1, 8, 0]", "[2, 8, 0]", "[3, 8, 0]",
                                                "[4, 8, 0]", "[7, 8, 0]", "[7, 16, 0]", "[5, 8, 0]", "[6, 8, 0]"}));
}

// An empty length cannot be converted, so the fold keeps its opening values instead of falling to
// 0 or to a half-read pair.
TEST_F(Poche, ValiderKeepsTheFoldWhenALengthIsNotANumber) {
  p.TabPli[1] = 12.5f;
  p.TabPli[2] = 8;
  PochePliage& f = ouverte();
  f.Haut.setText("");
  click(f.IdentApplValider);
  EXPECT_FLOAT_EQ(p.TabPli[1], 12.5f);
  EXPECT_FLOAT_EQ(p.TabPli[2], 8.f);
}

TEST_F(Poche, LeavingIsGuardedAgainstASecondClick) {
  PochePliage& f = ouverte();
  p.TabPli[1] = 502;
  state::dlg().ProchainClic = clock->steadySeconds() + 0.5;  // another guarded click just now
  // click() returns true because the button received the click; the handler itself refuses it, so
  // the form stays loaded and no stop frame leaves.
  EXPECT_TRUE(click(f.IdentApplValider));
  EXPECT_TRUE(f.loaded());
  EXPECT_TRUE(cartes_().ecrits.empty());
}

// The envelope picture leads from 500 to 501 and back, and from 502 to 501. The document picture
// gives 502.
TEST_F(Poche, FoldPictureClicks) {
  PochePliage& f = ouverte();
  auto envelope = [&] { platform::op::mouseUp(f.ImageEnv, 1, 0, 0, 0); };
  envelope();
  EXPECT_EQ(p.TabPli[1], 501);
  EXPECT_TRUE(f.TypepliDocDemi.visible());
  EXPECT_FALSE(f.typeplidoc.visible());
  // A picture click writes the number with a leading blank, unlike the opening, which writes
  // "120". The position read from it is still 150.
  EXPECT_EQ(f.VPh.text(), " 150");
  EXPECT_EQ(f.PosPocheH, 150);
  EXPECT_TRUE(f.OptionxDoc[8]->enabled());  // 150 / 5
  envelope();
  EXPECT_EQ(p.TabPli[1], 500);
  platform::op::mouseUp(f.typeplidoc, 1, 0, 0, 0);
  EXPECT_EQ(p.TabPli[1], 502);
  EXPECT_EQ(std::vector<int>({f.valPH, f.ValPB, f.PosPocheH, f.PosPocheB}), std::vector<int>({110, 60, 110, 60}));
  EXPECT_DOUBLE_EQ(f.PliBasFeu.y1(), 880);
  envelope();
  EXPECT_EQ(p.TabPli[1], 501);
  // 503 comes only from outside: its positions are the half fold's, swapped.
  pockets::oublierPochePliage();
  p.TabPli[1] = 503;
  PochePliage& g = ouverte();
  EXPECT_EQ(g.VPh.text(), "5");
  EXPECT_EQ(g.VPb.text(), "150");
  EXPECT_EQ(g.Longueur.text(), " 5");
  // From 503 the envelope goes to 500, as it does from 501.
  platform::op::mouseUp(g.ImageEnv, 1, 0, 0, 0);
  EXPECT_EQ(p.TabPli[1], 500);
}

// Going to special paper turns the current positions into lengths, 120 into 12.0 and 95 into 9.5.
// Going back restores type 500 but leaves the second length as it was.
TEST_F(Poche, PaperKindSwitches) {
  PochePliage& f = ouverte();
  click(f.PapierSpecial);
  EXPECT_TRUE(f.PH.visible() && f.LAsSpec.visible());
  EXPECT_FALSE(f.ImageEnv.visible());
  EXPECT_EQ(f.LAsSpec.value(), 120);
  EXPECT_EQ(f.HAsSpec.value(), 95);
  EXPECT_FLOAT_EQ(p.TabPli[1], 12.f);
  EXPECT_FLOAT_EQ(p.TabPli[2], 9.5f);
  EXPECT_DOUBLE_EQ(f.PliHautFeu.y1(), 1480);
  EXPECT_DOUBLE_EQ(f.PliBasFeu.y1(), 1230);
  EXPECT_EQ(f.PapierSpecial.top(), 1500);
  // Back to standard paper with a length: the normal fold.
  click(f.PapierStandard);
  EXPECT_EQ(p.TabPli[1], 500);
  EXPECT_FLOAT_EQ(p.TabPli[2], 9.5f);
  EXPECT_TRUE(f.typeplidoc.visible());
  EXPECT_FALSE(f.PH.visible());
}

// Items 27 to 30 are the box's own corrections and limits, shown while it is ticked. Unticking
// brings back items 7 and 8 and the ordinary limit 220.
TEST_F(Poche, The14PBoxAsAParameterSet) {
  writeC("IHM/SD/poche.dat", poche({{7, "-2"}, {8, "1"}, {27, "-25"}, {28, "-3"}, {29, "300"}, {30, "200"}}));
  state::marges().ModifAppli = 1;
  p.CochePoche14P = 1;
  PochePliage& f = ouverte();
  EXPECT_TRUE(f.CheckBoxPoche14P.visible());
  EXPECT_EQ(f.CheckBoxPoche14P.value(), platform::kChecked);
  EXPECT_EQ(f.Texthaut.text(), "-25");
  EXPECT_EQ(f.LAsSpec.max(), 300);
  click(f.CheckBoxPoche14P);
  EXPECT_EQ(f.Texthaut.text(), "-2");
  EXPECT_EQ(f.Textbas.text(), "1");
  EXPECT_EQ(f.LAsSpec.max(), 220);
  EXPECT_EQ(f.PasModifCheckBox, 0);
  // Text typed into these boxes normally changes the corrections. PasModifCheckBox is back at 0
  // after the switch, and the 14P correction still holds its own -25.
  EXPECT_FLOAT_EQ(p.DecalPocheH14P, -25);  // the box's writes did not touch the corrections
}

TEST_F(Poche, TheServicePanel) {
  PochePliage& f = ouverte();
  // Another key and shift must leave the panel hidden, so the wrong combination is tried before
  // the right one.
  platform::op::keyDown(f.IdentApplAide, 'S', 1);
  EXPECT_FALSE(f.Texthaut.visible());
  f.IdentApplAide.setFocus();
  platform::op::keyDown(f.IdentApplAide, PochePliage::kToucheService, PochePliage::kShiftService);
  ASSERT_TRUE(f.Texthaut.visible() && f.CommandEcritureFichierPoche.visible());
  struct Cas {
    platform::TextBox* boite;
    std::string tape;
    float* cible;
    float attendu;
    std::string affiche;
  };
  f.Texthaut.setText("");
  f.Textbas.setText("");
  // The first two rows expect this 4 to survive, so it has to be set after the boxes are emptied
  // and before the loop.
  p.DecalPocheH = 4;
  // The rows run in order and build on each other. Digits without a minus are shown but leave the
  // correction alone, and a lone minus does too. After a minus the top box takes two digits and
  // the bottom box one; letters, the point and a second minus are dropped.
  for (const Cas& c : std::vector<Cas>{{&f.Texthaut, "12", &p.DecalPocheH, 4, "12"},
                                       {&f.Texthaut, "-", &p.DecalPocheH, 4, "-"},
                                       {&f.Texthaut, "-5", &p.DecalPocheH, -5, "-5"},
                                       {&f.Texthaut, "-12-", &p.DecalPocheH, -12, "-12"},
                                       {&f.Textbas, "-12-", &p.DecalPocheB, -1, "-1"},
                                       {&f.Textbas, "a-3.x", &p.DecalPocheB, -3, "-3"}}) {
    c.boite->setText("");
    c.boite->setFocus();
    platform::op::typeText(*c.boite, c.tape);
    EXPECT_FLOAT_EQ(*c.cible, c.attendu) << c.tape;
    EXPECT_EQ(c.boite->text(), c.affiche) << c.tape;
  }
  // "Ecriture Fichier" keeps the corrections in poche.dat.
  click(f.CommandEcritureFichierPoche);
  // These are the values left by the last row typed in each box, -12 and -3, each written with a
  // blank after it.
  EXPECT_NE(readC("IHM/SD/poche.dat").find("-12 \r\n-3 \r\n"), std::string::npos);
  // A file that cannot be written: the old one stays and the operator is told.
  std::filesystem::remove(c.path() / "IHM/SD/poche.dat");
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.CommandEcritureFichierPoche);
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].text, "Ecriture Fichier poche.dat impossible.");
}

// Start loads the feeder's parameters and then runs it; stop brings the start button back and
// hides the feed button. M1 ends stopped and M7 running, so their buttons end in opposite states.
TEST_F(Poche, JogRowsOfM1AndM7) {
  troisMargeurs();
  PochePliage& f = ouverte();
  click(f.MarcheM1);
  click(f.ArretM1);
  click(f.MarcheM7);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 bloc [1, 20, 36]", "+500 [1, 1, 0]", "+1500 [1, 8, 0]",
                                                     "+2000 bloc [11, 20, 36]", "+2300 [11, 1, 0]"}));
  EXPECT_EQ(cartes_().ecrits[3].octets.size(), 3u + 36u);
  EXPECT_TRUE(f.MarcheM1.visible());
  EXPECT_FALSE(f.alimM1.visible());
  EXPECT_FALSE(f.MarcheM7.visible());
  EXPECT_TRUE(f.alimM7.visible() && f.ArretM7.visible());
  // Feed: a second click within 0.7 s is ignored, on any feeder.
  cartes_().oublier();
  click(f.alimM7);
  click(f.alimM7);
  clock->advanceMs(50);
  // M1 is stopped and its feed button hidden, so it is shown by hand to prove that the lockout is
  // shared between feeders.
  f.alimM1.setVisible(true);
  // The first feed click itself takes 600 ms, and 50 more make 650. The next 50 reach 700, where
  // M7 is accepted again.
  EXPECT_TRUE(click(f.alimM1));  // 650 ms after the first: still locked
  clock->advanceMs(50);
  click(f.alimM7);
  EXPECT_EQ(chronologie(), (std::vector<std::string>{"+0 [11, 4, 1, 1]", "+700 [11, 4, 1, 1]"}));
}

TEST_F(Poche, JogWithThePortClosed) {
  troisMargeurs();
  cartes_().ouvrable = false;
  PochePliage& f = ouvrir();
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.MarcheM2);
  EXPECT_TRUE(f.MarcheM2.visible());
  // M2 renews the lockout before it asks for the port, M1 does not.
  f.alimM2.setVisible(true);
  f.alimM1.setVisible(true);
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.alimM2);
  click(f.alimM2);  // within 0.7 s: ignored without a message
  // One message from the start button and one from the two feed clicks on M2.
  EXPECT_EQ(driver->messageBoxes().size(), 2u);
  clock->advanceSeconds(1);
  driver->answerMsgBox(platform::kAnswerOk);
  driver->answerMsgBox(platform::kAnswerOk);
  click(f.alimM1);
  click(f.alimM1);
  // Both clicks on M1 reach the port check and bring a message each: 2 + 2 = 4.
  EXPECT_EQ(driver->messageBoxes().size(), 4u);
  EXPECT_TRUE(cartes_().ecrits.empty());
}

// M2 has a type but no mode, so it gets neither a start button nor the [2, 9, 1, 1] frame.
TEST_F(Poche, AFeederWithoutModeHasNoJogButtons) {
  troisMargeurs();
  state::marges().ModeMarg[2] = 0;
  state::marges().FormatMarg[1] = 0x11;
  state::machine().TypeMarg[1] = 2;
  PochePliage& f = ouvrir();
  EXPECT_FALSE(f.MarcheM2.visible());
  const auto t = trames();
  EXPECT_EQ(std::count(t.begin(), t.end(), "[1, 71, 0]"), 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), "[2, 9, 1, 1]"), 0);
  // The card file gives row 1, parameter 4 the value 14, and the opening leaves twice that, 28, in
  // the table.
  EXPECT_EQ(p.TabParamCartes[1][4], 2 * 14);
}

}  // namespace
