#pragma once
// A pseudo-terminal pair for the tests of the serial layer: the test plays
// the far end on the master side; the program opens the slave as its port.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace testsupport {

class Pty {
 public:
  Pty() {
    maitre_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maitre_ >= 0 && ::grantpt(maitre_) == 0 && ::unlockpt(maitre_) == 0) esclave_ = ::ptsname(maitre_);
    // The far end keeps the slave open too, so that the master never sees a
    // hang-up between two openings of the port; both ends raw.
    if (!esclave_.empty()) garde_ = ::open(esclave_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    for (int fd : {maitre_, garde_}) {
      termios t{};
      if (fd >= 0 && ::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(fd, TCSANOW, &t);
      }
    }
  }
  ~Pty() {
    if (garde_ >= 0) ::close(garde_);
    if (maitre_ >= 0) ::close(maitre_);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  bool ok() const { return maitre_ >= 0 && garde_ >= 0; }
  const std::string& esclave() const { return esclave_; }
  void ecrire(const std::string& o) const { (void)!::write(maitre_, o.data(), o.size()); }
  // What the program wrote, waiting up to `ms` for `n` bytes.
  std::string lire(std::size_t n, int ms = 2000) const {
    std::string out;
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (out.size() < n) {
      const auto reste =
          std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
      if (reste <= 0) break;
      pollfd p{maitre_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(reste)) <= 0) break;
      char buf[512];
      const ssize_t r = ::read(maitre_, buf, sizeof buf);
      if (r <= 0) break;
      out.append(buf, static_cast<std::size_t>(r));
    }
    return out;
  }
  int maitre() const { return maitre_; }

 private:
  int maitre_ = -1;
  int garde_ = -1;
  std::string esclave_;
};

}  // namespace testsupport
