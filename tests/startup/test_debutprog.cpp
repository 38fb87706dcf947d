/*
 * Opens the start screen and checks its layout, which of its buttons can be used and how leaving
 * it ends the program. open() names the program folder, runs DemarrerProgramme() and returns the
 * screen, so files or folders a case depends on must be on C: before that call. Quitting is
 * recorded by the test driver, which lets the test go on and read the exit code.
 */
#include <gtest/gtest.h>

#include "platform/operator.h"
#include "platform/runtime.h"
#include "startup/debutprog.h"
#include "startup/demarrage.h"
#include "state/systeme.h"
#include "support/harness.h"
#include "support/nom_cas.h"

namespace {

class DebutProgTest : public testsupport::ScreenTest {
 protected:
  startup::DebutProg& open() {
    state::sys().RepertoireProgramme = "C:\\IHM";
    startup::DemarrerProgramme();
    return startup::debutProg();
  }
};

TEST_F(DebutProgTest, LayoutInTwips) {
  auto& e = open();
  EXPECT_EQ(e.scaleWidth(), 13305);
  EXPECT_EQ(e.scaleHeight(), 10605);
  EXPECT_EQ(e.borderStyle(), platform::kBorderFixedDialog);
  EXPECT_EQ(e.caption(), "");
  EXPECT_FALSE(e.showInTaskbar());
  // Left, top, width and height in twips. TextPoubelle starts at 31920, beyond the scale width of
  // 13305, so it lies outside the visible screen.
  struct Place {
    platform::Control* c;
    double l, t, w, h;
  } places[] = {{&e.LabelTitre, 120, 0, 11865, 915},  {&e.image_machine, 480, 1920, 12285, 8130},
                {&e.BRa200, 3120, 2400, 6480, 1260},  {&e.BRa400, 3120, 4440, 6480, 1260},
                {&e.Label1, 1080, 6000, 10815, 2295}, {&e.Command2, 3120, 8400, 6600, 1260},
                {&e.TextPoubelle, 31920, 1920, 2595, 330}};
  for (auto& p : places) {
    // The controls share the four checks below, so the name is needed to tell which one failed.
    SCOPED_TRACE(p.c->name());
    EXPECT_EQ(p.c->left(), p.l);
    EXPECT_EQ(p.c->top(), p.t);
    EXPECT_EQ(p.c->width(), p.w);
    EXPECT_EQ(p.c->height(), p.h);
  }
  EXPECT_EQ(e.LabelTitre.caption(), "EVOLUTIONS TARIFAIRES Janvier 2026.");
  EXPECT_EQ(e.LabelTitre.font().name, "Times New Roman");
  EXPECT_EQ(e.LabelTitre.font().size, 24);
  EXPECT_TRUE(e.LabelTitre.font().bold && e.LabelTitre.font().italic);
  EXPECT_EQ(e.BRa200.caption(), "MISE A JOUR POUR RA200");
  EXPECT_EQ(e.BRa400.caption(), "MISE A JOUR POUR RAxxxx VOxxxx TOBRALIN PUNARO   PORT PAYE  CI CIP");
  EXPECT_EQ(e.Command2.caption(), "QUITTER");
  EXPECT_EQ(e.Command2.font().name, "MS Sans Serif");
  EXPECT_EQ(e.Label1.text(), "");
  EXPECT_FALSE(e.bands().empty());
  EXPECT_EQ(e.bands().front().color, platform::rgb(192, 255, 255));
}

struct RootCase {
  // An empty entry creates nothing on C:, and directory then has no effect. The last field is the
  // expected state of BRa200 alone, since BRa400 is enabled in each case.
  const char* entry;
  bool directory;
  bool enabled;
};

// Folder or File has to be part of the name: RA200 appears once as each, and googletest needs
// distinct names.
void PrintTo(const RootCase& c, std::ostream* os) {
  *os << testsupport::NomCas({*c.entry ? c.entry : "Nothing", *c.entry ? (c.directory ? "Folder" : "File") : ""});
}

class RootOfC : public DebutProgTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootOfC, SingleModelButtonFollowsTheRA200Directory) {
  const auto& p = GetParam();
  if (p.entry[0]) {
    if (p.directory)
      std::filesystem::create_directories(c.path() / p.entry);
    else
      writeC(p.entry, "x");
  }
  auto& e = open();
  EXPECT_EQ(e.BRa200.enabled(), p.enabled);
  EXPECT_TRUE(e.BRa400.enabled());
}

// A folder counts in upper or lower case. A plain file called RA200 does not, nor does RA2000,
// which only begins with the right letters.
INSTANTIATE_TEST_SUITE_P(Cases, RootOfC,
                         ::testing::Values(RootCase{"", false, false}, RootCase{"RA200", true, true},
                                           RootCase{"ra200", true, true}, RootCase{"RA200", false, false},
                                           RootCase{"RA2000", true, false}),
                         ::testing::PrintToStringParamName());

TEST_F(DebutProgTest, QuitEndsTheProgram) {
  auto& e = open();
  EXPECT_TRUE(platform::op::click(e.Command2));
  EXPECT_TRUE(driver->quitCalled());
  EXPECT_EQ(driver->quitCode(), 0);
}

TEST_F(DebutProgTest, ClosingTheStartScreenEndsTheProgram) {
  auto& e = open();
  // Closing the window does not go through the QUITTER button, yet it must end the program as
  // well.
  platform::op::closeRequest(e);
  EXPECT_TRUE(driver->quitCalled());
}

}  // namespace
