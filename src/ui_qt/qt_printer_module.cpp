// The program's printer: Qt Print Support is in a module of its own
// (qt_printer.cpp), found beside the program and loaded with the first
// printer made, so that a run that prints nothing never maps it.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/causes.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "ui_qt/form_painter.h"
#include "ui_qt/qt_printer.h"

namespace ui_qt {

namespace {

using Fabrique = platform::Printer* (*)(const ServicesImpression*, const ReglagesImpression&);

std::string causeDe(std::exception_ptr e) { return platform::causeText(e); }

const ServicesImpression kServices{sizeof(ServicesImpression), &qfont, &platform::resolveColor,
                                   &platform::fs::writeHostFileAtomic, &causeDe};

// The module's file: beside the program, wherever the program lies (its
// bare name when the program's folder cannot be told).
std::filesystem::path cheminModule() {
  const std::filesystem::path dossier = platform::proc::programFolder();
  return dossier.empty() ? std::filesystem::path(IHM_QT_PRINTER_MODULE_NAME) : dossier / IHM_QT_PRINTER_MODULE_NAME;
}

struct Module {
  Fabrique fabrique = nullptr;
  std::string cause;    // why there is none, in French
  std::string journal;  // and in the loader's words
};

// The module's maker, looked for once.
const Module& module() {
  static const Module m = [] {
    Module r;
    // Only ever loaded from where the program lies: a bare name would be
    // looked for along the loader's paths, never beside the program.
    const std::filesystem::path chemin = cheminModule();
    const bool place = chemin.is_absolute();
    void* module = place ? ::dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    r.fabrique = module ? reinterpret_cast<Fabrique>(::dlsym(module, "ihm_module_impression")) : nullptr;
    if (!r.fabrique) {
      const char* pourquoi = place ? ::dlerror() : nullptr;
      r.journal = pourquoi ? pourquoi : "the program's folder is unknown: " + chemin.string();
      std::error_code ec;
      r.cause = (place && std::filesystem::exists(chemin, ec) ? "Module d'impression inutilisable : "
                                                              : "Module d'impression introuvable : ") +
                chemin.string();
    }
    return r;
  }();
  return m;
}

// A printer without Qt Print Support: every document fails, naming why.
class SansImpression final : public platform::Printer {
 public:
  SansImpression(std::string cause, std::string journal) : cause_(std::move(cause)), journal_(std::move(journal)) {}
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
  std::string errorForJournal() const override { return journal_; }

 private:
  std::string cause_;
  std::string journal_;
  platform::Font font_;
};

}  // namespace

std::unique_ptr<platform::Printer> newQtPrinter(const ReglagesImpression& reglages) {
  const Module& m = module();
  if (!m.fabrique) return std::make_unique<SansImpression>(m.cause, "Qt Print Support : " + m.journal);
  if (platform::Printer* p = m.fabrique(&kServices, reglages)) return std::unique_ptr<platform::Printer>(p);
  return std::make_unique<SansImpression>("Module d'impression d'une autre version : " + cheminModule().string(),
                                          "the print module refused the program's services");
}

void installQtPrinter(const ReglagesImpression& reglages) {
  platform::installPrinter([reglages] { return newQtPrinter(reglages); });
}

}  // namespace ui_qt
