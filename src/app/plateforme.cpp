#include "app/plateforme.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {

namespace {

bool vide(const char* s) { return s == nullptr || *s == '\0'; }

// Whether Qt takes a platform from the arguments: -platform or --platform
// and the argument after it. Qt reads its arguments before the program's, in
// one pass where those of its own take the next argument as their value (the
// -geometry, -title and -icon that it takes as well under X11 alone leave a
// stray argument either way, which the program refuses).
bool plateformeNommee(int argc, const char* const* argv) {
  static const char* const avecValeur[] = {"-platformpluginpath", "-platformtheme", "-qwindowgeometry",
                                           "-qwindowtitle", "-qwindowicon"};
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a == nullptr || a[0] != '-') continue;
    if (a[1] == '-') ++a;  // --option as -option
    if (std::strcmp(a, "-platform") == 0) {
      if (i + 1 < argc) return true;
    } else {
      for (const char* o : avecValeur)
        if (std::strcmp(a, o) == 0) {
          ++i;
          break;
        }
    }
  }
  return false;
}

}  // namespace

bool prendreX11(const char* qtQpaPlatform, const char* display, int argc, const char* const* argv) {
  return vide(qtQpaPlatform) && !vide(display) && !plateformeNommee(argc, argv);
}

std::vector<char*> argumentsQt(int argc, char** argv) {
  static char platform[] = "-platform";
  static char xcb[] = "xcb";
  std::vector<char*> out(argv, argv + argc);
  if (argc > 0 && prendreX11(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), argc, argv))
    out.insert(out.begin() + 1, {platform, xcb});
  out.push_back(nullptr);
  return out;
}

}  // namespace app
