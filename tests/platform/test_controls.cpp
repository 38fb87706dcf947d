#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/operator.h"
#include "platform/runtime.h"
#include "support/harness.h"

namespace {

using namespace platform;

class Controls : public testsupport::ScreenTest {};

// The size a layout gives is the client area: the window grows by its frame,
// its title bar and its menu bar as they come. A size set afterwards is the
// outer size, and the client area it leaves is kept the same way.
TEST_F(Controls, ALayoutSizeIsTheClientAreaAndALaterSizeTheOuterOne) {
  Form f("frmTaille");
  f.setClientSize(6000, 3000);
  f.setBorderStyle(kBorderFixedDialog);
  f.setControlBox(false);
  EXPECT_EQ(f.width(), 6000 + 90);  // a three-pixel frame, no title bar
  EXPECT_EQ(f.height(), 3000 + 90);
  f.setCaption("Titre");
  EXPECT_EQ(f.height(), 3000 + 90 + 285);
  auto& menu = f.add<Menu>("Bimpression");
  EXPECT_EQ(f.height(), 3000 + 90 + 285 + 300);
  EXPECT_EQ(f.scaleWidth(), 6000);
  EXPECT_EQ(f.scaleHeight(), 3000);
  f.move(150, 300);  // a place: the size stays
  EXPECT_EQ(f.scaleHeight(), 3000);
  f.setHeight(3000);  // the outer height
  EXPECT_EQ(f.height(), 3000);
  EXPECT_EQ(f.scaleHeight(), 3000 - 90 - 285 - 300);
  menu.setVisible(false);  // the client area it left is kept
  EXPECT_EQ(f.height(), 3000 - 300);
  EXPECT_EQ(f.scaleWidth(), 6000);

  Form g("frmExterieur");  // never given a layout size: its size is the outer one
  g.setBorderStyle(kBorderFixedDialog);
  g.move(0, 0, 6000, 3000);
  g.setCaption("Titre");
  EXPECT_EQ(g.height(), 3000);
  EXPECT_EQ(g.scaleHeight(), 3000 - 90 - 285);
}

TEST_F(Controls, OptionButtonsFormOneGroupPerContainerAndClickOnlyWhenSelected) {
  Form f("F");
  auto& cadre = f.add<Frame>("Cadre");
  auto& a = f.add<OptionButton>("A");
  auto& b = f.add<OptionButton>("B");
  auto& c1 = f.add<OptionButton>(&cadre, "C1");
  auto& c2 = f.add<OptionButton>(&cadre, "C2");
  std::vector<std::string> clicks;
  for (OptionButton* o : {&a, &b, &c1, &c2}) o->onClick = [&clicks, o] { clicks.push_back(o->name()); };

  a.setValue(true);
  c1.setValue(true);
  b.setValue(true);
  b.setValue(true);   // already selected: nothing
  c1.setValue(false);  // clearing runs nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "C1", "B"}));
  EXPECT_FALSE(a.value());
  EXPECT_TRUE(b.value());
  EXPECT_FALSE(c1.value());
}

TEST_F(Controls, AWriteThatChangesAValueRunsItsHandlerNestedBeforeTheWriterGoesOn) {
  Form f("F");
  auto& box = f.add<CheckBox>("Case");
  auto& text = f.add<TextBox>("Texte");
  auto& bar = f.add<ScrollBar>("Barre", true);
  bar.setMax(10);
  std::vector<std::string> order;
  box.onClick = [&] {
    order.push_back("case");
    text.setText("coche");  // nested write: its change runs inside this click
    order.push_back("case fin");
  };
  text.onChange = [&] { order.push_back("texte " + text.text()); };
  bar.onChange = [&] { order.push_back("barre"); };
  box.setValue(kChecked);
  box.setValue(kChecked);
  text.setText("coche");
  bar.setValue(3);
  bar.setValue(3);
  EXPECT_EQ(order, (std::vector<std::string>{"case", "texte coche", "case fin", "barre"}));
  EXPECT_THROW(bar.setValue(11), RuntimeError);
}

TEST_F(Controls, OperatorActionsNeedAShownEnabledControlOnTheTopForm) {
  Form f("F");
  auto& cadre = f.add<Frame>("Cadre");
  auto& bouton = f.add<CommandButton>(&cadre, "Bouton");
  int clicks = 0;
  bouton.onClick = [&] { ++clicks; };
  EXPECT_FALSE(op::click(bouton));  // form not shown
  f.show();
  EXPECT_TRUE(op::click(bouton));
  cadre.setEnabled(false);
  EXPECT_FALSE(op::click(bouton));
  cadre.setEnabled(true);
  cadre.setVisible(false);
  EXPECT_FALSE(op::click(bouton));
  cadre.setVisible(true);

  Form modal("Modal");
  driver->expectModal("Modal", [&](Form& m) {
    EXPECT_FALSE(op::click(bouton));  // under a modal form
    m.hide();
  });
  modal.showModal();
  EXPECT_TRUE(op::click(bouton));
  EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, TypingHonoursKeyPressMaxLengthAndBackspace) {
  Form f("F");
  auto& t = f.add<TextBox>("T");
  t.setMaxLength(3);
  t.onKeyPress = [](int& k) {
    if (k >= 'a' && k <= 'z') k -= 32;  // upper-case what is typed
    if (k == '!') k = 0;                // and refuse this one
  };
  f.show();
  op::typeText(t, "ab!cd");
  EXPECT_EQ(t.text(), "ABC");
  op::typeKey(t, 8);
  op::typeText(t, "\xC3\xA9");  // é, upper-cased by nobody
  EXPECT_EQ(t.text(), "AB\xC3\xA9");
}

TEST_F(Controls, TimersFireOnVirtualTimeWithoutReentering) {
  Form f("F");
  auto& t = f.add<Timer>("T");
  int ticks = 0;
  t.onTimer = [&] {
    ++ticks;
    rt().waitSeconds(0.5);  // a handler that waits does not fire itself again
  };
  t.setInterval(200);
  f.load();
  rt().waitSeconds(1.0);
  EXPECT_GE(ticks, 2);
  EXPECT_LE(ticks, 3);
  t.setTimerEnabled(false);
  const int before = ticks;
  rt().waitSeconds(1.0);
  EXPECT_EQ(ticks, before);
}

TEST_F(Controls, ALoadThatUnloadsItsFormRefusesToOpenIt) {
  Form f("F");
  auto& t = f.add<Timer>("T");
  t.setInterval(100);
  int ticks = 0;
  t.onTimer = [&] { ++ticks; };
  f.onLoad = [&] { f.unload(); };
  f.showModal();  // no modal script: nothing may be shown
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.isShown());
  f.show();
  EXPECT_FALSE(f.isShown());
  rt().runUntil(clock->steadyMs() + 500);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(rt().shownForms().empty());
}

// The arrow keys on an option button select the previous or next usable
// option of its group, round the group; a key its KeyDown handler drops does
// nothing, and another control ignores the arrows.
TEST_F(Controls, ArrowKeysMoveThroughAGroupOfOptions) {
  Form f("F");
  auto& cadre = f.add<Frame>("Cadre");
  auto& a = f.add<OptionButton>(&cadre, "A");
  auto& dehors = f.add<OptionButton>("Dehors");
  auto& b = f.add<OptionButton>(&cadre, "B");
  auto& c = f.add<OptionButton>(&cadre, "C");
  auto& d = f.add<OptionButton>(&cadre, "D");
  std::vector<std::string> clicks;
  for (OptionButton* o : {&a, &b, &c, &d, &dehors}) o->onClick = [&clicks, o] { clicks.push_back(o->name()); };
  c.setEnabled(false);
  f.show();
  a.setValue(true);
  a.setFocus();
  clicks.clear();
  op::keyDown(a, 39);  // right: B
  op::keyDown(b, 40);  // down: C is disabled, so D
  op::keyDown(d, 40);  // round to A
  op::keyDown(a, 37);  // left, round: D
  op::keyDown(d, 38);  // up: B
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "D", "A", "D", "B"}));
  EXPECT_TRUE(b.value());
  EXPECT_EQ(f.activeControl(), &b);
  EXPECT_FALSE(dehors.value());

  b.onKeyDown = [](int& k, int) { k = 0; };
  op::keyDown(b, 39);
  EXPECT_TRUE(b.value());
  auto& texte = f.add<TextBox>("Texte");
  op::keyDown(texte, 39);
  EXPECT_TRUE(b.value());
}

TEST_F(Controls, ModalScriptsRunInOrderAndAnUnexpectedModalIsReported) {
  Form a("A");
  std::vector<std::string> seen;
  driver->expectModal("A", [&](Form& m) {
    seen.push_back("first");
    m.hide();
  });
  driver->onModal("A", [&](Form& m) {
    seen.push_back("standing");
    m.unload();
  });
  a.showModal();
  a.showModal();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "standing"}));
  EXPECT_FALSE(a.loaded());

  std::string reported;
  driver->onUnexpected = [&](const std::string& w) { reported = w; };
  Form b("B");
  b.showModal();
  EXPECT_EQ(reported, "unexpected modal form B");
  EXPECT_FALSE(b.isShown());
}

TEST_F(Controls, MessageBoxAnswersAreScripted) {
  driver->answerMsgBox(kAnswerNo);
  EXPECT_EQ(MsgBox("Question ?", kYesNo | kCritical | kDefaultButton2, "Titre"), kAnswerNo);
  ASSERT_EQ(driver->messageBoxes().size(), 1u);
  EXPECT_EQ(driver->messageBoxes()[0].title, "Titre");
  EXPECT_EQ(driver->messageBoxes()[0].style, 4 + 16 + 256);
}

TEST_F(Controls, ImageTakesThePictureSizeUnlessStretched) {
  writeC("p.gif", std::string("GIF87a\x20\x00\x10\x00", 10));
  Form f("F");
  auto& im = f.add<Image>("Im");
  im.setPicture(loadPicture("C:\\P.GIF"));
  EXPECT_EQ(im.width(), 32 * 15);
  EXPECT_EQ(im.height(), 16 * 15);
  EXPECT_THROW(loadPicture("C:\\absent.gif"), RuntimeError);
  writeC("faux.gif", "pas une image");
  try {
    loadPicture("C:\\faux.gif");
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrInvalidPicture);
  }
}

TEST_F(Controls, FocusMovesWithGotAndLostFocus) {
  Form f("F");
  auto& a = f.add<TextBox>("A");
  auto& b = f.add<CommandButton>("B");
  std::vector<std::string> ev;
  a.onLostFocus = [&] { ev.push_back("A perd"); };
  b.onGotFocus = [&] { ev.push_back("B prend"); };
  f.show();
  a.setFocus();
  op::click(b);
  EXPECT_EQ(ev, (std::vector<std::string>{"A perd", "B prend"}));
  EXPECT_EQ(f.activeControl(), &b);
}

}  // namespace
