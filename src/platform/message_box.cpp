/*
 * Works out a message box in full before anything is drawn. layoutMessageBox drives the rest: it
 * takes the buttons and icon from planMessageBox, splits the text with messageLines, breaks those
 * lines with wrapLine, then stacks the parts in whole pixels and gives the results in twips. Text
 * sizes come only from the caller's measure function, and no state is kept here between calls.
 */
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace platform {

// The style is a sum of three fields, each masked out on its own. An unknown button value falls
// back to a lone OK, an unknown icon value to no icon.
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
  // The default counts only if the box has that button: 0x200 asks for index 2, which a Yes/No box
  // lacks, so index 0 is taken.
  const int wanted = (style & 0x300) >> 8;  // 0 first, 1 second, 2 third
  plan.defaultIndex = wanted < static_cast<int>(plan.buttons.size()) ? wanted : 0;
  return plan;
}

std::vector<std::string> messageLines(const std::string& text) {
  // Starting with one line makes an empty text give one empty line, and a break at the end gives
  // an empty last line. CR LF is passed as a pair, or it would count twice.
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

// Gathers words into current until the next one no longer fits. With one pixel per character and
// widest 6, "aa bbb cc" gives "aa bbb" and "cc". An empty text must measure no more than widest,
// as the cutting loop ends when the rest fits.
std::vector<std::string> wrapLine(const std::string& line, int widest,
                                  const std::function<int(const std::string&)>& width) {
  std::vector<std::string> lines;
  if (width(line) <= widest) {
    lines.push_back(line);
    return lines;
  }
  // The longest start of a word that fits, cut after its last path separator
  // when it has one; at least one character.
  auto cut = [&](const std::string& word) {
    // Cuts fall only at these ends, so a UTF-8 sequence stays whole. The word must not be empty,
    // or ends.size() - 1 would wrap round.
    std::vector<std::size_t> ends;  // where each character ends
    for (std::size_t i = 1; i <= word.size(); ++i)
      if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t lo = 0, hi = ends.size() - 1;  // ends[lo] fits, or is the first character
    while (lo < hi) {
      // Rounding up makes mid greater than lo; rounding down could set lo to itself and never end.
      const std::size_t mid = (lo + hi + 1) / 2;
      if (width(word.substr(0, ends[mid])) <= widest)
        lo = mid;
      else
        hi = mid - 1;
    }
    const std::size_t fits = ends[lo];
    // If 8 characters of "/usr/share" fit, the last separator among them is at 4 and the cut falls
    // at 5, after "/usr/". A separator at 0 is passed over, so a leading slash is not cut off
    // alone.
    const std::size_t separator = word.find_last_of("\\/", fits - 1);
    return separator != std::string::npos && separator > 0 ? separator + 1 : fits;
  };
  std::string current;
  bool first = true;  // the line's leading blanks stay with its first word
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t start = line.find_first_not_of(' ', i);
    const std::string blanks = line.substr(i, (start == std::string::npos ? line.size() : start) - i);
    if (start == std::string::npos) {
      if (width(current + blanks) <= widest) current += blanks;  // trailing blanks, where they fit
      break;
    }
    const std::size_t end = std::min(line.find(' ', start), line.size());
    std::string word = line.substr(start, end - start);
    i = end;
    if (width(current + blanks + word) <= widest) {
      current += blanks + word;
    } else {
      if (!current.empty()) lines.push_back(current);
      // Blanks at a break are dropped, but those that open the line are its indent and go with the
      // first word.
      word = first ? blanks + word : word;
      while (width(word) > widest) {
        const std::size_t n = cut(word);
        lines.push_back(word.substr(0, n));
        word.erase(0, n);
      }
      current = word;
    }
    first = false;
  }
  // A line made only of blanks, too wide to fit, ends here as one empty line.
  lines.push_back(current);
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

// Rounds up so that a text gets its whole width; the small allowance keeps a result such as
// 10.0000000001 at 10 instead of 11.
int pixels(double twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel - 1e-9)); }
BoxPlace place(int left, int top, int width, int height) {
  return {left * kTwipsPerPixel, top * kTwipsPerPixel, width * kTwipsPerPixel, height * kTwipsPerPixel};
}
}  // namespace

BoxLayout layoutMessageBox(const std::string& text, int style, const std::string& title, double screenWidth,
                           double screenHeight, const MeasureText& measure) {
  BoxLayout l;
  l.plan = planMessageBox(style);
  // The frame and title bar of a fixed dialog window with its close box.
  Form frame("MsgBox");
  frame.setBorderStyle(kBorderFixedDialog);
  l.clientLeft = frame.nonClientWidth() / 2;
  l.clientTop = frame.nonClientHeight() - l.clientLeft;
  const int screenW = static_cast<int>(screenWidth / kTwipsPerPixel);
  const int screenH = static_cast<int>(screenHeight / kTwipsPerPixel);
  const int greatestClientW = screenW - pixels(frame.nonClientWidth());
  const int greatestClientH = screenH - pixels(frame.nonClientHeight());

  // The text's block: its lines wrapped to 5/8 of the screen's width, one
  // under the other, as many as the screen holds.
  auto widthOf = [&](const std::string& line) { return line.empty() ? 0 : pixels(measure(l.font, line).width); };
  for (const std::string& line : messageLines(text))
    for (std::string& part : wrapLine(line, screenW * 5 / 8, widthOf)) l.lines.push_back(std::move(part));
  const int lineHeight = pixels(measure(l.font, " ").height);
  // Margins, gap and buttons take 59 pixels: with 700 for the client area and lines of 13, 641 /
  // 13 leaves 49 lines. At least one line is kept, and a line height of zero is divided as 1.
  const int room = greatestClientH - (kMargin + kTextToButtons + kButtonHeight + kMargin);
  const auto fitting = static_cast<std::size_t>(std::max(1, room / std::max(1, lineHeight)));
  if (l.lines.size() > fitting) l.lines.resize(fitting);
  int textWidth = 0;
  for (const std::string& line : l.lines) textWidth = std::max(textWidth, widthOf(line));
  const int textHeight = lineHeight * static_cast<int>(l.lines.size());

  const bool icon = l.plan.icon != BoxIcon::None;
  const int textLeft = kMargin + (icon ? kIcon + kIconToText : 0);
  // A text lower than the icon is centred beside it: one line of 13 pixels starts at 11 + (32 -
  // 13) / 2 = 20.
  const int textTop = kMargin + (icon && textHeight < kIcon ? (kIcon - textHeight) / 2 : 0);
  const int contentBottom = std::max(textTop + textHeight, icon ? kMargin + kIcon : 0);
  const int count = static_cast<int>(l.plan.buttons.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int titleWidth = pixels(measure(makeFont(l.font.name.c_str(), l.font.size, true), title).width);
  const int clientWidth = std::min(
      std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, titleWidth + kTitleRoom}), greatestClientW);
  const int buttonsTop = contentBottom + kTextToButtons;
  const int clientHeight = buttonsTop + kButtonHeight + kMargin;

  if (icon) l.icon = place(kMargin, kMargin, kIcon, kIcon);
  l.text = place(textLeft, textTop, textWidth, textHeight);
  l.lineHeight = lineHeight * kTwipsPerPixel;
  for (int i = 0, x = (clientWidth - rowWidth) / 2; i < count; ++i, x += kButtonWidth + kButtonGap)
    l.buttons.push_back(place(x, buttonsTop, kButtonWidth, kButtonHeight));

  const double width = clientWidth * kTwipsPerPixel + frame.nonClientWidth();
  const double height = clientHeight * kTwipsPerPixel + frame.nonClientHeight();
  // Centred on whole pixels, and on the screen.
  l.window = {std::max(0.0, std::floor((screenWidth - width) / 2 / kTwipsPerPixel) * kTwipsPerPixel),
              std::max(0.0, std::floor((screenHeight - height) / 2 / kTwipsPerPixel) * kTwipsPerPixel), width,
              height};
  return l;
}

}  // namespace platform
