#pragma once
// A printer that records what is drawn, page by page, for the tests of the
// screens that print; it can be told to fail with a cause.
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace testsupport {

struct TexteImprime {
  double x, y;
  std::string texte;
  platform::Font police;
};

struct Impression {
  std::vector<std::vector<TexteImprime>> pages{{}};
  bool terminee = false;
};

class ImprimanteTest final : public platform::Printer {
 public:
  // Lines are 240 twips high; `echec` non-empty makes endDoc fail with it.
  ImprimanteTest(Impression& sortie, std::string echec) : sortie_(sortie), echec_(std::move(echec)) {}
  void setUnits(Units) override {}
  void setPortrait(bool) override {}
  platform::Font font() const override { return police_; }
  void setFont(const platform::Font& f) override { police_ = f; }
  void setForeColor(platform::Color) override {}
  void setPenWidth(int) override {}
  double textWidth(const std::string& t) const override { return 120.0 * static_cast<double>(t.size()); }
  double textHeight(const std::string&) const override { return 240; }
  double pageWidth() const override { return 11000; }
  double pageHeight() const override { return 16000; }
  void text(double x, double y, const std::string& t) override { sortie_.pages.back().push_back({x, y, t, police_}); }
  void line(double, double, double, double) override {}
  void box(double, double, double, double, const platform::Color*) override {}
  void newPage() override { sortie_.pages.emplace_back(); }
  bool endDoc() override {
    sortie_.terminee = echec_.empty();
    return sortie_.terminee;
  }
  std::string error() const override { return echec_; }

 private:
  Impression& sortie_;
  std::string echec_;
  platform::Font police_ = platform::makeFont("Courier New", 10);
};

// Installs it as the program's printer; every print goes to `sortie`.
inline void installerImprimanteTest(Impression& sortie, const std::string& echec = "") {
  platform::installPrinter([&sortie, echec] { return std::make_unique<ImprimanteTest>(sortie, echec); });
}

}  // namespace testsupport
