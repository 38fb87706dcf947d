#pragma once
// Running part of a test in a forked child set up as the case needs (a
// seccomp filter, another user, a user namespace): the parent waits for it,
// then looks at the folders.
#include <functional>
#include <string>

namespace testsupport {

struct Enfant {
  bool lance = false;  // false: the child could not be set up as asked (pourquoi says why)
  int statut = -1;     // the child's exit status (-1: it ended on a signal)
  std::string pourquoi;
};

// The statuses by which a child says it could not be set up as asked; a
// case returns 0 to 99.
inline constexpr int kPasDeChangement = 120;  // root could not be given up
inline constexpr int kEncoreRoot = 121;       // root's rights kept all the same
inline constexpr int kSansFiltre = 122;       // no seccomp filter
inline constexpr int kSansEspace = 123;       // no user namespace, or no file system mounted in it
// The status of a child whose case let an exception escape: it fails the
// test (the child never goes back into the suite).
inline constexpr int kExceptionEchappee = 124;

// Runs `cas` in a child process that ends with what it returns, and waits
// for it, whatever signals the parent receives meanwhile. A child that
// cannot be started or waited for fails the test (lance stays true, statut
// -1), and so does a case that lets an exception escape (statut
// kExceptionEchappee).
Enfant DansUnEnfant(const std::function<int()>& cas);

}  // namespace testsupport
