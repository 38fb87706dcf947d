// Forms: the controls they own, their frame and client size, their loading,
// showing and unloading; and the entries of their menu bar.
#include <algorithm>

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/runtime.h"

namespace platform {

// ---- Form ----------------------------------------------------------------------------

namespace {
// Never destroyed: forms held in static storage go after it at exit.
std::vector<Form*>& formesChargees() {
  static auto* f = new std::vector<Form*>;
  return *f;
}
// Does nothing when the form is not in the list, so the destructor can call it even after unload
// has already taken the form out.
void oublierForme(Form* f) {
  auto& l = formesChargees();
  l.erase(std::remove(l.begin(), l.end(), f), l.end());
}
}  // namespace

// Gives the live list, not a copy: load appends to it and unload erases from it. A loop that loads
// or unloads forms must walk its own copy, or its iterators become invalid.
const std::vector<Form*>& loadedForms() { return formesChargees(); }

Form::Form(std::string name) : Control(Kind::Form, std::move(name), -1) {
  // A form counts as belonging to itself, so setContainer accepts it as the new parent of one of
  // its own controls.
  form_ = this;
  move(0, 0, 4800, 3600);
}

// Destroying a form does not go through unload, so onUnload is not fired here. The timers are
// taken out of the runtime while owned_ still holds them; at exit the runtime may already be gone,
// hence the test.
Form::~Form() {
  oublierForme(this);
  if (hasRuntime()) {
    for (auto& c : owned_)
      if (c->kind() == Kind::Timer) rt().removeTimer(static_cast<Timer*>(c.get()));
    rt().noteDestroyed(*this);
  }
}

// Ownership is flat: owned_ holds each control however deeply it is nested, while the children_
// lists hold plain pointers that describe the tree.
void Form::adopt(std::unique_ptr<Control> c, Control* parent) {
  c->form_ = this;
  c->parent_ = parent;
  c->font_ = font();
  parent->children_.push_back(c.get());
  // Read before the move below, which leaves c null.
  const bool menu = c->kind() == Kind::Menu;
  owned_.push_back(std::move(c));
  // A first menu adds a bar to the frame. This must follow the insertion into children_, because
  // menuBar looks there.
  if (menu) fitFrame();
  markChanged();
}

// Only the place in the tree changes; owned_ is untouched, so tabOrder stays as it was. The
// control goes to the end of its new parent's children, even if that is the parent it already had.
void Form::setContainer(Control& c, Control& newParent) {
  if (c.form_ != this || newParent.form_ != this || !newParent.isContainer()) throw RuntimeError(kErrInvalidProperty);
  auto& old = c.parent_->children_;
  old.erase(std::remove(old.begin(), old.end(), &c), old.end());
  c.parent_ = &newParent;
  newParent.children_.push_back(&c);
  markChanged();
}

// Depth first, each parent before its own children.
void Form::collect(const Control* c, std::vector<Control*>& out) const {
  for (Control* ch : c->children_) {
    out.push_back(ch);
    collect(ch, out);
  }
}

std::vector<Control*> Form::allControls() const {
  std::vector<Control*> out;
  collect(this, out);
  return out;
}

// This is the order of adoption, whereas allControls follows the tree.
std::vector<Control*> Form::tabOrder() const {
  std::vector<Control*> out;
  out.reserve(owned_.size());
  for (auto& c : owned_) out.push_back(c.get());
  return out;
}

Control* Form::find(const std::string& name, int index) const {
  for (auto& c : owned_)
    if (c->name() == name && c->index() == index) return c.get();
  return nullptr;
}

void Form::setCaption(const std::string& c) {
  caption_ = c;
  fitFrame();  // the title bar may come or go
  touch();
}
void Form::setBorderStyle(int b) {
  borderStyle_ = b;
  fitFrame();
  touch();
}
void Form::setControlBox(bool v) {
  controlBox_ = v;
  fitFrame();
  touch();
}

// The client size is remembered, so later changes of caption, border or menus alter the outer size
// and leave the client area as requested.
void Form::setClientSize(double width, double height) {
  if (width < 0 || height < 0) throw RuntimeError(kErrInvalidProperty);
  clientWidth_ = width;
  clientHeight_ = height;
  fitFrame();
}
// An axis without a requested client size keeps its present outer size. Leaving early when nothing
// changed avoids a needless touch.
void Form::fitFrame() {
  const double w = clientWidth_ ? *clientWidth_ + nonClientWidth() : width_;
  const double h = clientHeight_ ? *clientHeight_ + nonClientHeight() : height_;
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  touch();
}
void Form::setPicture(const Picture& p) {
  picture_ = p;
  touch();
}

double Form::nonClientWidth() const {
  switch (borderStyle_) {
    case kBorderNone: return 0;
    case kBorderSizable: return 2 * 4 * kTwipsPerPixel;
    default: return 2 * 3 * kTwipsPerPixel;
  }
}
// A sizable form with a caption and no menu adds 8 + 19 = 27 pixels, converted to twips; a visible
// menu makes it 47. Without a border there is no title bar, whatever the caption.
double Form::nonClientHeight() const {
  const bool titleBar = borderStyle_ != kBorderNone && (!caption_.empty() || controlBox_);
  return nonClientWidth() + (titleBar ? 19 * kTwipsPerPixel : 0) + menuBarHeight();
}
// Only direct children of the form are entries of the bar; menus nested under another menu are
// not.
std::vector<Menu*> Form::menuBar() const {
  std::vector<Menu*> out;
  for (Control* c : children())
    if (c->kind() == Kind::Menu && c->visible()) out.push_back(static_cast<Menu*>(c));
  return out;
}
double Form::menuBarHeight() const { return menuBar().empty() ? 0 : 20 * kTwipsPerPixel; }
double Form::scaleWidth() const { return std::max(0.0, width() - nonClientWidth()); }
double Form::scaleHeight() const { return std::max(0.0, height() - nonClientHeight()); }

void Form::addBand(const BackgroundBand& b) {
  bands_.push_back(b);
  markChanged();
}
void Form::cls() {
  bands_.clear();
  markChanged();
}

void Form::load() {
  if (loaded_ || loading_) return;
  // Both flags are set before the handler runs, so a load called from within onLoad returns at
  // once instead of firing it again.
  loading_ = true;
  loaded_ = true;
  formesChargees().push_back(this);
  try {
    fire(onLoad);
  } catch (...) {
    // Left set, this flag would make every later load return at its first test, even after an
    // unload.
    loading_ = false;
    throw;
  }
  loading_ = false;
  // A load that unloaded its form (a screen refusing to open) leaves it unloaded.
  if (!loaded_) return;
  for (auto& c : owned_)
    if (c->kind() == Kind::Timer) static_cast<Timer*>(c.get())->setInterval(static_cast<Timer*>(c.get())->interval());
}

void Form::show() {
  load();
  // The load handler may have shown the form itself; testing shown_ after load keeps onActivate
  // from firing a second time.
  if (!loaded_ || shown_) return;
  shown_ = true;
  modal_ = false;
  markChanged();
  rt().noteShown(*this);
  rt().driver().formShown(*this);
  fire(onActivate);
}

void Form::showModal() {
  load();
  if (!loaded_) return;  // its load refused to open it
  if (shown_) throw RuntimeError(400, "Form already displayed; can't show modally");
  shown_ = true;
  modal_ = true;
  markChanged();
  rt().noteShown(*this);
  rt().driver().formShown(*this);
  fire(onActivate);
  // Comes last, once the driver knows the form and onActivate has run.
  rt().driver().runModal(*this);
}

void Form::hide() {
  if (!shown_) return;
  shown_ = false;
  modal_ = false;
  markChanged();
  rt().noteHidden(*this);
  rt().driver().formHidden(*this);
}

void Form::unload() {
  if (!loaded_) return;
  // The handler runs while the form is still loaded and, if it was shown, still visible. The
  // controls stay in owned_ afterwards, so the form can be loaded again and onLoad fires anew.
  fire(onUnload);
  hide();
  loaded_ = false;
  oublierForme(this);
  for (auto& c : owned_)
    if (c->kind() == Kind::Timer) rt().removeTimer(static_cast<Timer*>(c.get()));
}

// ---- Menu ----------------------------------------------------------------------------------

Menu::Menu(std::string name, int index) : Control(Kind::Menu, std::move(name), index) {
  // Not a control of the client area: it takes no place there.
  move(0, 0, 0, 0);
}

void Menu::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}

}  // namespace platform
