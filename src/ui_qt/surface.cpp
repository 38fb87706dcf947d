/*
 * Converts a platform bitmap to a QImage and paints it unscaled inside a rectangle, leaving the
 * painter's own clip as it was.
 */
#include "ui_qt/surface.h"

#include <QPainter>

namespace ui_qt {

QImage toImage(const platform::Bitmap& b) {
  if (b.empty()) return {};
  if (b.format() == platform::PixelFormat::Rgb24) {
    // rows are red, green, blue without padding: copied, since the bitmap may change
    return QImage(b.data(), b.width(), b.height(), static_cast<qsizetype>(b.stride()), QImage::Format_RGB888)
        .copy();
  }
  QImage img(b.width(), b.height(), QImage::Format_RGB32);
  for (int y = 0; y < b.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // The top byte is alpha, forced to opaque: 0x123456 becomes 0xFF123456.
    for (int x = 0; x < b.width(); ++x) line[x] = 0xFF000000u | (b.rgbAt(x, y) & 0xFFFFFFu);
  }
  return img;
}

void drawSurface(QPainter& p, const platform::Bitmap& b, const QRect& r) {
  const QImage img = toImage(b);
  if (img.isNull()) return;
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.drawImage(r.topLeft(), img);
  p.restore();
}

}  // namespace ui_qt
