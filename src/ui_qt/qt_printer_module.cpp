// The program's printer: Qt Print Support is in a module of its own
// (qt_printer.cpp), loaded with the first printer made, so that a run that
// prints nothing never maps it.
#include <dlfcn.h>

#include "ui_qt/qt_printer.h"

namespace ui_qt {

namespace {

using Fabrique = platform::Printer* (*)(const ReglagesImpression&);

// The module's maker, looked for once; null when the module cannot be
// loaded (`erreur` then says why).
Fabrique fabrique(std::string& erreur) {
  static std::string pourquoi;
  static const Fabrique f = [] {
    void* module = ::dlopen(IHM_QT_PRINTER_MODULE, RTLD_NOW | RTLD_LOCAL);
    const auto trouve = module ? reinterpret_cast<Fabrique>(::dlsym(module, "ihm_imprimante_qt")) : nullptr;
    if (!trouve) pourquoi = ::dlerror();
    return trouve;
  }();
  erreur = pourquoi;
  return f;
}

// A printer without Qt Print Support: every document fails, naming why.
class SansImpression final : public platform::Printer {
 public:
  explicit SansImpression(std::string cause) : cause_(std::move(cause)) {}
  void setUnits(Units) override {}
  void setPortrait(bool) override {}
  platform::Font font() const override { return font_; }
  void setFont(const platform::Font& f) override { font_ = f; }
  void setForeColor(platform::Color) override {}
  void setPenWidth(int) override {}
  double textWidth(const std::string&) const override { return 0; }
  double textHeight(const std::string&) const override { return 0; }
  double pageWidth() const override { return 0; }
  double pageHeight() const override { return 0; }
  void text(double, double, const std::string&) override {}
  void line(double, double, double, double) override {}
  void box(double, double, double, double, const platform::Color*) override {}
  void newPage() override {}
  bool endDoc() override { return false; }
  std::string error() const override { return cause_; }

 private:
  std::string cause_;
  platform::Font font_;
};

}  // namespace

std::unique_ptr<platform::Printer> newQtPrinter(const ReglagesImpression& reglages) {
  std::string erreur;
  if (const Fabrique f = fabrique(erreur)) return std::unique_ptr<platform::Printer>(f(reglages));
  return std::make_unique<SansImpression>("Qt Print Support : " + erreur);
}

void installQtPrinter(const ReglagesImpression& reglages) {
  platform::installPrinter([reglages] { return newQtPrinter(reglages); });
}

}  // namespace ui_qt
