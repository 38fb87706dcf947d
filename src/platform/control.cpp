// The control model's base: system colours, what takes the focus, the
// properties every control has, and the simple controls (labels, text boxes,
// buttons, frames and tab pages, pictures, scroll bars, timers, shapes and
// lines). Forms, lists and grids have files of their own.
#include "platform/control.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/runtime.h"

namespace platform {

Color resolveColor(Color c) {
  // The top bit names a system colour by its low byte.
  if ((c & 0x80000000u) == 0) return c & 0xFFFFFFu;
  // Only the low byte counts. kHighlight, 0x8000000D, selects 0x0D and gives 0x800000, since blue
  // sits in the third byte; an index not listed gets the button face colour.
  switch (c & 0xFF) {
    case 0x05: return rgb(255, 255, 255);  // window background
    case 0x06: return rgb(0, 0, 0);        // window frame
    case 0x08: return rgb(0, 0, 0);        // window text
    case 0x0D: return rgb(0, 0, 128);      // highlight
    case 0x0E: return rgb(255, 255, 255);  // highlight text
    case 0x0F: return rgb(212, 208, 200);  // button face
    case 0x10: return rgb(128, 128, 128);  // button shadow
    case 0x11: return rgb(128, 128, 128);  // grey text
    case 0x12: return rgb(0, 0, 0);        // button text
    case 0x14: return rgb(255, 255, 255);  // button highlight
    case 0x01: return rgb(0, 128, 128);    // desktop
    case 0x02: return rgb(10, 36, 106);    // active title
    case 0x09: return rgb(255, 255, 255);  // title text
    default: return rgb(212, 208, 200);
  }
}

// The test goes by Kind, not by class: ComboBox needs its own line although it derives from
// ListBox, and a kind not listed, such as Grid, gives false.
bool takesFocus(Kind k) {
  switch (k) {
    case Kind::TextBox:
    case Kind::CommandButton:
    case Kind::OptionButton:
    case Kind::CheckBox:
    case Kind::ListBox:
    case Kind::ComboBox:
    case Kind::HScrollBar:
    case Kind::VScrollBar:
      return true;
    default:
      return false;
  }
}

// ---- Control ---------------------------------------------------------------------

Control::Control(Kind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}
Control::~Control() = default;

// form_ is null until the control belongs to a form, so the setters that constructors call are
// harmless here. Afterwards each call raises the form's revision.
void Control::touch() {
  if (form_) form_->markChanged();
}

void Control::setLeft(double v) { move(v, top_, width_, height_); }
void Control::setTop(double v) { move(left_, v, width_, height_); }
void Control::setWidth(double v) { move(left_, top_, v, height_); }
void Control::setHeight(double v) { move(left_, top_, width_, v); }
// The four single setters come through here too, so they share the size check and the form's
// bookkeeping. The check precedes every write: a refused size leaves the control as it was.
void Control::move(double left, double top, double width, double height) {
  if (width < 0 || height < 0) throw RuntimeError(kErrInvalidProperty);
  if (kind_ == Kind::Form) {
    // An outer size: the client area it leaves inside today's frame.
    auto* f = static_cast<Form*>(this);
    // Runs before width_ is overwritten, because it compares with the old value: moving a form
    // without resizing it keeps its client size untouched. With a frame 90 twips wide, a new width
    // of 4890 keeps a client width of 4800.
    if (f->clientWidth_ && width != width_) f->clientWidth_ = width - f->nonClientWidth();
    if (f->clientHeight_ && height != height_) f->clientHeight_ = height - f->nonClientHeight();
  }
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  touch();
}

// Stops before the form, whose own left_ is not part of the sum: a control at 100 in a frame at
// 200 gives 300.
double Control::formLeft() const {
  double x = 0;
  for (const Control* c = this; c && c->kind_ != Kind::Form; c = c->parent_) x += c->left_;
  return x;
}
double Control::formTop() const {
  double y = 0;
  for (const Control* c = this; c && c->kind_ != Kind::Form; c = c->parent_) y += c->top_;
  return y;
}

void Control::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // visible_ must already hold the new value here, since the frame's height depends on which menu
  // entries are visible.
  if (kind_ == Kind::Menu && form_) form_->fitFrame();  // the menu bar comes or goes
  touch();
}
void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  touch();
}

// The form answers through isShown(), not through its visible_ flag. A chain of parents that does
// not end at a form counts as not shown.
bool Control::shown() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (c->kind_ == Kind::Form) return static_cast<const Form*>(c)->isShown();
    if (!c->visible_) return false;
  }
  return false;
}

// Unlike shown(), this walk includes the form's own flag, so disabling the form makes every
// control in it unusable.
bool Control::usable() const {
  if (!shown()) return false;
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

// The change is counted before the caller makes it. Writing later through a kept reference does
// not count again, so ask for the font anew at each change.
Font& Control::mutableFont() {
  touch();
  return font_;
}
void Control::setFont(const Font& f) {
  font_ = f;
  touch();
}
void Control::setForeColor(Color c) {
  foreColor_ = c;
  touch();
}
void Control::setBackColor(Color c) {
  backColor_ = c;
  touch();
}

// children_ runs from bottom to top, so the last element lies in front. Only the order among
// siblings of one container changes; ownership is not touched. A position other than 0 sends to
// the back.
void Control::zOrder(int position) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) return;
  sib.erase(it);
  if (position == 0)
    sib.push_back(this);
  else
    sib.insert(sib.begin(), this);
  touch();
}

void Control::setFocus() {
  if (!form_ || kind_ == Kind::Form) return;
  if (!usable()) return;  // the toolkit would raise an error; nothing to focus
  Control* old = form_->active_;
  if (old == this) return;
  // The focus moves before either handler runs, so in the old control's onLostFocus, hasFocus() is
  // already false for it and true for this one.
  form_->active_ = this;
  touch();
  if (old) fire(old->onLostFocus);
  fire(onGotFocus);
}

bool Control::hasFocus() const { return form_ && form_->active_ == this; }

// ---- Simple controls -------------------------------------------------------------

Label::Label(std::string name, int index) : Control(Kind::Label, std::move(name), index) {
  setTabStop(false);
}
void Label::setCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  touch();
}

TextBox::TextBox(std::string name, int index) : Control(Kind::TextBox, std::move(name), index) {
  setBackColor(syscolor::kWindowBackground);
  setForeColor(syscolor::kWindowText);
}
// Writing the same text again stops at the first line, so a Change handler that writes back an
// equal text does not call itself for ever. The caret returns to the start, as its old place may
// lie beyond the new text. The handler runs last and sees the finished state.
void TextBox::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  selStart_ = 0;
  touch();
  fire(onChange);
}
void TextBox::setSelStart(int s) {
  selStart_ = std::clamp(s, 0, static_cast<int>(text_.size()));
  touch();
}

CommandButton::CommandButton(std::string name, int index) : Control(Kind::CommandButton, std::move(name), index) {}
void CommandButton::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}
void CommandButton::setPicture(const Picture& p) {
  picture_ = p;
  touch();
}

OptionButton::OptionButton(std::string name, int index) : Control(Kind::OptionButton, std::move(name), index) {}
void OptionButton::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}
void OptionButton::setPicture(const Picture& p) {
  picture_ = p;
  touch();
}
// The group is the set of option buttons directly under one parent; those in another frame keep
// their value. The others are cleared before onClick runs, so the handler finds this button alone
// selected. Clearing a button by code can leave the group without a selection.
void OptionButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  touch();
  if (!v) return;
  if (parent()) {
    for (Control* s : parent()->children())
      if (s != this && s->kind() == Kind::OptionButton) {
        auto* o = static_cast<OptionButton*>(s);
        if (o->value_) {
          o->value_ = false;
          o->touch();
        }
      }
  }
  fire(onClick);
}

CheckBox::CheckBox(std::string name, int index) : Control(Kind::CheckBox, std::move(name), index) {}
void CheckBox::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}
// The range is checked before anything changes, and an equal value runs no click. A write from
// code therefore runs onClick just as a change by the operator would, which matters when a screen
// fills in its boxes.
void CheckBox::setValue(int v) {
  if (v < 0 || v > 2) throw RuntimeError(kErrInvalidProperty);
  if (v == value_) return;
  value_ = v;
  touch();
  fire(onClick);
}

Frame::Frame(std::string name, int index, Kind kind) : Control(kind, std::move(name), index) {
  setTabStop(false);
}
void Frame::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}

TabPage::TabPage(std::string name, int index) : Frame(std::move(name), index, Kind::TabPage) { setBorderStyle(0); }
void TabPage::setPicture(const Picture& p) {
  picture_ = p;
  touch();
}

Image::Image(std::string name, int index) : Control(Kind::Image, std::move(name), index) { setTabStop(false); }
void Image::setPicture(const Picture& p) {
  picture_ = p;
  // An empty picture keeps the present size instead of shrinking the control to nothing. Pixels
  // become twips: a picture 100 pixels wide gives a width of 1500.
  if (!stretch_ && !p.empty()) move(left(), top(), p.widthPx * kTwipsPerPixel, p.heightPx * kTwipsPerPixel);
  touch();
}

PictureBox::PictureBox(std::string name, int index) : Control(Kind::PictureBox, std::move(name), index) {}
void PictureBox::setPicture(const Picture& p) {
  picture_ = p;
  // The opposite default to Image: the box keeps its size unless autoSize_ was set before the
  // picture.
  if (autoSize_ && !p.empty()) move(left(), top(), p.widthPx * kTwipsPerPixel, p.heightPx * kTwipsPerPixel);
  touch();
}

ScrollBar::ScrollBar(std::string name, bool horizontal, int index)
    : Control(horizontal ? Kind::HScrollBar : Kind::VScrollBar, std::move(name), index), horizontal_(horizontal) {}
void ScrollBar::setMin(int v) {
  min_ = v;
  touch();
}
void ScrollBar::setMax(int v) {
  max_ = v;
  touch();
}
void ScrollBar::setValue(int v) {
  // min_ may be the larger of the two, for a bar that runs backwards: with min 100 and max 0,
  // values from 0 to 100 are accepted.
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) throw RuntimeError(kErrInvalidProperty);
  if (v == value_) return;
  value_ = v;
  touch();
  fire(onChange);
}

// ---- Timer -------------------------------------------------------------------------

Timer::Timer(std::string name, int index) : Control(Kind::Timer, std::move(name), index) { setTabStop(false); }
// The runtime's list refers to timers by plain pointer, so a timer has to leave it before it dies.
// The test covers a timer destroyed when there is no runtime.
Timer::~Timer() {
  if (hasRuntime()) rt().removeTimer(this);
}
bool Timer::armed() const { return enabled() && interval_ > 0; }
// Every call on an armed timer starts a full new interval from now, even if nothing changed. due_
// is set before the timer is listed, so the list does not meet an old due time.
void Timer::rearm() {
  if (!hasRuntime()) return;
  if (armed()) {
    due_ = rt().clock().steadyMs() + interval_;
    rt().addTimer(this);
  } else {
    rt().removeTimer(this);
  }
}
void Timer::setInterval(int ms) {
  // 0 is accepted and switches the timer off, because armed() then fails and rearm() takes it off
  // the list.
  if (ms < 0 || ms > 65535) throw RuntimeError(kErrInvalidProperty);
  interval_ = ms;
  rearm();
}
// setEnabled alone would change the flag without touching the due time or the runtime's list,
// hence the rearm.
void Timer::setTimerEnabled(bool v) {
  setEnabled(v);
  rearm();
}
// running_ keeps a handler that lets events run from being entered again by its own timer. While
// the form is not loaded, due_ is left as it is, so the timer fires at the first check after
// loading.
void Timer::fireIfDue(std::int64_t nowMs) {
  if (!armed() || running_ || nowMs < due_) return;
  if (form() && !form()->loaded()) return;
  // Counted from now, so missed ticks are not made up: with an interval of 100, due at 1000 and
  // checked at 1350, it fires once and is next due at 1450. Set before the handler runs, so an
  // interval set by the handler prevails.
  due_ = nowMs + interval_;
  running_ = true;
  fire(onTimer);
  running_ = false;
}

Shape::Shape(std::string name, int index) : Control(Kind::Shape, std::move(name), index) { setTabStop(false); }

Line::Line(std::string name, int index) : Control(Kind::Line, std::move(name), index) { setTabStop(false); }
// The ends are kept apart from left_ and top_: this call leaves those alone, and move() does not
// shift the ends.
void Line::setEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  touch();
}

}  // namespace platform
