// Feeds arbitrary bytes, as the text of the tariff table file, to its reader:
// the file's Windows-1252 text, the profile and the numbers. Every weight
// kept lies within 0 to 32767 grams and every rate within 0 to 99999.99.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fs.h"
#include "platform/ini.h"
#include "startup/tables_tarifs.h"

namespace {
template <class Prix, class Poids>
void Verifier(const Prix& prix, const Poids& poids) {
  for (const auto& bandes : prix)
    for (float p : bandes)
      if (!std::isfinite(p) || p < 0 || p >= 100000) std::abort();
  for (const auto& bandes : poids)
    for (int g : bandes)
      if (g < 0 || g > 32767) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texte =
      platform::fs::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  state::Affranchissement a;
  startup::LireTablesTarifs(platform::ini::ProfileText(texte), a);
  Verifier(a.PrixTarifPli, a.PoidsTarifPli);
  Verifier(a.PrixTarifC4, a.PoidsTarifC4);
  return 0;
}
