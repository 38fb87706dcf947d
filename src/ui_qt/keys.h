#pragma once
// Qt's keys as the screens know them: Windows virtual key codes for KeyDown,
// character codes for KeyPress, and the shift state.
#include <Qt>

class QKeyEvent;

namespace ui_qt {

// The virtual key code of a Qt key, or 0 when it has none.
int virtualKey(int qtKey, bool keypad = false);
// Shift 1, Ctrl 2, Alt 4.
int shiftState(Qt::KeyboardModifiers m);
// The character code a key press types (KeyAscii), or 0 when it types none:
// Backspace 8, Return 13, Escape 27, control characters, and the characters
// Windows-1252 can hold (as their code point). Tab types nothing: it moves
// the focus.
int keyAscii(const QKeyEvent& e);

}  // namespace ui_qt
