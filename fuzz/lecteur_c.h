// Drive C: of a fuzz target: a folder of this process's own under the
// temporary directory, with C:\IHM\SD in it, removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs.h"

inline std::filesystem::path LecteurCTemporaire(const std::string& nom) {
  static std::filesystem::path racine;
  racine = std::filesystem::temp_directory_path() / ("fuzz-" + nom + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(racine / "IHM" / "SD");
  platform::fs::drives().set('C', racine);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(racine, ec);
  });
  return racine;
}
