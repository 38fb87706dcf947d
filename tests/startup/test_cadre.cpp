/*
 * Checks the click guard of the keypads, the loading of the standard buttons and the help button,
 * on the fixture's clock instead of real time. Each test puts its settings in state::sys() first,
 * because the start-up functions take them from there, then calls the function and reads the
 * result on the buttons or in the list of started programs. Help tests that expect a viewer map
 * its Windows path to a host program before the click.
 */
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/operator.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/cadre.h"
#include "state/dialogue.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/nom_cas.h"

namespace {

class Cadre : public testsupport::ScreenTest {};

TEST_F(Cadre, ClickGuardOfTheKeypads) {
  ASSERT_TRUE(startup::ClicAutorise(0.2));
  clock->advanceMs(100);
  EXPECT_FALSE(startup::ClicAutorise(0.2));  // 0.1 s after: ignored
  // The refused call must not restart the delay. If it did, only 0.15 s would have passed at the
  // next call and that click would be lost too.
  clock->advanceMs(150);
  EXPECT_TRUE(startup::ClicAutorise(0.2));   // 0.25 s after the first: taken
}

TEST_F(Cadre, ClickGuardSetJustBeforeMidnightEndsAfterItsDelay) {
  // 250 ms later it is 00:00:00.150 on day 4. A guard that compared seconds since midnight would
  // set 0.15 against 86399.9 and stay locked.
  clock->setNow({2026, 2, 3, 23, 59, 59, 900});
  ASSERT_TRUE(startup::ClicAutorise(0.2));
  clock->advanceMs(250);
  EXPECT_EQ(clock->now().day, 4);
  EXPECT_TRUE(startup::ClicAutorise(0.2));
}

TEST_F(Cadre, StandardButtonsTakeTheirCaptionsAndPictures) {
  state::sys().CheminAppli = "C:\\IHM";
  state::sys().TexteIHM[10] = "Valider";
  state::sys().TexteIHM[18] = "Annuler";
  state::sys().TexteIHM[9] = "Aide";
  // A GIF signature followed by width and height, low byte first: 16 and 8. The length 10 is given
  // because the literal holds zero bytes and would otherwise be cut after the first size byte.
  writeC("IHM/JPG_GIF_PNG/valider.gif", std::string("GIF89a\x10\x00\x08\x00", 10));
  platform::Form f("F");
  auto& v = f.add<platform::CommandButton>("Valider");
  auto& a = f.add<platform::CommandButton>("Annuler");
  auto& h = f.add<platform::CommandButton>("Aide");
  startup::ChargerBoutonsStandard(&v, &a, &h);
  EXPECT_EQ(v.caption(), "Valider");
  EXPECT_EQ(a.caption(), "Annuler");
  EXPECT_EQ(h.caption(), "Aide");
  EXPECT_EQ(v.picture().widthPx, 16);
  EXPECT_EQ(v.picture().heightPx, 8);
  EXPECT_TRUE(a.picture().empty());  // a missing picture leaves the button without one
}

struct HelpCase {
  const char* mode;
  const char* viewer;
  bool viewerStarted;
};

// Builds the test name, so the mode and the presence of a viewer must tell the cases apart. Both
// pointers are dereferenced and may be empty but not null.
void PrintTo(const HelpCase& c, std::ostream* os) {
  *os << testsupport::NomCas({std::string("Mode") + (*c.mode ? c.mode : "Empty"), *c.viewer ? "Viewer" : "NoViewer"});
}

class AideMode : public Cadre, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(AideMode, ViewerOnlyWithModeOneAndAViewer) {
  auto& s = state::sys();
  s.ModeAide = GetParam().mode;
  s.CheminAide = GetParam().viewer;
  platform::proc::mapProgram("C:\\AIDE\\HELP_PDF.exe", "/bin/true");
  platform::Form f("F");
  auto& aide = f.add<platform::CommandButton>("Aide");
  startup::AideClic(aide, "defmarg.pdf");
  EXPECT_EQ(platform::proc::startedPrograms().size(), GetParam().viewerStarted ? 1u : 0u);
  EXPECT_TRUE(aide.enabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, AideMode,
                         ::testing::Values(HelpCase{"", "C:\\AIDE\\HELP_PDF.exe", false},
                                           HelpCase{"1", "", false},
                                           HelpCase{"1", "C:\\AIDE\\HELP_PDF.exe", true}),
                         ::testing::PrintToStringParamName());

TEST_F(Cadre, ViewerGetsTheDocumentAndLanguageAndLocksTheButtonForItsDelay) {
  auto& s = state::sys();
  s.ModeAide = "1";
  s.CheminAide = "C:\\AIDE\\HELP_PDF.exe";
  s.TempoAide = 2;
  s.Langue = 0;
  platform::proc::mapProgram("C:\\AIDE\\HELP_PDF.exe", "/bin/sleep");
  platform::Form f("F");
  auto& aide = f.add<platform::CommandButton>("Aide");
  bool disabledDuringWait = false;
  // The button is locked only inside AideClic, so a poller run during the wait has to observe it.
  // One sighting is enough, hence the "or" with the earlier value.
  const int id = platform::rt().addPoller([&] { disabledDuringWait = disabledDuringWait || !aide.enabled(); });
  const auto debut = clock->steadyMs();
  startup::AideClic(aide, "30");
  platform::rt().removePoller(id);
  EXPECT_TRUE(disabledDuringWait);
  EXPECT_TRUE(aide.enabled());
  EXPECT_GE(clock->steadyMs() - debut, 2000);
  ASSERT_EQ(platform::proc::startedPrograms().size(), 1u);
  const auto& lance = platform::proc::startedPrograms()[0];
  EXPECT_EQ(lance.args, (std::vector<std::string>{"30", "0"}));
  EXPECT_EQ(lance.title, "HELP_PDF.exe");

  // A second request closes the viewer still open before starting a new one.
  s.TempoAide = 0;
  startup::AideClic(aide, "30");
  ASSERT_EQ(platform::proc::startedPrograms().size(), 2u);
  // The closed viewer keeps its entry with pid -1, which is why the list holds two programs.
  EXPECT_EQ(platform::proc::startedPrograms()[0].pid, -1);
  EXPECT_TRUE(platform::proc::closeByTitle("HELP_PDF.exe"));
}

TEST_F(Cadre, UnknownViewerStillEnablesTheButton) {
  auto& s = state::sys();
  s.ModeAide = "1";
  s.CheminAide = "C:\\NULLE\\PART.exe";
  platform::Form f("F");
  auto& aide = f.add<platform::CommandButton>("Aide");
  startup::AideClic(aide, "");
  EXPECT_TRUE(aide.enabled());
  EXPECT_TRUE(platform::proc::startedPrograms().empty());
}

}  // namespace
