/*
 * Carries out an operator's actions on the controls. An action first passes a check, canTake or
 * the similar one in closeRequest, and stops before any handler runs when input is not accepted. A
 * key goes to the form's preview handler, then to the control's own, and only then has its
 * built-in effect. typeText feeds typeKey one character at a time; caret positions count
 * characters, while the strings hold UTF-8 bytes.
 */
#include "platform/operator.h"

#include <algorithm>
#include <vector>

#include "platform/runtime.h"

namespace platform::op {

namespace {
bool canTake(const Control& c) {
  const Form* f = c.form();
  return f && c.usable() && rt().acceptsInput(*f);
}

// Characters of a UTF-8 string: byte offset of character n.
std::size_t offsetOfChar(const std::string& s, int n) {
  // Stops at the end of s when n is too large. In "né", character 1 starts at byte 1 and position
  // 2 is byte 3, the end.
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
int charCount(const std::string& s) {
  int n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}
// Gives one to three UTF-8 bytes, so code must lie within 0 to 0xFFFF: 0xE9 becomes 0xC3 0xA9.
std::string encodeChar(int code) {
  std::string out;
  const auto u = static_cast<unsigned>(code);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}
}  // namespace

bool click(Control& c) {
  if (!canTake(c)) return false;
  if (takesFocus(c.kind()) && c.tabStop()) c.setFocus();
  switch (c.kind()) {
    case Kind::OptionButton: {
      // The value is set only when it changes; for the option already chosen the click is fired by
      // hand, so its handler still runs.
      auto& o = static_cast<OptionButton&>(c);
      if (!o.value())
        o.setValue(true);  // runs the click
      else
        Control::fire(o.onClick);
      break;
    }
    case Kind::CheckBox: {
      auto& b = static_cast<CheckBox&>(c);
      b.setValue(b.value() == kChecked ? kUnchecked : kChecked);
      break;
    }
    default:
      Control::fire(c.onClick);
  }
  return true;
}

bool dblClick(Control& c) {
  if (!canTake(c)) return false;
  if (c.kind() == Kind::DirListBox) {
    auto& d = static_cast<DirListBox&>(c);
    d.openItem(d.listIndex());
  }
  Control::fire(c.onDblClick);
  return true;
}

bool mouseDown(Control& c, int button, int shift, double x, double y) {
  if (!canTake(c)) return false;
  if (c.onMouseDown) c.onMouseDown(button, shift, x, y);
  return true;
}

bool mouseUp(Control& c, int button, int shift, double x, double y) {
  if (!canTake(c)) return false;
  if (c.onMouseUp) c.onMouseUp(button, shift, x, y);
  return true;
}

// Returning true means the control took the key, not that the text changed: a locked box, a full
// one or a key that is 0 after the handlers gives true too.
bool typeKey(Control& c, int keyAscii) {
  if (!canTake(c)) return false;
  Form* f = c.form();
  if (f && f != &c && f->keyPreview() && f->onKeyPress) f->onKeyPress(keyAscii);
  if (keyAscii != 0 && c.onKeyPress) c.onKeyPress(keyAscii);
  if (keyAscii == 0 || c.kind() != Kind::TextBox) return true;
  auto& t = static_cast<TextBox&>(c);
  if (t.locked()) return true;
  std::string text = t.text();
  int caret = std::min(t.selStart(), charCount(text));
  if (keyAscii == 8) {
    if (caret == 0) return true;
    // Backspace removes a whole character: in "né" with the caret at 2, bytes 1 and 2 both go.
    const std::size_t from = offsetOfChar(text, caret - 1), to = offsetOfChar(text, caret);
    text.erase(from, to - from);
    --caret;
  } else if (keyAscii == 13 && !t.multiLine()) {
    return true;
  } else if (keyAscii >= 32 || keyAscii == 13) {
    if (t.maxLength() > 0 && charCount(text) >= t.maxLength()) return true;
    const std::string ch = keyAscii == 13 ? std::string("\r\n") : encodeChar(keyAscii);
    text.insert(offsetOfChar(text, caret), ch);
    ++caret;
  } else {
    return true;
  }
  t.setText(text);
  t.setSelStart(caret);
  return true;
}

bool typeText(Control& c, const std::string& text) {
  bool any = false;
  for (std::size_t i = 0; i < text.size();) {
    // decode one UTF-8 character
    unsigned char b = static_cast<unsigned char>(text[i]);
    // A byte that starts no longer sequence is its own code. The bounds are checked before the
    // following bytes are read. The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    int code = b;
    std::size_t len = 1;
    if (b >= 0xE0 && i + 2 < text.size()) {
      code = ((b & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      len = 3;
    } else if (b >= 0xC0 && i + 1 < text.size()) {
      code = ((b & 0x1F) << 6) | (text[i + 1] & 0x3F);
      len = 2;
    }
    // The call to typeKey stands before any, or the first key taken would keep the later ones from
    // being sent.
    any = typeKey(c, code) || any;
    i += len;
  }
  return any;
}

namespace {
// An arrow key on an option button moves to the previous (left, up) or next
// (right, down) usable option button of its group, in the order of the Tab
// key and round the group, and selects it.
void arrowInGroup(OptionButton& o, int keyCode) {
  if (!o.parent()) return;
  // The option o is listed even if a key handler has just disabled it, since its place is where
  // the step starts.
  std::vector<OptionButton*> group;
  for (Control* s : o.form()->tabOrder())
    if (s->kind() == Kind::OptionButton && s->parent() == o.parent() && (s == &o || s->usable()))
      group.push_back(static_cast<OptionButton*>(s));
  const auto it = std::find(group.begin(), group.end(), &o);
  const int n = static_cast<int>(group.size());
  if (n < 2 || it == group.end()) return;
  // One step back is n - 1 steps forward, which keeps the sum from going negative: among three,
  // Left on the first gives (0 + 2) % 3 = 2, the last.
  const int step = keyCode == 37 || keyCode == 38 ? n - 1 : 1;
  OptionButton* next = group[static_cast<std::size_t>((static_cast<int>(it - group.begin()) + step) % n)];
  next->setFocus();
  if (!next->value())
    next->setValue(true);  // runs its click
  else
    Control::fire(next->onClick);
}
}  // namespace

bool keyDown(Control& c, int keyCode, int shift) {
  if (!canTake(c)) return false;
  Form* f = c.form();
  if (f && f != &c && f->keyPreview() && f->onKeyDown) f->onKeyDown(keyCode, shift);
  if (keyCode != 0 && c.onKeyDown) c.onKeyDown(keyCode, shift);
  if (keyCode >= 37 && keyCode <= 40 && c.kind() == Kind::OptionButton) arrowInGroup(static_cast<OptionButton&>(c), keyCode);
  return true;
}

bool selectItem(ListBox& l, int index) {
  if (!canTake(l)) return false;
  // Choosing the current item of a list again still fires its click; for a combo box the index is
  // set in either case.
  if (l.kind() == Kind::ComboBox)
    static_cast<ComboBox&>(l).setListIndex(index);
  else if (index == l.listIndex())
    Control::fire(l.onClick);
  else
    l.setListIndex(index);
  return true;
}

bool selectCell(Grid& g, int row, int col) {
  if (!canTake(g)) return false;
  // A header cell is never the current one: its row or column stays.
  if (row >= g.fixedRows() && row < g.rows()) g.setRow(row);
  if (col >= g.fixedCols() && col < g.cols()) g.setCol(col);
  return true;
}

bool scrollTo(ScrollBar& s, int value) {
  if (!canTake(s)) return false;
  s.setValue(value);
  return true;
}

void closeRequest(Form& f) {
  // Nothing here closes the form: the request goes to its handler, and without one nothing
  // happens.
  if (f.isShown() && rt().acceptsInput(f) && f.onCloseRequest) f.onCloseRequest();
}

bool mouseMove(Control& c, int button, int shift, double x, double y) {
  if (!canTake(c)) return false;
  if (c.onMouseMove) c.onMouseMove(button, shift, x, y);
  return true;
}

bool keyUp(Control& c, int keyCode, int shift) {
  if (!canTake(c)) return false;
  Form* f = c.form();
  if (f && f != &c && f->keyPreview() && f->onKeyUp) f->onKeyUp(keyCode, shift);
  if (keyCode != 0 && c.onKeyUp) c.onKeyUp(keyCode, shift);
  return true;
}

}  // namespace platform::op
