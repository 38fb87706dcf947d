// Buttons: command buttons, option buttons (graphical ones too) and check
// boxes.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace {

// Held down wins over focus: flat black and grey frames replace the raised edge. With focus alone,
// a black frame takes the outer pixel and the raised edge moves one pixel in.
void drawButtonFace(QPainter& p, const QRect& r, const QColor& back, bool down, bool focus) {
  p.fillRect(r, back);
  if (down) {
    frameRect(p, r, kBlack);
    frameRect(p, r.adjusted(1, 1, -1, -1), kShadow);
  } else if (focus) {
    frameRect(p, r, kBlack);
    raised(p, r.adjusted(1, 1, -1, -1));
  } else {
    raised(p, r);
  }
}

// Picture at the left of the caption, the pair centred; the picture is
// scaled down to the height available.
void drawPictureAndCaption(QPainter& p, const QRect& content, const Picture& pic, const QString& caption,
                           const Control& c, bool enabled) {
  QImage img = pic.empty() ? QImage() : loadImage(pic.hostPath);
  // Only ever shrinks, keeping the proportions: a picture of 64 by 32 in a height of 16 becomes 32
  // by 16. A content height of zero or less is left out because scaling to it would give a null
  // image.
  if (!img.isNull() && img.height() > content.height() && content.height() > 0)
    img = img.scaledToHeight(content.height(), Qt::SmoothTransformation);
  // Also the way out for a picture that could not be loaded: the caption then has the whole
  // content to itself.
  if (img.isNull()) {
    drawCaption(p, content, Qt::AlignCenter | Qt::TextWordWrap, caption, qcolor(c.foreColor()), enabled);
    return;
  }
  const QFontMetrics fm(p.font());
  const int gap = caption.isEmpty() ? 0 : 4;
  const int room = std::max(0, content.width() - img.width() - gap);
  QString plain = caption;
  // Measures what will be seen: a doubled '&' is parked as character 1 while the access key marks
  // go, then comes back as a single '&'. "Save && &Quit" is measured as "Save & Quit".
  plain.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
  // Capped at the room beside the picture, so a long caption wraps there. With content 92 wide, a
  // picture of 16 and text measuring 40, the total is 16 + 4 + 41 = 61; the picture starts 15
  // pixels in and the caption 35.
  const int textW = caption.isEmpty() ? 0 : std::min(room, fm.horizontalAdvance(plain) + 1);
  const int total = img.width() + gap + textW;
  const int x0 = content.left() + (content.width() - total) / 2;
  p.drawImage(QPoint(x0, content.top() + (content.height() - img.height()) / 2), img);
  if (!caption.isEmpty())
    drawCaption(p, QRect(x0 + img.width() + gap, content.top(), textW, content.height()),
                Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, caption, qcolor(c.foreColor()), enabled);
}

}  // namespace

namespace detail {

void drawCommandButton(QPainter& p, const CommandButton& b, const QRect& r, const PaintState& st) {
  const bool down = st.pressed == &b;
  const bool focus = focused(b, st);
  drawButtonFace(p, r, qcolor(b.backColor()), down, focus);
  QRect content = r.adjusted(4, 4, -4, -4);
  // One pixel down and right along with the pressed face; the focus rectangle is left out
  // meanwhile.
  if (down) content.translate(1, 1);
  p.save();
  // Keeps a caption too big for the button off the outer two pixels, where the edge is drawn.
  p.setClipRect(r.adjusted(2, 2, -2, -2), Qt::IntersectClip);
  drawPictureAndCaption(p, content, b.picture(), displayCaption(b.caption()), b, usableLook(b));
  p.restore();
  if (focus && !down) focusRect(p, r.adjusted(4, 4, -4, -4));
}

void drawOptionOrCheck(QPainter& p, const Control& c, const QRect& r, const PaintState& st) {
  const bool option = c.kind() == Kind::OptionButton;
  // Exactly one of o and k is set, so each use below has to stay behind a test of `option`.
  const auto* o = option ? static_cast<const OptionButton*>(&c) : nullptr;
  const auto* k = option ? nullptr : static_cast<const CheckBox*>(&c);
  const bool transparent = option ? o->transparent() : k->transparent();
  const int alignment = option ? o->alignment() : k->alignment();
  const QString caption = displayCaption(option ? o->caption() : k->caption());
  const bool enabled = usableLook(c);

  if (option && !o->picture().empty()) {
    // graphical option: a button that stays in while selected
    p.fillRect(r, qcolor(c.backColor()));
    // The edge goes in as soon as the button is held, but the content shifts only once the option
    // is selected.
    if (o->value() || st.pressed == &c)
      sunken(p, r);
    else
      raised(p, r);
    QRect content = r.adjusted(4, 4, -4, -4);
    if (o->value()) content.translate(1, 1);
    drawPictureAndCaption(p, content, o->picture(), caption, c, enabled);
    // A graphical option ends here, with neither circle nor focus rectangle.
    return;
  }

  if (!transparent) p.fillRect(r, qcolor(c.backColor()));
  const int box = option ? 12 : 13;
  const int y = r.top() + (r.height() - box) / 2;
  // right() is the last column inside r, hence the + 1. With r 100 wide from 0 and a box of 13,
  // the box covers 87 to 99 and the text 0 to 82, with 4 pixels between.
  const int x = alignment == kAlignRight ? r.right() + 1 - box : r.left();
  const QRect textArea = alignment == kAlignRight ? QRect(r.left(), r.top(), r.width() - box - 4, r.height())
                                                  : QRect(r.left() + box + 4, r.top(), r.width() - box - 4, r.height());
  const bool down = st.pressed == &c;
  p.save();
  if (option) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // While held down the inside takes the face colour, as it does when disabled.
    p.setBrush(enabled && !down ? kHilite : kFace);
    p.drawEllipse(QRectF(x + 1, y + 1, 10, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(kShadow);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. 45 to 225
    // degrees is the upper left half, grey here, and the other half is white; a second ring one
    // pixel in completes the sunken look.
    p.drawArc(QRectF(x + 0.5, y + 0.5, 11, 11), 45 * 16, 180 * 16);
    p.setPen(kHilite);
    p.drawArc(QRectF(x + 0.5, y + 0.5, 11, 11), 225 * 16, 180 * 16);
    p.setPen(kDark);
    p.drawArc(QRectF(x + 1.5, y + 1.5, 9, 9), 45 * 16, 180 * 16);
    p.setPen(kLight);
    p.drawArc(QRectF(x + 1.5, y + 1.5, 9, 9), 225 * 16, 180 * 16);
    if (o->value()) {
      p.setPen(Qt::NoPen);
      p.setBrush(enabled ? kBlack : kShadow);
      p.drawEllipse(QRectF(x + 3.5, y + 3.5, 5, 5));
    }
  } else {
    const QRect b(x, y, box, box);
    // Two pixels in on all sides, the width of the sunken edge. White is kept for a box that is
    // enabled, not held and not grayed.
    p.fillRect(b.adjusted(2, 2, -2, -2), enabled && !down && k->value() != kGrayed ? kHilite : kFace);
    sunken(p, b);
    // A grayed box shows the tick too, but in grey.
    if (k->value() != kUnchecked) {
      const QColor tick = enabled && k->value() == kChecked ? kBlack : kShadow;
      // The tick is a one-pixel line, two steps down and four up, drawn three times a row lower
      // each time, so its strokes are 3 pixels tall. It spans columns x + 3 to x + 9 and rows y +
      // 3 to y + 9, within the box's inside.
      for (int d = 0; d < 3; ++d) {
        p.fillRect(QRect(x + 3, y + 5 + d, 1, 1), tick);
        p.fillRect(QRect(x + 4, y + 6 + d, 1, 1), tick);
        p.fillRect(QRect(x + 5, y + 7 + d, 1, 1), tick);
        for (int i = 0; i < 4; ++i) p.fillRect(QRect(x + 6 + i, y + 6 - i + d, 1, 1), tick);
      }
    }
  }
  // Turns antialiasing off again before the caption and the dotted rectangle are drawn.
  p.restore();
  const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap;
  drawCaption(p, textArea, flags, caption, qcolor(c.foreColor()), enabled);
  if (focused(c, st) && !caption.isEmpty()) {
    // Measured with the flags drawCaption ends up using, so wrapping and the hidden '&' match the
    // drawn text. The widened rectangle is cut to r to stay within the control.
    const QRect br = QFontMetrics(p.font()).boundingRect(textArea, flags | Qt::TextShowMnemonic, caption);
    focusRect(p, br.adjusted(-1, 0, 1, 1).intersected(r));
  }
}

}  // namespace detail

}  // namespace ui_qt
