#pragma once
// Running part of a test as an ordinary user: the tests run as root, which
// the kernel lets write read-only files and mark any file, so the failures an
// ordinary user meets never show. A forked child gives up root for the
// "nobody" user and runs the case there.
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "support/enfant.h"

namespace testsupport {

using EnfantOrdinaire = Enfant;  // lance false: no ordinary user could be had

// Gives the folders (and everything in them) to the ordinary user, then runs
// `cas` in a child process as that user; the child ends with what `cas`
// returns (0 to 99). Run as an ordinary user already, the child keeps it.
EnfantOrdinaire CommeUtilisateurOrdinaire(std::initializer_list<std::filesystem::path> dossiers,
                                          const std::function<int()>& cas);

}  // namespace testsupport
