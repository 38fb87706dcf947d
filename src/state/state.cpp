#include "state/dialogue.h"
#include "state/motspasse.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace state {

Systeme& sys() {
  static Systeme s;
  return s;
}

Dialogue& dlg() {
  static Dialogue d;
  return d;
}

MotsPasse& mdp() {
  static MotsPasse m;
  return m;
}

const std::string& TexteIHM(int n) {
  static const std::string empty;
  if (n < 0 || n >= kNbTextesIHM) return empty;
  return sys().TexteIHM[static_cast<std::size_t>(n)];
}

void resetAll() {
  sys() = Systeme{};
  dlg() = Dialogue{};
  mdp() = MotsPasse{};
}

}  // namespace state
