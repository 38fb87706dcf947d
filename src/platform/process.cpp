#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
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
bool stillRunning(int pid) {
  if (pid <= 0) return false;
  int status = 0;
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
    waitpid(s.pid, nullptr, 0);
    s.pid = -1;
    return true;
  }
  return false;
}

const std::vector<Started>& startedPrograms() { return started(); }
void forgetStarted() { started().clear(); }

}  // namespace platform::proc
