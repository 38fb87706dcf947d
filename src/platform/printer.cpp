/*
 * Keeps the one installed printer factory and calls it for each document, giving null without one.
 */
#include "platform/printer.h"

namespace platform {

namespace {
PrinterFactory& fabrique() {
  static PrinterFactory f;
  return f;
}
}  // namespace

void installPrinter(PrinterFactory factory) { fabrique() = std::move(factory); }

std::unique_ptr<Printer> openPrinter() {
  if (!fabrique()) return nullptr;
  return fabrique()();
}

}  // namespace platform
