#pragma once
// The ways an operator reaches each screen: the start screen through the
// start-up, the others by name (--screen NAME).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

// Names of the screens that can be opened by name.
std::vector<std::string> nomsEcrans();
// Prepares the program as the start-up does and shows the named screen;
// false when no screen has that name.
bool ouvrirEcran(const std::string& nom);

// Each subsystem's screens by name, in its own file (ecrans_<folder>.cpp).
using TableEcrans = std::map<std::string, std::function<void()>>;
void ecransStartup(TableEcrans& t);
void ecransDialogs(TableEcrans& t);
void ecransPriorities(TableEcrans& t);
void ecransCodes(TableEcrans& t);
void ecransJobs(TableEcrans& t);
void ecransPockets(TableEcrans& t);
void ecransFranking(TableEcrans& t);
void ecransDiagnostics(TableEcrans& t);
void ecransUtilities(TableEcrans& t);

// What each subsystem adds to the start-up's readings; the program installs
// them before it starts.
void installerLecturesDemarrage();
void lecturesPockets();

}  // namespace app
