// The reader test: its title and reader choice, and for each of its six
// branches the requests, the waits, the judged texts of good, bad, missing
// and late replies, Annuler and the end sequence, against scripted ports.
#include <gtest/gtest.h>

#include <deque>

#include "diagnostics/testcb_enveloppe.h"
#include "fixture.h"
#include "platform/fs.h"
#include "platform/operator.h"
#include "state/codes.h"
#include "state/diagnostics.h"
#include "state/dialogue.h"
#include "state/machine.h"
#include "state/marges.h"

namespace {

using diagnostics::TestCb_Enveloppe;
using platform::op::click;
using testdiag::octets;

constexpr platform::Color kRouge = 0xFF;

class Lecture : public testdiag::Diagnostic {
 protected:
  Lecture() {
    auto& c = state::codes();
    c.LongDescCB[0] = 20;
    c.LongDescCB[3] = 12;
    c.LongDescCB[5] = 7;
    c.LongDescCB[9] = 9;
  }
  // Shows the test of `cible`, Annuler being pressed `annuler` ms after the
  // start; returns when the test has ended.
  TestCb_Enveloppe& tester(int cible, std::int64_t annuler) {
    state::marges().nummarg = cible;
    TestCb_Enveloppe& f = diagnostics::testCbEnveloppe();
    f_ = &f;
    debut_ = maintenant();
    a(annuler, [&f] { click(f.IdentApplAnnuler); });
    f.show();
    return f;
  }
  // What Fib(0) shows `ms` after the start: "text" in black, "!text" in red.
  void noter(std::int64_t ms) {
    a(ms, [this] { vus.push_back((f_->Fib.foreColor() == kRouge ? "!" : "") + f_->Fib.caption()); });
  }
  // The peer answers the n-th request (from 0) with what `reponses` holds
  // for it (delay in ms, bytes; "" none).
  void repondre(testsupport::Pair& p, std::vector<std::pair<std::int64_t, std::string>> reponses,
                std::function<bool(const std::string&)> requete) {
    auto n = std::make_shared<std::size_t>(0);
    p.surEcriture = [&p, reponses, requete, n](const std::string& o) {
      if (!requete(o)) return;
      const std::size_t i = (*n)++;
      if (i < reponses.size() && !reponses[i].second.empty()) p.repondre(reponses[i].first, reponses[i].second);
    };
  }
  std::int64_t duree() const { return maintenant() - debut_; }
  bool fini() const { return !f_->loaded() && state::marges().nummarg == 1; }

  std::vector<std::string> vus;
  TestCb_Enveloppe* f_ = nullptr;

 private:
  std::int64_t debut_ = 0;
};

TEST_F(Lecture, TitlesAndTheTargetKeptOrChanged) {
  struct Cas {
    int cible;
    std::function<void()> preparer;
    std::string titre;
    int apres;
  };
  const std::vector<Cas> cas = {
      {3, [] {}, "T216 3", 3},
      {5, [] {}, "T216 5", 5},
      {15, [] {}, "Insertion C5C6", 5},
      {9, [] {}, "T216 5", 9},
      {10, [] {}, "T216 6", 10},
      {14, [] {}, "Insertion C4", 14},
      {16, [] {}, "Tables.", 16},
      {100, [] {}, "Insertion C5C6", 100},
      {999, [] {}, "Machine C4", 999},
      {-2, [] {}, "T216-2", -2},
      {99, [] {}, "T216 99", 99},
      {99,
       [] {
         state::diagnostics().OptionRFID = 1;
         state::codes().LectureCodeEnv = 1;
       },
       "Lecture RFID Insertion C5C6", 99},
      {99, [] { state::machine().TabOptionsMachine[51] = "True"; }, "T216 99", 99},
  };
  for (const Cas& c : cas) {
    state::resetAll();
    startup::oublierEcrans();
    reglages();
    c.preparer();
    state::marges().nummarg = c.cible;
    state::diagnostics().FinTestLecture = 1;
    TestCb_Enveloppe& f = diagnostics::testCbEnveloppe();
    f.load();
    EXPECT_EQ(f.caption(), c.titre) << c.cible;
    EXPECT_EQ(state::marges().nummarg, c.apres) << c.cible;
    EXPECT_EQ(state::diagnostics().FinTestLecture, 0);  // cleared by the load
    EXPECT_EQ(f.IdentApplAnnuler.caption(), "T18");
    EXPECT_EQ(f.TxtF.caption(), "T245");
    EXPECT_FALSE(f.FrameLecteur.visible());
    f.unload();
  }
}

TEST_F(Lecture, ACardReaderSetUpInOMRModeThenReadUntilAnnuler) {
  auto& m = state::machine();
  m.LecteurMarg128[3] = 128;
  state::marges().ModeMarg[3] = 3;
  state::diagnostics().MasqueOMR = "4";
  state::sys().NiveauTrace = 16;
  writeC("IHM/debug/.garde", "");
  // The read before the loop and the first pass answered with a code, then
  // a failed read, then silence.
  const std::string code = octets({3, 11, 12}) + "123456789012";
  repondre(cartes(), {{100, code}, {100, code}, {100, octets({3, 11, 1, 181})}},
           [](const std::string& o) { return o == octets({3, 11, 1, 12}); });
  for (std::int64_t t : {2000, 3400, 4900, 6400}) noter(t);
  TestCb_Enveloppe& f = tester(3, 7000);
  EXPECT_EQ(chronologie(cartes()),
            (std::vector<std::string>{"+0 [3, 56, 1, 12]", "+150 [3, 56, 1, 12]", "+300 [3, 94, 0]", "+450 [3, 94, 0]",
                                      "+600 [3, 11, 1, 12]", "+1800 [3, 11, 1, 12]", "+3300 [3, 11, 1, 12]",
                                      "+4800 [3, 11, 1, 12]", "+6300 [3, 11, 1, 12]", "+7800 [3, 8, 0]",
                                      "+7800 [3, 8, 0]"}));
  EXPECT_EQ(vus, (std::vector<std::string>{"!T217", "123456789012", "!T218", "!T219"}));
  EXPECT_EQ(f.Fib.caption(), "T219");  // the last pass
  EXPECT_EQ(duree(), 7800);
  EXPECT_TRUE(fini());
  EXPECT_EQ(state::diagnostics().AnnulTestLecture, 1);
  EXPECT_EQ(state::dlg().FinDialogue, 1);
  const std::string journal = platform::fs::cp1252ToUtf8(readC("IHM/debug/debug_HLD_2026_02_03.TXT"));
  EXPECT_NE(journal.find("Parametrage Carte margeur SICK OMR  en OM TEST CB ENVELOPPE Marg :  3   12 "),
            std::string::npos);
  EXPECT_NE(journal.find("Envoi commande lecture   3   11   12 2L 4 "), std::string::npos);
}

TEST_F(Lecture, TheReadParametersOfEachCardTarget) {
  struct Cas {
    int cible;
    std::function<void()> preparer;
    std::vector<std::string> trames;
  };
  const std::vector<Cas> cas = {
      {15, [] {}, {"+0 [5, 17, 1, 20]", "+1200 [5, 17, 1, 20]", "+2700 [5, 8, 0]", "+2700 [5, 8, 0]"}},
      {14, [] {}, {"+0 [7, 17, 1, 9]", "+1200 [7, 17, 1, 9]", "+2700 [7, 8, 0]", "+2700 [7, 8, 0]"}},
      {16, [] {}, {"+0 [6, 26, 1, 20]", "+1200 [6, 26, 1, 20]", "+2700 [6, 8, 0]", "+2700 [6, 8, 0]"}},
      // Feeder M5's reader: the set-up frames of a reader the test sets up.
      {9,
       [] {},
       {"+0 [9, 56, 1, 7]", "+100 [9, 56, 1, 7]", "+200 [9, 11, 1, 7]", "+1400 [9, 11, 1, 7]", "+2900 [9, 8, 0]",
        "+2900 [9, 8, 0]"}},
      // No set-up for a reader of another kind; OMR command 95.
      {2,
       [] {
         state::diagnostics().TypeLecteurMarg[2] = 1;
         state::diagnostics().MasqueOMR = "3";
         state::diagnostics().ModeOMRMarg[2] = 1;
       },
       {"+0 [2, 95, 0]", "+150 [2, 95, 0]", "+300 [2, 11, 1, 20]", "+1500 [2, 11, 1, 20]", "+3000 [2, 8, 0]",
        "+3000 [2, 8, 0]"}},
      // The exit reader without its code name: tested as a card at 100,
      // whose arrays read as 0.
      {100,
       [] {
         state::machine().TabOptionsMachine[10] = "True";
         state::codes().LectureCodeEnv = 1;
       },
       {"+0 [100, 56, 1, 20]", "+100 [100, 56, 1, 20]", "+200 [100, 11, 1, 20]", "+1400 [100, 11, 1, 20]",
        "+2900 [100, 8, 0]", "+2900 [100, 8, 0]"}},
      // No card frame to address 0 or above 255.
      {0, [] {}, {}},
      {300, [] {}, {}},
  };
  for (const Cas& c : cas) {
    state::resetAll();
    startup::oublierEcrans();
    reglages();
    state::codes().LongDescCB = {20, 0, 0, 12, 0, 7, 0, 0, 0, 9};
    c.preparer();
    cartes().oublier();
    TestCb_Enveloppe& f = tester(c.cible, 500);
    EXPECT_EQ(chronologie(cartes()), c.trames) << c.cible;
    EXPECT_TRUE(fini()) << c.cible;
    EXPECT_EQ(f.Fib.caption(), "T219");
  }
}

TEST_F(Lecture, TheSecondReaderOfM2ChosenDuringTheTest) {
  auto& d = state::diagnostics();
  d.ChoixLecteur = 1;
  d.ChoixLecteurMarg[2] = 1;
  d.TypeLecteurMarg[2] = 1;
  state::machine().OptionMarg[2] = 0x8;
  state::marges().nummarg = 2;
  TestCb_Enveloppe& f = diagnostics::testCbEnveloppe();
  f.load();
  EXPECT_TRUE(f.FrameLecteur.visible());
  EXPECT_TRUE(f.OptionLecteur1.value());
  EXPECT_EQ(f.FrameLecteur.caption(), "T85");
  f.unload();
  state::codes().LongDescCB[11] = 5;  // the second reader's length: slot 2 + 9
  state::codes().LongDescCB[2] = 8;
  a(2000, [this] { click(f_->OptionLecteur2); });
  tester(2, 3500);
  EXPECT_EQ(chronologie(cartes()),
            (std::vector<std::string>{"+0 [2, 11, 1, 8]", "+1200 [2, 11, 1, 8]", "+2000 [2, 48, 1, 5]",
                                      "+2100 [2, 48, 1, 5]", "+2700 [2, 12, 1, 5]", "+4200 [2, 8, 0]",
                                      "+4200 [2, 8, 0]"}));
  EXPECT_EQ(d.CmdLecture, 12);

  // Target 3 never offers the choice.
  d.ChoixLecteurMarg[3] = 1;
  state::machine().OptionMarg[1] = 0x8;
  state::marges().nummarg = 3;
  TestCb_Enveloppe& g = diagnostics::testCbEnveloppe();
  g.load();
  EXPECT_FALSE(g.FrameLecteur.visible());
  g.unload();
}

TEST_F(Lecture, TheSecondReaderWithoutItsOwnLength) {
  auto& d = state::diagnostics();
  d.ChoixLecteur = 1;
  d.ChoixLecteurMarg[2] = 1;
  state::machine().OptionMarg[2] = 0x8;
  state::marges().nummarg = 2;
  TestCb_Enveloppe& f = diagnostics::testCbEnveloppe();
  f.load();
  cartes().oublier();
  f.OptionLecteur2.setValue(true);
  EXPECT_EQ(chronologie(cartes()), (std::vector<std::string>{"+0 [2, 48, 1, 20]", "+100 [2, 48, 1, 20]"}));
  EXPECT_EQ(d.LongCodeLecture, 20);
  EXPECT_EQ(d.CmdLecture, 12);
  f.OptionLecteur1.setValue(true);
  EXPECT_EQ(d.LongCodeLecture, 0);  // slot 2 has no length of its own
  EXPECT_EQ(d.CmdLecture, 11);
  f.unload();
}

TEST_F(Lecture, TheExitReaderOfTheEnvelopes) {
  state::machine().TabOptionsMachine[10] = "True";
  state::codes().LectureCodeEnv = 1;
  state::codes().NomCodeEnv = "CBINS";
  // A code; a late reply, emptied by the next request and never shown; a
  // code in Windows-1252; a line too long, with a byte Windows-1252 leaves
  // undefined, kept to its first 1024 bytes.
  const std::string longue = "\x81" + std::string(1500, '9');
  repondre(sortie(), {{300, "0000000042\r\n"}, {1100, "late\r\n"}, {300, "\xE9t\xE9\r\n"}, {300, longue + "\r\n"}},
           [](const std::string& o) { return o == "A\r\n"; });
  for (std::int64_t t : {1100, 2300, 3500, 4700}) noter(t);
  TestCb_Enveloppe& f = tester(100, 4200);
  EXPECT_EQ(chronologie(sortie(), false), (std::vector<std::string>{"+0 A<13><10>", "+1200 A<13><10>", "+2400 A<13><10>",
                                                                    "+3600 A<13><10>", "+4800 B<13><10>"}));
  EXPECT_EQ(vus, (std::vector<std::string>{"0000000042", "!T218", "été", "\xC2\x81" + std::string(1023, '9')}));
  EXPECT_EQ(duree(), 5200);
  EXPECT_TRUE(fini());
  EXPECT_FALSE(pockets::liaisonMachine().portOuvert(pockets::LiaisonMachine::kLecteurSortie));
  EXPECT_FALSE(f.IdentApplAnnuler.enabled());
}

TEST_F(Lecture, TheSerialTablesReaderAndItsFraming) {
  struct Cas {
    int stx, etx, crlf;
    std::string options;
    std::string requete, arret;
  };
  const std::vector<Cas> cas = {
      {0, 0, 0, "0", "<29>", "<28>"},
      {1, 1, 1, "16", "<2>A<3><13><10>", "<2>B<3><13><10>"},
      {0, 1, 0, "48", "A<3>", "B<3>"},
  };
  for (const Cas& c : cas) {
    state::resetAll();
    startup::oublierEcrans();
    reglages();
    state::machine().TabOptionsMachine[29] = "True";
    state::diagnostics().ParamLecteurTables = {1, 1, 2, c.stx, c.etx, c.crlf};
    state::codes().OptionsCodeTables = c.options;
    tables().oublier();
    tester(16, 500);
    EXPECT_EQ(chronologie(tables(), false),
              (std::vector<std::string>{"+0 " + c.requete, "+1000 " + c.arret, "+1200 " + c.arret}))
        << c.options;
    EXPECT_EQ(duree(), 1200 + 600);
    EXPECT_TRUE(fini());
    EXPECT_FALSE(pockets::liaisonMachine().portOuvert(pockets::LiaisonMachine::kLecteurTables));
  }
}

TEST_F(Lecture, TheTablesCodeThroughTheExitReader) {
  state::machine().TabOptionsMachine[29] = "True";
  state::codes().LectureCodeTables = 1;
  state::codes().NomCodeTables = "TABLES_R";
  state::codes().OptionsCodeTables = "32";
  tester(16, 500);
  EXPECT_EQ(chronologie(sortie(), false), (std::vector<std::string>{"+0 <29><13><10>", "+1200 <28><13><10>"}));
  EXPECT_TRUE(fini());
  EXPECT_TRUE(cartes().ecrits.empty());

  // Neither option bit: nothing is sent, the screen stays until Annuler,
  // which ends it.
  state::codes().OptionsCodeTables = "1";
  sortie().oublier();
  TestCb_Enveloppe& f = tester(16, 500);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(state::marges().nummarg, 16);
  attendre(1);
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(state::marges().nummarg, 1);
  EXPECT_TRUE(sortie().ecrits.empty());
  EXPECT_EQ(state::diagnostics().AnnulTestLecture, 1);
}

TEST_F(Lecture, TheRFIDReader) {
  state::machine().TabOptionsMachine[51] = "True";
  repondre(rfid(), {{100, "RFID000001\r\n"}}, [](const std::string& o) { return o == "\x02I\x03"; });
  for (std::int64_t t : {750, 1650}) noter(t);
  tester(99, 1000);
  EXPECT_EQ(chronologie(rfid(), false),
            (std::vector<std::string>{"+0 <2>K<3>", "+500 <2>I<3>", "+900 <2>K<3>", "+1400 <2>I<3>",
                                      "+1800 <2>I<3>", "+1900 <2>I<3>"}));
  EXPECT_EQ(vus, (std::vector<std::string>{"RFID000001", "!T218"}));
  EXPECT_TRUE(fini());
  EXPECT_FALSE(pockets::liaisonMachine().portOuvert(pockets::LiaisonMachine::kLecteurRFID));
}

TEST_F(Lecture, TheC4MachineOverTCP) {
  repondre(c4(), {{200, "C4-0001\r"}, {200, "NG\r"}}, [](const std::string& o) { return o == "M\r"; });
  for (std::int64_t t : {100, 1300, 2500}) noter(t);
  TestCb_Enveloppe& f = tester(999, 3000);
  EXPECT_EQ(chronologie(c4(), false), (std::vector<std::string>{"+0 M<13>", "+1200 M<13>", "+2400 M<13>"}));
  EXPECT_EQ(vus, (std::vector<std::string>{"!T217", "C4-0001", "!T218"}));
  EXPECT_EQ(f.Fib.caption(), "T219");  // the last pass: no reply
  EXPECT_EQ(f.Fib.foreColor(), kRouge);
  EXPECT_TRUE(fini());
  EXPECT_TRUE(f.IdentApplAnnuler.enabled());

  // The peer closes in the middle of a reply: the pass shows no reply and
  // the test ends there, without waiting for Annuler.
  startup::oublierEcrans();
  pockets::liaisonMachine().fermer();
  c4().oublier();
  c4().surEcriture = [this](const std::string&) { c4().repondre(200, "C4-00"); };
  a(300, [this] { c4().parti = true; });
  TestCb_Enveloppe& g = tester(999, 60000);
  EXPECT_EQ(chronologie(c4(), false), (std::vector<std::string>{"+0 M<13>"}));
  EXPECT_EQ(g.Fib.caption(), "T219");
  EXPECT_EQ(duree(), 1200);
  EXPECT_TRUE(fini());
}

TEST_F(Lecture, AChannelClosedAtTheStartEndsTheTestAtOnce) {
  // The cards' port does not open: the title, UI text 217 in red, the end.
  cartes().ouvrable = false;
  TestCb_Enveloppe& f = tester(3, 60000);
  EXPECT_EQ(duree(), 200 + 1200);  // the set-up's and the first request's pauses
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(state::marges().nummarg, 1);
  EXPECT_EQ(f.Fib.caption(), "T217");
  EXPECT_EQ(f.Fib.foreColor(), kRouge);

  // The C4 reader is down.
  startup::oublierEcrans();
  c4().ouvrable = false;
  pockets::liaisonMachine().fermer();
  tester(999, 60000);
  EXPECT_TRUE(fini());
  EXPECT_TRUE(c4().ecrits.empty());
}

}  // namespace
