/*
 * Runs a case in a child that has given up root. The parent hands the folders over before the
 * fork, while it still has the right to do so.
 */
#include "support/utilisateur_ordinaire.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

// lchown changes a link itself and not its target, and symlink_status keeps a link given as p from
// being walked into.
void donner(const std::filesystem::path& p, uid_t u, gid_t g) {
  if (::lchown(p.c_str(), u, g) != 0) return;
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) return;
  for (auto it = std::filesystem::recursive_directory_iterator(p, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ::lchown(it->path().c_str(), u, g);
}

}  // namespace

EnfantOrdinaire CommeUtilisateurOrdinaire(std::initializer_list<std::filesystem::path> dossiers,
                                          const std::function<int()>& cas) {
  const bool root = ::geteuid() == 0;
  uid_t u = ::geteuid();
  gid_t g = ::getegid();
  if (root) {
    const passwd* pw = ::getpwnam("nobody");
    u = pw ? pw->pw_uid : 65534;
    g = pw ? pw->pw_gid : 65534;
    for (const auto& d : dossiers) donner(d, u, g);
  }
  return DansUnEnfant([&] {
    // The groups go before the user: after setuid the process may no longer change them.
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(g) != 0 || ::setuid(u) != 0)) return kPasDeChangement;
    // An ordinary user cannot write a file that is not its own and not
    // writable: /etc/passwd stands for one.
    if (::open("/etc/passwd", O_WRONLY | O_CLOEXEC) >= 0) return kEncoreRoot;
    return cas();
  });
}

}  // namespace testsupport
