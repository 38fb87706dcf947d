/*
 * Turns a list of system-call numbers and errnos into a classic BPF program and hands it to
 * seccomp for the calling process. AvecRefus does this inside a child, where the case runs only
 * once the filter is in place; otherwise the child returns kSansFiltre.
 */
#include "support/refus.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstddef>
#include <vector>

namespace testsupport {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArchitecture = 0;
#endif

}  // namespace

// A filter that answers each refused call with its errno and lets every
// other call (and every call of another architecture) through.
bool InstallerRefus(std::initializer_list<Refus> refus) {
  if (kArchitecture == 0) return false;
  std::vector<sock_filter> f = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  for (const Refus& r : refus) {
    // A matching number falls into the errno return; any other skips that one instruction to the
    // next pair, so the first entry for a call wins.
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(r.appel), 0, 1));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(r.erreur) & SECCOMP_RET_DATA)));
  }
  f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog programme{static_cast<unsigned short>(f.size()), f.data()};
  // The first prctl is what lets a process without CAP_SYS_ADMIN install a filter, so it has to
  // come first.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme, 0, 0) == 0;
}

EnfantRefuse AvecRefus(std::initializer_list<Refus> refus, const std::function<int()>& cas) {
  return DansUnEnfant([&] { return InstallerRefus(refus) ? cas() : kSansFiltre; });
}

}  // namespace testsupport
