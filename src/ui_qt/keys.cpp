/*
 * Turns Qt key presses into the numbers the model's handlers take: a key code, a modifier mask and
 * a character code. The three functions hold no state and can be called in any order. Key and
 * character are worked out separately, so one may be 0 while the other is not: Delete gives key 46
 * but character 0.
 */
#include "ui_qt/keys.h"

#include <QKeyEvent>
#include <string>

#include "platform/fs.h"

namespace ui_qt {

int virtualKey(int k, bool keypad) {
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  // With `keypad`, 7 gives 103; without it 55, the code of the character '7'.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab: both give 9, and the shift state tells the direction.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
  }
}

int shiftState(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int keyAscii(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
  }
  const QString text = e.text();
  if (text.isEmpty()) return 0;
  // Read as a code point, so that a surrogate pair is not cut in half; text after the first one is
  // ignored.
  const char32_t cp = text.toUcs4().value(0);
  if (cp == 0 || cp == 127 || cp == 9) return 0;
  if (cp < 0x100) return static_cast<int>(cp);
  // beyond Latin-1: only what the code page can hold
  const std::string utf8 = QString::fromUcs4(&cp, 1).toStdString();
  // A '?' here can only mean a failed conversion, since a real one (63) has returned above. The
  // euro sign gives 8364, its code point, not 128, its byte in the code page.
  return platform::fs::utf8ToCp1252(utf8) == "?" ? 0 : static_cast<int>(cp);
}

}  // namespace ui_qt
