#include "platform/message_box.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace platform {

BoxPlan planMessageBox(int style) {
  BoxPlan plan;
  const BoxButton ok{"OK", kAnswerOk}, cancel{"Annuler", kAnswerCancel}, yes{"&Oui", kAnswerYes},
      no{"&Non", kAnswerNo};
  switch (style & 0x0F) {
    case kOkCancel:
      plan.buttons = {ok, cancel};
      plan.escapeAnswer = kAnswerCancel;
      break;
    case kYesNoCancel:
      plan.buttons = {yes, no, cancel};
      plan.escapeAnswer = kAnswerCancel;
      break;
    case kYesNo:
      plan.buttons = {yes, no};
      plan.escapeAnswer = 0;
      break;
    default:
      plan.buttons = {ok};
      plan.escapeAnswer = kAnswerOk;
      break;
  }
  switch (style & 0x70) {
    case kCritical: plan.icon = BoxIcon::Critical; break;
    case kQuestion: plan.icon = BoxIcon::Question; break;
    case kExclamation: plan.icon = BoxIcon::Exclamation; break;
    case kInformation: plan.icon = BoxIcon::Information; break;
    default: plan.icon = BoxIcon::None; break;
  }
  const int wanted = (style & 0x300) >> 8;  // 0 first, 1 second, 2 third
  plan.defaultIndex = wanted < static_cast<int>(plan.buttons.size()) ? wanted : 0;
  return plan;
}

std::vector<std::string> messageLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

namespace {
// The box's measures, in pixels, as the system's own message box has them.
constexpr int kMargin = 11;        // around the icon and the text, and under the buttons
constexpr int kIcon = 32;          // the icon's side
constexpr int kIconToText = 12;
constexpr int kTextToButtons = 14;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
constexpr int kTitleRoom = 30;     // beside the title: its margins and the close box

int pixels(double twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)); }
BoxPlace place(int left, int top, int width, int height) {
  return {left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel};
}
}  // namespace

BoxLayout layoutMessageBox(const std::string& text, int style, const std::string& title, double screenWidth,
                           double screenHeight, const MeasureText& measure) {
  BoxLayout l;
  l.plan = planMessageBox(style);
  // The text's block: its widest line, its lines one under the other.
  int textWidth = 0, textHeight = 0;
  for (const std::string& line : messageLines(text)) {
    const TextExtent e = measure(l.font, line.empty() ? " " : line);
    textWidth = std::max(textWidth, pixels(line.empty() ? 0 : e.width));
    textHeight += pixels(e.height);
  }
  const bool icon = l.plan.icon != BoxIcon::None;
  const int textLeft = kMargin + (icon ? kIcon + kIconToText : 0);
  const int textTop = kMargin + (icon && textHeight < kIcon ? (kIcon - textHeight) / 2 : 0);
  const int contentBottom = std::max(textTop + textHeight, icon ? kMargin + kIcon : 0);
  const int count = static_cast<int>(l.plan.buttons.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int titleWidth = pixels(measure(makeFont(l.font.name.c_str(), l.font.size, true), title).width);
  const int clientWidth = std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, titleWidth + kTitleRoom});
  const int buttonsTop = contentBottom + kTextToButtons;
  const int clientHeight = buttonsTop + kButtonHeight + kMargin;

  if (icon) l.icon = place(kMargin, kMargin, kIcon, kIcon);
  l.text = place(textLeft, textTop, textWidth, textHeight);
  for (int i = 0, x = (clientWidth - rowWidth) / 2; i < count; ++i, x += kButtonWidth + kButtonGap)
    l.buttons.push_back(place(x, buttonsTop, kButtonWidth, kButtonHeight));

  // The frame and title bar of a fixed dialog window with its close box.
  Form frame("MsgBox");
  frame.setBorderStyle(kBorderFixedDialog);
  l.clientLeft = frame.nonClientWidth() / 2;
  l.clientTop = frame.nonClientHeight() - l.clientLeft;
  const double width = clientWidth * kTwipsPerPixel + frame.nonClientWidth();
  const double height = clientHeight * kTwipsPerPixel + frame.nonClientHeight();
  // Centred on whole pixels.
  l.window = {std::floor((screenWidth - width) / 2 / kTwipsPerPixel) * kTwipsPerPixel,
              std::floor((screenHeight - height) / 2 / kTwipsPerPixel) * kTwipsPerPixel, width, height};
  return l;
}

}  // namespace platform
