// Feeds arbitrary bytes to the job file's reader and the last-job file's:
// the first three bytes choose the bound of the job numbers and the rights,
// the rest is the job file; its first 64 bytes are also the last-job file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "jobs/fichier_applis.h"
#include "platform/fs.h"
#include "state/applis.h"
#include "state/machine.h"
#include "state/systeme.h"

namespace {

// A folder of this process's own; those that ended runs left behind go.
std::filesystem::path dossier() {
  static const std::filesystem::path d = [] {
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string prefixe = "ihm-fuzz-applis-";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(tmp, ec)) {
      const std::string nom = e.path().filename().string();
      if (nom.rfind(prefixe, 0) == 0 && !std::filesystem::exists("/proc/" + nom.substr(prefixe.size())))
        std::filesystem::remove_all(e.path(), ec);
    }
    auto p = tmp / (prefixe + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "IHM" / "SD");
    return p;
  }();
  return d;
}

void ecrire(const std::filesystem::path& p, const std::uint8_t* data, std::size_t n) {
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                             static_cast<std::streamsize>(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool pret = [] {
    platform::fs::drives().set('C', dossier());
    auto& s = state::sys();
    s.CheminAppli = "C:\\IHM";
    s.RepDonnees = "SD";
    s.NomFichAppli = "APPLI.DAT";
    return true;
  }();
  (void)pret;
  if (size < 3) return 0;
  auto& a = state::applis();
  a.NbMaxAppli = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  auto& m = state::machine();
  m.TabOptionsMachine[63] = (data[2] & 1) ? "True" : "";
  m.OptionsAutorisationUtilisateur = (data[2] & 2) ? " 16" : "0";
  a.AccesListeAppli = (data[2] & 4) ? "1" : "";
  const std::uint8_t* fichier = data + 3;
  const std::size_t n = size - 3;
  ecrire(dossier() / "IHM" / "SD" / "APPLI.DAT", fichier, n);
  ecrire(dossier() / "IHM" / "SD" / "exploit.dat", fichier, n < 64 ? n : 64);

  const int derniere = jobs::LireDerniereAppli();
  if (derniere < 1) __builtin_trap();
  const int position = jobs::ConstruireListeAppli(derniere);
  const int compte = a.ListeAppli[0];
  if (compte < 0 || compte >= state::kCapaciteListeAppli || position < 0 || position > compte) __builtin_trap();
  for (int k = 1; k <= compte; ++k) {
    const int job = a.ListeAppli[static_cast<std::size_t>(k)];
    if (job < 1 || job >= state::BorneAppli() || (k > 1 && job <= a.ListeAppli[static_cast<std::size_t>(k - 1)]))
      __builtin_trap();
  }
  return 0;
}
