#pragma once
// Drawing of a form and its controls in the Windows-classic look, on any
// QPainter: the form's window on screen, or a QImage in the tests. Also the
// geometry the input side shares with the drawing: what lies where.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"

class QPainter;

namespace ui_qt {

// Twips to pixels (15 twips a pixel), rounded.
int px(double twips);
QColor qcolor(platform::Color c);
// A Windows font name to the metric-compatible Liberation family.
QString fontFamilyFor(const std::string& windowsName);
QFont qfont(const platform::Font& f);
// A model string (UTF-8) for Qt.
inline QString qstr(const std::string& s) { return QString::fromStdString(s); }

// The window's frame and title bar: where the client area begins.
int borderPx(const platform::Form& f);
int titleBarPx(const platform::Form& f);
QPoint clientOrigin(const platform::Form& f);
QSize outerSize(const platform::Form& f);
// The close box of the title bar, in window pixels (empty when none).
QRect closeBoxRect(const platform::Form& f);
// The menu bar under the title bar and its entries, in window pixels.
QRect menuBarRect(const platform::Form& f);
std::vector<std::pair<const platform::Menu*, QRect>> menuEntryRects(const platform::Form& f);

// A control's rectangle in client pixels.
QRect controlRect(const platform::Control& c);
// The area a control may draw in: its container's inside, clipped by the
// containers above it (client pixels).
QRect clipRectOf(const platform::Control& c);

// Every control in drawing order, bottom first. In each container the
// controls drawn on its surface (labels, images, shapes, lines) lie under the
// controls that have windows of their own, each group in its z-order.
std::vector<const platform::Control*> drawingOrder(const platform::Form& f);
// The topmost shown control at a point of the client area that takes the
// mouse (shapes, lines and timers do not), or null for the form itself.
platform::Control* controlAt(const platform::Form& f, QPoint client);

// What the window adds to the model when drawing.
struct PaintState {
  const platform::Control* pressed = nullptr;  // a button held down under the pointer
  bool focusShown = true;                      // caret and focus rectangle
};

// Draws the whole window, frame included, with (0,0) at its top-left corner.
void paintForm(QPainter& p, const platform::Form& f, const PaintState& st = {});
// The same on an image of the form's outer size.
QImage renderForm(const platform::Form& f, const PaintState& st = {});

// Pictures read from their host path, kept while the file stays the same.
QImage loadImage(const std::string& hostPath);

// Scroll bar parts, shared by drawing and clicking.
struct ScrollParts {
  QRect dec, inc, track, thumb;
};
ScrollParts scrollParts(const platform::ScrollBar& s, const QRect& r);
// The value whose thumb starts at `thumbStart` pixels along the bar (a
// dragged thumb), within the bar's range.
int scrollValueAt(const platform::ScrollBar& s, const QRect& r, int thumbStart);

// List boxes: the height of a row, how many rows show and which row a point
// of the list falls on (-1 for none).
int listRowHeight(const platform::Control& l);
int listRowAt(const platform::ListBox& l, const QRect& r, QPoint p);
// The drop-down button of a combo box.
QRect comboButtonRect(const QRect& r);
// A grid's own vertical scroll bar, when its rows do not all show: the bar
// and its arrows (empty when there is none), its thumb, the largest TopRow and
// the rows a page holds.
struct GridScroll {
  QRect bar, up, down, thumb;
  int maxTopRow = 1;
  int page = 1;
};
GridScroll gridScroll(const platform::Grid& g, const QRect& r);
// The caret position (characters) for an x inside a text box.
int textBoxCaretAt(const platform::TextBox& t, const QRect& r, int x);

}  // namespace ui_qt
