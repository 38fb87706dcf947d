// The operator's mouse and keys on a form's window reach the model's
// handlers through the operator's actions, with their checks.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/errors.h"
#include "platform/operator.h"
#include "qt_fixture.h"
#include "sample_form.h"
#include "ui_qt/keys.h"

namespace uiqt_test {
namespace {

using namespace platform;
using Log = std::vector<std::string>;

// Each test gets a fresh fixture: a runtime installed by the QtTest base, a SampleForm whose
// handlers write to s.log, and the window shown for it. Events go straight to that window with
// sendEvent, which returns only once they are handled, so a test can read the log on its next line
// without running an event loop.
class InputTest : public QtTest {
 protected:
  // The form has to be shown before its window is looked up, because windowOf gives null for a
  // hidden form. The base constructor has already installed the runtime when s is built.
  InputTest() {
    s.form.show();
    w = driver().windowOf(s.form);
  }

  // Client pixels to the window's.
  QPointF at(int x, int y) const { return QPointF(ui_qt::clientOrigin(s.form) + QPoint(x, y)); }
  // Takes window coordinates, so callers convert with at() first. A release reports no button as
  // still held, while a press or double-click reports b as held, the way Qt fills real events.
  void mouse(QEvent::Type type, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, p, w->mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  void clickAt(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    mouse(QEvent::MouseButtonPress, at(x, y), b);
    mouse(QEvent::MouseButtonRelease, at(x, y), b);
  }
  // Sends the press and its release as a pair. The text must be given for keys that produce a
  // character, since the key code alone carries none: Return needs "\r" and Backspace "\b".
  void key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
  }
  void type(const QString& text) {
    // Letters here mean A to Z: 'c' becomes 'C', 67 - 65 = 2, hence Key_A + 2, which is Key_C.
    // Other characters go with key code 0 and only their text. An accented letter needs key() with
    // its own Qt code.
    for (QChar ch : text) key(ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : 0, QString(ch));
  }

  // Destroyed before the base's destructor removes the runtime, so the form never outlives it.
  SampleForm s;
  // Not owned. It is the window found at construction, so a test that hides the form must ask
  // windowOf again.
  ui_qt::FormWindow* w = nullptr;
};

TEST_F(InputTest, WindowFollowsTheForm) {
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->size(), QSize(320, 240));
  EXPECT_EQ(w->windowTitle(), "Essai");
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w->isVisible());

  s.form.setCaption("");
  s.form.move(30 * T, 45 * T, 400 * T, 300 * T);
  // Brings the model's changes to the window at once, so the checks below need no event loop.
  driver().syncWindows();
  EXPECT_EQ(w->windowTitle(), "") << "no caption: an empty title, never a name in its place";
  EXPECT_EQ(w->size(), QSize(400, 300));
  EXPECT_EQ(w->pos(), QPoint(30, 45));

  s.form.hide();
  // Hiding takes the form out of windowOf altogether, so after the second show the window is
  // looked up afresh and w is no longer used.
  EXPECT_EQ(driver().windowOf(s.form), nullptr);
  s.form.show();
  ASSERT_NE(driver().windowOf(s.form), nullptr);
  EXPECT_TRUE(driver().windowOf(s.form)->isVisible());
}

TEST_F(InputTest, ButtonGetsDownUpClickInTwipsOfItsOwn) {
  clickAt(20, 25);
  // The button's corner is at pixel 10,10, so a click at 20,25 lands 10,15 inside it, and at 15
  // twips a pixel that is 150,225. The order down, up, click is part of what is checked.
  EXPECT_EQ(s.log, (Log{"cmdOk.down 1 150,225", "cmdOk.up 1", "cmdOk.click"}));
  EXPECT_EQ(s.form.activeControl(), &s.ok);
}

TEST_F(InputTest, ReleaseElsewhereOrWithTheRightButtonGivesNoClick) {
  mouse(QEvent::MouseButtonPress, at(20, 25));
  // The button that took the press also gets the release, even outside its bounds, so its log has
  // an up but no click. The right button, reported as 2, gives down and up on the spot and still
  // no click.
  mouse(QEvent::MouseButtonRelease, at(150, 25));  // off the button
  clickAt(20, 25, Qt::RightButton);
  EXPECT_EQ(s.log, (Log{"cmdOk.down 1 150,225", "cmdOk.up 1", "cmdOk.down 2 150,225", "cmdOk.up 2"}));
}

TEST_F(InputTest, ClicksReachTheRightTarget) {
  struct Case {
    const char* what;
    QPoint where;
    Log expected;
  };
  // Hidden and disabled differ: a hidden control lets the click through to what lies beneath, a
  // disabled one stops it and nobody hears of it. Places are in form pixels, expected ones in
  // twips of the target: 150,150 on the frame at 10,80 is 140,70 inside it, or 2100,1050.
  const Case cases[] = {
      {"a hidden button lets the label beneath take it", {240, 25}, {"lblDessous.down 1 600,225", "lblDessous.up 1", "lblDessous.click"}},
      {"a disabled button swallows it", {240, 65}, {}},
      {"the form's background", {180, 5}, {"frmEssai.down 1 2700,75", "frmEssai.up 1", "frmEssai.click"}},
      {"a label", {20, 55}, {"lblTexte.down 1 150,75", "lblTexte.up 1", "lblTexte.click"}},
      {"a frame around its options", {150, 150}, {"fraChoix.down 1 2100,1050", "fraChoix.up 1", "fraChoix.click"}},
  };
  for (const Case& c : cases) {
    s.log.clear();
    clickAt(c.where.x(), c.where.y());
    EXPECT_EQ(s.log, c.expected) << c.what;
  }
}

// The pointer moving over a frame or the form's background reaches them,
// with the buttons held; over a control inside a frame, the control.
TEST_F(InputTest, PointerMovesReachFramesAndTheFormBackground) {
  // The list's type is spelled out because the form, frame and option are of different classes.
  // Each handler captures its own c by value, as the loop variable is gone when the events arrive.
  for (Control* c : std::initializer_list<Control*>{&s.form, &s.frame, &s.opt1})
    c->onMouseMove = [this, c](int b, int, double x, double y) {
      s.log.push_back(c->name() + ".move " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + "," +
                      std::to_string(static_cast<int>(y)));
    };
  // A move has no button that changed, only buttons held, so mouse() would not do here: it always
  // names a button as the cause.
  auto bouger = [&](int x, int y, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, at(x, y), w->mapToGlobal(at(x, y)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  bouger(150, 150, Qt::NoButton);
  bouger(180, 5, Qt::RightButton);
  bouger(30, 105, Qt::NoButton);
  EXPECT_EQ(s.log, (Log{"fraChoix.move 0 2100,1050", "frmEssai.move 2 2700,75", "optUn.move 0 150,75"}));
}

// An option button gets the mouse-button events, with the button and the
// place in twips of its own, then its click; the arrow keys move within its
// group.
TEST_F(InputTest, OptionClickSelectsItAndClearsItsSibling) {
  // The y is the frame's top, 80, plus the option's top within the frame, 45, plus 10 into the
  // option. That last 10 is the 150 twips in the log.
  clickAt(30, 80 + 45 + 10);
  EXPECT_TRUE(s.opt2.value());
  EXPECT_FALSE(s.opt1.value());
  EXPECT_EQ(s.log, (Log{"optDeux.down 1 150,150", "optDeux.up 1", "optDeux.click"}));
  s.log.clear();
  // The click left optDeux active, so the arrow starts from there. Moving to optUn selects and
  // focuses it and runs its click, with no down or up since no mouse button was involved.
  key(Qt::Key_Up);
  EXPECT_TRUE(s.opt1.value());
  EXPECT_EQ(s.form.activeControl(), &s.opt1);
  EXPECT_EQ(s.log, (Log{"optUn.click"}));
  s.log.clear();
  s.frame.setEnabled(false);  // a disabled container takes nothing for its children
  clickAt(30, 80 + 45 + 10);
  EXPECT_TRUE(s.opt1.value());
  EXPECT_TRUE(s.log.empty());
}

// A scroll bar steps by its arrows and by a page on its track, and its thumb
// follows the mouse while held: Change runs once for each new value.
TEST_F(InputTest, AScrollBarStepsAndFollowsItsDraggedThumb) {
  auto& bar = s.form.add<ScrollBar>("Barre", true);
  bar.move(10 * T, 200 * T, 200 * T, 17 * T);
  bar.setMax(100);
  bar.setLargeChange(10);
  std::vector<int> changes;
  bar.onChange = [&] { changes.push_back(bar.value()); };
  driver().syncWindows();
  auto bouger = [&](int x, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, at(x, 208), w->mapToGlobal(at(x, 208)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  // The bar starts at pixel 10 and is 200 long, so this is 8 pixels from its right end, within the
  // 17-pixel arrow. The value goes from 0 to 1, then the track click adds the large change of 10
  // to give 11.
  clickAt(10 + 200 - 8, 208);  // the right arrow
  clickAt(10 + 150, 208);      // the track right of the thumb
  ASSERT_EQ(changes, (std::vector<int>{1, 11}));
  // At 11 the thumb spans 33 to 50 pixels along the bar (arrows of 17, a
  // track of 149 for the thumb's start).
  mouse(QEvent::MouseButtonPress, at(10 + 40, 208));
  // Dragged 20 pixels over a track of 149 for a range of 100, the thumb gains about 13.4, so 11
  // becomes 24. One pixel more gives 25, and repeating that place adds no change.
  bouger(10 + 60, Qt::LeftButton);
  bouger(10 + 61, Qt::LeftButton);
  bouger(10 + 61, Qt::LeftButton);
  // Beyond the end of the bar the value stops at the maximum, 100. After the release, the last
  // move has no button held and must leave it there.
  bouger(10 + 300, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, at(10 + 300, 208));
  bouger(10 + 60, Qt::NoButton);
  EXPECT_EQ(changes, (std::vector<int>{1, 11, 24, 25, 100}));
  EXPECT_EQ(bar.value(), 100);
}

// A custom pointer is the cursor file read by Qt's reader, or the busy
// cursor when the file cannot be read.
TEST_F(InputTest, ACustomPointerIsItsCursorFileOrTheBusyCursor) {
  QTemporaryDir dir;
  const QString cur = dir.filePath("wait01.cur");
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QImageWriter writer(cur, "cur");
  // Asserted, since without a readable file the checks below would only see the fallback cursor.
  ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  s.form.setMouseIcon(cur.toStdString());
  s.form.setMousePointer(kPointerCustom);
  driver().syncWindows();
  EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
  // The pointer stays custom and only its file changes, so the cursor set from the first file must
  // not linger.
  s.form.setMouseIcon(dir.filePath("absent.cur").toStdString());
  driver().syncWindows();
  EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
  s.form.setMousePointer(kPointerDefault);
  driver().syncWindows();
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(InputTest, DoubleClickOnALabelGivesDblClickNotASecondClick) {
  const QPointF p = at(20, 55);
  mouse(QEvent::MouseButtonPress, p);
  mouse(QEvent::MouseButtonRelease, p);
  // Qt sends a double-click in place of the second press. On the label it yields dblclick alone,
  // with no second down, and the release after it gives an up but no click.
  mouse(QEvent::MouseButtonDblClick, p);
  mouse(QEvent::MouseButtonRelease, p);
  EXPECT_EQ(s.log, (Log{"lblTexte.down 1 150,75", "lblTexte.up 1", "lblTexte.click", "lblTexte.dblclick", "lblTexte.up 1"}));
  s.log.clear();
  // a button takes the second press as a click
  mouse(QEvent::MouseButtonPress, at(20, 25));
  mouse(QEvent::MouseButtonRelease, at(20, 25));
  mouse(QEvent::MouseButtonDblClick, at(20, 25));
  mouse(QEvent::MouseButtonRelease, at(20, 25));
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "cmdOk.click"), 2);
}

TEST_F(InputTest, TypingIntoATextBoxStopsAtItsMaxLength) {
  std::vector<int> keyDowns;
  s.text.onKeyDown = [&](int& code, int) { keyDowns.push_back(code); };
  // The click makes the text box active, which the typing depends on.
  clickAt(250, 100);
  ASSERT_EQ(s.form.activeControl(), &s.text);
  type("abcdefg");
  EXPECT_EQ(s.text.text(), "abcde");
  // The handler gets the key, not the character: a lower-case "a" arrives as 'A', 65.
  EXPECT_EQ(keyDowns.front(), 'A');
  key(Qt::Key_Backspace, "\b");
  EXPECT_EQ(s.text.text(), "abcd");
  // Home puts the caret before the "a", so Delete removes that letter and the next character typed
  // goes in at the front.
  key(Qt::Key_Home);
  key(Qt::Key_Delete);
  EXPECT_EQ(s.text.text(), "bcd");
  key(Qt::Key_Eacute, QString::fromUtf8("é"));
  EXPECT_EQ(s.text.text(), "ébcd");
  EXPECT_EQ(keyDowns.back(), 46 /* Delete */) << "é has no virtual key";
}

TEST_F(InputTest, KeysGoToTheFormWithoutAnActiveControl) {
  std::vector<std::pair<int, int>> downs;
  std::vector<int> presses;
  s.form.onKeyDown = [&](int& code, int shift) { downs.emplace_back(code, shift); };
  s.form.onKeyPress = [&](int& ascii) { presses.push_back(ascii); };
  key(Qt::Key_F1);
  key(Qt::Key_Return, "\r");
  key(Qt::Key_5, "%", Qt::ShiftModifier);
  // F1 has no text and so gives a key down without a key press. Shift+5 reports the key '5' with
  // shift 1 on the way down, then the character '%' as the press.
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{112, 0}, {13, 0}, {'5', 1}}));
  EXPECT_EQ(presses, (std::vector<int>{13, '%'}));
}

TEST_F(InputTest, ReturnOnTheFocusedButtonClicksIt) {
  s.ok.setFocus();
  key(Qt::Key_Return, "\r");
  // The keyboard click comes without down or up, unlike one made with the mouse.
  EXPECT_EQ(s.log, Log{"cmdOk.click"});
}

TEST_F(InputTest, TabVisitsUsableStopsOnceAGroupOfOptions) {
  auto focusAfterTab = [&](int qtKey) {
    key(qtKey);
    // With no control active yet there is no name to read, so "-" stands in.
    return s.form.activeControl() ? s.form.activeControl()->name() : std::string("-");
  };
  // cmdCache is hidden, cmdInactif disabled, optDeux unselected in a selected group
  EXPECT_EQ(focusAfterTab(Qt::Key_Tab), "cmdOk");
  EXPECT_EQ(focusAfterTab(Qt::Key_Tab), "optUn");
  EXPECT_EQ(focusAfterTab(Qt::Key_Tab), "txtCode");
  EXPECT_EQ(focusAfterTab(Qt::Key_Tab), "cmdOk");
  // Backwards from the first stop wraps round to the last, as Tab from txtCode wrapped to cmdOk.
  EXPECT_EQ(focusAfterTab(Qt::Key_Backtab), "txtCode");
  EXPECT_TRUE(s.log.empty()) << "Tab clicks nothing";
}

TEST_F(InputTest, CloseRequestsAreHandedToTheFormAndTheWindowStays) {
  QCloseEvent e;
  QApplication::sendEvent(w, &e);
  // A QCloseEvent starts out accepted, so this shows that the window refused it. Escape then leads
  // to the same handler, hence two entries in the log.
  EXPECT_FALSE(e.isAccepted());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(s.form.isShown());
  key(Qt::Key_Escape, "\x1b");
  EXPECT_EQ(s.log, (Log{"close", "close"}));
}

TEST_F(InputTest, FormUnderAModalOneTakesNothing) {
  Form top("frmDessus");
  top.setBorderStyle(kBorderNone);
  top.move(0, 0, 100 * T, 100 * T);
  bool reached = false;
  // showModal returns only when top is hidden, so the input is queued beforehand and runs inside
  // its loop. Hiding top comes last, and without it the test would never end.
  QTimer::singleShot(0, [&] {
    clickAt(20, 25);
    QCloseEvent e;
    QApplication::sendEvent(w, &e);
    reached = true;
    top.hide();
  });
  top.showModal();
  // Guards the next check: an empty log would prove nothing if the timer's function had not run.
  EXPECT_TRUE(reached);
  EXPECT_TRUE(s.log.empty());
}

TEST_F(InputTest, HandlerErrorsAreReportedNotThrownIntoQt) {
  // Replaces the form's logging handler. The exception ends up in errors through the handler the
  // base installed, and the button keeps the focus it got from the press.
  s.ok.onClick = [] { throw RuntimeError(kErrInvalidProperty); };
  clickAt(20, 25);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(s.form.activeControl(), &s.ok);
}

TEST_F(InputTest, WindowOfADestroyedFormIsDropped) {
  auto gone = std::make_unique<Form>("frmPassage");
  gone->show();
  ASSERT_NE(driver().windowOf(*gone), nullptr);
  // Taken before the reset, as the look-up afterwards needs the old address to show that no window
  // is still listed under it.
  const Form* address = gone.get();
  gone.reset();
  driver().syncWindows();
  EXPECT_EQ(driver().windowOf(*address), nullptr);
  pump(20);  // painting or servicing must not reach the dead form
}

TEST(Keys, QtKeysBecomeVirtualKeys) {
  struct Case {
    int qt;
    bool keypad;
    int vk;
  };
  // The keypad flag tells digits apart: 0 on the main row is 48, while 9 on the keypad is 105, but
  // Enter is 13 like Return. A key without a virtual key gives 0.
  for (const Case& c : {Case{Qt::Key_F1, false, 112}, Case{Qt::Key_F12, false, 123}, Case{Qt::Key_Return, false, 13},
                        Case{Qt::Key_Enter, true, 13}, Case{Qt::Key_Escape, false, 27}, Case{Qt::Key_Backspace, false, 8},
                        Case{Qt::Key_Tab, false, 9}, Case{Qt::Key_Delete, false, 46}, Case{Qt::Key_Left, false, 37},
                        Case{Qt::Key_Up, false, 38}, Case{Qt::Key_Right, false, 39}, Case{Qt::Key_Down, false, 40},
                        Case{Qt::Key_A, false, 65}, Case{Qt::Key_Z, false, 90}, Case{Qt::Key_0, false, 48},
                        Case{Qt::Key_9, true, 105}, Case{Qt::Key_Eacute, false, 0}})
    EXPECT_EQ(ui_qt::virtualKey(c.qt, c.keypad), c.vk) << c.qt;
}

TEST(Keys, TypedCharactersBecomeKeyAscii) {
  application();  // key events need the application's keyboard
  struct Case {
    int qt;
    QString text;
    int ascii;
  };
  // Zero means no key press to report, even when Qt supplies text, as for Tab and Delete. Values
  // can exceed one byte: the euro sign gives 0x20AC, while the arrow gives 0.
  const Case cases[] = {
      {Qt::Key_A, "a", 'a'},        {Qt::Key_A, "A", 'A'},          {Qt::Key_Backspace, "\b", 8},
      {Qt::Key_Return, "\r", 13},   {Qt::Key_Enter, "\r", 13},      {Qt::Key_Escape, "\x1b", 27},
      {Qt::Key_Tab, "\t", 0},       {Qt::Key_Delete, "\x7f", 0},    {Qt::Key_Eacute, QString::fromUtf8("é"), 0xE9},
      {0, QString::fromUtf8("€"), 0x20AC}, {0, QString::fromUtf8("→"), 0}, {Qt::Key_F1, "", 0},
  };
  for (const Case& c : cases) {
    const QKeyEvent e(QEvent::KeyPress, c.qt, Qt::NoModifier, c.text);
    EXPECT_EQ(ui_qt::keyAscii(e), c.ascii) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace uiqt_test
