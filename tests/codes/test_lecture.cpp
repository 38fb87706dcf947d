// The reading choice screens, the code value dialogs, the deviation by code
// and the feeders always in reading.
#include <gtest/gtest.h>

#include "codes/deviation.h"
#include "codes/lecture.h"
#include "codes/postes_lecture.h"
#include "codes/valeurs.h"
#include "fixture.h"
#include "state/machine.h"
#include "state/marges.h"

namespace {

using platform::op::click;

class Lecture : public codestest::Codes {
 protected:
  Lecture() {
    auto& s = state::sys();
    // The screens take their captions from these two entries, so fixed texts make the captions
    // predictable.
    s.TexteIHM[477] = "Lecture enveloppe";
    s.TexteIHM[645] = "Lecture tables";
  }
};

TEST_F(Lecture, NoIsKeptOnlyOnceConfirmedAndAnnulerLeavesTheFlag) {
  auto& c = state::codes();
  c.LectureCodeTables = 1;
  montrer<codes::Lect_TABLES>(codes::lect_TABLES, [&](codes::Lect_TABLES& e) {
    EXPECT_TRUE(e.OuiLect.value());
    click(e.NonLect);
    // Not confirmed: the screen stays, the flag as it was.
    const auto b = cliquerAvecBoite(e.DefPrioValider, 0);
    // The second argument of cliquerAvecBoite is the answer given to the box: 0 declines and keeps
    // the screen open, 1 confirms and lets the "no" be stored.
    EXPECT_EQ(b.genre, 120);
    EXPECT_EQ(b.texte, "\r\n\r\nT648\r\n\r\n");
    EXPECT_TRUE(e.isShown());
    EXPECT_EQ(c.LectureCodeTables, 1);
    cliquerAvecBoite(e.DefPrioValider, 1);
  });
  EXPECT_EQ(c.LectureCodeTables, 0);
  // Annulation is cleared first so that the 1 checked below can only come from DefPrioAnnuler.
  state::dlg().Annulation = 0;
  montrer<codes::LectEnveloppeC4>(codes::lectEnveloppeC4, [&](codes::LectEnveloppeC4& e) {
    click(e.OuiLect);
    click(e.DefPrioAnnuler);
  });
  EXPECT_EQ(c.LectureCodeEnvC4, 0);
  EXPECT_EQ(state::dlg().Annulation, 1);
  montrer<codes::LectEnveloppeC4>(codes::lectEnveloppeC4, [&](codes::LectEnveloppeC4& e) {
    click(e.OuiLect);
    // Choosing "yes" is stored directly; only "no" goes through the confirmation box.
    click(e.DefPrioValider);
  });
  EXPECT_EQ(c.LectureCodeEnvC4, 1);
}

TEST_F(Lecture, OptionBit1MovesTheFrameAndEachFileSetsOnlyItsOwnWord) {
  auto& c = state::codes();
  // The option word is the third line and may be quoted. This screen keeps the blanks around the
  // name, while the C5/C6 envelope screen trims " Nom " to "Nom".
  fichier("TABLES_R.DAT", " Tables \r\nl2\r\n\"1\"\r\n0\r\n");
  montrer<codes::Lect_TABLES>(codes::lect_TABLES, [&](codes::Lect_TABLES& e) {
    EXPECT_EQ(e.Frame1.top(), 1000);
    EXPECT_EQ(e.caption(), "Lecture tables");
    click(e.DefPrioAnnuler);
  });
  EXPECT_EQ(c.NomCodeTables, " Tables ");
  c.OptionsCBInsC4 = 0;
  // A word that starts with a letter does not count as having bit 1, so the frame keeps its
  // designed height. The plain "1" in the next file moves it to 1000.
  fichier("CBINS_C4.DAT", "a,b,\"A1\"\r\n");
  montrer<codes::LectEnveloppeC4>(codes::lectEnveloppeC4, [&](codes::LectEnveloppeC4& e) {
    EXPECT_NE(e.Frame1.top(), 1000);
    EXPECT_EQ(e.caption(), "Lecture enveloppe  C4");
    click(e.DefPrioAnnuler);
  });
  fichier("CBINS_C4.DAT", "a,b,\"1\"\r\n");
  montrer<codes::LectEnveloppeC4>(codes::lectEnveloppeC4, [&](codes::LectEnveloppeC4& e) {
    EXPECT_EQ(e.Frame1.top(), 1000);
    click(e.DefPrioAnnuler);
  });
  EXPECT_EQ(c.OptionsCBInsC4, 1);
  // The C4 file was read twice, and the C5/C6 word must still be untouched.
  EXPECT_EQ(c.OptionsCBIns, 0);
}

TEST_F(Lecture, EnvelopeScreenLayouts) {
  auto& c = state::codes();
  struct Cas {
    const char* options;
    bool machine51;
    bool frame2, temporisations;
    double hautFrame1;
  };
  // Words 64 and 8 each hide only the timings button. Word 1 hides Frame2 and moves Frame1 to
  // 1000. Machine option 51 hides both and also moves Frame1, whatever the word.
  for (const Cas& k : {Cas{"0", false, true, true, 360}, Cas{"64", false, true, false, 360},
                       Cas{"8", false, true, false, 360}, Cas{"1", false, false, true, 1000},
                       Cas{"0", true, false, false, 1000}}) {
    // The option word read from a file stays in the shared state, so each case starts from 0
    // again.
    c.OptionsCBIns = 0;
    c.LectureCodeEnv = 1;
    // Machine options are held as text, so the flag is the word "True" or "False".
    state::machine().TabOptionsMachine[51] = k.machine51 ? "True" : "False";
    fichier("CBINS.DAT", std::string(" Nom \r\nl2\r\n") + k.options + "\r\n");
    montrer<codes::LectEnveloppeC5C6>(codes::lectEnveloppeC5C6, [&](codes::LectEnveloppeC5C6& e) {
      EXPECT_EQ(e.Frame2.visible(), k.frame2) << k.options;
      EXPECT_EQ(e.ModiTemp_Ins.visible(), k.temporisations) << k.options;
      EXPECT_EQ(e.Frame1.top(), k.hautFrame1) << k.options;
      EXPECT_TRUE(e.OuiCollee.value());
      click(e.DefPrioAnnuler);
    });
    // With the machine's fixed layout the file is not read.
    EXPECT_EQ(c.NomCodeEnv, k.machine51 ? "" : "Nom") << k.options;
    // The last case expects an empty name, which would fail if the name read by the case before it
    // were still there.
    c.NomCodeEnv.clear();
  }
}

TEST_F(Lecture, EnvelopeScreenNoHidesTheTimingsAndTheirButtonSetsTheWaitCursor) {
  // The length 22 is given because the data contains zero bytes; without it the string would end
  // at the first one and be empty.
  writeC("IHM/IMG/wait01.cur", std::string("\0\0\2\0\1\0\x20\x20\2\0\x10\0\x10\0\0\0\0\0\x16\0\0\0", 22));
  state::codes().LectureCodeEnv = 0;
  montrer<codes::LectEnveloppeC5C6>(codes::lectEnveloppeC5C6, [&](codes::LectEnveloppeC5C6& e) {
    EXPECT_TRUE(e.NonLect.value());
    EXPECT_TRUE(e.ModiTemp_Ins.visible());  // shown again after the load's "no"
    click(e.OuiLect);
    // The button must be pressed while it is visible, so this comes before NonLect, which hides
    // it.
    click(e.ModiTemp_Ins);
    EXPECT_EQ(e.mousePointer(), platform::kPointerCustom);
    click(e.NonLect);
    EXPECT_FALSE(e.ModiTemp_Ins.visible());
    click(e.DefPrioAnnuler);
  });
}

TEST_F(Lecture, WithoutText477TheDesignedCaptionsStay) {
  // This empties the text set by the fixture, so the screen falls back on the captions of its
  // design.
  state::sys().TexteIHM[477] = "";
  montrer<codes::LectEnveloppeC4>(codes::lectEnveloppeC4, [&](codes::LectEnveloppeC4& e) {
    EXPECT_EQ(e.caption(), "Lecture Code enveloppe.");
    EXPECT_EQ(e.OuiLect.caption(), "Lecture du Code sur les enveloppes.");
    EXPECT_EQ(e.DefPrioAnnuler.caption(), "&Annuler");
    click(e.DefPrioAnnuler);
  });
}

// ---- Code values ---------------------------------------------------------------------

TEST_F(Lecture, CodeValueDialogsStepWithinTheirRanges) {
  struct Cas {
    // The three dialogs have different types; returning the common base by reference lets one
    // table drive them all.
    codes::DialogueValeurCode& (*ouvrir)();
    int* valeur;
    int stocke;
    const char* montre;
    int moins, plus;  // what the box shows after ten presses
  };
  auto& c = state::codes();
  // The unary plus turns the lambda into a plain function pointer, which the ouvrir field needs.
  auto arret = +[]() -> codes::DialogueValeurCode& { return codes::defCodeArret(); };
  auto marq = +[]() -> codes::DialogueValeurCode& { return codes::defCodeMarq(); };
  auto rt = +[]() -> codes::DialogueValeurCode& { return codes::rTEjection(); };
  // The first two dialogs run from 1 to 9, so a stored 0 shows as "1". The third runs from 0 to 9
  // and shows 0 as it is.
  for (const Cas& k : {Cas{arret, &c.CodeArret, 0, "1", 1, 9}, Cas{marq, &c.CodeMarquage, 4, "4", 1, 9},
                       Cas{rt, &c.CodeEjectionRT, 0, "0", 0, 9}, Cas{rt, &c.CodeEjectionRT, 5, "5", 0, 9}}) {
    *k.valeur = k.stocke;
    codes::DialogueValeurCode& d = k.ouvrir();
    // What happens inside the dialog is registered before showModal, which returns only once the
    // dialog is closed.
    driver->expectModal(d.name(), [&](platform::Form& f) {
      auto& e = static_cast<codes::DialogueValeurCode&>(f);
      EXPECT_EQ(e.ListDefCodeArret.text(), k.montre) << e.name();
      // The widest range, 0 to 9, takes nine steps, so ten presses reach the limit from any start
      // and check that it holds.
      for (int i = 0; i < 10; ++i) relacher(e.Image1);
      EXPECT_EQ(e.ListDefCodeArret.text(), std::to_string(k.moins)) << e.name();
      EXPECT_EQ(*k.valeur, k.stocke);  // only Valider stores
      for (int i = 0; i < 10; ++i) relacher(e.Image2);
      EXPECT_EQ(e.ListDefCodeArret.text(), std::to_string(k.plus)) << e.name();
      // One step back from 9 gives 8, which no case had stored, so the final check proves that
      // Command1 wrote the value.
      relacher(e.Image1);
      click(e.Command1);
    });
    startup::CentrerForm(d);
    d.showModal();
    EXPECT_EQ(*k.valeur, 8);
  }
}

// ---- Deviation by code -----------------------------------------------------------------

TEST_F(Lecture, DeviationByCodeKeepsBit0) {
  auto& d = state::dlg();
  struct Cas {
    int avant, deviations;
    const char* choix;
    int apres;
  };
  // Dev1Inverse adds 0x10 and Dev2Inverse 0x20 to bit 0; the normal choice adds nothing. Thus 0x31
  // loads as 1 and becomes 0x11, and 0x21 with the normal choice ends as 1.
  for (const Cas& k : {Cas{0x21, 2, "", 1}, Cas{1, 2, "Dev1Inverse", 0x11}, Cas{1, 2, "Dev2Inverse", 0x21},
                       Cas{0, 2, "Dev2Inverse", 0x20}, Cas{0x31, 1, "Dev1Inverse", 0x11}}) {
    d.ReponseChoix = k.avant;
    state::machine().NbDeviations = k.deviations;
    montrer<codes::Sens_deviation_Code>(codes::sens_deviation_Code, [&](codes::Sens_deviation_Code& e) {
      EXPECT_TRUE(e.DevNormale.value());
      // The direction bits are dropped at load, before any click, and only bit 0 survives.
      EXPECT_EQ(d.ReponseChoix, k.avant & 1);
      EXPECT_EQ(e.Dev2Inverse.visible(), k.deviations == 2);
      EXPECT_EQ(e.SensDev.height(), k.deviations == 2 ? 2085 : 1605);
      // Dev1Inverse is pressed first so that the next choice has something to replace. If the bits
      // added up, Dev2Inverse would give 0x31 instead of 0x21.
      click(e.Dev1Inverse);
      if (*k.choix) click(*e.find(k.choix));
      else click(e.DevNormale);
      click(e.IdentApplValider);
    });
    EXPECT_EQ(d.ReponseChoix, k.apres) << k.choix;
    EXPECT_EQ(d.FinDialogue, 1);
  }
  montrer<codes::Sens_deviation_Code>(codes::sens_deviation_Code, [&](codes::Sens_deviation_Code& e) {
    click(e.Dev1Inverse);
    click(e.IdentApplAnnuler);
  });
  // Annuler does not restore the earlier answer: it writes 5, and FinDialogue goes from the 1 left
  // by the last Valider to 0.
  EXPECT_EQ(d.ReponseChoix, 5);
  EXPECT_EQ(d.FinDialogue, 0);
  EXPECT_EQ(d.AnnulDialogue, 1);
}

// ---- Feeders always in reading ---------------------------------------------------------

TEST_F(Lecture, OnlyReadingFeedersCanBeAlwaysPresent) {
  auto& m = state::marges();
  auto& c = state::codes();
  // Entry 0 belongs to no feeder on this screen; the feeders are 1 to 7. Mode 3 means reading,
  // which here covers 1, 3, 5 and 7.
  m.ModeMarg = {0, 3, 1, 3, 0, 3, 5, 3};
  // Feeders 2 and 6 hold a 1 without being in reading, and feeder 5 holds a 2. None of them may
  // show as on; only 1 and 7 do.
  c.MarcheLectureMarg = {9, 1, 1, 0, 0, 2, 1, 1};
  montrer<codes::PostePrincipalEnLecture>(codes::postePrincipalEnLecture, [&](codes::PostePrincipalEnLecture& e) {
    const bool marche[8] = {false, true, false, false, false, false, false, true};
    for (std::size_t n = 1; n <= 7; ++n) {
      EXPECT_EQ(e.FrameM[n]->enabled(), m.ModeMarg[n] == 3) << n;
      EXPECT_EQ(e.OptionMarche[n]->value(), marche[n]) << n;
    }
    EXPECT_FALSE(click(*e.OptionMarche[2]));  // a disabled frame takes nothing
    click(*e.OptionMarche[3]);
    click(*e.OptionArret[7]);
    click(e.BValiderParam);
  });
  // Valider rewrites entries 1 to 7 as 0 or 1: the stale 1 of feeders 2 and 6 and the 2 of feeder
  // 5 become 0. Entry 0 keeps its 9.
  EXPECT_EQ(c.MarcheLectureMarg, (std::array<int, 8>{9, 1, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(state::dlg().Annulation, 0);
  montrer<codes::PostePrincipalEnLecture>(codes::postePrincipalEnLecture, [&](codes::PostePrincipalEnLecture& e) {
    click(*e.OptionArret[1]);
    click(e.Command2);
  });
  // Feeder 1 was switched off on the screen, but Command2 leaves without storing it.
  EXPECT_EQ(c.MarcheLectureMarg[1], 1);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

}  // namespace
