// The feeder run/stop screen and the table document types screen.
#include <gtest/gtest.h>

#include "jobs/docsemi.h"
#include "jobs/farretmargeur.h"
#include "marges_fixture.h"
#include "state/priorites.h"

namespace {

using jobs::Docsemi;
using jobs::FarretMargeur;

// Both screens are run the same way: a test sets the shared state, the operator function acts on
// the open screen, and the checks afterwards read what Valider or Annuler left in that state.
class Tables : public margetest::Ecran {
 protected:
  void farret(const std::function<void(FarretMargeur&)>& operateur) {
    driver->expectModal("FarretMargeur", [&](platform::Form& f) { operateur(static_cast<FarretMargeur&>(f)); });
    FarretMargeur& f = jobs::farretMargeur();
    startup::CentrerForm(f);
    f.showModal();
  }
  void docsemi(const std::function<void(Docsemi&)>& operateur) {
    driver->expectModal("Docsemi", [&](platform::Form& f) { operateur(static_cast<Docsemi&>(f)); });
    Docsemi& f = jobs::docsemi();
    startup::CentrerForm(f);
    f.showModal();
  }
  // Reduces a picture to its file name, so tests do not depend on the folder: a path ending in
  // "/A5.gif" gives "A5.gif". No picture gives an empty string, and a path without a slash is
  // returned whole, since npos + 1 is 0.
  static std::string image(const platform::Image& im) {
    const std::string& p = im.picture().hostPath;
    return p.empty() ? "" : p.substr(p.find_last_of('/') + 1);
  }
};

TEST_F(Tables, OnlyFeedersInTheNormalModeCanRun) {
  // Index 0 is unused in both arrays and feeders 1 to 7 follow. Only feeders 2 and 3 have mode 1,
  // the normal one; feeders 1, 4 and 7 have their flag set in another mode, so the screen shows
  // them stopped.
  m().ModeMarg = {0, 2, 1, 1, 0, 3, 4, 5};
  m().MargeurEnMarche = {0, 1, 0, 1, 1, 0, 0, 1};
  farret([&](FarretMargeur& f) {
    EXPECT_EQ(f.FrameM2.caption(), "Margeur M 2");
    EXPECT_FALSE(f.FrameM1.enabled());
    EXPECT_TRUE(f.OptionM1Arret.value()) << "selective call: stopped whatever its flag";
    EXPECT_TRUE(f.FrameM2.enabled());
    EXPECT_TRUE(f.OptionM2Arret.value());
    EXPECT_TRUE(f.OptionM3Marche.value());
    clic(f.OptionM2Marche);
    clic(f.OptionM3Arret);
    // The click returns false because feeder 5, in mode 3, cannot be operated.
    EXPECT_FALSE(platform::op::click(f.OptionM5Marche));
    clic(f.BValiderParam);
  });
  // Valider rewrites every flag from the screen: 2 was started and 3 stopped by hand, while 1, 4
  // and 7 lose their flags because they were shown stopped.
  EXPECT_EQ(m().MargeurEnMarche, (std::array<int, 8>{0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(state::dlg().Annulation, 0);

  // Annuler keeps the flags.
  farret([&](FarretMargeur& f) {
    clic(f.OptionM2Arret);
    clic(f.Command2);
  });
  EXPECT_EQ(m().MargeurEnMarche[2], 1);
  EXPECT_EQ(state::dlg().Annulation, 1);

  // No feeder in the normal mode: all stopped, Valider clears every flag.
  m().ModeMarg = {};
  m().MargeurEnMarche = {0, 1, 1, 1, 1, 1, 1, 1};
  farret([&](FarretMargeur& f) {
    for (platform::Frame* c : {&f.FrameM1, &f.FrameM4, &f.FrameM7}) EXPECT_FALSE(c->enabled());
    clic(f.BValiderParam);
  });
  EXPECT_EQ(m().MargeurEnMarche, (std::array<int, 8>{}));
}

// Each release on a picture switches between two values. For the upper table 0 is A4 and 1 is A5;
// the lower table has A43 for 0 and A5 for 1. A value outside the pair, such as 2, shows nothing
// and goes to 0 at the first release.
TEST_F(Tables, TheTablePicturesAlternateTheirTwoTypes) {
  auto& p = state::priorites();
  p.TSUtilisee = 1;
  p.TypeDocTables = {0, 2, 1, 4};
  docsemi([&](Docsemi& f) {
    EXPECT_FALSE(f.SSGRPC4.visible());
    EXPECT_EQ(image(f.ImageDocTS), "") << "an upper-table value 2 has no picture";
    EXPECT_EQ(image(f.ImageDocTI), "A5.gif");
    EXPECT_EQ(f.TypeDocTs, 2);
    relache(f.ImageDocTS);
    EXPECT_EQ(image(f.ImageDocTS), "A4.gif");
    relache(f.ImageDocTS);
    EXPECT_EQ(image(f.ImageDocTS), "A5.gif");
    relache(f.ImageDocTI);
    EXPECT_EQ(image(f.ImageDocTI), "A43.gif");
    clic(f.NbrMaxTSValider);
  });
  // The upper table ends at 1 after two releases and the lower one at 0 after one. The last
  // element, which was 4, is set to 0 by Valider.
  EXPECT_EQ(p.TypeDocTables, (std::array<int, 4>{0, 1, 0, 0}));

  // Without an upper table its question is hidden, but Valider writes its
  // value; a new job keeps a negative value.
  p.TSUtilisee = 0;
  p.TypeDocTables = {0, -1, 1, 2};
  m().ModifAppli = 0;
  docsemi([&](Docsemi& f) {
    EXPECT_FALSE(f.ImageDocTS.visible());
    EXPECT_FALSE(f.TextNbrMaxTS.visible());
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.TypeDocTables, (std::array<int, 4>{0, -1, 1, 0}));
  // With ModifAppli no longer 0, the stored -1 is shown as 0, the A4 picture.
  m().ModifAppli = 1;
  p.TSUtilisee = 1;
  docsemi([&](Docsemi& f) {
    EXPECT_EQ(f.TypeDocTs, 0);
    EXPECT_EQ(image(f.ImageDocTS), "A4.gif");
    relache(f.ImageDocTS);
    clic(f.NbrMaxTSAnnuler);
  });
  // The release had moved the picture on to 1, but Annuler does not store that. The element holds
  // 0, the value the screen opened with, and no longer -1.
  EXPECT_EQ(p.TypeDocTables[1], 0);
  EXPECT_EQ(state::dlg().Annulation, 1);
}

TEST_F(Tables, OnAC4LineOnlyTheSubGroupQuestion) {
  auto& p = state::priorites();
  mc().ModeC4 = 2;
  mc().PresenceC4 = 1;
  p.SsGrpC4 = 1;
  p.TypeDocTables = {0, 1, 1, 2};
  docsemi([&](Docsemi& f) {
    EXPECT_TRUE(f.SSGRPC4.visible());
    EXPECT_TRUE(f.OUISSGRPC4.value());
    // The element type is written out so that pointers to different kinds of control can stand in
    // one list.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&f.ImageDocTS, &f.ImageDocTI, &f.TextCpM})
      EXPECT_FALSE(c->visible());
    clic(f.NONSSGRPC4);
    clic(f.NbrMaxTSValider);
  });
  EXPECT_EQ(p.SsGrpC4, 0);
  // The table types are left whole, including the last element, which the two-picture form of the
  // screen would have set to 0.
  EXPECT_EQ(p.TypeDocTables, (std::array<int, 4>{0, 1, 1, 2}));
  // Without C4 equipment: the two pictures.
  mc().PresenceC4 = 0;
  docsemi([&](Docsemi& f) {
    EXPECT_FALSE(f.SSGRPC4.visible());
    EXPECT_TRUE(f.ImageDocTI.visible());
    clic(f.NbrMaxTSAnnuler);
  });
}

}  // namespace
