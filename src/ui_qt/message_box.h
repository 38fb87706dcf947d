#pragma once
// The standard message box, drawn as the forms are (frame, title bar,
// buttons) at the places of its layout (platform/message_box.h), so that the
// snapshot reports where its buttons really are.
#include <string>

#include "platform/message_box.h"

class QWidget;

namespace ui_qt {

// The size of a line of text as the painter draws it (its line spacing as
// the height).
platform::TextExtent measureText(const platform::Font& font, const std::string& line);

// Shows the box (modal, over `parent` when given) and returns the answer.
int showMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent);

}  // namespace ui_qt
