#include "pockets/brushless.h"

#include <optional>

#include "platform/basic.h"
#include "pockets/nombres.h"
#include "startup/routines.h"
#include "state/poches.h"
#include "state/systeme.h"

namespace pockets {

namespace {
constexpr const char* kNom = "CONFIGURATION_BRUSHLESS.INI";

std::optional<int> valeur(const platform::ini::ProfileText& profil, const std::string& section,
                          const std::string& cle) {
  const std::string texte = platform::Trim(startup::LireINI(profil, section, cle));
  const auto v = Nombre(texte);
  return v ? Entier16(*v) : std::nullopt;
}

std::string cleDocuments(int n) { return n == 1 ? "1Document" : std::to_string(n) + "Documents"; }

// The file read once for every key; nothing when it is absent or refused as
// far too large (then as absent).
std::optional<platform::ini::ProfileText> LireFichier() {
  if (!BrushlessPresent()) return std::nullopt;
  return startup::LireProfil(CheminBrushless(), startup::kTailleMaxBrushless);
}

void LireValidation(const platform::ini::ProfileText& profil) {
  if (const auto v = valeur(profil, "PARAM", "Validation")) state::poches().ValidationBrushless = *v;
}
}  // namespace

std::string CheminBrushless() { return state::sys().CheminAppli + "\\" + kNom; }

bool BrushlessPresent() { return startup::FichierPresent(CheminBrushless(), kNom); }

int MasqueDocs(int code) {
  switch (code) {
    case 2: return 4;
    case 3: return 8;
    case 4: return 16;
    case 5: return 32;
    case 6: return 128;
    case 7: return 132;
    case 8: return 64;
    case 9: return 264;
    default: return 2;  // 0, 1 and every other code
  }
}

bool LireValidationBrushless() {
  const auto profil = LireFichier();
  if (!profil) return false;
  LireValidation(*profil);
  return true;
}

bool LireConfigurationBrushless() {
  const auto profil = LireFichier();
  if (!profil) return false;
  LireValidation(*profil);
  auto& m = state::poches().MasqueDocsPoche;
  // Every opening starts from codes 0, so that an absent key never reads a
  // mask of an earlier opening as a code.
  for (int i = 1; i <= 30; ++i) m[static_cast<std::size_t>(i)] = 0;
  auto lire = [&m, &profil](int element, const std::string& section, const std::string& cle) {
    if (const auto v = valeur(*profil, section, cle)) m[static_cast<std::size_t>(element)] = *v;
  };
  for (int n = 1; n <= 8; ++n) lire(n, "1/3", cleDocuments(n));
  lire(9, "1/3", "Ejection case");
  for (int n = 1; n <= 12; ++n) lire(9 + n, "1/2", cleDocuments(n));
  lire(22, "1/3", "Ejection C4");
  for (int n = 1; n <= 8; ++n) lire(22 + n, "Z", cleDocuments(n));
  for (int i = 1; i <= 30; ++i) m[static_cast<std::size_t>(i)] = MasqueDocs(m[static_cast<std::size_t>(i)]);
  return true;
}

}  // namespace pockets
