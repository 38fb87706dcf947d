#pragma once
// What a self-drawing control shows: its bitmap, put on the screen as is.
#include <QImage>
#include <QRect>

#include "platform/bitmap.h"

class QPainter;

namespace ui_qt {

// The bitmap as an image (24-bit pixels copied; indexed images and masks
// through their colour table).
QImage toImage(const platform::Bitmap& b);
// Draws the bitmap at the top-left corner of r, at its own size, clipped to r.
void drawSurface(QPainter& p, const platform::Bitmap& b, const QRect& r);

}  // namespace ui_qt
