#pragma once
// The standard message box: what a style asks for, and the box itself.
#include <string>
#include <vector>

class QWidget;

namespace ui_qt {

// Title of a box whose caller gave none: the program's name.
inline constexpr const char* kProgramName = "ihm";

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

// Shows the box (modal, over `parent` when given) and returns the answer.
int showMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent);

}  // namespace ui_qt
