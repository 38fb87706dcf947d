// The program's own folder, where its print module lies.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "platform/process.h"
#include "support/espace.h"

namespace {

// Without /proc (a chroot, a container that does not mount it) the folder
// comes from the path the program was started by.
TEST(Programme, ItsFolderIsFoundWithAndWithoutProc) {
  const std::filesystem::path dossier = std::filesystem::canonical("/proc/self/exe").parent_path();
  EXPECT_EQ(platform::proc::programFolder(), dossier);
  const auto r = testsupport::DansUnEspaceUtilisateur([&] {
    if (::mount("aucun", "/proc", "tmpfs", 0, nullptr) != 0) return testsupport::kSansEspace;
    if (std::filesystem::exists("/proc/self/exe")) return 1;
    return platform::proc::programFolder() == dossier ? 0 : 2;
  });
  if (!r.lance) GTEST_SKIP() << r.pourquoi;
  EXPECT_EQ(r.statut, 0) << "1: /proc still there, 2: another folder";
}

}  // namespace
