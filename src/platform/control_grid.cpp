// The grid: its cells, columns and rows, and the rows it shows.
#include <algorithm>

#include "platform/control.h"
#include "platform/errors.h"

namespace platform {

// The closing resize brings the cell, width, alignment and height vectors into line with the
// initial row and column counts.
Grid::Grid(std::string name, int index) : Control(Kind::Grid, std::move(name), index) {
  setBackColor(syscolor::kWindowBackground);
  setForeColor(syscolor::kWindowText);
  resize();
}

// Cells lie row after row in one vector, so a new column count shifts every row but the first.
// Callers set rows_ or cols_ beforehand.
void Grid::resize() {
  // colWidths_ has not been resized yet, so its length still tells the old column count; it must
  // therefore be read before the resizing further down.
  const int oldCols = colWidths_.empty() ? cols_ : static_cast<int>(colWidths_.size());
  if (oldCols == cols_) {
    // Rows added or taken away at the end: the cells stay where they are.
    cells_.resize(static_cast<std::size_t>(rows_ * cols_));
  } else {
    std::vector<std::string> cells(static_cast<std::size_t>(rows_ * cols_));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < std::min(cols_, oldCols); ++c) {
        // Going from 3 columns to 2, the first cell of row 1 moves from index 3 to index 2, and
        // the text that was at index 2 is dropped.
        const std::size_t from = static_cast<std::size_t>(r * oldCols + c);
        if (from < cells_.size()) cells[static_cast<std::size_t>(r * cols_ + c)] = std::move(cells_[from]);
      }
    cells_ = std::move(cells);
  }
  // Only added entries get the default; existing widths, alignments and heights are kept.
  colWidths_.resize(static_cast<std::size_t>(cols_), -1);
  colAlignments_.resize(static_cast<std::size_t>(cols_), kAlignLeft);
  rowHeights_.resize(static_cast<std::size_t>(rows_), -1);
  // With no rows left, row_ becomes -1.
  row_ = std::min(row_, rows_ - 1);
  col_ = std::min(col_, cols_ - 1);
  touch();
}

void Grid::setRows(int n) {
  if (n < 0) throw RuntimeError(kErrInvalidProperty);
  rows_ = n;
  // Lowered along with the row count, so that fixedRows_ never exceeds rows_.
  fixedRows_ = std::min(fixedRows_, n);
  resize();
}
void Grid::setCols(int n) {
  if (n < 0) throw RuntimeError(kErrInvalidProperty);
  cols_ = n;
  fixedCols_ = std::min(fixedCols_, n);
  resize();
}
void Grid::setFixedRows(int n) {
  if (n < 0 || n > rows_) throw RuntimeError(kErrInvalidProperty);
  fixedRows_ = n;
  touch();
}
void Grid::setFixedCols(int n) {
  if (n < 0 || n > cols_) throw RuntimeError(kErrInvalidProperty);
  fixedCols_ = n;
  touch();
}
// The reference points into cells_: copy the text if it must outlive a change to the grid's size
// or to that cell.
const std::string& Grid::textMatrix(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  return cells_[static_cast<std::size_t>(row * cols_ + col)];
}
void Grid::setTextMatrix(int row, int col, const std::string& text) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  cells_[static_cast<std::size_t>(row * cols_ + col)] = text;
  touch();
}
std::size_t Grid::column(int col) const {
  if (col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
  return static_cast<std::size_t>(col);
}
// Returns the stored value as it is, -1 included, whereas rowHeight replaces a negative entry by
// the default.
double Grid::colWidth(int col) const { return colWidths_[column(col)]; }
void Grid::setColWidth(int col, double twips) {
  colWidths_[column(col)] = twips;
  touch();
}
int Grid::colAlignment(int col) const { return colAlignments_[column(col)]; }
void Grid::setColAlignment(int col, int alignment) {
  colAlignments_[column(col)] = alignment;
  touch();
}
double Grid::rowHeight(int row) const {
  if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
  const double h = rowHeights_[static_cast<std::size_t>(row)];
  return h < 0 ? rowHeight_ : h;
}
// A negative height puts the row back on the common rowHeight_.
void Grid::setRowHeight(int row, double twips) {
  if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
  rowHeights_[static_cast<std::size_t>(row)] = twips;
  touch();
}
// Adds up the heights of the displayed rows, skipping those scrolled away between the fixed rows
// and topRow_. With one fixed row, topRow_ 3 and heights of 10, y = 15 gives row 3. A y on a
// boundary belongs to the lower row; above or below the rows the result is -1.
int Grid::rowAt(double y) const {
  if (y < 0) return -1;
  double bas = 0;
  for (int r = 0; r < rows_; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    bas += rowHeight(r);
    if (y < bas) return r;
  }
  return -1;
}
void Grid::setRow(int r) {
  if (r < 0 || r >= rows_) throw RuntimeError(kErrInvalidProperty);
  row_ = r;
  touch();
}
void Grid::setCol(int c) {
  if (c < 0 || c >= cols_) throw RuntimeError(kErrInvalidProperty);
  col_ = c;
  touch();
}
void Grid::setTopRow(int r) {
  // The max lets 0 through on a grid without rows; with 5 rows, 0 to 4 are accepted.
  if (r < 0 || r >= std::max(1, rows_)) throw RuntimeError(kErrInvalidProperty);
  topRow_ = r;
  touch();
}
// Empties the texts, fixed rows and columns included, but keeps the dimensions and sizes.
void Grid::clear() {
  for (auto& c : cells_) c.clear();
  touch();
}

}  // namespace platform
