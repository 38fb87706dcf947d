/*
 * Merges the subsystems' screen openers into one map, filled on first use and then kept.
 * ouvrirEcran looks a name up there and runs its opener, returning when the opener does.
 */
#include "app/ecrans.h"

namespace app {

namespace {
const TableEcrans& ecrans() {
  static const TableEcrans table = [] {
    TableEcrans t;
    // All subsystems share these keys: a name registered twice would silently keep the later
    // opener.
    ecransStartup(t);
    ecransDialogs(t);
    ecransPriorities(t);
    ecransCodes(t);
    ecransJobs(t);
    ecransPockets(t);
    ecransFranking(t);
    ecransDiagnostics(t);
    ecransUtilities(t);
    return t;
  }();
  return table;
}
}  // namespace

void installerLecturesDemarrage() { lecturesPockets(); }

std::vector<std::string> nomsEcrans() {
  std::vector<std::string> out;
  for (auto& [nom, f] : ecrans()) out.push_back(nom);
  return out;
}

bool ouvrirEcran(const std::string& nom) {
  auto it = ecrans().find(nom);
  if (it == ecrans().end()) return false;
  it->second();
  return true;
}

}  // namespace app
