// The utilities' two heavy operations beside the host's own tools, measured
// in turn, round after round, in one run; medians and ratios at the end.
//
// - The system-data backup of a data folder of 2,000 files of 10 kB, run in
//   the model without a display: a first backup (into no backup folder), and
//   a backup over an existing one (the backup folder already holds a backup
//   of the same files). Beside it, on the same files: `cp -a`, `cp -a` then
//   `sync -f` (the backup makes its copies durable before its date file), and
//   a lean copier written here that does only the durable work of a backup:
//   a temporary file and a rename per file, then one `syncfs` and the target
//   folder's fsync; and the same lean copier with the two checks a backup
//   owes each file (its hidden mark read as it is listed, an existing target
//   looked at for read-only before it is replaced).
// - The detailed production sheet of 7,000 trace files loaded into its grid,
//   beside `cat` of the same files.
//
// Each figure is one whole operation, its files already in the page cache;
// before each one the disk is flushed, so that no operation pays for the
// previous one's writes. The backup's pauses (0.1 s per file) run on the
// virtual clock: its figure is the work of the backup, not the operator's
// wait, which is printed beside it.
//
// Usage: utilities_bench [rounds]   (default 11)
//        utilities_bench --ours N     ours alone, N times: a first backup and
//                                     one over it (for strace or perf record)
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/fs_detail.h"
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
constexpr std::size_t kTailleDonnee = 10000;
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
      std::string octets(kTailleDonnee, '\0');
      for (auto& o : octets) o = static_cast<char>(alea());
      char nom[32];
      std::snprintf(nom, sizeof nom, "D%05d.DAT", i);
      std::ofstream(p / "C" / "IHM" / "SD" / nom, std::ios::binary) << octets;
    }
    return p;
  }();
  return r;
}

// The trace files of the production sheet, in C:\TRACES.
void EcrireTraces() {
  std::mt19937 alea(15);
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
    std::ofstream(Racine() / "C" / "TRACES" / nom, std::ios::binary) << texte;
  }
}

stdfs::path Donnees() { return Racine() / "C" / "IHM" / "SD"; }

platform::VirtualClock* horloge = nullptr;

void Preparer() {
  state::resetAll();
  startup::oublierEcrans();
  auto h = platform::installHeadlessRuntime();
  horloge = h.clock;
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

bool Lancer(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int statut = 0;
  waitpid(pid, &statut, 0);
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

// Everything written so far reaches the disk (outside the figures).
void Vider() {
  const int fd = ::open(Racine().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::syncfs(fd);
  ::close(fd);
}

[[noreturn]] void Echec(const std::string& quoi) {
  std::fprintf(stderr, "%s\n", quoi.c_str());
  stdfs::remove_all(Racine());
  std::exit(1);
}

// ---- The lean copier -------------------------------------------------------------

// Whether an entry of a folder carries the hidden and system mark, read as
// the backup reads it (relative to the folder where the kernel allows it).
bool Marque(int dossier, const stdfs::path& chemin, const char* nom) {
  return platform::fs::detail::hiddenSystemBitsAt(dossier, chemin, nom) != 0;
}

// Every file of `source` into `cible` (made if missing): each through a
// temporary file renamed over its target, then one syncfs and the target
// folder's fsync. Nothing else: no attributes, no names without case, no
// checks but the system's. With `verifie`, the two checks a backup owes the
// files it meets: each source's hidden and system mark read as it is listed
// (a marked file is not copied), and an existing target looked at before it
// is replaced (a read-only one is refused). What ours does beyond that is its
// own.
void CopieMinimale(const stdfs::path& source, const stdfs::path& cible, bool verifie) {
  const std::string quoi = verifie ? "lean copier with checks: " : "lean copier: ";
  ::mkdir(cible.c_str(), 0777);
  const int de = ::open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int vers = ::open(cible.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (de < 0 || vers < 0) Echec(quoi + "folders");
  DIR* d = ::fdopendir(::dup(de));
  while (const dirent* e = ::readdir(d)) {
    if (e->d_type != DT_REG) continue;
    if (verifie && Marque(de, source, e->d_name)) continue;
    const int in = ::openat(de, e->d_name, O_RDONLY | O_CLOEXEC);
    struct stat st {}, ancien {};
    if (in < 0 || ::fstat(in, &st) != 0) Echec(quoi + "source");
    if (verifie && ::fstatat(vers, e->d_name, &ancien, AT_SYMLINK_NOFOLLOW) == 0 && (ancien.st_mode & S_IWUSR) == 0)
      Echec(quoi + "read-only target");
    const std::string tmp = std::string(".") + e->d_name + ".tmp";
    const int out = ::openat(vers, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) Echec(quoi + "temporary");
    for (off_t reste = st.st_size; reste > 0;) {
      const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(reste), 0);
      if (n <= 0) Echec(quoi + "copy");
      reste -= n;
    }
    ::close(in);
    if (::close(out) != 0 || ::renameat(vers, tmp.c_str(), vers, e->d_name) != 0) Echec(quoi + "rename");
  }
  ::closedir(d);
  if (::syncfs(vers) != 0 || ::fsync(vers) != 0) Echec(quoi + "sync");
  ::close(de);
  ::close(vers);
}

// ---- The contenders ----------------------------------------------------------------

struct Concurrent {
  std::string nom;
  stdfs::path cible;                // what it writes (its first run starts without it)
  std::function<void()> executer;  // the timed operation
};

utilities::UtilF* ecran = nullptr;
double attenteVirtuelle = 0;  // seconds of the virtual clock one backup took

std::vector<Concurrent> Sauvegardes() {
  const stdfs::path e = Racine() / "E";
  const std::string source = Donnees().string();
  return {
      {"ours (system-data backup)", e / "SDSAVRES",
       [] {
         const auto avant = horloge->steadyMs();
         platform::op::click(ecran->Sauvegardes_Donnees_systeme);
         attenteVirtuelle = static_cast<double>(horloge->steadyMs() - avant) / 1000.0;
       }},
      {"cp -a", e / "CP",
       [=] {
         if (!Lancer({"cp", "-a", source + "/.", (e / "CP").string()})) Echec("cp failed");
       }},
      {"cp -a + sync -f", e / "CPSYNC",
       [=] {
         if (!Lancer({"cp", "-a", source + "/.", (e / "CPSYNC").string()}) ||
             !Lancer({"sync", "-f", (e / "CPSYNC").string()}))
           Echec("cp or sync failed");
       }},
      {"lean copier", e / "LEAN", [=] { CopieMinimale(Donnees(), e / "LEAN", false); }},
      {"lean copier + checks", e / "LEANCHECK", [=] { CopieMinimale(Donnees(), e / "LEANCHECK", true); }},
  };
}

double Secondes(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Verifier(const stdfs::path& cible) {
  std::size_t n = 0;
  for (const auto& f : stdfs::directory_iterator(cible))
    if (f.path().extension() == ".DAT" && f.file_size() == kTailleDonnee) ++n;
  if (n != kFichiersDonnees) Echec("incomplete copy in " + cible.string());
}

}  // namespace

int main(int argc, char** argv) {
  const bool seul = argc > 2 && std::string(argv[1]) == "--ours";
  const int tours = argc > 1 ? std::max(1, std::atoi(argv[seul ? 2 : 1])) : 11;
  std::printf("Preparing %d data files of %zu bytes...\n", kFichiersDonnees, kTailleDonnee);
  std::fflush(stdout);
  Racine();
  Preparer();
  ecran = &utilities::utilF();
  ecran->load();
  ecran->show();

  // Times per scenario and contender, one per round. The contenders take
  // their turn in an order that moves by one each round.
  const std::vector<Concurrent> sauvegardes = Sauvegardes();
  if (seul) {
    for (int tour = 0; tour < tours; ++tour) {
      stdfs::remove_all(sauvegardes.front().cible);
      Vider();
      std::printf("first backup: %.1f ms\n", Secondes(sauvegardes.front().executer) * 1000);
      std::fflush(stdout);
      Vider();
      std::printf("backup over it: %.1f ms\n", Secondes(sauvegardes.front().executer) * 1000);
      std::fflush(stdout);
    }
    stdfs::remove_all(Racine());
    return 0;
  }
  std::map<std::string, std::map<std::string, std::vector<double>>> temps;
  const char* kPremiere = "first backup (no backup folder)";
  const char* kPardessus = "backup over an existing one";
  std::printf("Preparing %d trace files...\n", kFichiersTraces);
  std::fflush(stdout);
  EcrireTraces();
  std::vector<double> fiche, cat;
  std::vector<std::string> traces{"cat"};
  for (const auto& e : stdfs::directory_iterator(Racine() / "C" / "TRACES")) traces.push_back(e.path().string());
  for (int tour = 0; tour < tours; ++tour) {
    for (std::size_t i = 0; i < sauvegardes.size(); ++i) {
      const Concurrent& c = sauvegardes[(i + static_cast<std::size_t>(tour)) % sauvegardes.size()];
      stdfs::remove_all(c.cible);
      Vider();
      temps[kPremiere][c.nom].push_back(Secondes(c.executer));
      Verifier(c.cible);
      Vider();
      temps[kPardessus][c.nom].push_back(Secondes(c.executer));
      Verifier(c.cible);
    }
    // The production sheet and cat, in turn.
    for (int j = 0; j < 2; ++j) {
      if ((j + tour) % 2 == 0) {
        fiche.push_back(Secondes([] {
          auto& f = utilities::ficheDescriptifDetaille();
          f.load();
          if (f.GrilleMachine.rows() != kFichiersTraces + 2) Echec("production sheet: rows missing");
        }));
        utilities::ficheDescriptifDetaille().unload();
      } else {
        cat.push_back(Secondes([&] {
          if (!Lancer(traces)) Echec("cat failed");
        }));
      }
    }
    std::printf("round %d of %d done\n", tour + 1, tours);
    std::fflush(stdout);
  }

  std::printf("\nMedians of %d rounds, each contender in turn (wall-clock time, files in the page cache);\n"
              "a ratio is the median of the rounds' own ratios (ours and the other, in the same round).\n",
              tours);
  std::printf("Ours runs in the model on the virtual clock: its figure leaves out the pauses of the backup,\n"
              "%.1f s of the virtual clock per backup of %d files (0.1 s per file, then 0.2 s).\n",
              attenteVirtuelle, kFichiersDonnees);
  for (const char* scenario : {kPremiere, kPardessus}) {
    auto& t = temps[scenario];
    const std::vector<double>& nous = t[sauvegardes.front().nom];
    std::printf("\n%d files of %zu bytes, %s:\n", kFichiersDonnees, kTailleDonnee, scenario);
    for (const Concurrent& c : sauvegardes) {
      std::printf("  %-28s %8.1f ms", c.nom.c_str(), Mediane(t[c.nom]) * 1000);
      if (c.nom != sauvegardes.front().nom) {
        std::vector<double> rapports;
        for (std::size_t i = 0; i < nous.size(); ++i) rapports.push_back(nous[i] / t[c.nom][i]);
        std::printf("   ours / this: %.2fx", Mediane(rapports));
      }
      std::printf("\n");
    }
  }
  std::vector<double> rapports;
  for (std::size_t i = 0; i < fiche.size(); ++i) rapports.push_back(fiche[i] / cat[i]);
  std::printf("\n%d trace files:\n  %-28s %8.1f ms   ours / cat: %.2fx\n  %-28s %8.1f ms\n", kFichiersTraces,
              "production sheet loaded", Mediane(fiche) * 1000, Mediane(rapports), "cat", Mediane(cat) * 1000);
  stdfs::remove_all(Racine());
  return 0;
}
