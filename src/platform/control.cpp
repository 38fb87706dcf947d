#include "platform/control.h"

#include <algorithm>
#include <cctype>

#include "platform/basic.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/runtime.h"

namespace platform {

Color resolveColor(Color c) {
  // The top bit names a system colour by its low byte.
  if ((c & 0x80000000u) == 0) return c & 0xFFFFFFu;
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

void Control::touch() {
  if (form_) form_->markChanged();
}

void Control::setLeft(double v) { move(v, top_, width_, height_); }
void Control::setTop(double v) { move(left_, v, width_, height_); }
void Control::setWidth(double v) { move(left_, top_, v, height_); }
void Control::setHeight(double v) { move(left_, top_, width_, v); }
void Control::move(double left, double top, double width, double height) {
  if (width < 0 || height < 0) throw RuntimeError(kErrInvalidProperty);
  if (kind_ == Kind::Form) {
    // An outer size: the client area it leaves inside today's frame.
    auto* f = static_cast<Form*>(this);
    if (f->clientWidth_ && width != width_) f->clientWidth_ = width - f->nonClientWidth();
    if (f->clientHeight_ && height != height_) f->clientHeight_ = height - f->nonClientHeight();
  }
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  touch();
}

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
  if (kind_ == Kind::Menu && form_) form_->fitFrame();  // the menu bar comes or goes
  touch();
}
void Control::setEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  touch();
}

bool Control::shown() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (c->kind_ == Kind::Form) return static_cast<const Form*>(c)->isShown();
    if (!c->visible_) return false;
  }
  return false;
}

bool Control::usable() const {
  if (!shown()) return false;
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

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
  if (!stretch_ && !p.empty()) move(left(), top(), p.widthPx * kTwipsPerPixel, p.heightPx * kTwipsPerPixel);
  touch();
}

PictureBox::PictureBox(std::string name, int index) : Control(Kind::PictureBox, std::move(name), index) {}
void PictureBox::setPicture(const Picture& p) {
  picture_ = p;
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
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) throw RuntimeError(kErrInvalidProperty);
  if (v == value_) return;
  value_ = v;
  touch();
  fire(onChange);
}

// ---- Timer -------------------------------------------------------------------------

Timer::Timer(std::string name, int index) : Control(Kind::Timer, std::move(name), index) { setTabStop(false); }
Timer::~Timer() {
  if (hasRuntime()) rt().removeTimer(this);
}
bool Timer::armed() const { return enabled() && interval_ > 0; }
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
  if (ms < 0 || ms > 65535) throw RuntimeError(kErrInvalidProperty);
  interval_ = ms;
  rearm();
}
void Timer::setTimerEnabled(bool v) {
  setEnabled(v);
  rearm();
}
void Timer::fireIfDue(std::int64_t nowMs) {
  if (!armed() || running_ || nowMs < due_) return;
  if (form() && !form()->loaded()) return;
  due_ = nowMs + interval_;
  running_ = true;
  fire(onTimer);
  running_ = false;
}

Shape::Shape(std::string name, int index) : Control(Kind::Shape, std::move(name), index) { setTabStop(false); }

Line::Line(std::string name, int index) : Control(Kind::Line, std::move(name), index) { setTabStop(false); }
void Line::setEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  touch();
}

// ---- Lists ---------------------------------------------------------------------------

ListBox::ListBox(std::string name, int index, Kind kind) : Control(kind, std::move(name), index) {
  setBackColor(syscolor::kWindowBackground);
  setForeColor(syscolor::kWindowText);
}
const std::string& ListBox::list(int i) const {
  static const std::string empty;
  if (i < 0 || i >= listCount()) return empty;
  return items_[static_cast<std::size_t>(i)].text;
}
void ListBox::setList(int i, const std::string& text) {
  if (i < 0 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  items_[static_cast<std::size_t>(i)].text = text;
  touch();
}
void ListBox::addItem(const std::string& text, int at) {
  if (at < 0 || at > listCount())
    items_.push_back({text, 0});
  else
    items_.insert(items_.begin() + at, Item{text, 0});
  touch();
}
void ListBox::removeItem(int i) {
  if (i < 0 || i >= listCount()) throw RuntimeError(kErrInvalidCall);
  items_.erase(items_.begin() + i);
  if (listIndex_ >= listCount()) listIndex_ = -1;
  touch();
}
void ListBox::clear() {
  items_.clear();
  listIndex_ = -1;
  topIndex_ = 0;
  touch();
}
int ListBox::itemData(int i) const {
  if (i < 0 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  return items_[static_cast<std::size_t>(i)].data;
}
void ListBox::setItemData(int i, int v) {
  if (i < 0 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  items_[static_cast<std::size_t>(i)].data = v;
}
void ListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  if (i == listIndex_) return;
  listIndex_ = i;
  touch();
  fire(onClick);
}
std::string ListBox::text() const { return list(listIndex_); }

ComboBox::ComboBox(std::string name, int index) : ListBox(std::move(name), index, Kind::ComboBox) {}
void ComboBox::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  touch();
  fire(onChange);
}
void ComboBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  if (i == listIndex_) return;
  listIndex_ = i;
  text_ = list(i);
  touch();
  fire(onClick);
}

// ---- Form ----------------------------------------------------------------------------

namespace {
// Never destroyed: forms held in static storage go after it at exit.
std::vector<Form*>& formesChargees() {
  static auto* f = new std::vector<Form*>;
  return *f;
}
void oublierForme(Form* f) {
  auto& l = formesChargees();
  l.erase(std::remove(l.begin(), l.end(), f), l.end());
}
}  // namespace

const std::vector<Form*>& loadedForms() { return formesChargees(); }

Form::Form(std::string name) : Control(Kind::Form, std::move(name), -1) {
  form_ = this;
  move(0, 0, 4800, 3600);
}

Form::~Form() {
  oublierForme(this);
  if (hasRuntime()) {
    for (auto& c : owned_)
      if (c->kind() == Kind::Timer) rt().removeTimer(static_cast<Timer*>(c.get()));
    rt().noteDestroyed(*this);
  }
}

void Form::adopt(std::unique_ptr<Control> c, Control* parent) {
  c->form_ = this;
  c->parent_ = parent;
  c->font_ = font();
  parent->children_.push_back(c.get());
  const bool menu = c->kind() == Kind::Menu;
  owned_.push_back(std::move(c));
  if (menu) fitFrame();
  markChanged();
}

void Form::setContainer(Control& c, Control& newParent) {
  if (c.form_ != this || newParent.form_ != this || !newParent.isContainer()) throw RuntimeError(kErrInvalidProperty);
  auto& old = c.parent_->children_;
  old.erase(std::remove(old.begin(), old.end(), &c), old.end());
  c.parent_ = &newParent;
  newParent.children_.push_back(&c);
  markChanged();
}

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

void Form::setClientSize(double width, double height) {
  if (width < 0 || height < 0) throw RuntimeError(kErrInvalidProperty);
  clientWidth_ = width;
  clientHeight_ = height;
  fitFrame();
}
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
double Form::nonClientHeight() const {
  const bool titleBar = borderStyle_ != kBorderNone && (!caption_.empty() || controlBox_);
  return nonClientWidth() + (titleBar ? 19 * kTwipsPerPixel : 0) + menuBarHeight();
}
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
  loading_ = true;
  loaded_ = true;
  formesChargees().push_back(this);
  try {
    fire(onLoad);
  } catch (...) {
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
  fire(onUnload);
  hide();
  loaded_ = false;
  oublierForme(this);
  for (auto& c : owned_)
    if (c->kind() == Kind::Timer) rt().removeTimer(static_cast<Timer*>(c.get()));
}

}  // namespace platform

// ---- Menu ----------------------------------------------------------------------------------

namespace platform {

Menu::Menu(std::string name, int index) : Control(Kind::Menu, std::move(name), index) {
  // Not a control of the client area: it takes no place there.
  move(0, 0, 0, 0);
}

void Menu::setCaption(const std::string& c) {
  caption_ = c;
  touch();
}

}  // namespace platform

// ---- Drive, folder lists and grid ----------------------------------------------------------

namespace platform {

DriveListBox::DriveListBox(std::string name, int index) : ListBox(std::move(name), index, Kind::DriveListBox) {
  refresh();
  if (fs::drives().root('C')) drive_ = "c:";
  for (int i = 0; i < listCount(); ++i)
    if (list(i) == drive_) listIndex_ = i;
}

void DriveListBox::refresh() {
  items_.clear();
  for (char l = 'A'; l <= 'Z'; ++l)
    if (fs::drives().root(l)) items_.push_back({std::string(1, static_cast<char>(l - 'A' + 'a')) + ":", 0});
  touch();
}

void DriveListBox::setDrive(const std::string& d) {
  if (d.empty() || !std::isalpha(static_cast<unsigned char>(d[0]))) throw RuntimeError(68, "Device unavailable");
  const char lettre = static_cast<char>(std::toupper(static_cast<unsigned char>(d[0])));
  if (!fs::drives().root(lettre)) throw RuntimeError(68, "Device unavailable");
  const std::string nouveau = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(lettre)))) + ":";
  for (int i = 0; i < listCount(); ++i)
    if (list(i) == nouveau) listIndex_ = i;
  if (nouveau == drive_) return;
  drive_ = nouveau;
  touch();
  fire(onChange);
}

void DriveListBox::setListIndex(int i) {
  if (i < -1 || i >= listCount()) throw RuntimeError(kErrInvalidProperty);
  if (i < 0) return;
  // The list shows the drive chosen even when taking it fails.
  listIndex_ = i;
  const std::string d = list(i);
  if (d == drive_) return;
  drive_ = d;
  touch();
  fire(onChange);
}

DirListBox::DirListBox(std::string name, int index) : ListBox(std::move(name), index, Kind::DirListBox) {
  path_ = fs::curDir();
  refresh();
}

void DirListBox::refresh() {
  items_.clear();
  if (path_.size() > 3) items_.push_back({"..", 0});
  try {
    for (const auto& n : fs::listDir(path_ + (path_.back() == '\\' ? "*" : "\\*"), fs::kDirectory))
      if (n != "." && n != ".." && fs::isDirectory(path_ + (path_.back() == '\\' ? "" : "\\") + n))
        items_.push_back({n, 0});
  } catch (...) {
  }
  listIndex_ = -1;
  topIndex_ = 0;
  touch();
}

void DirListBox::setPath(const std::string& winPath) {
  std::string p = winPath;
  if (p.size() == 2 && p[1] == ':') p += "\\";
  if (!fs::isDirectory(p)) throw RuntimeError(kErrPathNotFound);
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  // Keep the case found on disk, as the system reports it.
  const std::string trouve = fs::toWindows(fs::toHost(p));
  if (!trouve.empty()) p = trouve;
  if (p.size() == 2) p += "\\";
  if (UCase(p) == UCase(path_)) return;
  path_ = p;
  refresh();
  fire(onChange);
}

void DirListBox::openItem(int i) {
  if (i < 0 || i >= listCount()) return;
  const std::string& n = list(i);
  if (n == "..") {
    const auto cut = path_.find_last_of('\\');
    setPath(cut <= 2 ? path_.substr(0, 3) : path_.substr(0, cut));
  } else {
    setPath(path_ + (path_.back() == '\\' ? "" : "\\") + n);
  }
}

Grid::Grid(std::string name, int index) : Control(Kind::Grid, std::move(name), index) {
  setBackColor(syscolor::kWindowBackground);
  setForeColor(syscolor::kWindowText);
  resize();
}

void Grid::resize() {
  const int oldCols = colWidths_.empty() ? cols_ : static_cast<int>(colWidths_.size());
  if (oldCols == cols_) {
    // Rows added or taken away at the end: the cells stay where they are.
    cells_.resize(static_cast<std::size_t>(rows_ * cols_));
  } else {
    std::vector<std::string> cells(static_cast<std::size_t>(rows_ * cols_));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < std::min(cols_, oldCols); ++c) {
        const std::size_t from = static_cast<std::size_t>(r * oldCols + c);
        if (from < cells_.size()) cells[static_cast<std::size_t>(r * cols_ + c)] = std::move(cells_[from]);
      }
    cells_ = std::move(cells);
  }
  colWidths_.resize(static_cast<std::size_t>(cols_), -1);
  colAlignments_.resize(static_cast<std::size_t>(cols_), kAlignLeft);
  rowHeights_.resize(static_cast<std::size_t>(rows_), -1);
  row_ = std::min(row_, rows_ - 1);
  col_ = std::min(col_, cols_ - 1);
  touch();
}

void Grid::setRows(int n) {
  if (n < 0) throw RuntimeError(kErrInvalidProperty);
  rows_ = n;
  fixedRows_ = std::min(fixedRows_, n);
  resize();
}
void Grid::setCols(int n) {
  if (n < 0) throw RuntimeError(kErrInvalidProperty);
  cols_ = n;
  fixedCols_ = std::min(fixedCols_, n);
  resize();
}
void Grid::setFixedRows(int n) {
  if (n < 0 || n > rows_) throw RuntimeError(kErrInvalidProperty);
  fixedRows_ = n;
  touch();
}
void Grid::setFixedCols(int n) {
  if (n < 0 || n > cols_) throw RuntimeError(kErrInvalidProperty);
  fixedCols_ = n;
  touch();
}
const std::string& Grid::textMatrix(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  return cells_[static_cast<std::size_t>(row * cols_ + col)];
}
void Grid::setTextMatrix(int row, int col, const std::string& text) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  cells_[static_cast<std::size_t>(row * cols_ + col)] = text;
  touch();
}
std::size_t Grid::column(int col) const {
  if (col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  return static_cast<std::size_t>(col);
}
double Grid::colWidth(int col) const { return colWidths_[column(col)]; }
void Grid::setColWidth(int col, double twips) {
  colWidths_[column(col)] = twips;
  touch();
}
int Grid::colAlignment(int col) const { return colAlignments_[column(col)]; }
void Grid::setColAlignment(int col, int alignment) {
  colAlignments_[column(col)] = alignment;
  touch();
}
double Grid::rowHeight(int row) const {
  if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
  const double h = rowHeights_[static_cast<std::size_t>(row)];
  return h < 0 ? rowHeight_ : h;
}
void Grid::setRowHeight(int row, double twips) {
  if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
  rowHeights_[static_cast<std::size_t>(row)] = twips;
  touch();
}
int Grid::rowAt(double y) const {
  if (y < 0) return -1;
  double bas = 0;
  for (int r = 0; r < rows_; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    bas += rowHeight(r);
    if (y < bas) return r;
  }
  return -1;
}
void Grid::setRow(int r) {
  if (r < 0 || r >= rows_) throw RuntimeError(kErrInvalidProperty);
  row_ = r;
  touch();
}
void Grid::setCol(int c) {
  if (c < 0 || c >= cols_) throw RuntimeError(kErrInvalidProperty);
  col_ = c;
  touch();
}
void Grid::setTopRow(int r) {
  if (r < 0 || r >= std::max(1, rows_)) throw RuntimeError(kErrInvalidProperty);
  topRow_ = r;
  touch();
}
void Grid::clear() {
  for (auto& c : cells_) c.clear();
  touch();
}

}  // namespace platform
