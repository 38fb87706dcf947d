// The job list of a job file of 301 records (jobs 1 to 300 in use): built
// from the file, loaded in the list screen's grid (in the model) and printed
// to a PDF file through Qt Print Support, beside reading the same file with
// cat, in one run. Offscreen, without a display.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "jobs/fichier_applis.h"
#include "jobs/listapp.h"
#include "platform/fs.h"
#include "platform/headless.h"
#include "startup/demarrage.h"
#include "state/applis.h"
#include "state/reset.h"
#include "state/systeme.h"
#include "ui_qt/qt_printer.h"

// Handed to posix_spawnp below, so that cat runs with this process's own environment.
extern char** environ;

namespace {

namespace stdfs = std::filesystem;

// The static local makes the folder and the job file on the first call; later calls only return
// the path. The name is fixed, so two runs at once would share the folder.
stdfs::path dossier() {
  static const stdfs::path d = [] {
    const stdfs::path p = stdfs::temp_directory_path() / "ihm-bench-applis";
    stdfs::create_directories(p / "IHM" / "SD");
    std::string octets;
    // Records lie end to end without separators, 2098 bytes each: 301 x 2098 = 631,498 bytes.
    for (int job = 0; job <= 300; ++job) {
      std::string r(2098, '\0');
      std::string id = "APPLICATION " + std::to_string(job) + " COURRIER DE DEMONSTRATION";
      // Padded to exactly 140 characters, the width replaced below; another length would shift the
      // rest of the record and break its fixed size.
      id.resize(140, ' ');
      r.replace(1198, 140, id);
      r[2097] = ' ';
      octets += r;
    }
    std::ofstream(p / "IHM" / "SD" / "APPLI.DAT", std::ios::binary) << octets;
    return p;
  }();
  return d;
}

// The reset comes first, since the settings below are written into the state it clears. With drive
// C mapped to the bench folder, C:\IHM\SD\APPLI.DAT is the file written by dossier().
void preparer() {
  state::resetAll();
  platform::installHeadlessRuntime();
  platform::fs::drives().set('C', dossier());
  auto& s = state::sys();
  s.CheminAppli = "C:\\IHM";
  s.RepDonnees = "SD";
  s.NomFichAppli = "APPLI.DAT";
  s.TexteIHM[181] = "Liste des applications";
  s.TexteIHM[182] = "Identifiant";
  state::applis().NbMaxAppli = 301;
}

void BM_JobListLoadAndPrintPdf(benchmark::State& st) {
  preparer();
  const std::string pdf = (dossier() / "liste.pdf").string();
  for (auto _ : st) {
    jobs::ConstruireListeAppli(1);
    jobs::ListApp& liste = jobs::listApp();
    liste.load();
    benchmark::DoNotOptimize(liste.Grid1.rows());
    // Called within the timed loop, so its cost is part of the figure; liste is not used after it.
    startup::oublierEcrans();
    auto imprimante = ui_qt::newQtPrinter({"", pdf});
    jobs::DessinerListeAppli(*imprimante);
    if (!imprimante->endDoc()) st.SkipWithError(imprimante->error().c_str());
  }
  // Slot 0 of the list holds the number of entries, the jobs themselves follow from slot 1.
  st.counters["jobs"] = state::applis().ListeAppli[0];
}
BENCHMARK(BM_JobListLoadAndPrintPdf)->Unit(benchmark::kMillisecond);

void BM_JobListLoad(benchmark::State& st) {
  preparer();
  for (auto _ : st) benchmark::DoNotOptimize(jobs::ConstruireListeAppli(1));
}
BENCHMARK(BM_JobListLoad)->Unit(benchmark::kMillisecond);

// Each iteration covers starting the process, its reading and its end. The waiting shows in the
// wall-clock time; the CPU time counts this process, not the child.
void BM_CatJobFile(benchmark::State& st) {
  const std::string fichier = (dossier() / "IHM" / "SD" / "APPLI.DAT").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : st) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("cat"), const_cast<char*>(fichier.c_str()), nullptr};
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) st.SkipWithError("cat");
    int statut = 0;
    // Waiting puts cat's whole run in the measure and reaps the child, so that no zombies pile up.
    waitpid(pid, &statut, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_CatJobFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication, which picks its platform plugin when constructed; the final 0 keeps a
  // value the caller already gave.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // Takes the job file and the PDF along; with the error code, a failed removal does not throw.
  stdfs::remove_all(dossier(), ec);
  return 0;
}
