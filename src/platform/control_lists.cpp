// List boxes and combo boxes, and the lists of drives and folders.
#include <cctype>

#include "platform/basic.h"
#include "platform/control.h"
#include "platform/errors.h"
#include "platform/fs.h"

namespace platform {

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

// ---- Drive and folder lists ----------------------------------------------------------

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

}  // namespace platform
