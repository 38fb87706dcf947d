// The feeding-mode choices of the full feeder definition screen: what each
// shows and hides, what it writes, the code-reading reset, the semi-automatic
// check, selective call with its code and the tray recognition, the reading
// modes.
#include <gtest/gtest.h>

#include "dialogs/boitedial.h"
#include "marges_fixture.h"
#include "support/nom_cas.h"

namespace {

using jobs::Defmarg;
using platform::kChecked;
using platform::kUnchecked;

// The tests open the full screen for one feeder, pick a mode choice as the operator would, and
// read the controls and shared state while the script still runs or after it closes. The
// constructor equips M1 so that its choices are on offer; tests on other feeders, or on the tray,
// add the machine options they need before opening, because the load decides what is shown.
class Modes : public margetest::Ecran {
 protected:
  // Reader value 4 opens reading and selective call on M1, 266 opens reading at exit, and the
  // option allows the semi-automatic choice.
  Modes() {
    mc().LecteurMarg4[1] = 4;
    mc().LecteurMarg266[1] = 266;
    mc().OptionSemiAuto = 1;
  }
  // Presses the button without completing a click, so that the work of the mouse-down event can be
  // checked apart from that of the click.
  static void pointeur(platform::Control& c) { ASSERT_TRUE(platform::op::mouseDown(c, platform::kLeftButton, 0, 30, 30)); }
};

// What each choice leaves visible (V), hidden (H) or untouched (=), for the
// controls in this order: CheckBoxMultiMemeDoc, Image1, Image3, Multifeul,
// CodeAppel, TxtParGrp, BoutonDefCB, Frame2, Frame4. The machine has no tray
// recognition, no option 76 and no cutter, so no conditional entry shows.
struct Affichage {
  int n;
  const char* choix;
  bool pointeur;  // the mouse-button event instead of the click
  // One letter for each of the nine controls, in the order given above.
  const char* attendu;
};

void PrintTo(const Affichage& a, std::ostream* os) {
  *os << testsupport::NomCas({"M" + std::to_string(a.n), a.choix, a.pointeur ? "MouseDown" : "Click"});
}

class Affichages : public Modes, public ::testing::WithParamInterface<Affichage> {};

// The script sets up the untouched controls, makes the choice, then rebuilds the row's string from
// what is visible, so a failure shows the whole pattern at once.
TEST_P(Affichages, FollowTheTableOfTheModes) {
  const Affichage& a = GetParam();
  // Kind 5 and option 70 serve the M3 rows, whose choices belong to an insert feeder; the M1 rows
  // do not depend on them.
  mc().TypeMarg[3] = 5;
  mc().TabOptionsMachine[70] = "True";
  complet(a.n, [&](Defmarg& f) {
    // This order must match the letters of attendu position by position. For multi, "HVHVHHHVV"
    // means that Image1, Multifeul, Frame2 and Frame4 are visible.
    platform::Control* controles[] = {&f.CheckBoxMultiMemeDoc, &f.Image1,     &f.Image3,
                                      &f.Multifeul,            &f.CodeAppel,  &f.TxtParGrp,
                                      &f.BoutonDefCB,          &f.Frame2,     f.Frame4};
    // An untouched control keeps what it had: make it visible first.
    for (int k = 0; k < 9; ++k)
      if (a.attendu[k] == '=') controles[k]->setVisible(true);
    platform::Control& choix = *f.find(a.choix);
    if (a.pointeur)
      pointeur(choix);
    else
      clic(choix);
    // A control marked '=' was made visible beforehand, so finding it hidden means the choice
    // touched it. It then yields 'H', which cannot match the '=' expected.
    std::string vu;
    for (int k = 0; k < 9; ++k)
      vu += a.attendu[k] == '=' ? (controles[k]->visible() ? '=' : 'H') : (controles[k]->visible() ? 'V' : 'H');
    EXPECT_EQ(vu, a.attendu) << a.choix;
    clic(f.AnnulerBouton);
  });
}

// The click on Lecture hides the multi-same-document box while its mouse-down event leaves it
// alone, hence 'H' against '=' in the first position. LectureSortie leaves it alone in both
// events.
INSTANTIATE_TEST_SUITE_P(
    Table, Affichages,
    ::testing::Values(Affichage{1, "mono", false, "HHHHHHHVV"}, Affichage{1, "multi", false, "HVHVHHHVV"},
                      Affichage{1, "AppelSelec", false, "HHVHVHHVV"}, Affichage{1, "SousGrpMarg", false, "HHHHHVHVV"},
                      Affichage{1, "SemiAuto", false, "HHHHHHHHH"}, Affichage{1, "Lecture", false, "HHHHHHVVV"},
                      Affichage{1, "Lecture", true, "=HHHHHVVV"}, Affichage{1, "LectureSortie", false, "=HHHHHVVV"},
                      Affichage{1, "LectureSortie", true, "=HHHHHVVV"},
                      Affichage{3, "OptionMonoImpsanslecture", false, "HHHHHHHV="},
                      Affichage{3, "OptionMonoImpAveclecture", true, "=HHHHHV=="}),
    ::testing::PrintToStringParamName());

// Which companions each choice clears: the code-reading settings, their
// ParamLectMargL, the multi-same-document choice and the sub-group values.
struct Remise {
  const char* choix;
  // True means that the choice clears the value; false means that the seeded value must survive.
  bool lecture, l, multiMeme;
  // These two are the values expected afterwards, not flags: the choices do more than clear, since
  // SousGrpMarg sets sousGroupe to 1.
  int nbSousGroupe, sousGroupe;
};

void PrintTo(const Remise& r, std::ostream* os) { *os << testsupport::NomCas({r.choix}); }

class Remises : public Modes, public ::testing::WithParamInterface<Remise> {};

// Annuler closes the screen, yet the checks still see what the click left: none of the values
// compared here is given back by the snapshot.
TEST_P(Remises, ClearWhatTheirModeDoesNotKeep) {
  const Remise& r = GetParam();
  auto& c = state::codes();
  c.TypeSeqCB[1] = 3;
  // Emptied first so that element 8 is the only one set. It lies beyond M1's own index 1, as does
  // element 15 below, because the reset reaches further than the feeder's own element.
  c.ParamLectMargA = {};
  c.ParamLectMargA[8] = 5;
  c.ParamLectMargE[15] = 5;
  c.ParamLectMargI[1] = "123";
  c.ParamLectMargK[1] = "1234";
  c.ParamLectMargL[1] = 5;
  c.ParamLectMargP[1] = 5;
  m().MultiMemeDocMarg[1] = 1;
  m().NbFeuillesSsGrpMarg[1] = 3;
  m().SousGroupeMarg[1] = 0;
  complet(1, [&](Defmarg& f) {
    clic(*f.find(r.choix));
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(c.TypeSeqCB[1], r.lecture ? 0 : 3) << r.choix;
  EXPECT_EQ(c.ParamLectMargA[8], r.lecture ? 0 : 5);
  EXPECT_EQ(c.ParamLectMargE[15], r.lecture ? 0 : 5) << "element n + 14 of M1";
  EXPECT_EQ(c.ParamLectMargI[1], r.lecture ? "000" : "123");
  EXPECT_EQ(c.ParamLectMargK[1], r.lecture ? "0000" : "1234");
  EXPECT_EQ(c.ParamLectMargP[1], r.lecture ? 0 : 5);
  EXPECT_EQ(c.ParamLectMargL[1], r.l ? 0 : 5);
  EXPECT_EQ(m().MultiMemeDocMarg[1], r.multiMeme ? 0 : 1);
  EXPECT_EQ(m().NbFeuillesSsGrpMarg[1], r.nbSousGroupe);
  EXPECT_EQ(m().SousGroupeMarg[1], r.sousGroupe);
}

// Only multi keeps the same-document choice among the modes that reset the reading settings.
// Sub-groups keep the seeded 3 and ParamLectMargL. The two reading choices keep the reading
// settings but still put the sub-group count to 0.
INSTANTIATE_TEST_SUITE_P(Choix, Remises,
                         ::testing::Values(Remise{"mono", true, true, true, 0, 0}, Remise{"multi", true, true, false, 0, 0},
                                           Remise{"AppelSelec", true, true, true, 0, 0},
                                           Remise{"SousGrpMarg", true, false, true, 3, 1},
                                           Remise{"SemiAuto", true, false, true, 0, 0},
                                           Remise{"Lecture", false, false, false, 0, 0},
                                           Remise{"LectureSortie", false, false, false, 0, 0}),
                         ::testing::PrintToStringParamName());

// For M3, element n + 14 is 17 and must keep its 5, while element n + 21 is 24 and is cleared as
// usual.
TEST_F(Modes, ElementNPlus14OfTheReadingSettingIsClearedOnlyForM1AndM2) {
  auto& c = state::codes();
  c.ParamLectMargE[17] = 5;
  c.ParamLectMargE[24] = 5;
  complet(3, [&](Defmarg& f) {
    clic(f.mono);
    clic(f.AnnulerBouton);
  });
  EXPECT_EQ(c.ParamLectMargE[17], 5);
  EXPECT_EQ(c.ParamLectMargE[24], 0);
}

// Mono supplies default summary lines only where a line is empty. The values seeded for M1 differ
// from the defaults, so an overwrite would show; the call code is still cleared, because it
// belongs to the mode being left.
TEST_F(Modes, MonoAfterSelectiveCallKeepsTheFilledSummaryLines) {
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 8;
  m().LibFormatMarg[1] = "A5";
  m().FormatMarg[1] = 2;
  m().LibPoidsMarg[1] = "90 g/m²";
  m().LibDoubleMarg[1] = "Double Non";
  m().DetectDoubleMarg[1] = 1;
  complet(1, [&](Defmarg& f) {
    clic(f.mono);
    EXPECT_EQ(m().CodeAppelMarg[1], 0);
    EXPECT_EQ(m().FeuillesParCycleMarg[1], 1);
    EXPECT_EQ(m().LibModeMarg[1], "Mono");
    EXPECT_EQ(m().LibFormatMarg[1], "A5");
    EXPECT_EQ(m().LibPoidsMarg[1], "90 g/m²");
    EXPECT_EQ(m().LibDoubleMarg[1], "Double Non");
    EXPECT_EQ(m().DetectDoubleMarg[1], 1);
    clic(f.ValiderBouton);
  });
  // A new feeder set to mono gets the three default lines, detection on.
  complet(2, [&](Defmarg& f) {
    clic(f.mono);
    clic(f.ValiderBouton);
  });
  // These three texts come from the mono click on an empty feeder. A DetectDoubleMarg of 0 agrees
  // with them, since 0 means detection without stop.
  EXPECT_EQ(m().LibFormatMarg[2], "A4");
  EXPECT_EQ(m().LibPoidsMarg[2], "80 g/m² ");
  EXPECT_EQ(m().LibDoubleMarg[2], "Double Oui");
  EXPECT_EQ(m().DetectDoubleMarg[2], 0);
}

// Multi needs at least two sheets: a stored 0 or 1 becomes 2, while a larger count is kept.
TEST_F(Modes, MultiCountsAndTheMultiSameDocumentBox) {
  struct Cas {
    int n, avant, apres;
    bool option76;
    int multiMeme;
    bool boite, cochee;
  };
  // The same-document box needs option 76 and is not offered on M1: the M1 row with the option and
  // a stored 1 still expects it hidden and unticked, whereas M3 shows it ticked.
  for (const Cas& c : {Cas{1, 0, 2, false, 0, false, false}, Cas{1, 1, 2, false, 0, false, false},
                       Cas{1, 5, 5, true, 1, false, false}, Cas{3, 5, 5, true, 1, true, true},
                       Cas{4, 3, 3, true, 0, true, false}}) {
    mc().TabOptionsMachine[76] = c.option76 ? "True" : "";
    // The mode is put back to none so that the multi click is a real change of choice on each
    // pass.
    m().ModeMarg[c.n] = 0;
    m().FeuillesParCycleMarg[i(c.n)] = c.avant;
    m().MultiMemeDocMarg[i(c.n)] = c.multiMeme;
    complet(c.n, [&](Defmarg& f) {
      clic(f.multi);
      EXPECT_EQ(m().FeuillesParCycleMarg[i(c.n)], c.apres);
      EXPECT_EQ(f.Multifeul.text(), std::to_string(c.apres));
      EXPECT_EQ(m().LibModeMarg[i(c.n)], "Multi  " + std::to_string(c.apres));
      EXPECT_EQ(f.CheckBoxMultiMemeDoc.visible(), c.boite) << c.n;
      EXPECT_EQ(f.CheckBoxMultiMemeDoc.value() == kChecked, c.cochee) << c.n;
      // Typed counts: a number is taken as it stands, anything else is not.
      taper(f.Multifeul, "12");
      // From "5" the box passes through "51" and "512" before the old digit is erased; what counts
      // is the number left at the end.
      EXPECT_EQ(m().FeuillesParCycleMarg[i(c.n)], 12);
      // The box goes from "12x" to "1x" to "x". None of these is a number as a whole, so the count
      // stays 12; taking leading digits would have stored 1 from "1x".
      taper(f.Multifeul, "x");
      EXPECT_EQ(m().FeuillesParCycleMarg[i(c.n)], 12);
      EXPECT_EQ(m().LibModeMarg[i(c.n)], "Multi  12");
      clic(f.AnnulerBouton);
    });
  }
}

// In the label the first number is the count per cycle, kept at 4, and the second the sub-group
// count, which starts at 1 when none is stored. Image7 raises only the second. The mode is 1, the
// same as mono and multi; SousGroupeMarg tells them apart.
TEST_F(Modes, SubGroupsStartFromOneSet) {
  m().FeuillesParCycleMarg[2] = 4;
  complet(2, [&](Defmarg& f) {
    clic(*f.SousGrpMarg);
    EXPECT_EQ(m().NbFeuillesSsGrpMarg[2], 1);
    EXPECT_EQ(f.TxtNbFeuille.text(), "1");
    EXPECT_EQ(f.TxtParGrp.text(), "4");
    EXPECT_EQ(m().LibModeMarg[2], "SG  4 par  1");
    relache(f.Image7);
    EXPECT_EQ(m().LibModeMarg[2], "SG  4 par  2");
    EXPECT_EQ(m().SousGroupeMarg[2], 1);
    EXPECT_EQ(m().ModeMarg[2], 1);
    clic(f.ValiderBouton);
  });
}

// The semi-automatic mode is refused while M3, M4 or the partner feeder is
// in selective call, reading or semi-automatic: then nothing changes.
TEST_F(Modes, TheSemiAutomaticCheckComesFirstAndARefusalChangesNothing) {
  struct Cas {
    int n;
    // Indexed by feeder number, so element 0 is unused; missing trailing values are zero, which
    // means no mode.
    int modes[8];
    bool refuse;
  };
  // The partner is M2 for M1, so mode 2 there refuses. On M3 the same M2 does not matter, but M3's
  // own reading mode does. Mode 1 on M1 and M4 does not stand in the way of M2.
  for (const Cas& c : {Cas{1, {0, 0, 2, 0, 0}, true}, Cas{2, {0, 1, 0, 0, 1}, false}, Cas{3, {0, 0, 0, 3}, true},
                       Cas{3, {0, 0, 2}, false}, Cas{1, {0, 0, 0, 0, 5}, true}}) {
    for (int k = 0; k < 8; ++k) m().ModeMarg[i(k)] = c.modes[k];
    // An accepted pass may leave a feeder marked semi-automatic, which would change the choices or
    // the check in the next row.
    m().SemiAutoMarg = {};  // no feeder semi-automatic yet
    auto& code = state::codes();
    // Values that an accepted choice clears. After a refusal they show that the check ran before
    // any of that clearing.
    code.ParamLectMargB[i(c.n)] = 5;
    m().SousGroupeMarg[i(c.n)] = 1;
    m().NbFeuillesSsGrpMarg[i(c.n)] = 2;
    m().LibFormatMarg[i(c.n)] = "A4";
    int boites = 0;
    // The dialog is expected only in the refusing rows, and it is announced before complet()
    // because it opens on top of the feeder screen during the click. Its text joins the two UI
    // texts seeded by the fixture, each after a line break.
    if (c.refuse)
      driver->expectModal("BoiteDial", [&](platform::Form& b) {
        ++boites;
        EXPECT_EQ(state::dlg().TypeBoite, 9);
        EXPECT_EQ(state::dlg().TexteBoite, "\r\nSemi impossible\r\nM1 M2 M3 M4");
        clic(static_cast<dialogs::BoiteDial&>(b).NbrMaxTSValider);
      });
    complet(c.n, [&](Defmarg& f) {
      // As the load left them (a reading feeder's load clears its sub-groups).
      const int mode = m().ModeMarg[i(c.n)], sousGroupes = m().NbFeuillesSsGrpMarg[i(c.n)];
      clic(f.SemiAuto);
      // The option button stays selected even after a refusal; only the stored mode and the
      // settings tell the two outcomes apart.
      EXPECT_TRUE(f.SemiAuto.value());
      EXPECT_EQ(m().ModeMarg[i(c.n)], c.refuse ? mode : 4);
      EXPECT_EQ(code.ParamLectMargB[i(c.n)], c.refuse ? 5 : 0);
      EXPECT_EQ(m().NbFeuillesSsGrpMarg[i(c.n)], c.refuse ? sousGroupes : 0);
      EXPECT_EQ(f.Frame2.visible(), c.refuse);
      EXPECT_EQ(m().LibFormatMarg[i(c.n)], c.refuse ? "A4" : "");
      clic(f.AnnulerBouton);
    });
    EXPECT_EQ(boites, c.refuse ? 1 : 0) << c.n;
  }
  // Without the option the choice does nothing at all.
  mc().OptionSemiAuto = 0;
  m().ModeMarg = {};
  complet(1, [&](Defmarg& f) {
    // The value is set directly instead of being clicked, so the test does not depend on the
    // choice being shown without the option.
    f.SemiAuto.setValue(true);
    EXPECT_EQ(m().ModeMarg[1], 0);
    EXPECT_TRUE(f.Frame2.visible());
    clic(f.AnnulerBouton);
  });
}

// ---- Selective call and tray recognition ----------------------------------------------------

TEST_F(Modes, TheCallCodeFieldShowsAndStoresTheCode) {
  struct Cas {
    int stocke;
    bool bac;
    const char* champ;
    int code;
    const char* libelle;
  };
  for (const Cas& c : {Cas{4, false, "4", 4, "Appel 4"}, Cas{0, false, "1", 1, "Appel 1"},
                       Cas{9999, true, "BAC", 9999, "Appel BAC"}, Cas{9999, false, "1", 1, "Appel 1"},
                       Cas{32, false, "7", 32, "Appel 32"}}) {
    mc().TabOptionsMachine[52] = c.bac ? "True" : "";
    m().CodeAppelMarg[1] = c.stocke;
    complet(1, [&](Defmarg& f) {
      f.CodeAppel.setText("7");  // what the field held before
      // Writing "7" into the field may itself store a code, so the row's code is put back before
      // the click under test.
      m().CodeAppelMarg[1] = c.stocke;
      clic(f.AppelSelec);
      EXPECT_EQ(f.CodeAppel.text(), c.champ) << c.stocke;
      EXPECT_EQ(m().CodeAppelMarg[1], c.code) << c.stocke;
      EXPECT_EQ(m().LibModeMarg[1], c.libelle) << c.stocke;
      EXPECT_EQ(m().ModeMarg[1], 2);
      clic(f.AnnulerBouton);
    });
  }
}

// A feeder without a call code (mono before) chosen in selective call, the
// field showing 1 already: 1 is stored with it, the summary says so, the
// pictures step from it and Valider keeps it; on both feeder screens.
TEST_F(Modes, SelectiveCallWithoutACodeStoresTheOneItShows) {
  // A generic lambda, so that the same steps run on both screen types through the member names
  // they share.
  auto verifier = [&](auto& f) {
    EXPECT_EQ(f.CodeAppel.text(), "1");
    // The field holds "1" before and after this click, so its text gives no sign of a change; the
    // code has to be stored by the choice itself.
    clic(f.AppelSelec);
    EXPECT_EQ(f.CodeAppel.text(), "1");
    EXPECT_EQ(m().CodeAppelMarg[1], 1);
    EXPECT_EQ(m().LibModeMarg[1], "Appel 1");
    relache(f.Image4);
    EXPECT_EQ(f.CodeAppel.text(), "2");
    relache(f.Image3);
    relache(f.Image3);  // 1 is the lowest code
    EXPECT_EQ(f.CodeAppel.text(), "1");
    EXPECT_EQ(m().CodeAppelMarg[1], 1);
    clic(f.ValiderBouton);
    EXPECT_EQ(m().ModeMarg[1], 2);
    EXPECT_EQ(m().CodeAppelMarg[1], 1);
    EXPECT_EQ(m().LibModeMarg[1], "Appel 1");
  };
  m().ModeMarg[1] = 1;
  m().CodeAppelMarg[1] = 0;
  complet(1, [&](Defmarg& f) { verifier(f); });
  // Seeded again because the first screen's Valider left selective call with code 1, which would
  // hide the case being tested.
  m().ModeMarg[1] = 1;
  m().CodeAppelMarg[1] = 0;
  reduit(1, [&](jobs::DefMID_TIER& f) { verifier(f); });
}

// The field and the stored code can differ. "2.5" stays visible while 2 is stored, "x" counts as
// 0, and "99999" is not taken, so the previous 4 remains in code and label. "BAC" without the tray
// is the one entry that replaces the field's text.
TEST_F(Modes, TypedCallCodes) {
  struct Cas {
    const char* tape;
    bool bac;
    const char* champ;
    int code;
    const char* libelle;
  };
  for (const Cas& c : {Cas{"12", false, "12", 12, "Appel 12"}, Cas{"2.5", false, "2.5", 2, "Appel 2"},
                       Cas{"x", false, "x", 0, "Appel 0"}, Cas{"BAC", false, "1", 1, "Appel 1"},
                       Cas{"BAC", true, "BAC", 9999, "Appel BAC"}, Cas{"99999", false, "99999", 4, "Appel 4"}}) {
    mc().TabOptionsMachine[52] = c.bac ? "True" : "";
    m().ModeMarg[1] = 2;
    m().CodeAppelMarg[1] = 4;
    complet(1, [&](Defmarg& f) {
      // setText replaces the content in one step, unlike taper(), so no partly typed code is
      // stored on the way.
      f.CodeAppel.setText(c.tape);
      EXPECT_EQ(f.CodeAppel.text(), c.champ) << c.tape;
      EXPECT_EQ(m().CodeAppelMarg[1], c.code) << c.tape;
      EXPECT_EQ(m().LibModeMarg[1], c.libelle) << c.tape;
      clic(f.AnnulerBouton);
    });
  }
}

// Ticking the box takes effect on the code button only at the next choice, while unticking it acts
// at once: the code returns to 1 and the button is hidden.
TEST_F(Modes, TheTrayRecognitionBoxAndTheCodeButton) {
  mc().TabOptionsMachine[52] = "True";
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 9999;
  complet(1, [&](Defmarg& f) {
    auto& boite = *f.Check_Reconnaissance_bac;
    EXPECT_TRUE(boite.visible());
    EXPECT_FALSE(f.BoutonDefCB.visible());
    clic(boite);  // ticked: nothing at once
    EXPECT_FALSE(f.BoutonDefCB.visible());
    clic(f.mono);  // the next choice shows the code button
    EXPECT_TRUE(f.BoutonDefCB.visible());
    clic(f.AppelSelec);
    EXPECT_EQ(f.CodeAppel.text(), "1") << "mono cleared the code";
    f.CodeAppel.setText("BAC");
    clic(boite);  // cleared while the field shows BAC
    EXPECT_EQ(f.CodeAppel.text(), "1");
    EXPECT_EQ(m().CodeAppelMarg[1], 1);
    EXPECT_EQ(m().LibModeMarg[1], "Appel 1");
    EXPECT_FALSE(f.BoutonDefCB.visible());
    clic(f.AnnulerBouton);
  });
  // Recognition confirmed earlier: mono shows the box ticked and the button.
  m().RecoBacMarg[1] = 1;
  m().ModeMarg[1] = 0;
  complet(1, [&](Defmarg& f) {
    clic(f.mono);
    EXPECT_EQ(f.Check_Reconnaissance_bac->value(), kChecked);
    EXPECT_TRUE(f.BoutonDefCB.visible());
    clic(f.AnnulerBouton);
  });
}

// ---- Reading ------------------------------------------------------------------------------

TEST_F(Modes, ReadingClearsTheCallCodeOnceAndLeavesTheModeLabel) {
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 8;
  complet(1, [&](Defmarg& f) {
    clic(f.Lecture);
    EXPECT_EQ(m().CodeAppelMarg[1], 0);
    EXPECT_EQ(m().ModeMarg[1], 3);
    EXPECT_EQ(m().LectureMarg[1], 1);
    EXPECT_EQ(m().LibModeMarg[1], "Appel 8");
    EXPECT_EQ(m().CodeADefinir, 1);
    // Set by hand so that there is a code for the second reading choice to keep; the first one has
    // already cleared the original 8.
    m().CodeAppelMarg[1] = 16;
    clic(*f.LectureSortie);  // from state 4: the code stays
    EXPECT_EQ(m().CodeAppelMarg[1], 16);
    EXPECT_EQ(m().LectureSortieChoisie, 1);
    clic(f.mono);
    EXPECT_FALSE(f.BoutonDefCB.visible());
    EXPECT_EQ(f.BoutonDefCB.left(), 2745);
    clic(f.Lecture);
    // Choosing reading raised CodeADefinir to 1, and pressing the code button is what lowers it
    // again.
    clic(f.BoutonDefCB);
    EXPECT_EQ(m().CodeADefinir, 0);
    clic(f.AnnulerBouton);
  });
}

// Both ways into reading leave the box hidden, unticked and stored as 0. Only a box that was
// really ticked also clears the description length, from 12 to 0.
TEST_F(Modes, ReadingSwitchesTrayRecognitionOffBehindItsGuard) {
  mc().TabOptionsMachine[52] = "True";
  auto& longueurs = state::codes().LongDescCB;
  for (bool cochee : {true, false}) {
    longueurs[1] = 12;
    m().RecoBacMarg[1] = cochee ? 1 : 0;
    m().ModeMarg[1] = 1;
    m().FeuillesParCycleMarg[1] = 1;
    complet(1, [&](Defmarg& f) {
      auto& boite = *f.Check_Reconnaissance_bac;
      EXPECT_EQ(boite.value() == kChecked, cochee);
      clic(f.Lecture);
      EXPECT_EQ(longueurs[1], cochee ? 0 : 12);
      EXPECT_EQ(m().RecoBacMarg[1], 0);
      EXPECT_FALSE(boite.visible());
      EXPECT_EQ(boite.value(), kUnchecked);
      // The guard ends at 0 if the box was ticked when reading was chosen and at 1 if it was
      // already clear, so it follows whether the box had to change.
      EXPECT_EQ(f.PasCheck_Reconnaissance_bac, cochee ? 0 : 1);
      clic(f.AnnulerBouton);
    });
  }
}

// Mouse-down alone stores mode 3 but leaves the rest to the click: the call code is still 4, the
// screen state still 3 and CodeADefinir still 0, where a full click gives code 0 and CodeADefinir
// 1.
TEST_F(Modes, ThePointerEventOfReadingDoesAReducedWork) {
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 4;
  m().SousGroupeMarg[1] = 0;
  complet(1, [&](Defmarg& f) {
    pointeur(f.Lecture);
    EXPECT_EQ(m().ModeMarg[1], 3);
    EXPECT_EQ(m().CodeAppelMarg[1], 4) << "the call code is the click's";
    EXPECT_EQ(m().EtatEcranMarg, 3);
    EXPECT_EQ(m().CodeADefinir, 0);
    EXPECT_TRUE(f.Lecture.enabled());
    clic(f.AnnulerBouton);
  });
}

}  // namespace
