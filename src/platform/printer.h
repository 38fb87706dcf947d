#pragma once
// The seam of the printer: a document drawn page by page with texts, lines
// and boxes, in the units the caller sets. The document starts with the
// first drawing; endDoc sends it. The front end installs the program's
// printer (the system's default printer, a named one, or a PDF file); tests
// install a printer that records what is drawn.
#include <functional>
#include <memory>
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
  // The current font: at first the printer's own.
  virtual Font font() const = 0;
  virtual void setFont(const Font& f) = 0;
  virtual void setForeColor(Color c) = 0;
  virtual void setPenWidth(int printerPixels) = 0;
  // Size of a text in the current font, and of the printable area, in the
  // current units.
  virtual double textWidth(const std::string& utf8) const = 0;
  virtual double textHeight(const std::string& utf8) const = 0;
  virtual double pageWidth() const = 0;
  virtual double pageHeight() const = 0;
  // A text whose top-left corner is at (x, y).
  virtual void text(double x, double y, const std::string& utf8) = 0;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  // An outline, or a box filled with `fill` when it is given.
  virtual void box(double x1, double y1, double x2, double y2, const Color* fill = nullptr) = 0;
  virtual void newPage() = 0;
  // Ends the document and sends it to the printer; false when the document
  // could not be made or sent (error() then says why).
  virtual bool endDoc() = 0;
  // Why the print failed, in the operator's words ("" when it did not).
  virtual std::string error() const = 0;
  // The same in the words of the layer that failed, for the journal.
  virtual std::string errorForJournal() const { return error(); }
};

// The program's printer: a new document on each call, or null when no
// printer is installed.
using PrinterFactory = std::function<std::unique_ptr<Printer>()>;
void installPrinter(PrinterFactory factory);
std::unique_ptr<Printer> openPrinter();

}  // namespace platform
