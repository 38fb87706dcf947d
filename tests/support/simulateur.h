#pragma once
// The simulated machine run for a test: its pseudo-terminals in a temporary
// folder (COM2 cards, COM3 exit reader, COM4 tables reader, COM5 RFID, COM6
// station), its log, and what comes back on a port within a time.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/link.h"
#include "support/tempdir.h"

#ifndef IHM_SIMMACHINE
#error "IHM_SIMMACHINE must name the simulated machine"
#endif

extern char** environ;

namespace testsupport {

class Simulateur {
 public:
  explicit Simulateur(std::vector<std::string> options) {
    std::vector<std::string> args = {IHM_SIMMACHINE,  "--cards",  port(2),     "--exit-reader", port(3),
                                     "--tables-reader", port(4),  "--rfid",    port(5),         "--station",
                                     port(6),           "--log",  journal().string(), "--delay", "50",
                                     "--move",          "200"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    for (int i = 0; i < 200 && !std::filesystem::is_symlink(port(6)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Simulateur() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Simulateur(const Simulateur&) = delete;
  Simulateur& operator=(const Simulateur&) = delete;

  std::string port(int n) const { return (d_.path() / ("COM" + std::to_string(n))).string(); }
  std::filesystem::path journal() const { return d_.path() / "sim.log"; }
  std::string lireJournal() const { return TempDir::readHost(journal()); }
  bool liensPresents() const { return std::filesystem::exists(port(2)) && std::filesystem::exists(port(6)); }

  // What comes back on a link within `ms` of real time.
  static std::string attendre(platform::ByteLink& l, int ms) {
    std::string out;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fin) {
      out += l.takeReceived();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
  }

 private:
  TempDir d_;
  pid_t pid_ = -1;
};

}  // namespace testsupport
