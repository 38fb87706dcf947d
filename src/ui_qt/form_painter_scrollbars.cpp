// Scroll bars: their parts, shared with the clicks, and the value a dragged
// thumb gives.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// Paints exactly the parts that scrollParts gives and the mouse code tests. The thumb may be empty
// and is then left out.
void drawScrollBar(QPainter& p, const ScrollBar& s, const QRect& r) {
  const ScrollParts parts = scrollParts(s, r);
  const bool enabled = usableLook(s);
  p.fillRect(parts.track, kFace);
  p.fillRect(parts.track, QBrush(kHilite, Qt::Dense4Pattern));
  for (const QRect& b : {parts.dec, parts.inc, parts.thumb}) {
    if (b.isEmpty()) continue;
    p.fillRect(b, kFace);
    raised(p, b);
  }
  drawArrow(p, parts.dec, s.horizontal() ? Qt::LeftArrow : Qt::UpArrow, enabled);
  drawArrow(p, parts.inc, s.horizontal() ? Qt::RightArrow : Qt::DownArrow, enabled);
}

}  // namespace detail

// Positions are worked out along the bar's length only; the lambda turns them into rectangles for
// either direction.
ScrollParts scrollParts(const ScrollBar& s, const QRect& r) {
  ScrollParts parts;
  const bool h = s.horizontal();
  const int length = h ? r.width() : r.height();
  const int thick = h ? r.height() : r.width();
  // Square buttons, unless the bar is too short for two: 20 long and 16 thick gives two of 10 and
  // no track.
  const int button = std::min(thick, length / 2);
  auto along = [&](int from, int size) {
    return h ? QRect(r.left() + from, r.top(), size, r.height()) : QRect(r.left(), r.top() + from, r.width(), size);
  };
  parts.dec = along(0, button);
  parts.inc = along(length - button, button);
  parts.track = along(button, std::max(0, length - 2 * button));
  const int trackLen = std::max(0, length - 2 * button);
  const int thumb = std::min(std::max(8, thick), trackLen);
  // A disabled bar or a track under 8 pixels has no thumb, and the thumb's rectangle stays empty.
  if (trackLen >= 8 && usableLook(s)) {
    const double range = static_cast<double>(s.max()) - s.min();
    // Min may be above Max, as both differences then change sign: from 100 to 0, value 25 gives
    // -75 / -100, or 0.75. Equal ends would divide by zero, so they put the thumb at the start.
    const double frac = range == 0 ? 0.0 : std::clamp((s.value() - s.min()) / range, 0.0, 1.0);
    parts.thumb = along(button + static_cast<int>(std::lround(frac * (trackLen - thumb))), thumb);
  }
  return parts;
}

// The inverse of the thumb's place in scrollParts. thumbStart counts pixels from the start of the
// bar, button included: with a button of 16 and 100 pixels of travel, 41 gives 0.25, which is 50
// on a bar from 0 to 200.
int scrollValueAt(const ScrollBar& s, const QRect& r, int thumbStart) {
  const ScrollParts parts = scrollParts(s, r);
  const bool h = s.horizontal();
  const int button = h ? parts.dec.width() : parts.dec.height();
  const int trackLen = h ? parts.track.width() : parts.track.height();
  const int thumb = h ? parts.thumb.width() : parts.thumb.height();
  const int lo = std::min(s.min(), s.max()), hi = std::max(s.min(), s.max());
  // With no room to travel, the value stays what it was.
  if (trackLen - thumb <= 0) return s.value();
  const double frac = std::clamp(static_cast<double>(thumbStart - button) / (trackLen - thumb), 0.0, 1.0);
  const long v = std::lround(s.min() + frac * (static_cast<double>(s.max()) - s.min()));
  return static_cast<int>(std::clamp<long>(v, lo, hi));
}

}  // namespace ui_qt
