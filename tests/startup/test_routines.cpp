/*
 * Checks the shared start-up routines: journal lines, waits, form centring, INI values, closing a
 * window and the painted gradient. Files are compared byte for byte under the test's C: folder,
 * and times come from the fixture's clock, which SetUp() fixes at 09:05:07. The gradient tests
 * look up the bands stored on the form by row, and the screen size in state::sys() changes the
 * height of a step.
 */
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "startup/routines.h"
#include "state/systeme.h"
#include "support/harness.h"

namespace {

class Routines : public testsupport::ScreenTest {
 protected:
  void SetUp() override {
    state::sys().CheminAppli = "C:\\IHM";
    // The journal does not create its folders, so without these two its lines would be lost.
    std::filesystem::create_directories(c.path() / "IHM/debug");
    std::filesystem::create_directories(c.path() / "IHM/TRANSFERT");
    clock->setNow({2026, 2, 3, 9, 5, 7, 0});
  }
};

TEST_F(Routines, JournalAndDebugLinesByteForByte) {
  startup::EcrireJournal("Essai", 0);
  // The number is the seconds since midnight: 9 x 3600 + 5 x 60 + 7 = 32707. Half a second later
  // it reads 32707.5, while the clock text before it is unchanged.
  EXPECT_EQ(readC("IHM/debug/debug_HLD_2026_02_03.TXT"), "09:05:07 Essai  32707\r\n");
  clock->advanceMs(500);
  startup::EcrireJournal("Essai", 2);
  EXPECT_EQ(readC("IHM/debug/debug_HLD_2026_02_03.TXT"),
            "09:05:07 Essai  32707\r\n09:05:07 Essai  32707.5\r\n\r\n\r\n");
  // Kind 1 goes to another folder and has its own form, with a carriage return and a tab in front
  // and no count of seconds.
  startup::EcrireJournal("Essai", 1);
  EXPECT_EQ(readC("IHM/TRANSFERT/Journal_2026_02_03.TXT"), "\r\t09:05:07 Essai\r\n");
}

TEST_F(Routines, JournalLineIsLostWhenItsFolderIsMissing) {
  std::filesystem::remove_all(c.path() / "IHM/debug");
  startup::EcrireJournal("Essai", 0);
  EXPECT_FALSE(existsC("IHM/debug"));
}

TEST_F(Routines, WaitsRunOnTheClockAcrossMidnightAndYieldAtLeastOnce) {
  clock->setNow({2026, 2, 3, 23, 59, 50, 0});
  int passes = 0;
  const int id = platform::rt().addPoller([&] { ++passes; });
  const auto debut = clock->steadyMs();
  // From 23:59:50 the wait ends at 00:00:25 on day 4. The steady clock measures it because the
  // time of day falls back at midnight.
  startup::Attente(35);
  EXPECT_EQ(clock->steadyMs() - debut, 35000);
  EXPECT_EQ(clock->now().day, 4);
  passes = 0;
  // A zero wait must still give the pollers one turn, and no more than one.
  startup::Attente(0);
  EXPECT_EQ(passes, 1);
  platform::rt().removePoller(id);
}

TEST_F(Routines, CentreFormLoadsItFirst) {
  platform::Form f("F");
  bool charge = false;
  f.onLoad = [&] {
    charge = true;
    f.move(0, 0, 3000, 2000);  // a form that resizes itself while loading
  };
  platform::rt().screen() = {19200, 15360};
  startup::CentrerForm(f);
  EXPECT_TRUE(charge);
  // (19200 - 3000) / 2 = 8100 and (15360 - 2000) / 2 = 6680. Both use the size set in onLoad, so
  // centring before loading would give other values.
  EXPECT_EQ(f.left(), 8100);
  EXPECT_EQ(f.top(), 6680);
}

TEST_F(Routines, ReadAndWriteIniValues) {
  writeC("IHM/a.ini", "[Tarifs]\r\nLettre = 1.52 \r\n");
  EXPECT_EQ(startup::LireINI("C:\\IHM\\a.ini", "TARIFS", "lettre"), "1.52");
  EXPECT_EQ(startup::LireINI("C:\\IHM\\absent.ini", "Tarifs", "Lettre"), "");
  EXPECT_TRUE(startup::EcrireINI("C:\\IHM\\a.ini", "Tarifs", "Lettre", "1.60"));
  EXPECT_TRUE(startup::EcrireINI("C:\\NULLEPART\\b.ini", "S", "K", "V"));  // failure ignored
  EXPECT_EQ(readC("IHM/a.ini"), "[Tarifs]\r\nLettre=1.60\r\n");
}

TEST_F(Routines, ClosingAWindowNobodyOpenedDoesNothing) {
  startup::FermerProcessusFenetre("", "HELP_PDF.exe");
  EXPECT_TRUE(platform::proc::startedPrograms().empty());
}

// The colour of row y (1-based) of the painted background.
platform::Color rowColour(const platform::Form& f, double y) {
  for (const auto& b : f.bands())
    if (y >= b.y0 && y <= b.y1) return b.color;
  // Colours from rgb() use 24 bits, so this value cannot match one and an unpainted row fails the
  // comparison.
  return 0xFFFFFFFF;
}

TEST_F(Routines, GradientStepsEvery75RowsOnASmallScreen) {
  platform::Form f("F");
  // The start colour holds blue, green, red from high to low byte: 255, 255, 192. Red and green
  // lose 1 every 75 rows, so row 976, after 13 steps, has 179 and 242. The 1000 rows need 14
  // bands, the last one shorter.
  startup::PeindreDegrade(f, 0xFFFFC0, 0xFF0000, 0, 0, 1000, 500, 1);
  struct Row {
    double y;
    platform::Color c;
  } rows[] = {{1, platform::rgb(192, 255, 255)},   {75, platform::rgb(192, 255, 255)},
              {76, platform::rgb(191, 254, 255)},  {150, platform::rgb(191, 254, 255)},
              {151, platform::rgb(190, 253, 255)}, {975, platform::rgb(180, 243, 255)},
              {976, platform::rgb(179, 242, 255)}, {1000, platform::rgb(179, 242, 255)}};
  for (auto& r : rows) EXPECT_EQ(rowColour(f, r.y), r.c) << "row " << r.y;
  EXPECT_EQ(f.bands().size(), 14u);
  EXPECT_EQ(f.bands().back().y1, 1000);
  EXPECT_EQ(f.bands().back().width, 500);
}

TEST_F(Routines, GradientStepsEvery100RowsOnALargeScreenAndRepaintsFromScratch) {
  state::sys().LargeurEcran = 1280;
  state::sys().HauteurEcran = 1024;
  platform::Form f("F");
  startup::PeindreDegrade(f, 0xFFFFC0, 0xFF0000, 0, 0, 1000, 500, 1);
  // Ten bands of 100 rows cover the form. If the second painting added to the first, there would
  // be 20.
  startup::PeindreDegrade(f, 0xFFFFC0, 0xFF0000, 0, 0, 1000, 500, 1);
  EXPECT_EQ(rowColour(f, 100), platform::rgb(192, 255, 255));
  EXPECT_EQ(rowColour(f, 101), platform::rgb(191, 254, 255));
  EXPECT_EQ(f.bands().size(), 10u);
}

}  // namespace
