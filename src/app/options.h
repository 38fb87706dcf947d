#pragma once
// The command line: --settings FILE, --drive C=DIR (repeatable), --appdir
// WINPATH, --screen NAME, --set Section.Key=Value (repeatable), --state
// NAME=VALUE (repeatable), --state-file FILE, --dump FILE.
#include <string>
#include <vector>

#include "startup/parametres.h"

namespace app {

struct Options {
  std::string settingsFile;
  std::vector<std::pair<char, std::string>> drives;
  std::string appDir;
  std::string screen;
  std::vector<std::string> sets;  // Section.Key=Value
  std::vector<std::string> states;  // NAME=VALUE
  std::string stateFile;
  std::string dumpFile;
  bool help = false;
  std::string error;
};

Options parseOptions(const std::vector<std::string>& args);
// The settings file's values with the command line's on top.
startup::Parametres settingsFor(const Options& o);
std::string usage();

}  // namespace app
