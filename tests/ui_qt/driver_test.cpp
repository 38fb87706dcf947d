// The driver's loops: modal forms, waits, the model's timers under Qt's loop,
// quitting, and what the standard message box is made of.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "qt_fixture.h"
#include "ui_qt/message_box.h"

namespace uiqt_test {
namespace {

using namespace platform;
using ui_qt::BoxIcon;
using ui_qt::planMessageBox;

class DriverTest : public QtTest {};

// Fails the test instead of hanging when a loop does not end.
void watchdog(Form& f, bool& fired, int ms = 3000) {
  QTimer::singleShot(ms, [&f, &fired] {
    fired = true;
    f.hide();
  });
}

TEST_F(DriverTest, ModalLoopEndsWhenTheFormIsHidden) {
  Form dialog("frmDialogue");
  bool stuck = false;
  watchdog(dialog, stuck);
  bool shownDuring = false;
  QTimer::singleShot(30, [&] {
    shownDuring = driver().windowOf(dialog) && driver().windowOf(dialog)->isVisible();
    dialog.hide();
  });
  dialog.showModal();
  EXPECT_FALSE(stuck);
  EXPECT_TRUE(shownDuring);
  EXPECT_FALSE(dialog.isShown());
  EXPECT_EQ(driver().windowOf(dialog), nullptr);
}

TEST_F(DriverTest, NestedModalsEndInTurnAndUnloadEndsThemToo) {
  Form outer("frmExterne"), inner("frmInterne");
  bool stuck = false;
  watchdog(outer, stuck);
  std::vector<std::string> order;
  QTimer::singleShot(10, [&] {
    QTimer::singleShot(10, [&] { inner.unload(); });
    inner.showModal();
    order.push_back("inner returned");
    outer.hide();
  });
  outer.showModal();
  order.push_back("outer returned");
  EXPECT_FALSE(stuck);
  EXPECT_EQ(order, (std::vector<std::string>{"inner returned", "outer returned"}));
}

TEST_F(DriverTest, ModelTimersRunUnderQtsLoopAndInsideModalForms) {
  Form dialog("frmMinuterie");
  auto& timer = dialog.add<Timer>("tmrPas");
  bool stuck = false;
  watchdog(dialog, stuck);
  int ticks = 0;
  timer.onTimer = [&] {
    if (++ticks == 3) dialog.hide();
  };
  timer.setInterval(15);
  QElapsedTimer clock;
  clock.start();
  dialog.showModal();  // loads the form, which arms the timer
  EXPECT_FALSE(stuck);
  EXPECT_EQ(ticks, 3);
  EXPECT_GE(clock.elapsed(), 40);
}

TEST_F(DriverTest, ModalFromATimersHandlerKeepsTheOtherTimersRunning) {
  Form host("frmHote"), dialog("frmDialogue");
  auto& opener = host.add<Timer>("tmrOuvre");
  auto& ticker = host.add<Timer>("tmrCompte");
  bool stuck = false;
  watchdog(dialog, stuck);
  int ticks = 0;
  opener.onTimer = [&] {
    opener.setTimerEnabled(false);
    dialog.showModal();
  };
  ticker.onTimer = [&] {
    if (++ticks == 3) dialog.hide();
  };
  host.show();
  opener.setInterval(5);
  ticker.setInterval(20);
  pump(400);
  EXPECT_FALSE(stuck);
  EXPECT_GE(ticks, 3);
  EXPECT_FALSE(dialog.isShown());
}

TEST_F(DriverTest, WaitLetsTimeAndTimersPassWithoutSpinning) {
  Form host("frmAttente");
  auto& timer = host.add<Timer>("tmrAttente");
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  host.show();
  timer.setInterval(10);
  std::clock_t cpu0 = std::clock();
  QElapsedTimer wall;
  wall.start();
  rt().waitSeconds(0.2);
  const double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
  EXPECT_GE(wall.elapsed(), 190);
  EXPECT_LT(wall.elapsed(), 5000);
  // At least one tick whatever the machine's load: timers run during the wait.
  EXPECT_GE(ticks, 1);
  EXPECT_LT(cpuMs, 150.0) << "the wait must sleep, not spin";
}

TEST_F(DriverTest, QuitEndsTheLoopWithItsCode) {
  QTimer::singleShot(10, [] { rt().requestQuit(3); });
  EXPECT_EQ(ui_qt::runEventLoop(), 3);
  EXPECT_TRUE(driver().quitCalled());
  // quit before the loop runs (during start-up): the loop does not start
  EXPECT_EQ(ui_qt::runEventLoop(), 3);
}

TEST_F(DriverTest, QuitEndsAModalLoopAndLaterModalsReturnAtOnce) {
  Form dialog("frmDialogue"), next("frmSuivant");
  bool stuck = false;
  watchdog(dialog, stuck);
  QTimer::singleShot(10, [] { rt().requestQuit(0); });
  dialog.showModal();
  EXPECT_FALSE(stuck);
  bool stuck2 = false;
  watchdog(next, stuck2, 500);
  next.showModal();
  EXPECT_FALSE(stuck2);
  dialog.hide();
  next.hide();
}

TEST(MessageBoxPlan, StyleGivesButtonsAnswersIconAndDefault) {
  using Answers = std::vector<int>;
  struct Case {
    int style;
    std::vector<std::string> captions;
    Answers answers;
    BoxIcon icon;
    int defaultIndex;
    int escape;
  };
  const Case cases[] = {
      {kOkOnly, {"OK"}, {1}, BoxIcon::None, 0, 1},
      {kOkCancel | kQuestion, {"OK", "Annuler"}, {1, 2}, BoxIcon::Question, 0, 2},
      {kOkCancel | kDefaultButton2, {"OK", "Annuler"}, {1, 2}, BoxIcon::None, 1, 2},
      {kYesNoCancel | kExclamation, {"&Oui", "&Non", "Annuler"}, {6, 7, 2}, BoxIcon::Exclamation, 0, 2},
      {kYesNo | kCritical | kDefaultButton2, {"&Oui", "&Non"}, {6, 7}, BoxIcon::Critical, 1, 0},
      {kYesNo | kInformation, {"&Oui", "&Non"}, {6, 7}, BoxIcon::Information, 0, 0},
      {kOkOnly | kDefaultButton2, {"OK"}, {1}, BoxIcon::None, 0, 1},  // no second button: the first
  };
  for (const Case& c : cases) {
    const auto plan = planMessageBox(c.style);
    std::vector<std::string> captions;
    Answers answers;
    for (const auto& b : plan.buttons) {
      captions.push_back(b.caption);
      answers.push_back(b.answer);
    }
    EXPECT_EQ(captions, c.captions) << c.style;
    EXPECT_EQ(answers, c.answers) << c.style;
    EXPECT_EQ(plan.icon, c.icon) << c.style;
    EXPECT_EQ(plan.defaultIndex, c.defaultIndex) << c.style;
    EXPECT_EQ(plan.escapeAnswer, c.escape) << c.style;
  }
}

}  // namespace
}  // namespace uiqt_test
