// Feeds arbitrary bytes as poche.dat, the card-parameter file and
// CONFIGURATION_BRUSHLESS.INI to their readers (and, one time in sixteen, to
// the poche.dat rewrite), then checks that the bounds of the readings hold.
//
// Input: two length bytes (poche.dat, card parameters, in units of 4 bytes),
// a flags byte (bit 0: the optional module; bits 1 to 4 all 0: the rewrite;
// bits 5 to 7 101: the brushless file repeated up to 64 KiB, 111: up to one
// byte beyond its size limit), then the three files one after the other. The
// brushless file is read once, or not at all when it is refused as too large.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "grand.h"
#include "lecteur_c.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "pockets/brushless.h"
#include "pockets/fichier_poche.h"
#include "pockets/param_cartes.h"
#include "startup/routines.h"
#include "state/poches.h"
#include "state/reset.h"
#include "state/systeme.h"

namespace {

void ecrire(const std::filesystem::path& p, std::string_view octets) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path racine = [] {
    platform::installHeadlessRuntime();
    return LecteurCTemporaire("poches");
  }();
  if (size < 3) return 0;
  state::resetAll();
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonnees = "SD";
  s.RepDonneesSysteme = "SD";
  s.NomFichParamCartes = "PARAMCARTES.DAT";
  s.ModuleOptionPresent = data[2] & 1;
  const std::size_t reste = size - 3;
  const std::size_t n1 = std::min<std::size_t>(data[0] * 4u, reste);
  const std::size_t n2 = std::min<std::size_t>(data[1] * 4u, reste - n1);
  const std::string_view d(reinterpret_cast<const char*>(data) + 3, reste);
  ecrire(racine / "IHM" / "SD" / "poche.dat", d.substr(0, n1));
  ecrire(racine / "IHM" / "SD" / "PARAMCARTES.DAT", d.substr(n1, n2));
  const std::string_view brushless = d.substr(n1 + n2);
  const bool grand = (data[2] & 0xA0) == 0xA0;
  const bool refuse = grand && (data[2] & 0x40) != 0;
  if (grand)
    ecrire(racine / "IHM" / "CONFIGURATION_BRUSHLESS.INI",
           Repete(brushless, refuse ? static_cast<std::size_t>(startup::kTailleMaxBrushless) + 1 : 64 * 1024));
  else
    ecrire(racine / "IHM" / "CONFIGURATION_BRUSHLESS.INI", brushless);

  pockets::LireFichierPoche();
  pockets::LireParamCartes();
  pockets::DoublerParamMargeur(1);
  int lectures = 0;
  platform::fs::setReadWatch([&lectures](const std::filesystem::path& p, std::uint64_t) {
    lectures += p.filename() == "CONFIGURATION_BRUSHLESS.INI";
  });
  const bool lu = pockets::LireConfigurationBrushless();
  platform::fs::setReadWatch({});
  if (lu == refuse || lectures != (refuse ? 0 : 1)) std::abort();
  if ((data[2] & 0x1E) == 0) pockets::EcrireFichierPoche();

  const auto& p = state::poches();
  const bool bornes = p.LongMaxPliHaut >= 100 && p.LongMaxPliHaut <= 330 && p.LongMaxPliBas >= 80 &&
                      p.LongMaxPliBas <= 240 && p.NbMaxFeuilles >= 1 && p.NbMaxFeuilles <= 40 &&
                      p.EchellePocheH >= 1 && p.EchellePocheB >= 1 && p.MaxDocTSA4 >= 1 && p.MaxDocTSAutre >= 1 &&
                      p.ParamPoche16 >= 0.3f && p.ParamPoche17 >= 1.2f && !p.ParamPoche31.empty();
  if (!bornes) std::abort();
  for (int i = 1; i <= 30; ++i) {
    const int m = p.MasqueDocsPoche[static_cast<std::size_t>(i)];
    if (m != 0 && m != 2 && m != 4 && m != 8 && m != 16 && m != 32 && m != 64 && m != 128 && m != 132 && m != 264)
      std::abort();
  }
  for (const auto& ligne : p.TabParamCartes)
    for (int v : ligne)
      if (v < -32768 || v > 32767) std::abort();
  return 0;
}
