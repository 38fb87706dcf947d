/*
 * Shows one form of the model as a frameless window and turns Qt's mouse, wheel, key and close
 * events into operations on the form and its controls. The input handlers run inside guarded,
 * which drops events for a form no longer shown, passes exceptions to the driver and then has it
 * bring the windows up to date. A press captures its target, and later moves and the release refer
 * to that target until the button is up. Keys go to the active control or else to the form. The
 * model keeps the state; syncFromForm copies size, place and title from it.
 */
#include "ui_qt/form_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include "platform/operator.h"
#include "platform/runtime.h"
#include "ui_qt/keys.h"
#include "ui_qt/qt_driver.h"

namespace ui_qt {

using namespace platform;

namespace {

// Other buttons give 0, which press ignores.
int mouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
  }
}
// The buttons held during a move, as a sum of flags, since several can be down at once.
int mouseButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0) |
         (b & Qt::MiddleButton ? kMiddleButton : 0);
}

// The same checks as the operator's actions, for the events they have no
// function for (mouse moves, key releases).
bool takesInput(const Control& c) { return c.form() && c.usable() && rt().acceptsInput(*c.form()); }

// Asks about the kind alone; moveFocus tests tab stop and usability itself.
bool takesFocus(const Control& c) { return platform::takesFocus(c.kind()); }

// Callers cast to ListBox& after this test. Combo boxes are kept out because press opens their
// list as a menu instead.
bool isList(const Control& c) { return dynamic_cast<const ListBox*>(&c) && c.kind() != Kind::ComboBox; }

// Hot spot of a Windows cursor file (type 2): its first image's entry.
QPoint cursorHotSpot(const QString& path) {
  // Any failure gives (-1, -1), which QCursor takes as the centre of the picture.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {-1, -1};
  const QByteArray h = f.read(14);
  if (h.size() < 14) return {-1, -1};
  // Little-endian, low byte first. The casts matter where char is signed: a low byte of 0x90 must
  // count as 144, not as a negative number.
  auto le16 = [&](int i) { return static_cast<unsigned char>(h[i]) | (static_cast<unsigned char>(h[i + 1]) << 8); };
  if (le16(0) != 0 || le16(2) != 2) return {-1, -1};
  return {le16(10), le16(12)};
}

// Pointer numbers without a case of their own give the arrow.
QCursor cursorFor(int pointer, const std::string& icon) {
  switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5:
    case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case kPointerHourglass: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case kPointerCustom: {
      const QString path = qstr(icon);
      const QPixmap pm(path);
      if (pm.isNull()) return Qt::WaitCursor;
      const QPoint hot = cursorHotSpot(path);
      return QCursor(pm, hot.x(), hot.y());
    }
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

FormWindow::FormWindow(QtDriver& driver, Form& form)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), driver_(driver), form_(form) {
  // paintEvent covers the whole window, so Qt needn't erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Without tracking, Qt sends moves only while a button is down, and neither the cursor nor a
  // control under a free mouse would follow.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(qstr(form.name()));
}

FormWindow::~FormWindow() = default;

QString FormWindow::titleFor(const Form& form) {
  return qstr(form.caption());
}

// The runtime is tested first because rt() is used below. The driver must still hold this window
// for the form, and the form must still be among those shown.
bool FormWindow::formAlive() const {
  if (!hasRuntime() || driver_.windowOf(form_) != this) return false;
  const auto& shown = rt().shownForms();
  return std::find(shown.begin(), shown.end(), &form_) != shown.end();
}

void FormWindow::syncFromForm(bool force) {
  if (!formAlive()) return;
  const std::uint64_t rev = form_.revision();
  // An unchanged revision ends the call early, so it is cheap to repeat. synced_ covers the first
  // call, when revision_ doesn't yet hold a value taken from the form.
  if (!force && synced_ && rev == revision_) return;
  synced_ = true;
  revision_ = rev;
  const QSize size = outerSize(form_);
  // The minimum size is compared too: a window can have the right size by chance and not yet be
  // fixed at it.
  if (this->size() != size || minimumSize() != size) setFixedSize(size);
  const QPoint place(px(form_.left()), px(form_.top()));
  // Position and title are set only when they differ, which spares the window system needless
  // requests.
  if (pos() != place) move(place);
  const QString title = titleFor(form_);
  if (windowTitle() != title) setWindowTitle(title);
  update();
  // The control under a mouse at rest may have changed, or its pointer may have, and no move event
  // would tell.
  updateCursor(mapFromGlobal(QCursor::pos()));
}

void FormWindow::setOwner(FormWindow* owner) {
  // The same owner is not enough to return: the link is made between native windows, so the first
  // call goes on until there is one.
  if (owner == owner_ && windowHandle()) return;
  owner_ = owner;
  const bool shown = isVisible();
  // Qt applies a change of modality only when a window is shown again, so a visible window is
  // hidden here and shown at the end.
  if (shown) hide();
  if (owner && windowType() != Qt::Dialog) {
    // Only a dialog's window names its owner to the window manager, and only
    // a window modal for Qt is modal for it. Qt then blocks the owner and
    // its owners, which the model refuses input to already.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
  }
  // Asking for the id forces the native window into being; before that windowHandle() may be null.
  // It comes after the flags, whose change may replace the native window.
  winId();
  windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
  if (shown) show();
}

// A button looks pressed only while the left button holds it and the mouse is over it; dragging
// off raises it again, and dragging back presses it.
PaintState FormWindow::paintState() const {
  PaintState st;
  if (captured_ && capturedInside_ && capturedButton_ == kLeftButton && captured_->usable() &&
      (captured_->kind() == Kind::CommandButton || captured_->kind() == Kind::CheckBox ||
       captured_->kind() == Kind::OptionButton))
    st.pressed = captured_;
  return st;
}

// Points in the title and menu bars come out with a negative y.
QPoint FormWindow::toClient(QPoint windowPos) const { return windowPos - clientOrigin(form_); }

template <class F>
void FormWindow::guarded(F&& f) {
  // The form may have gone between the event's posting and its arrival.
  if (!formAlive()) return;
  {
    // The inner block ends this scope before syncWindows runs.
    QtDriver::InputScope scope(driver_);
    try {
      f();
    } catch (...) {
      // Nothing thrown by the work may pass through Qt's event loop, so the driver gets it here.
      driver_.reportError(std::current_exception());
    }
  }
  // Runs after failures as well, since the work may have changed the model before it threw.
  driver_.syncWindows();
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!formAlive()) {
    // The window is declared opaque, so it must be filled even when there is no form left to
    // paint.
    p.fillRect(rect(), QColor(212, 208, 200));
    return;
  }
  paintForm(p, form_, paintState());
}

// ---- Mouse ---------------------------------------------------------------------------------

void FormWindow::press(QMouseEvent* e, bool doubleClick) {
  const QPoint wp = e->position().toPoint();
  const QPoint cp = toClient(wp);
  const int button = mouseButton(e->button());
  const int shift = shiftState(e->modifiers());
  // A plain press of a second button is ignored while a control is captured, so that
  // capturedButton_ stays the button whose release ends the capture.
  if (button == 0 || (captured_ && !doubleClick)) return;
  const QRect client(0, 0, px(form_.scaleWidth()), px(form_.scaleHeight()));
  // Presses out here capture nothing, and so their release does nothing either.
  if (!client.contains(cp)) {
    // the title bar: the close box asks to close; elsewhere it moves the
    // window; an entry of the menu bar is clicked
    if (button != kLeftButton || !rt().acceptsInput(form_)) return;
    if (closeBoxRect(form_).contains(wp)) {
      op::closeRequest(form_);
      return;
    }
    if (menuBarRect(form_).contains(wp)) {
      // The rectangles come with const entries, while a click needs one it can change; the form
      // held here is not const.
      for (const auto& [entry, r] : menuEntryRects(form_))
        if (r.contains(wp)) op::click(*const_cast<Menu*>(entry));
      return;
    }
    // Only the part above the client area moves the window, not its side or bottom edges. The
    // window manager carries out the move.
    if (wp.y() < clientOrigin(form_).y() && form_.movable() && windowHandle())
      windowHandle()->startSystemMove();
    return;
  }
  Control* hit = controlAt(form_, cp);
  Control& target = hit ? *hit : form_;
  const QRect r = hit ? controlRect(*hit) : client;
  // Handlers get twips counted from the corner of the target, not of the window.
  const double x = (cp.x() - r.left()) * kTwipsPerPixel, y = (cp.y() - r.top()) * kTwipsPerPixel;
  // Set before any operation runs, so the matching release finds its target even when mouseDown
  // below is refused.
  captured_ = &target;
  capturedButton_ = button;
  capturedInside_ = true;
  // Every captured press starts afresh; the branches below set these two when the press has done
  // the work already or takes a thumb.
  noClickOnRelease_ = false;
  thumbGrip_ = -1;
  update();

  // A double click is a second click for buttons and check boxes; the others
  // get DblClick (a list selects the row first), and no Click on release.
  const bool secondClick = target.kind() == Kind::CommandButton || target.kind() == Kind::CheckBox;
  if (doubleClick && !secondClick) {
    noClickOnRelease_ = true;
    // Other buttons give no DblClick, though their release still reaches the target.
    if (button != kLeftButton) return;
    if (isList(target)) {
      const int row = listRowAt(static_cast<ListBox&>(target), r, cp);
      if (row >= 0) op::selectItem(static_cast<ListBox&>(target), row);
    }
    op::dblClick(target);
    return;
  }
  // A refused press stops here, and so do the other buttons: what follows is what the left button
  // does for each kind.
  const bool taken = op::mouseDown(target, button, shift, x, y);
  if (!taken || button != kLeftButton) return;
  if (isList(target)) {
    // selectItem already acts on the press, so the release must not click a second time.
    noClickOnRelease_ = true;
    auto& list = static_cast<ListBox&>(target);
    const int row = listRowAt(list, r, cp);
    if (row >= 0) {
      op::selectItem(list, row);
    } else if (r.contains(cp)) {
      // the list's own scroll bar
      const int rows = std::max(1, (r.height() - 4) / listRowHeight(list));
      const int top = std::clamp(list.topIndex() + (cp.y() < r.center().y() ? -1 : 1), 0,
                                 std::max(0, list.listCount() - rows));
      if (list.listCount() > rows) list.setTopIndex(top);
    }
  } else if (target.kind() == Kind::Grid) {
    auto& grid = static_cast<Grid&>(target);
    // Worked out from the same rectangle as in drawGrid, so the parts tested are the parts seen.
    const GridScroll scroll = gridScroll(grid, r);
    if (scroll.bar.contains(cp)) {
      // the grid's own scroll bar: a row by the arrows, a page by the track
      noClickOnRelease_ = true;
      // A page down unless one of the tests below finds an arrow or the track above the thumb.
      int pas = scroll.page;
      if (scroll.up.contains(cp))
        pas = -1;
      else if (scroll.down.contains(cp))
        pas = 1;
      else if (cp.y() < scroll.thumb.top())
        pas = -scroll.page;
      // The range is valid because a bar exists only when there is a scrolling row, so maxTopRow
      // is not below fixedRows.
      grid.setTopRow(std::clamp(grid.topRow() + pas, grid.fixedRows(), scroll.maxTopRow));
      return;
    }
    // Takes off the two-pixel edge, so that 0 is the left side of the first column as in drawGrid.
    const QPoint inGrid = cp - r.topLeft() - QPoint(2, 2);
    int col = -1;
    // Adds up widths until the sum passes the mouse: with columns of 60 and 40, x = 75 is beyond
    // 60 but under 100 and gives column 1. Right of the last column col stays -1 and nothing is
    // selected.
    for (int c = 0, x = 0; c < grid.cols() && col < 0; ++c) {
      const double w = grid.colWidth(c);
      x += std::max(1, px(w < 0 ? 960 : w));
      if (inGrid.x() < x) col = c;
    }
    const int row = grid.rowAt(inGrid.y() * kTwipsPerPixel);
    if (row >= 0 && col >= 0) op::selectCell(grid, row, col);
  } else if (target.kind() == Kind::ComboBox) {
    // The press opens the list, so its release is not a click on the box.
    noClickOnRelease_ = true;
    openComboList(static_cast<ComboBox&>(target));
  } else if (target.kind() == Kind::HScrollBar || target.kind() == Kind::VScrollBar) {
    noClickOnRelease_ = true;
    pressScrollBar(static_cast<ScrollBar&>(target), cp);
  } else if (target.kind() == Kind::TextBox) {
    auto& t = static_cast<TextBox&>(target);
    // Only x counts, as textBoxCaretAt works on one line.
    t.setSelStart(textBoxCaretAt(t, r, cp.x()));
  }
}

// Arrows step by smallChange and the track by largeChange, while a press on the thumb only records
// the grip and leaves the value to dragScrollBar.
void FormWindow::pressScrollBar(ScrollBar& s, QPoint client) {
  const ScrollParts parts = scrollParts(s, controlRect(s));
  const int lo = std::min(s.min(), s.max()), hi = std::max(s.min(), s.max());
  // The end button leads to Max even when Max is the smaller number: from 100 to 0, value 50 and a
  // small change of 5 give 45.
  const int dir = s.max() >= s.min() ? 1 : -1;  // towards Max
  int step = 0;
  if (parts.dec.contains(client))
    step = -s.smallChange();
  else if (parts.inc.contains(client))
    step = s.smallChange();
  else if (parts.thumb.contains(client)) {
    // the thumb is taken: it follows the mouse until the button is released
    thumbGrip_ = s.horizontal() ? client.x() - parts.thumb.left() : client.y() - parts.thumb.top();
    return;
  } else if (parts.thumb.isEmpty())
    step = 0;
  else if (s.horizontal() ? client.x() < parts.thumb.left() : client.y() < parts.thumb.top())
    step = -s.largeChange();
  else
    step = s.largeChange();
  if (step == 0) return;
  // A step past either end stops at that end.
  op::scrollTo(s, std::clamp(s.value() + dir * step, lo, hi));
}

void FormWindow::dragScrollBar(ScrollBar& s, QPoint client) {
  const QRect r = controlRect(s);
  // thumbGrip_ is how far into the thumb it was taken; subtracting it keeps the thumb from jumping
  // to the mouse. With the bar at 20 and a grip of 5, a mouse at 66 gives a start of 41.
  const int start = (s.horizontal() ? client.x() - r.left() : client.y() - r.top()) - thumbGrip_;
  // Change runs once for each new value the thumb reaches.
  const int value = scrollValueAt(s, r, start);
  if (value != s.value()) op::scrollTo(s, value);
}

// popup returns at once, so the choice comes later, after the press that opened the menu has been
// dealt with.
void FormWindow::openComboList(ComboBox& c) {
  if (c.listCount() == 0) return;
  auto* menu = new QMenu(this);
  // The menu has this window as parent and would otherwise stay until the window goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(qfont(c.font()));
  const QRect r = controlRect(c).translated(clientOrigin(form_));
  menu->setMinimumWidth(r.width());
  for (int i = 0; i < c.listCount(); ++i) {
    QAction* a = menu->addAction(qstr(c.list(i)));
    a->setCheckable(true);
    a->setChecked(i == c.listIndex());
    // The choice arrives outside any handler of this window, hence its own guarded. The index is
    // copied but the combo box is held by reference, so it must outlive the menu.
    QObject::connect(a, &QAction::triggered, this, [this, &c, i] { guarded([&] { op::selectItem(c, i); }); });
  }
  // bottomLeft() is still inside the box; one pixel more puts the menu just below it.
  menu->popup(mapToGlobal(r.bottomLeft() + QPoint(0, 1)));
}

void FormWindow::mousePressEvent(QMouseEvent* e) {
  guarded([&] { press(e, false); });
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  guarded([&] { press(e, true); });
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
  guarded([&] {
    const int button = mouseButton(e->button());
    // The release of another button leaves the capture in place.
    if (!captured_ || button != capturedButton_) return;
    Control& target = *captured_;
    // The capture ends before any operation runs, so a new press finds a clean start whatever
    // those operations do.
    captured_ = nullptr;
    thumbGrip_ = -1;
    update();
    const QPoint cp = toClient(e->position().toPoint());
    const QRect client(0, 0, px(form_.scaleWidth()), px(form_.scaleHeight()));
    const bool isForm = &target == &form_;
    const QRect r = isForm ? client : controlRect(target);
    // controlAt gives null over the bare form, so for a captured form null is the match.
    const bool inside = client.contains(cp) && controlAt(form_, cp) == (isForm ? nullptr : &target);
    const int shift = shiftState(e->modifiers());
    // Sent wherever the button comes up, even outside the target; coordinates may then be negative
    // or beyond its size. Click comes after it, and only inside.
    op::mouseUp(target, button, shift, (cp.x() - r.left()) * kTwipsPerPixel, (cp.y() - r.top()) * kTwipsPerPixel);
    if (inside && button == kLeftButton && !noClickOnRelease_) op::click(target);
  });
}

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
  const QPoint wp = e->position().toPoint();
  // Outside guarded, since updateCursor tests the form itself and needs no sync of the windows.
  updateCursor(wp);
  guarded([&] {
    const QPoint cp = toClient(wp);
    const QRect client(0, 0, px(form_.scaleWidth()), px(form_.scaleHeight()));
    Control* over = client.contains(cp) ? controlAt(form_, cp) : nullptr;
    Control* target = captured_;
    // A held thumb takes the moves for itself, and they aren't reported as mouse moves.
    if (captured_ && thumbGrip_ >= 0 &&
        (captured_->kind() == Kind::HScrollBar || captured_->kind() == Kind::VScrollBar)) {
      dragScrollBar(static_cast<ScrollBar&>(*captured_), cp);
      return;
    }
    // A captured target keeps getting moves when the mouse has left it; without a capture they go
    // to whatever lies below.
    if (captured_) {
      const bool inside = over == (captured_ == &form_ ? nullptr : captured_) && client.contains(cp);
      // Repaints only when the mouse crosses the edge, as the pressed look changes only then.
      if (inside != capturedInside_) {
        capturedInside_ = inside;
        update();
      }
    } else if (client.contains(cp)) {
      target = over ? over : &form_;
    }
    // Without a handler there is nothing to run, so the frequent moves end here.
    if (!target || !target->onMouseMove) return;
    const QRect r = target == &form_ ? client : controlRect(*target);
    op::mouseMove(*target, mouseButtons(e->buttons()), shiftState(e->modifiers()),
                  (cp.x() - r.left()) * kTwipsPerPixel, (cp.y() - r.top()) * kTwipsPerPixel);
  });
}

// The wheel acts on the control under the mouse, whichever has the focus.
void FormWindow::wheelEvent(QWheelEvent* e) {
  guarded([&] {
    Control* over = controlAt(form_, toClient(e->position().toPoint()));
    if (over && over->kind() == Kind::Grid && takesInput(*over)) {
      auto& grid = static_cast<Grid&>(*over);
      const GridScroll scroll = gridScroll(grid, controlRect(grid));
      // A grid whose rows all fit has no bar and stays where it is.
      if (!scroll.bar.isEmpty())
        grid.setTopRow(std::clamp(grid.topRow() + (e->angleDelta().y() > 0 ? -3 : 3), grid.fixedRows(),
                                  scroll.maxTopRow));
      return;
    }
    if (!over || !isList(*over) || !takesInput(*over)) return;
    auto& list = static_cast<ListBox&>(*over);
    const int rows = std::max(1, (px(list.height()) - 4) / listRowHeight(list));
    // Three rows for each event; only the sign of the turn is used, and a positive one goes up.
    const int steps = e->angleDelta().y() > 0 ? -3 : 3;
    // The inner max keeps the range valid when the list has fewer items than rows.
    list.setTopIndex(std::clamp(list.topIndex() + steps, 0, std::max(0, list.listCount() - rows)));
  });
}

// A control with the default pointer shows the form's instead.
void FormWindow::updateCursor(QPoint windowPos) {
  if (!formAlive()) return;
  const QPoint cp = toClient(windowPos);
  const Control* over = controlAt(form_, cp);
  const Control& source = over && over->mousePointer() != kPointerDefault ? *over : form_;
  const int pointer = source.mousePointer();
  // Moves come here one after another; stopping when nothing changed avoids building the cursor
  // again, and with it loading a custom picture.
  if (pointer == pointer_ && source.mouseIcon() == pointerIcon_) return;
  pointer_ = pointer;
  pointerIcon_ = source.mouseIcon();
  if (pointer == kPointerDefault)
    unsetCursor();
  else
    setCursor(cursorFor(pointer, pointerIcon_));
}

// ---- Keyboard ------------------------------------------------------------------------------

void FormWindow::keyPressEvent(QKeyEvent* e) {
  guarded([&] {
    Control* active = form_.activeControl();
    // With no usable active control, the form itself gets the key.
    Control& target = active && active->usable() ? *active : form_;
    const int vk = virtualKey(e->key(), e->modifiers() & Qt::KeypadModifier);
    const int shift = shiftState(e->modifiers());
    if (vk == 9) {
      // Going back can come as Shift with Tab or as a Backtab key, so both are tested. Tab is used
      // up here and reaches no control.
      if (rt().acceptsInput(form_)) moveFocus(!(shift & 1) && e->key() != Qt::Key_Backtab);
      return;
    }
    // A key without a virtual code has no KeyDown to refuse it, but may still type a character
    // below.
    const bool taken = vk != 0 ? op::keyDown(target, vk, shift) : true;
    if (taken && target.kind() == Kind::TextBox) editTextBox(static_cast<TextBox&>(target), vk, shift);
    // Return and Space press the button that has the focus
    const bool button = &target == active && (target.kind() == Kind::CommandButton ||
                                              target.kind() == Kind::CheckBox || target.kind() == Kind::OptionButton);
    if (button && (vk == 32 || (vk == 13 && target.kind() == Kind::CommandButton))) {
      // A key held down clicks once; its repeats are swallowed, so they don't reach typeKey
      // either.
      if (!e->isAutoRepeat()) op::click(target);
      return;
    }
    if (const int ascii = keyAscii(*e)) op::typeKey(target, ascii);
    if (vk == 27) op::closeRequest(form_);
  });
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) {
  guarded([&] {
    Control* active = form_.activeControl();
    Control& target = active && active->usable() ? *active : form_;
    int vk = virtualKey(e->key(), e->modifiers() & Qt::KeypadModifier);
    const int shift = shiftState(e->modifiers());
    // The same keys that gave no KeyDown give no KeyUp.
    if (vk == 0 || vk == 9) return;
    op::keyUp(target, vk, shift);
  });
}

// Moves the caret and deletes the character after it; typed characters come through op::typeKey
// instead.
void FormWindow::editTextBox(TextBox& t, int vk, int) {
  const QString text = qstr(t.text());
  const int caret = std::clamp(t.selStart(), 0, static_cast<int>(text.size()));
  switch (vk) {
    case 37: t.setSelStart(caret - 1); break;
    case 39: t.setSelStart(caret + 1); break;
    case 36: t.setSelStart(0); break;
    case 35: t.setSelStart(static_cast<int>(text.size())); break;
    case 46:
      if (!t.locked() && caret < text.size()) {
        t.setText(QString(text).remove(caret, 1).toStdString());
        // Set again after the text is replaced: deleting in "abcd" with the caret at 1 leaves
        // "acd" and the caret still at 1.
        t.setSelStart(caret);
      }
      break;
    default: break;
  }
}

// Collects the controls that can take the focus, in tab order, and goes one step from the active
// one, wrapping at both ends.
void FormWindow::moveFocus(bool forward) {
  std::vector<Control*> stops;
  for (Control* c : form_.tabOrder()) {
    if (!takesFocus(*c) || !c->tabStop() || !c->usable()) continue;
    if (c->kind() == Kind::OptionButton && !static_cast<OptionButton*>(c)->value()) {
      // a group of options is one stop: the selected one, if any
      bool groupHasValue = false;
      for (Control* s : c->parent()->children())
        if (s->kind() == Kind::OptionButton && static_cast<OptionButton*>(s)->value()) groupHasValue = true;
      // An unselected option gives way to the selected one beside it. If none is selected, each
      // remains a stop of its own.
      if (groupHasValue) continue;
    }
    stops.push_back(c);
  }
  if (stops.empty()) return;
  const auto it = std::find(stops.begin(), stops.end(), form_.activeControl());
  // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from being negative:
  // with three stops, back from 0 is (0 + 2) % 3 = 2. An active control that isn't a stop starts
  // at the first or the last.
  const int n = static_cast<int>(stops.size());
  int next;
  if (it == stops.end())
    next = forward ? 0 : n - 1;
  else
    next = (static_cast<int>(it - stops.begin()) + (forward ? 1 : n - 1)) % n;
  stops[static_cast<std::size_t>(next)]->setFocus();
}

// False keeps Qt from moving the focus on its own, so Tab arrives in keyPressEvent and moveFocus
// decides.
bool FormWindow::focusNextPrevChild(bool) { return false; }

// Notes whether a modal window blocks this one, for changeEvent to use; the event then takes its
// usual way.
bool FormWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowBlocked) blocked_ = true;
  if (e->type() == QEvent::WindowUnblocked) blocked_ = false;
  return QWidget::event(e);
}

void FormWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // A click on a window under a modal one makes Qt ask for its focus: the
  // modal window takes it back, as the window manager gives a modal
  // window's keys to it.
  if (e->type() == QEvent::ActivationChange && blocked_ && isActiveWindow())
    if (QWindow* modal = QGuiApplication::modalWindow()) modal->requestActivate();
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // Qt must not close the window by itself: the request goes to the form, and the window stays
  // unless the model closes it.
  e->ignore();
  guarded([&] {
    op::closeRequest(form_);
  });
}

}  // namespace ui_qt
