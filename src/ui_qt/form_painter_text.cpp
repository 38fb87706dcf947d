// Labels and text boxes, and the caret's place under a click.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// The flags and the rectangle chosen here decide whether the caption grows sideways, wraps and
// grows downwards, or is cut at the label's edge.
void drawLabel(QPainter& p, const Label& l, const QRect& r) {
  if (!l.transparent()) p.fillRect(r, qcolor(l.backColor()));
  QRect inner = r;
  if (l.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  int flags = alignFlags(l.alignment()) | Qt::AlignTop;
  if (l.autoSize() && !l.wordWrap()) {
    // grows to the caption's width
    inner.setWidth(32767);
    // The rectangle is now far wider than the label, so centring or right alignment would push the
    // caption out of sight.
    flags = Qt::AlignLeft | Qt::AlignTop;
  } else {
    flags |= Qt::TextWordWrap;
    if (l.autoSize())
      inner.setHeight(32767);
    else
      p.setClipRect(r, Qt::IntersectClip);
  }
  drawCaption(p, inner, flags, displayCaption(l.caption()), qcolor(l.foreColor()), usableLook(l));
}

// textBoxCaretAt repeats the masking, margins and alignment used here, so that a click lands where
// the text was drawn; change both together.
void drawTextBox(QPainter& p, const TextBox& t, const QRect& r, const PaintState& st) {
  QRect inner = r;
  if (t.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.fillRect(inner, qcolor(t.backColor()));
  QString text = qstr(t.text());
  // One mask character for each character of the text, so that caret positions mean the same in
  // both.
  if (!t.passwordChar().empty()) text = QString(text.size(), qstr(t.passwordChar()).at(0));
  const QRect tr = inner.adjusted(2, 1, -2, -1);
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  p.setPen(usableLook(t) ? qcolor(t.foreColor()) : kShadow);
  const QFontMetrics fm(p.font());
  if (t.multiLine()) {
    // Lines then break at the line feed alone.
    text.remove(QLatin1Char('\r'));
    p.drawText(tr, alignFlags(t.alignment()) | Qt::AlignTop | Qt::TextWordWrap, text);
  } else {
    p.drawText(tr, alignFlags(t.alignment()) | Qt::AlignTop, text);
  }
  // The caret is placed by the width of one line, which has no meaning for wrapped text, so a
  // multiline box gets none.
  if (focused(t, st) && !t.multiLine()) {
    const int width = fm.horizontalAdvance(text);
    int x0 = tr.left();
    if (t.alignment() == kAlignRight) x0 = tr.right() + 1 - width;
    if (t.alignment() == kAlignCenter) x0 = tr.left() + (tr.width() - width) / 2;
    // selStart may lie beyond the text; it is held to the end before the text to its left is
    // measured.
    const int caret = std::clamp(t.selStart(), 0, static_cast<int>(text.size()));
    const int x = x0 + fm.horizontalAdvance(text.left(caret));
    p.fillRect(QRect(x, tr.top(), 1, fm.height()), qcolor(t.foreColor()));
  }
  p.restore();
}

}  // namespace detail

// Treats the text as a single line and looks at x only, in the same coordinates as r. With no
// painter at hand, it measures with the control's own font.
int textBoxCaretAt(const TextBox& t, const QRect& r, int x) {
  QString text = qstr(t.text());
  if (!t.passwordChar().empty()) text = QString(text.size(), qstr(t.passwordChar()).at(0));
  const QRect tr = (t.borderStyle() == 1 ? r.adjusted(2, 2, -2, -2) : r).adjusted(2, 1, -2, -1);
  const QFontMetrics fm(qfont(t.font()));
  const int width = fm.horizontalAdvance(text);
  int x0 = tr.left();
  if (t.alignment() == kAlignRight) x0 = tr.right() + 1 - width;
  if (t.alignment() == kAlignCenter) x0 = tr.left() + (tr.width() - width) / 2;
  for (int i = 0; i < text.size(); ++i) {
    // The middle of a character decides the side. With x0 at 4 and characters 8 wide, the middles
    // are at 8 and 16, so a click at 10 puts the caret at 1.
    const int mid = x0 + fm.horizontalAdvance(text.left(i)) + fm.horizontalAdvance(text.at(i)) / 2;
    if (x < mid) return i;
  }
  // Right of the last middle, or in an empty box, the caret goes to the end.
  return static_cast<int>(text.size());
}

}  // namespace ui_qt
