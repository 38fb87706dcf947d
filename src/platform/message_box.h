#pragma once
// The standard message box: what a style asks for (buttons, icon, default
// button) and where everything of the box stands. The runtime lays each box
// out once; the snapshot reports those places and the front end draws the box
// at them.
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

enum class BoxIcon { None, Critical, Question, Exclamation, Information };

struct BoxButton {
  std::string caption;  // as on a French Windows; '&' marks the access key
  int answer = 0;       // MsgBoxAnswer
};

struct BoxPlan {
  BoxIcon icon = BoxIcon::None;
  std::vector<BoxButton> buttons;  // left to right
  int defaultIndex = 0;            // the button Return presses
  int escapeAnswer = 0;            // what Escape or closing gives; 0 when the box cannot be closed so
};

// The buttons, icon and default of a style (buttons + icon + default button).
BoxPlan planMessageBox(int style);

// A place in twips: the box's own from the screen's corner, its parts' from
// the corner of its client area.
struct BoxPlace {
  double left = 0, top = 0, width = 0, height = 0;
};

// The size of a line of text in a font, in twips.
struct TextExtent {
  double width = 0, height = 0;
};
using MeasureText = std::function<TextExtent(const Font& font, const std::string& line)>;

struct BoxLayout {
  BoxPlan plan;
  Font font;                      // of the text and the buttons
  BoxPlace window;                // outer, centred on the screen
  double clientLeft = 0, clientTop = 0;  // where the client area begins in the window: frame and title bar
  BoxPlace icon;                  // nothing without an icon
  BoxPlace text;
  std::vector<std::string> lines;  // the text as drawn, wrapped: line i stands lineHeight * i below text.top
  double lineHeight = 0;
  std::vector<BoxPlace> buttons;  // as plan.buttons
};

// The lines of a message: a line ends at CR LF, CR or LF.
std::vector<std::string> messageLines(const std::string& text);
// A line broken into lines no wider than `widest` (pixels, as `width` gives
// a text's): at a blank, the blanks there dropped; a word wider than that
// alone, after a path separator ('\\' or '/'), or where it must when it has
// none (never inside a character).
std::vector<std::string> wrapLine(const std::string& line, int widest,
                                  const std::function<int(const std::string&)>& width);
// Lays a box out around its text, its icon and its row of buttons, with a
// fixed dialog frame and a title bar (wide enough for the title), centred on
// a screen of the size given (twips). The text is wrapped to 5/8 of the
// screen's width; the box is never wider or taller than the screen (the
// title is then cut, and the lines below the screen's height left out).
BoxLayout layoutMessageBox(const std::string& text, int style, const std::string& title, double screenWidth,
                           double screenHeight, const MeasureText& measure);

}  // namespace platform
