// Feeds arbitrary bytes, as the text of CONFIGURATION_BRUSHLESS.INI, to the
// table-limits screen's reading of the brushless forced speeds: the file's
// Windows-1252 text read once, the profile look-ups in what was read, and the
// numbers. An input whose first byte is 0xFF is a large file: the rest
// repeated up to 64 KiB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "grand.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "priorities/vitesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string octets(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] == 0xFF) octets = Repete(std::string_view(octets).substr(1), 64 * 1024);
  const platform::ini::ProfileText profil(platform::fs::cp1252ToUtf8(octets));
  const auto v = priorities::LireVitessesForcees([&profil](const std::string& section, const std::string& cle) {
    return platform::ini::getString(profil, section, cle);
  });
  for (int x : {v.tiers, v.z, v.demi})
    if (x < -32768 || x > 32767) std::abort();
  return 0;
}
