// Shapes and lines.
#include <QPainter>
#include <algorithm>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// The rectangle is taken by value because the square kinds shrink it to a centred square: 100 by
// 60 becomes 60 by 60, moved 20 to the right.
void drawShape(QPainter& p, const Shape& s, QRect r) {
  const int kind = s.shape();
  if (kind == kSquare || kind == kCircle || kind == kRoundedSquare) {
    const int side = std::min(r.width(), r.height());
    r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
  }
  const int bw = std::max(1, s.borderWidth());
  // Qt centres a pen on the outline, so half its width is taken off each side to keep the border
  // inside r. A border of 4 moves the outline in by 2.
  const QRectF outline = QRectF(r).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
  const bool round = kind == kOval || kind == kCircle;
  const bool rounded = kind == kRoundedRectangle || kind == kRoundedSquare;
  const double radius = std::min(r.width(), r.height()) / 6.0;
  auto draw = [&](const QRectF& rect) {
    if (round)
      p.drawEllipse(rect);
    else if (rounded)
      p.drawRoundedRect(rect, radius, radius);
    else
      p.drawRect(rect);
  };
  p.save();
  // Smoothing is for curves; straight edges stay sharp without it.
  p.setRenderHint(QPainter::Antialiasing, round || rounded);
  p.setPen(Qt::NoPen);
  // The back colour goes first as a shape of its own, so that it shows between the lines of a
  // hatched fill drawn over it.
  if (s.opaque()) {
    p.setBrush(qcolor(s.backColor()));
    draw(outline);
  }
  static const Qt::BrushStyle kFill[] = {Qt::SolidPattern, Qt::NoBrush,        Qt::HorPattern,  Qt::VerPattern,
                                         Qt::BDiagPattern,  Qt::FDiagPattern,   Qt::CrossPattern, Qt::DiagCrossPattern};
  const int fs = s.fillStyle();
  // Style 1 and values outside the table leave the inside unfilled.
  p.setBrush(fs >= 0 && fs < 8 && fs != 1 ? QBrush(qcolor(s.fillColor()), kFill[fs]) : QBrush(Qt::NoBrush));
  if (s.borderStyle() != 0) {
    static const Qt::PenStyle kLine[] = {Qt::NoPen, Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                         Qt::DashDotDotLine, Qt::SolidLine};
    // Clamped because it indexes kLine: a negative style draws no line, one above 6 a solid line.
    const int bs = std::clamp(s.borderStyle(), 0, 6);
    QPen pen(qcolor(s.borderColor()), bw, kLine[bs]);
    // Keeps the corners of a thick rectangle square, where Qt's default join would bevel them.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
  }
  draw(outline);
  p.restore();
}

// The ends are relative to the line's container, so the container's place on the form is added,
// unless the form itself is the parent.
void drawLine(QPainter& p, const Line& l) {
  const Control* parent = l.parent();
  const int ox = parent && parent->kind() != Kind::Form ? px(parent->formLeft()) : 0;
  const int oy = parent && parent->kind() != Kind::Form ? px(parent->formTop()) : 0;
  p.save();
  p.setPen(QPen(qcolor(l.borderColor()), std::max(1, l.borderWidth())));
  p.drawLine(QPoint(ox + px(l.x1()), oy + px(l.y1())), QPoint(ox + px(l.x2()), oy + px(l.y2())));
  p.restore();
}

}  // namespace detail

}  // namespace ui_qt
