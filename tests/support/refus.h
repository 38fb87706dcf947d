#pragma once
// Running part of a test where the kernel refuses some system calls, as an
// older kernel, a container's sandbox or a chroot without /proc does: a
// forked child installs a seccomp filter under which each call named fails
// with its errno, then runs the case. The parent looks at the folders
// afterwards.
#include <functional>
#include <initializer_list>

#include "support/enfant.h"

namespace testsupport {

// The number of getxattrat (Linux 6.13), which older C libraries do not name.
inline constexpr long kAppelGetxattrat = 464;

struct Refus {
  long appel;  // the system call's number (SYS_...)
  int erreur;  // the errno it fails with
};

using EnfantRefuse = Enfant;  // lance false: the filter could not be installed

// Runs `cas` in a child process in which every call of `refus` fails; the
// child ends with what `cas` returns (0 to 99).
EnfantRefuse AvecRefus(std::initializer_list<Refus> refus, const std::function<int()>& cas);
// Installs that filter in the calling process, for good (in a child of
// DansUnEnfant that has more to set up first); false where the system
// refuses it.
bool InstallerRefus(std::initializer_list<Refus> refus);

}  // namespace testsupport
