/*
 * Writes the snapshot whenever SIGUSR1 arrives and once more at the end. The handler only sends a
 * byte through a pipe; a poller added to the runtime, which must already be installed, empties the
 * pipe and writes the file. An empty file name turns all this off.
 */
#include "app/signal_instantane.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "app/instantane.h"
#include "platform/runtime.h"

namespace app {

namespace {

int tube[2] = {-1, -1};
std::string& fichierInstantane() {
  static std::string f;
  return f;
}

// Only what is safe in a signal handler: one byte into the pipe.
void surSignal(int) {
  // write may change errno under the interrupted code, so it is restored.
  const int sauve = errno;
  const char octet = 1;
  [[maybe_unused]] const auto n = ::write(tube[1], &octet, 1);
  errno = sauve;
}

void ecrire() {
  std::string erreur;
  if (!ecrireInstantane(fichierInstantane(), erreur)) std::fprintf(stderr, "--dump : %s\n", erreur.c_str());
}

}  // namespace

void installerInstantane(const std::string& fichier) {
  if (fichier.empty()) return;
  fichierInstantane() = fichier;
  // Non-blocking at both ends: the poller's read returns when the pipe is empty, and a full pipe
  // cannot hang the handler.
  if (::pipe2(tube, O_NONBLOCK | O_CLOEXEC) != 0) {
    std::perror("--dump");
    return;
  }
  struct sigaction sa {};
  sa.sa_handler = surSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &sa, nullptr);
  platform::rt().addPoller([] {
    char tampon[64];
    // Signals that pile up between two polls give one snapshot.
    bool demande = false;
    while (::read(tube[0], tampon, sizeof tampon) > 0) demande = true;
    if (demande) ecrire();
  });
}

void instantaneFinal() {
  if (!fichierInstantane().empty()) ecrire();
}

}  // namespace app
