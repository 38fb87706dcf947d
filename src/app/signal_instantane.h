#pragma once
// --dump FILE: the snapshot is written each time the program receives
// SIGUSR1 (the signal only wakes the event loop, which writes it) and once
// more when the program ends.
#include <string>

namespace app {

// Installs the signal's handler and the event loop's poller; needs the
// runtime. Does nothing when `fichier` is empty.
void installerInstantane(const std::string& fichier);
// The last snapshot, as the program ends.
void instantaneFinal();

}  // namespace app
