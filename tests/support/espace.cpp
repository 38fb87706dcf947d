/*
 * Runs a case as root of a new user and mount namespace in a forked child, where it may mount a
 * size-limited tmpfs, and ends the child with kSansEspace if a namespace step is refused.
 */
#include "support/espace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace testsupport {

namespace {

bool ecrire(const char* fichier, const std::string& texte) {
  const int fd = ::open(fichier, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  return ::close(fd) == 0 && ok;
}

}  // namespace

Enfant DansUnEspaceUtilisateur(const std::function<int()>& cas) {
  return DansUnEnfant([&] {
    // Read before unshare: afterwards, with no mapping yet, both calls would give the overflow id.
    const uid_t u = ::geteuid();
    const gid_t g = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kSansEspace;
    // The kernel wants setgroups denied before an unprivileged process writes gid_map. For user
    // 1000 the map is "0 1000 1": one id, 1000 outside, seen as 0 inside.
    if (!ecrire("/proc/self/setgroups", "deny") || !ecrire("/proc/self/uid_map", "0 " + std::to_string(u) + " 1\n") ||
        !ecrire("/proc/self/gid_map", "0 " + std::to_string(g) + " 1\n"))
      return kSansEspace;
    // What this child mounts stays in its namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kSansEspace;
    return cas();
  });
}

bool MonterPetitDisque(const std::filesystem::path& dossier, std::size_t octets) {
  const std::string options = "size=" + std::to_string(octets) + ",mode=0700";
  return ::mount("ihm-test", dossier.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

}  // namespace testsupport
