// The reduced feeder definition screen: the full screen's logic without the
// controls it lacks, and its own few rules.
#include <gtest/gtest.h>

#include "marges_fixture.h"

namespace {

using jobs::DefMID_TIER;

class Reduit : public margetest::Ecran {};

TEST_F(Reduit, LacksTheFullScreensGroupsAndKeepsItsOwnLayout) {
  reduit(1, [&](DefMID_TIER& f) {
    EXPECT_FALSE(f.complet());
    // Controls the reduced screen lacks are null pointers, so logic shared with the full screen
    // must test them before use. The multi, SemiAuto and tempo controls below do exist and are
    // only hidden.
    for (const platform::Control* c : {static_cast<platform::Control*>(f.Frame4), static_cast<platform::Control*>(f.Massicot),
                                       static_cast<platform::Control*>(f.LectureSortie),
                                       static_cast<platform::Control*>(f.Check_Reconnaissance_bac),
                                       static_cast<platform::Control*>(f.ChoixVitesseMargeur)})
      EXPECT_EQ(c, nullptr);
    EXPECT_EQ(f.caption(), "Définition MID TIER");
    EXPECT_EQ(f.scaleWidth(), 13755);
    EXPECT_EQ(f.scaleHeight(), 7410);
    EXPECT_FALSE(f.multi.visible());
    EXPECT_FALSE(f.SemiAuto.visible());
    EXPECT_FALSE(f.tempo.visible());
    EXPECT_EQ(f.mono.caption(), "Simple");
    EXPECT_EQ(f.CodeAppel.left(), 6405);
    EXPECT_EQ(f.Frame1.top(), 3480);
    clic(f.AnnulerBouton);
  });
}

// Stored modes whose choice the reduced screen lacks select nothing and keep
// the feeder as it was.
TEST_F(Reduit, ModesItLacksSelectNothing) {
  struct Cas {
    int n, mode, sousGroupe, feuilles, genre;
  };
  // The rows are mode 5, mode 1 with a sub-group of 3 sheets, and modes 1 and 3 on a feeder of
  // kind 5.
  for (const Cas& c : {Cas{2, 5, 0, 1, 1}, Cas{1, 1, 1, 3, 1}, Cas{3, 1, 0, 1, 5}, Cas{3, 3, 0, 1, 5}}) {
    m().ModeMarg[i(c.n)] = c.mode;
    m().SousGroupeMarg[i(c.n)] = c.sousGroupe;
    m().FeuillesParCycleMarg[i(c.n)] = c.feuilles;
    // A marker text: if loading or Valider rebuilt the mode label, "avant" would be lost.
    m().LibModeMarg[i(c.n)] = "avant";
    mc().TypeMarg[i(c.n)] = c.genre;
    mc().LecteurMarg266[i(c.n)] = 266;
    reduit(c.n, [&](DefMID_TIER& f) {
      EXPECT_EQ(choisi(f.Frame1), "") << c.n << " " << c.mode;
      // In mode 5 the BoutonDefCB button is still offered, at its own position, although no mode
      // is selected.
      if (c.mode == 5) {
        EXPECT_TRUE(f.BoutonDefCB.visible());
        EXPECT_EQ(f.BoutonDefCB.left(), 2745);
        EXPECT_EQ(f.BoutonDefCB.top(), 2745);
      }
      clic(f.ValiderBouton);
    });
    EXPECT_EQ(m().ModeMarg[i(c.n)], c.mode);
    EXPECT_EQ(m().FeuillesParCycleMarg[i(c.n)], c.feuilles);
    EXPECT_EQ(m().LibModeMarg[i(c.n)], "avant");
  }
}

TEST_F(Reduit, MonoLeavesTheDetectionLineAndReadingFillsIt) {
  mc().TabOptionsMachine[52] = "True";
  mc().OptionMarg[1] = 1;
  m().RecoBacMarg[1] = 1;
  state::codes().LongDescCB[1] = 12;
  reduit(1, [&](DefMID_TIER& f) {
    clic(f.mono);
    EXPECT_EQ(m().LibModeMarg[1], "Simple");
    EXPECT_EQ(m().LibFormatMarg[1], "A4");
    // The trailing space belongs to the label written here; the full screen's label after typing a
    // weight has none.
    EXPECT_EQ(m().LibPoidsMarg[1], "80 g/m² ");
    EXPECT_EQ(m().LibDoubleMarg[1], "");
    EXPECT_FALSE(f.BoutonDefCB.visible()) << "no tray step";
    clic(f.Lecture);
    EXPECT_EQ(m().LibDoubleMarg[1], "Double Oui");
    EXPECT_EQ(m().ModeMarg[1], 3);
    // Choosing Lecture moves the feeder to mode 3 and drops the tray recognition that was set to 1
    // before the load.
    EXPECT_EQ(m().RecoBacMarg[1], 0);
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(state::codes().LongDescCB[1], 12);
}

TEST_F(Reduit, TheCallCodeNeverReachesBacByItsPictureAndValiderChecksNothing) {
  mc().TabOptionsMachine[52] = "True";
  mc().ModeC4 = 2;
  mc().OptionC4Multi = "1";
  m().ModeMarg[1] = 2;
  m().CodeAppelMarg[1] = 64;
  reduit(1, [&](DefMID_TIER& f) {
    // Code 64 is the last step of the picture here, so BAC is reached only by setting the text,
    // which stores 9999 directly.
    relache(f.Image4);
    EXPECT_EQ(m().CodeAppelMarg[1], 64);
    f.CodeAppel.setText("BAC");
    EXPECT_EQ(m().CodeAppelMarg[1], 9999);
    EXPECT_EQ(m().LibModeMarg[1], "Appel BAC");
    // The multi maximum has no C4-line rule here.
    f.multi.setValue(true);
    // Thirty clicks would pass even the 26 sheets that these C4 settings allow M2 on the full
    // screen, so stopping at 8 shows that they have no effect.
    for (int k = 0; k < 30; ++k) relache(f.Image2);
    EXPECT_EQ(m().FeuillesParCycleMarg[1], 8);
    clic(f.ValiderBouton);
  });
  // BAC is accepted with tray recognition off and no message appears.
  EXPECT_TRUE(driver->messageBoxes().empty());
  EXPECT_EQ(m().RecoBacMarg[1], 0);
}

TEST_F(Reduit, StandardPaperAndThePictureFollowTheFirstRow) {
  mc().TypeMarg[1] = 2;
  reduit(1, [&](DefMID_TIER& f) {
    // Unlike the full screen, the picture shows from the load, before standard paper is chosen. A3
    // on a kind 2 feeder does not raise the A3 question here either.
    EXPECT_TRUE(f.ImageDoc.visible());
    clic(f.PapierStandard);
    EXPECT_EQ(m().LibFormatMarg[1], "A3");
    EXPECT_NE(f.ImageDoc.picture().hostPath.find("A3.gif"), std::string::npos);
    EXPECT_FALSE(f.TypeA3.visible());
    clic(f.ValiderBouton);
  });
  mc().TypeMarg[3] = 1;
  m().FormatMarg[3] = 3;
  m().LibFormatMarg[3] = "A4/3";
  std::vector<std::string> formats;
  reduit(3, [&](DefMID_TIER& f) {
    for (int k = 0; k < 4; ++k) {
      relache(f.ImageDoc);
      formats.push_back(m().LibFormatMarg[3]);
    }
    clic(f.AnnulerBouton);
  });
  // Starting from code 3, the first step wraps to A3 and the round then leaves out A4/3, so that
  // format can be loaded but not reached by clicking.
  EXPECT_EQ(formats, (std::vector<std::string>{"A3", "A4", "A5", "A3"}));
  mc().TypeMarg[5] = 6;
  m().FormatMarg[5] = 1;
  reduit(5, [&](DefMID_TIER& f) {
    relache(f.ImageDoc);
    // The full screen holds an M5 feeder of kind 6 on A4/3; here code 1 simply moves on to A5.
    EXPECT_EQ(m().LibFormatMarg[5], "A5") << "the station-5 feeder steps like the others";
    clic(f.AnnulerBouton);
  });
}

// Valider puts the document-type suffix back, as the full screen does.
TEST_F(Reduit, ValiderPutsTheDocumentTypeSuffixBack) {
  m().TypeDocMarg[4] = 2;
  m().LibFormatMarg[4] = "A4- A5";
  m().FormatMarg[4] = 1;
  reduit(4, [&](DefMID_TIER& f) {
    // Loading splits the stored label: "A4" stays as the paper format and type 2 selects OptionA5.
    // The suffix has to come off first, or joining it again on Valider would double it.
    EXPECT_EQ(m().LibFormatMarg[4], "A4");
    EXPECT_TRUE(f.OptionA5.value());
    clic(f.ValiderBouton);
  });
  EXPECT_EQ(m().LibFormatMarg[4], "A4- A5");
}

}  // namespace
