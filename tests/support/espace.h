#pragma once
// Running part of a test in a user namespace, as in a rootless container:
// the user running the tests is root there (its own user and group mapped
// to 0), every other owner is unmapped (shown as 65534, and no file can be
// given to it), and the child has its mount namespace, where it can mount a
// small file system of its own.
#include <cstddef>
#include <filesystem>
#include <functional>

#include "support/enfant.h"

namespace testsupport {

// Runs `cas` in a child process inside a new user and mount namespace;
// lance is false (pourquoi says why) where the system refuses them. `cas`
// may return kSansEspace or kSansFiltre when what it sets up is refused.
Enfant DansUnEspaceUtilisateur(const std::function<int()>& cas);

// In such a child: a tmpfs of `octets` bytes mounted on the folder `dossier`
// (which must exist), seen by this child alone; false where it is refused.
bool MonterPetitDisque(const std::filesystem::path& dossier, std::size_t octets);

}  // namespace testsupport
