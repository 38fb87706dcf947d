#pragma once
// What an operator does to the screens, with the checks the toolkit makes:
// a control that is hidden or disabled (or whose container is), or that lies
// on a form under a modal one, takes nothing. Used by the Qt front end and by
// the tests alike. Each returns whether the action was taken.
#include "platform/control.h"

namespace platform::op {

bool click(Control& c);
bool dblClick(Control& c);
bool mouseDown(Control& c, int button, int shift, double x, double y);
bool mouseUp(Control& c, int button, int shift, double x, double y);
bool mouseMove(Control& c, int button, int shift, double x, double y);
// A key typed with the focus on `c` (KeyPreview forms see it first): the
// character's code point. In a text box the character is inserted at the
// caret, Backspace (8) deletes.
bool typeKey(Control& c, int keyAscii);
bool typeText(Control& c, const std::string& text);  // one typeKey per character
// On an option button, the arrow keys then select the previous (left, up) or
// next (right, down) usable option of its group, round the group.
bool keyDown(Control& c, int keyCode, int shift = 0);
bool keyUp(Control& c, int keyCode, int shift = 0);
bool selectItem(ListBox& l, int index);
// A press on a grid's cell makes its row and column current (a header row or
// column leaves the current one as it is).
bool selectCell(Grid& g, int row, int col);
bool scrollTo(ScrollBar& s, int value);
// The window manager's close button or Escape on a form.
void closeRequest(Form& f);

}  // namespace platform::op
