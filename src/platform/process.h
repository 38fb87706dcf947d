#pragma once
// External programs: started directly with an argument list, never through a
// shell. Windows program paths are mapped to host commands first; a program
// may be given a window title, by which it can be closed again later (only
// programs this process started can be closed).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace platform::proc {

// Windows program path (compared without regard to case) → host command.
void mapProgram(const std::string& winProgram, const std::string& hostCommand);
void clearProgramMap();
// The host command for a program: its mapping, else the file it names through
// the drive map when that file exists, else "".
std::string hostCommandFor(const std::string& winProgram);

// Starts the program without waiting; returns its process id, or -1 when it
// could not be started (unknown program, not executable).
int start(const std::string& winProgram, const std::vector<std::string>& args, const std::string& windowTitle = "");
// Ends the first still running program started with that window title;
// false when there is none.
bool closeByTitle(const std::string& windowTitle);
// Programs started so far (for tests): their command and arguments.
struct Started {
  std::string command;
  std::vector<std::string> args;
  std::string title;
  int pid = -1;
};
const std::vector<Started>& startedPrograms();
void forgetStarted();

// The folder of this program's file, its links followed: as /proc tells it,
// else (no /proc: a chroot, a container that does not mount it) from the
// path the program was started by, taken against the folder it was started
// in. Empty when neither tells.
std::filesystem::path programFolder();

}  // namespace platform::proc
