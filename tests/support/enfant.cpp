/*
 * Forks, runs the case in the child and turns the way it ended into an Enfant for the parent. The
 * exit status is all the case hands back, so 120 to 124 are set aside for what went wrong in the
 * child. Failures are recorded by the parent, whose test result the child cannot reach.
 */
#include "support/enfant.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <cstring>

namespace testsupport {

Enfant DansUnEnfant(const std::function<int()>& cas) {
  Enfant r;
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    // The child never returns into the suite: an exception unwinding into it
    // would run the following tests a second time, in this process too.
    int fin = kExceptionEchappee;
    try {
      // Only the low eight bits reach the parent: a case returning 256 would read as 0.
      fin = cas();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "exception escaping the case in the child: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "exception escaping the case in the child\n");
    }
    ::_exit(fin);
  }
  int statut = 0;
  pid_t fini = enfant;
  if (enfant > 0) {
    // A signal handled by the parent can interrupt the wait with EINTR; without the retry the
    // child would be left unreaped and the test failed.
    do fini = ::waitpid(enfant, &statut, 0);
    while (fini < 0 && errno == EINTR);
  }
  if (enfant < 0 || fini != enfant) {
    // True although no result came back, so that the caller does not take this for a refused
    // setup.
    r.lance = true;
    r.pourquoi = std::string(enfant < 0 ? "fork : " : "waitpid : ") + std::strerror(errno);
    ADD_FAILURE() << "the child of the case could not be run: " << r.pourquoi;
    return r;
  }
  if (!WIFEXITED(statut)) {
    r.lance = true;
    r.pourquoi = "the child ended on a signal";
    return r;
  }
  r.statut = WEXITSTATUS(statut);
  switch (r.statut) {
    case kPasDeChangement: r.pourquoi = "this system refuses to give up root for the user nobody (no CAP_SETUID)"; break;
    case kEncoreRoot: r.pourquoi = "the child still has the rights of root (capabilities kept)"; break;
    case kSansFiltre: r.pourquoi = "this system refuses a seccomp filter"; break;
    case kSansEspace: r.pourquoi = "this system refuses a user namespace, or a file system mounted in one"; break;
    case kExceptionEchappee:
      r.lance = true;
      r.pourquoi = "an exception escaped the case in the child";
      ADD_FAILURE() << r.pourquoi;
      break;
    default: r.lance = true;
  }
  return r;
}

}  // namespace testsupport
