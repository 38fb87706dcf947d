// Frames and tab pages: the containers that draw something of their own.
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// The caption stands in a gap of the frame's line, over whatever lies
// behind the frame: its own colour, or the page when it lets it show through.
void drawFrame(QPainter& p, const Frame& f, const QRect& r) {
  if (!f.transparent()) p.fillRect(r, qcolor(f.backColor()));
  if (f.borderStyle() == 0) return;
  const QFontMetrics fm(p.font());
  const QString caption = displayCaption(f.caption());
  if (caption.isEmpty()) {
    etched(p, r);
    return;
  }
  const QRect tr = fm.boundingRect(QRect(r.left() + 8, r.top(), r.width() - 16, fm.height()),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
  const int top = r.top() + fm.height() / 2;
  p.save();
  p.setClipRegion(QRegion(r) - QRegion(tr.adjusted(-1, 0, 1, 0)), Qt::IntersectClip);
  etched(p, QRect(r.left(), top, r.width(), r.bottom() - top + 1));
  p.restore();
  drawCaption(p, tr, Qt::AlignLeft | Qt::AlignTop, caption, qcolor(f.foreColor()), usableLook(f));
}

void drawTabPage(QPainter& p, const TabPage& t, const QRect& r) {
  if (!t.transparent()) p.fillRect(r, qcolor(t.backColor()));
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  drawPicture(p, t.picture(), r, false);
  p.restore();
}

}  // namespace detail

}  // namespace ui_qt
