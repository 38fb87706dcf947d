// Feeds arbitrary bytes, as the text of CONFIGURATION_BRUSHLESS.INI, to the
// table-limits screen's reading of the brushless forced speeds: the file's
// Windows-1252 text, the profile look-ups and the numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fs.h"
#include "platform/ini.h"
#include "priorities/vitesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texte =
      platform::fs::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto v = priorities::LireVitessesForcees(
      [&texte](const std::string& section, const std::string& cle) {
        return platform::ini::getFromText(texte, section, cle);
      });
  for (int x : {v.tiers, v.z, v.demi})
    if (x < -32768 || x > 32767) std::abort();
  return 0;
}
