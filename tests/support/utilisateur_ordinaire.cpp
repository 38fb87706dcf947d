#include "support/utilisateur_ordinaire.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {

constexpr int kPasDeChangement = 120;  // the child could not give up root
constexpr int kEncoreRoot = 121;       // the child still writes what it may not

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
  EnfantOrdinaire r;
  const bool root = ::geteuid() == 0;
  uid_t u = ::geteuid();
  gid_t g = ::getegid();
  if (root) {
    const passwd* pw = ::getpwnam("nobody");
    u = pw ? pw->pw_uid : 65534;
    g = pw ? pw->pw_gid : 65534;
    for (const auto& d : dossiers) donner(d, u, g);
  }
  const pid_t enfant = ::fork();
  if (enfant < 0) {
    r.pourquoi = std::string("fork : ") + std::strerror(errno);
    return r;
  }
  if (enfant == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(g) != 0 || ::setuid(u) != 0)) ::_exit(kPasDeChangement);
    // An ordinary user cannot write a file that is not its own and not
    // writable: /etc/passwd stands for one.
    const int fd = ::open("/etc/passwd", O_WRONLY | O_CLOEXEC);
    if (fd >= 0) ::_exit(kEncoreRoot);
    ::_exit(cas());
  }
  int statut = 0;
  ::waitpid(enfant, &statut, 0);
  if (!WIFEXITED(statut)) {
    r.lance = true;
    r.pourquoi = "the child ended on a signal";
    return r;
  }
  r.statut = WEXITSTATUS(statut);
  if (r.statut == kPasDeChangement) {
    r.pourquoi = "this system refuses to give up root for the user nobody (no CAP_SETUID)";
  } else if (r.statut == kEncoreRoot) {
    r.pourquoi = "the child still has the rights of root (capabilities kept)";
  } else {
    r.lance = true;
  }
  return r;
}

}  // namespace testsupport
