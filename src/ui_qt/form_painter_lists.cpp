// List boxes (the folder list too), combo boxes and grids, with the rows
// they show and their own scroll bars.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// The usable area shrinks step by step: two pixels for the sunken edge, then one row for the open
// folder, then 16 pixels for the bar. listRowAt takes off the same edge and folder row before it
// turns a point into an item, so a change to these offsets belongs in both.
void drawListBox(QPainter& p, const ListBox& l, const QRect& r, const PaintState& st) {
  sunken(p, r);
  QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(l.backColor()));
  // Measured from the control's own font, as listRowAt does, so that rows are drawn and hit at the
  // same height.
  const int rowH = listRowHeight(l);
  if (l.kind() == Kind::DirListBox) {
    // The folder open, above its subfolders, as the folder list shows it.
    const QRect ouvert(inner.left(), inner.top(), inner.width(), rowH);
    QFont gras = p.font();
    gras.setBold(true);
    p.save();
    p.setFont(gras);
    p.setPen(usableLook(l) ? qcolor(l.foreColor()) : kShadow);
    // Eliding on the left cuts the start of a long path, so the name of the open folder itself
    // stays readable.
    p.drawText(ouvert.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(gras).elidedText(qstr(static_cast<const DirListBox&>(l).path()), Qt::ElideLeft,
                                             ouvert.width() - 4));
    p.restore();
    inner.setTop(inner.top() + rowH);
  }
  // Only whole rows count here, and at least one even in a box lower than a row.
  const int rows = std::max(1, inner.height() / rowH);
  if (l.listCount() > rows) {
    // the list's own scroll bar
    const QRect bar(inner.right() - 15, inner.top(), 16, inner.height());
    // right() and bottom() of a QRect are its last pixels, hence 15 and not 16 to place a part
    // that is 16 pixels wide or high.
    const QRect up(bar.left(), bar.top(), 16, 16), down(bar.left(), bar.bottom() - 15, 16, 16);
    p.fillRect(bar, kFace);
    p.fillRect(bar, QBrush(kHilite, Qt::Dense4Pattern));
    for (const QRect& b : {up, down}) {
      p.fillRect(b, kFace);
      raised(p, b);
    }
    drawArrow(p, up, Qt::UpArrow, true);
    drawArrow(p, down, Qt::DownArrow, true);
    // Rows, selection and focus rectangle now end just left of the bar.
    inner.setRight(bar.left() - 1);
  }
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  // A negative topIndex counts as 0. The test row <= rows lets one more row than fits be drawn,
  // and the clip cuts it: with 100 pixels and rows of 15, six are whole and the seventh shows its
  // top 10 pixels.
  for (int i = std::max(0, l.topIndex()), row = 0; i < l.listCount() && row <= rows; ++i, ++row) {
    const QRect rr(inner.left(), inner.top() + row * rowH, inner.width(), rowH);
    const bool sel = i == l.listIndex();
    if (sel) p.fillRect(rr, qcolor(syscolor::kHighlight));
    // The selected row keeps the highlight's text colour even when the list looks disabled; only
    // the other rows turn grey.
    p.setPen(sel ? qcolor(syscolor::kHighlightText) : (usableLook(l) ? qcolor(l.foreColor()) : kShadow));
    p.drawText(rr.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, qstr(l.list(i)));
    if (sel && focused(l, st)) focusRect(p, rr);
  }
  p.restore();
}

// Paints the closed box only; the list itself is a menu opened by FormWindow::openComboList.
void drawComboBox(QPainter& p, const ComboBox& c, const QRect& r, const PaintState& st) {
  sunken(p, r);
  const QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(c.backColor()));
  const QRect button = comboButtonRect(r);
  p.fillRect(button, kFace);
  raised(p, button);
  drawArrow(p, button, Qt::DownArrow, usableLook(c));
  // Leaves one pixel free before the button: with inner.left() at 2 and the button at 82, the text
  // field runs from 3 to 80.
  QRect tr(inner.left() + 1, inner.top() + 1, button.left() - inner.left() - 2, inner.height() - 2);
  // Focus is shown by highlighting the text field, and for style 2 alone; the other styles look
  // the same with or without it.
  const bool focus = focused(c, st) && c.style() == 2;
  if (focus) p.fillRect(tr, qcolor(syscolor::kHighlight));
  p.setPen(focus ? qcolor(syscolor::kHighlightText) : (usableLook(c) ? qcolor(c.foreColor()) : kShadow));
  p.drawText(tr.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, qstr(c.text()));
}

void drawGrid(QPainter& p, const Grid& g, const QRect& r) {
  sunken(p, r);
  QRect inner = r.adjusted(2, 2, -2, -2);
  p.fillRect(inner, qcolor(g.backColor()));
  // The press and wheel handlers of FormWindow call the same function, so the bar they act on is
  // the one painted here.
  const GridScroll scroll = gridScroll(g, r);
  if (!scroll.bar.isEmpty()) {
    p.fillRect(scroll.bar, kFace);
    p.fillRect(scroll.bar, QBrush(kHilite, Qt::Dense4Pattern));
    for (const QRect& b : {scroll.up, scroll.down, scroll.thumb}) {
      p.fillRect(b, kFace);
      raised(p, b);
    }
    drawArrow(p, scroll.up, Qt::UpArrow, true);
    drawArrow(p, scroll.down, Qt::DownArrow, true);
    inner.setRight(scroll.bar.left() - 1);
  }
  p.save();
  p.setClipRect(inner);
  int y = inner.top();
  for (int row = 0; row < g.rows() && y < inner.bottom(); ++row) {
    // Rows scrolled away are skipped without moving y. With one fixed row and topRow at 5, row 0
    // is drawn, 1 to 4 are passed over and row 5 lands right under row 0.
    if (row >= g.fixedRows() && row < g.topRow()) continue;
    const int rowH = std::max(1, px(g.rowHeight(row)));
    int x = inner.left();
    for (int col = 0; col < g.cols() && x < inner.right(); ++col) {
      const double w = g.colWidth(col);
      // A negative width means the default of 960, converted by px like the others.
      // FormWindow::press finds the clicked column with the same rule, so both must change
      // together.
      const int cw = std::max(1, px(w < 0 ? 960 : w));
      const QRect cell(x, y, cw, rowH);
      const bool fixed = row < g.fixedRows() || col < g.fixedCols();
      if (fixed) p.fillRect(cell, kFace);
      p.setPen(QColor(128, 128, 128));
      // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
      // reduced to keep the line inside the cell.
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      p.setPen(qcolor(g.foreColor()));
      p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignVCenter | alignFlags(g.colAlignment(col)),
                 qstr(g.textMatrix(row, col)));
      x += cw;
    }
    y += rowH;
  }
  p.restore();
}

}  // namespace detail

// Works out from the row heights whether a bar is needed, where its parts lie, how far the grid
// can scroll and how many rows make a page. An empty bar tells the callers that there is nothing
// to scroll.
GridScroll gridScroll(const Grid& g, const QRect& r) {
  GridScroll out;
  out.maxTopRow = std::max(g.fixedRows(), 1);
  const QRect inner = r.adjusted(2, 2, -2, -2);
  int place = inner.height();
  // Fixed rows don't scroll, so their height is taken from the room left for the others.
  for (int row = 0; row < g.fixedRows() && row < g.rows(); ++row) place -= std::max(1, px(g.rowHeight(row)));
  int total = 0;
  for (int row = g.fixedRows(); row < g.rows(); ++row) total += std::max(1, px(g.rowHeight(row)));
  if (total <= place || place <= 0 || inner.width() < 32) return out;
  // The last rows that fit give the largest TopRow.
  int bas = 0;
  // The last row is the starting answer, so it can still be reached when it alone is taller than
  // the room.
  out.maxTopRow = g.rows() - 1;
  // With 10 rows of 30 pixels, one of them fixed, and room for 100, rows 9, 8 and 7 add up to 90
  // and row 6 would make 120: the result is 7.
  for (int row = g.rows() - 1; row >= g.fixedRows(); --row) {
    bas += std::max(1, px(g.rowHeight(row)));
    if (bas > place) break;
    out.maxTopRow = row;
  }
  int haut = 0;
  out.page = 0;
  // Counted from the current top row, because rows may differ in height and a page then changes
  // with the position.
  for (int row = std::max(g.topRow(), g.fixedRows()); row < g.rows(); ++row) {
    haut += std::max(1, px(g.rowHeight(row)));
    if (haut > place) break;
    ++out.page;
  }
  // A top row taller than the room would give a page of 0, and a click on the track would then
  // move nothing.
  out.page = std::max(1, out.page);
  out.bar = QRect(inner.right() - 15, inner.top(), 16, inner.height());
  out.up = QRect(out.bar.left(), out.bar.top(), 16, 16);
  out.down = QRect(out.bar.left(), out.bar.bottom() - 15, 16, 16);
  // The travel of the thumb: the bar less two arrows and the thumb itself. A bar of 148 pixels
  // leaves 100.
  const int course = std::max(0, out.bar.height() - 32 - 16);
  // At least 1, since a single scrolling row too tall for the room makes maxTopRow equal to
  // fixedRows, and the next line divides by this.
  const int etendue = std::max(1, out.maxTopRow - g.fixedRows());
  const double frac = std::clamp(static_cast<double>(g.topRow() - g.fixedRows()) / etendue, 0.0, 1.0);
  out.thumb = QRect(out.bar.left(), out.bar.top() + 16 + static_cast<int>(std::lround(frac * course)), 16, 16);
  return out;
}

// Never 0, because drawListBox, listRowAt and FormWindow divide by it.
int listRowHeight(const Control& l) { return std::max(1, QFontMetrics(qfont(l.font())).height()); }

// Gives -1 outside the inner area and below the last item. With rows of 15 pixels and topIndex 10,
// a point 40 pixels down is in visible row 2, which is item 12.
int listRowAt(const ListBox& l, const QRect& r, QPoint p) {
  QRect inner = r.adjusted(2, 2, -2, -2);
  if (l.kind() == Kind::DirListBox) inner.setTop(inner.top() + listRowHeight(l));  // the folder open
  if (!inner.contains(p)) return -1;
  const int row = (p.y() - inner.top()) / listRowHeight(l);
  const int i = std::max(0, l.topIndex()) + row;
  return i < l.listCount() ? i : -1;
}

// The button is 16 pixels wide, or as wide as the inner area if that is less. For a box 100 pixels
// wide at 0 it covers 82 to 97.
QRect comboButtonRect(const QRect& r) {
  const QRect inner = r.adjusted(2, 2, -2, -2);
  const int w = std::min(16, inner.width());
  return QRect(inner.right() + 1 - w, inner.top(), w, inner.height());
}

}  // namespace ui_qt
