// The utilities' two heavy operations beside the host's own tools, in one
// run, in the model without a display (its pauses on virtual time):
// - the system-data backup of a data folder of 2,000 files to a backup
//   folder, beside `cp -a` of the same folder, and beside `cp -a` followed by
//   `sync -f` (the backup makes its copies durable before its date file);
// - the detailed production sheet of 7,000 trace files loaded into its grid,
//   beside `cat` of the same files.
// Each figure is one whole operation (the files already in the page cache).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/headless.h"
#include "platform/operator.h"
#include "startup/demarrage.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "state/utilitaires.h"
#include "utilities/fiche_descriptif.h"
#include "utilities/sauvreseau.h"
#include "utilities/utilf.h"

extern char** environ;

namespace {

namespace stdfs = std::filesystem;

constexpr int kFichiersDonnees = 2000;
constexpr int kFichiersTraces = 7000;

// The bench's own folder: C:\IHM\SD (the data), C:\TRACES, and E: (backups).
const stdfs::path& Racine() {
  static const stdfs::path r = [] {
    const stdfs::path p = stdfs::temp_directory_path() / ("ihm-bench-utilitaires-" + std::to_string(::getpid()));
    std::mt19937 alea(15);
    stdfs::create_directories(p / "C" / "IHM" / "SD");
    stdfs::create_directories(p / "C" / "TRACES");
    stdfs::create_directories(p / "E");
    for (int i = 0; i < kFichiersDonnees; ++i) {
      std::string octets(1000 + alea() % 19000, '\0');
      for (auto& o : octets) o = static_cast<char>(alea());
      char nom[32];
      std::snprintf(nom, sizeof nom, "D%05d.DAT", i);
      std::ofstream(p / "C" / "IHM" / "SD" / nom, std::ios::binary) << octets;
    }
    for (int i = 0; i < kFichiersTraces; ++i) {
      std::string texte;
      const int lignes = 20 + static_cast<int>(alea() % 50);
      for (int l = 1; l <= lignes; ++l) {
        char ligne[200];
        std::snprintf(ligne, sizeof ligne,
                      "%06d;03/02/2026 %02d:%02d:%02d.%02d;JD;%s;;M1;M2;12.5;C5;ENV%05d;;1204;M7;RELEVES-T1;;;\r\n", l,
                      8 + l / 3600, l / 60 % 60, l % 60, l % 100, alea() % 20 ? "OK" : "NOK", l);
        texte += ligne;
      }
      char nom[32];
      std::snprintf(nom, sizeof nom, "T%05d.TXT", i);
      std::ofstream(p / "C" / "TRACES" / nom, std::ios::binary) << texte;
    }
    return p;
  }();
  return r;
}

void Preparer() {
  state::resetAll();
  startup::oublierEcrans();
  auto h = platform::installHeadlessRuntime();
  h.driver->onUnexpected = [](const std::string&) {};
  // The picker answers the backup drive's root.
  h.driver->onModal("SauvReseau", [](platform::Form& f) {
    auto& s = static_cast<utilities::SauvReseau&>(f);
    s.Dir1.setPath("E:\\");
    platform::op::click(s.Command1);
  });
  platform::fs::drives().clear();
  platform::fs::drives().set('C', Racine() / "C");
  platform::fs::drives().set('E', Racine() / "E");
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonnees = "SD";
  s.RepDonneesSysteme = "SD";
  state::util().RepTraces = "C:\\TRACES\\";
}

int Lancer(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) return -1;
  posix_spawn_file_actions_destroy(&fa);
  int statut = 0;
  waitpid(pid, &statut, 0);
  return statut;
}

void BM_SauvegardeDonneesSysteme2000Fichiers(benchmark::State& st) {
  Preparer();
  auto& u = utilities::utilF();
  u.load();
  u.show();
  for (auto _ : st) {
    st.PauseTiming();
    stdfs::remove_all(Racine() / "E" / "SDSAVRES");
    st.ResumeTiming();
    platform::op::click(u.Sauvegardes_Donnees_systeme);
  }
  if (stdfs::file_size(Racine() / "E" / "SDSAVRES" / "Donnees.txt") != 12) st.SkipWithError("backup incomplete");
}
BENCHMARK(BM_SauvegardeDonneesSysteme2000Fichiers)->Unit(benchmark::kMillisecond)->UseRealTime();

// `cp -a` of the data folder, then, with `puisSync`, `sync -f` of the
// target's file system: the same copy made durable, as the backup makes its
// copies before it writes its date file.
void CopierAvecCpA(benchmark::State& st, bool puisSync) {
  const std::string source = (Racine() / "C" / "IHM" / "SD").string();
  const std::string cible = (Racine() / "E" / "CP").string();
  for (auto _ : st) {
    st.PauseTiming();
    stdfs::remove_all(cible);
    st.ResumeTiming();
    if (Lancer({"cp", "-a", source, cible}) != 0 || (puisSync && Lancer({"sync", "-f", cible}) != 0))
      st.SkipWithError("cp or sync failed");
  }
}
void BM_CpA2000Fichiers(benchmark::State& st) { CopierAvecCpA(st, false); }
BENCHMARK(BM_CpA2000Fichiers)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_CpAPuisSync2000Fichiers(benchmark::State& st) { CopierAvecCpA(st, true); }
BENCHMARK(BM_CpAPuisSync2000Fichiers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FicheDescriptif7000Fichiers(benchmark::State& st) {
  Preparer();
  int rangees = 0;
  for (auto _ : st) {
    auto& f = utilities::ficheDescriptifDetaille();
    f.load();
    rangees = f.GrilleMachine.rows();
    st.PauseTiming();
    f.unload();
    st.ResumeTiming();
  }
  if (rangees != kFichiersTraces + 2) st.SkipWithError("rows missing");
}
BENCHMARK(BM_FicheDescriptif7000Fichiers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cat7000Fichiers(benchmark::State& st) {
  std::vector<std::string> args{"cat"};
  for (const auto& e : stdfs::directory_iterator(Racine() / "C" / "TRACES")) args.push_back(e.path().string());
  for (auto _ : st)
    if (Lancer(args) != 0) st.SkipWithError("cat failed");
}
BENCHMARK(BM_Cat7000Fichiers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Racine();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stdfs::remove_all(Racine());
  return 0;
}
