#pragma once
// The seam of the default printer: a document drawn page by page with texts,
// lines and boxes, in the units the caller sets. Its implementations (the
// front end's printer, a recording printer for tests) come with the screens
// that print.
#include <string>

#include "platform/control.h"

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // Centimetres from the top-left corner of the printable area, or twips.
  enum class Units { Twips, Centimetres };
  virtual void setUnits(Units u) = 0;
  virtual void setPortrait(bool portrait) = 0;
  virtual void setFont(const Font& f) = 0;
  virtual void setForeColor(Color c) = 0;
  virtual void setPenWidth(int printerPixels) = 0;
  virtual void text(double x, double y, const std::string& utf8) = 0;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  // An outline, or a box filled with `fill` when it is given.
  virtual void box(double x1, double y1, double x2, double y2, const Color* fill = nullptr) = 0;
  virtual void newPage() = 0;
  // Ends the document and sends it to the printer; false when that fails.
  virtual bool endDoc() = 0;
};

}  // namespace platform
