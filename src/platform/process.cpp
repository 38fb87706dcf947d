/*
 * Starts, tracks and closes outside programs. start turns a Windows name into a host command with
 * hostCommandFor, spawns it and records it in the list behind started(), which closeByTitle
 * searches from the oldest entry. The program map and that list are static and last until cleared.
 * programFolder stands apart and finds this program's own folder.
 */
#include "platform/process.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/basic.h"
#include "platform/fs.h"

extern char** environ;

namespace platform::proc {

namespace {
std::map<std::string, std::string>& programMap() {
  static std::map<std::string, std::string> m;
  return m;
}
std::vector<Started>& started() {
  static std::vector<Started> s;
  return s;
}
// The folder the program was started in, read once before main: the path it
// was started by is relative to it.
const std::string& startFolder() {
  static const std::string folder = [] {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
  }();
  return folder;
}
// Makes the first call happen during static initialisation; left to the first use, it could come
// after a change of folder.
[[maybe_unused]] const bool kStartFolderRead = !startFolder().empty();

bool stillRunning(int pid) {
  if (pid <= 0) return false;
  int status = 0;
  // 0 means a child that still runs. One that has ended is reaped here, and a pid that is no child
  // gives -1, so both count as stopped.
  const pid_t r = waitpid(pid, &status, WNOHANG);
  return r == 0;
}
}  // namespace

void mapProgram(const std::string& winProgram, const std::string& hostCommand) {
  programMap()[UCase(winProgram)] = hostCommand;
}
void clearProgramMap() { programMap().clear(); }

std::string hostCommandFor(const std::string& winProgram) {
  auto it = programMap().find(UCase(winProgram));
  if (it != programMap().end()) return it->second;
  // A path that raises an error here counts as an unknown program, and the caller gets "".
  try {
    if (fs::isFile(winProgram)) return fs::toHost(winProgram).string();
  } catch (...) {
  }
  return "";
}

int start(const std::string& winProgram, const std::vector<std::string>& args, const std::string& windowTitle) {
  const std::string cmd = hostCommandFor(winProgram);
  if (cmd.empty()) return -1;
  std::vector<std::string> argv{cmd};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into argv's strings, so argv must stay unchanged until the spawn; the null
  // ends the list.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp: no shell, the arguments go as they are.
  if (posix_spawnp(&pid, cmd.c_str(), nullptr, nullptr, cargv.data(), environ) != 0) return -1;
  started().push_back({cmd, args, windowTitle, pid});
  return pid;
}

bool closeByTitle(const std::string& windowTitle) {
  for (auto& s : started()) {
    if (s.title != windowTitle || !stillRunning(s.pid)) continue;
    ::kill(s.pid, SIGTERM);
    // Waits for the end, which reaps the child; the pid of -1 then keeps a later call from
    // signalling a number the system may have reused.
    waitpid(s.pid, nullptr, 0);
    s.pid = -1;
    return true;
  }
  return false;
}

const std::vector<Started>& startedPrograms() { return started(); }
void forgetStarted() { started().clear(); }

std::filesystem::path programFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.is_absolute()) return exe.parent_path();
  const auto* startedBy = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (!startedBy || !*startedBy) return {};
  std::filesystem::path p(startedBy);
  if (p.is_relative()) {
    if (startFolder().empty()) return {};
    p = std::filesystem::path(startFolder()) / p;
  }
  char real[PATH_MAX];
  if (::realpath(p.c_str(), real)) return std::filesystem::path(real).parent_path();
  return p.lexically_normal().parent_path();
}

}  // namespace platform::proc
