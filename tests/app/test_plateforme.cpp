// The platform asked of Qt: X11 where there is an X display and the user
// named no platform, in the environment or on the command line as Qt reads it.
#include <gtest/gtest.h>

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

}  // namespace
