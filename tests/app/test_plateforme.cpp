// The platform asked of Qt: X11 where there is an X display and the user
// named no platform, in the environment or on the command line as Qt reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/plateforme.h"

namespace {

struct Cas {
  const char* nom;
  const char* qpa;      // QT_QPA_PLATFORM, null when unset
  const char* display;  // DISPLAY, null when unset
  std::vector<std::string> args;
  bool x11;
};

TEST(Plateforme, X11TakenWhereThereIsADisplayAndNoPlatformNamed) {
  const std::vector<Cas> cas = {
      {"nothing named, a display", nullptr, ":0", {}, true},
      {"an empty variable", "", ":0", {"--screen", "DebutProg"}, true},
      {"the variable names one", "wayland", ":0", {}, false},
      {"an empty display", nullptr, "", {}, false},
      {"no display", nullptr, nullptr, {}, false},
      {"the platform argument", nullptr, ":0", {"-platform", "wayland"}, false},
      {"with two dashes, after the program's own", nullptr, ":0",
       {"--screen", "DebutProg", "--platform", "wayland"}, false},
      {"as the value of one of the program's", nullptr, ":0", {"--screen", "-platform", "wayland"}, false},
      {"the argument named but no value after it", nullptr, ":0", {"--screen", "DebutProg", "-platform"}, true},
      {"joined to its value", nullptr, ":0", {"-platform=wayland"}, true},
      {"with three dashes", nullptr, ":0", {"---platform", "wayland"}, true},
      {"the value of Qt's own argument", nullptr, ":0", {"-platformtheme", "-platform", "wayland"}, true},
  };
  for (const Cas& c : cas) {
    std::vector<const char*> argv{"ihm"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    EXPECT_EQ(app::prendreX11(c.qpa, c.display, static_cast<int>(argv.size()), argv.data()), c.x11) << c.nom;
  }
}

// X11 is asked for on the application's command line, after the program's
// name; the environment, which the programs it starts inherit, is left as it
// was.
TEST(Plateforme, X11IsAskedForOnTheCommandLineNotInTheEnvironment) {
  struct Garde {  // the tests' own environment given back
    std::string nom;
    std::optional<std::string> avant;
    explicit Garde(const char* n) : nom(n) {
      if (const char* v = std::getenv(n)) avant = v;
    }
    ~Garde() { avant ? ::setenv(nom.c_str(), avant->c_str(), 1) : ::unsetenv(nom.c_str()); }
  } qpa("QT_QPA_PLATFORM"), display("DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  ::setenv("DISPLAY", ":0", 1);
  char ihm[] = "ihm", ecran[] = "--screen", nom[] = "DebutProg";
  char* argv[] = {ihm, ecran, nom, nullptr};
  const std::vector<char*> qt = app::argumentsQt(3, argv);
  std::vector<std::string> texte;
  for (char* a : qt)
    if (a) texte.emplace_back(a);
  EXPECT_EQ(texte, (std::vector<std::string>{"ihm", "-platform", "xcb", "--screen", "DebutProg"}));
  EXPECT_EQ(qt.back(), nullptr);
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
  ::setenv("QT_QPA_PLATFORM", "wayland", 1);
  EXPECT_EQ(app::argumentsQt(3, argv).size(), 4u);
}

}  // namespace
