/*
 * Opens serial devices and moves raw bytes through them without blocking reads. Ports on the same
 * device and settings hold one Device by shared pointer, found through a map of weak pointers, and
 * each registers its own receive buffer there. Whichever port reads first drains the descriptor
 * into every registered buffer, so the others find their copy at their next read. The descriptor
 * closes when the last port lets go.
 */
#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

namespace platform {

namespace detail {
// Declared here by hand, so this signature must stay identical to the definition in
// serial_termios.cpp.
bool configureSerial(int fd, int baud, char parity, int dataBits, int stopBits, std::string& error);
}

std::optional<SerialSettings> SerialSettings::parse(std::string_view text) {
  // Starts with one empty part, so n commas give n + 1 parts, and an empty field stays as an empty
  // string that the checks below refuse.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ',')
      parts.emplace_back();
    else if (c != ' ')
      parts.back() += c;
  }
  if (parts.size() != 4) return std::nullopt;
  auto number = [](const std::string& s) -> std::optional<int> {
    // Seven digits at most keep the value within 9999999, so std::stoi cannot overflow; signs are
    // refused as non-digits.
    if (s.empty() || s.size() > 7 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return std::stoi(s);
  };
  SerialSettings s;
  const auto baud = number(parts[0]);
  const auto data = number(parts[2]);
  const auto stop = number(parts[3]);
  if (!baud || *baud <= 0 || !data || *data < 5 || *data > 8 || !stop || (*stop != 1 && *stop != 2) ||
      parts[1].size() != 1)
    return std::nullopt;
  const char p = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
  if (p != 'N' && p != 'E' && p != 'O') return std::nullopt;
  s.baud = *baud;
  s.parity = p;
  s.dataBits = *data;
  s.stopBits = *stop;
  return s;
}

// One open device, shared by the ports opened on it; what arrives is copied
// to every share.
struct SerialPort::Device {
  std::string key;
  int fd = -1;
  SerialSettings settings;
  // Points at the received_ buffer of each open port, not owned; a port must take its pointer out
  // before it goes away, which close() does.
  std::vector<std::string*> shares;

  ~Device() {
    if (fd >= 0) ::close(fd);
  }
  void pump() {
    char buf[4096];
    // Bounded to 64 reads, 256 KiB at most, so a device that sends without pause cannot hold the
    // event loop.
    for (int rounds = 0; rounds < 64; ++rounds) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // nothing more for now (or a hang-up: nothing to read)
      for (std::string* s : shares) s->append(buf, static_cast<std::size_t>(n));
    }
  }
};

namespace {
// Never destroyed: ports held by objects that live to the program's end close
// after every other static is gone.
std::map<std::string, std::weak_ptr<SerialPort::Device>>& openDevices() {
  // Weak pointers, so the map by itself does not keep a device open.
  static auto* m = new std::map<std::string, std::weak_ptr<SerialPort::Device>>;
  return *m;
}

// The same device under any of its names (a link to a pseudo-terminal).
std::string deviceKey(const std::string& device) {
  std::error_code ec;
  const auto p = std::filesystem::canonical(device, ec);
  // A path that cannot be resolved serves as its own key, and the open that follows reports the
  // error.
  return ec ? device : p.string();
}
}  // namespace

SerialPort::SerialPort(std::string device, SerialSettings settings)
    : device_(std::move(device)), settings_(settings) {}

SerialPort::~SerialPort() { close(); }

bool SerialPort::open() {
  if (dev_) return true;
  error_.clear();
  const std::string key = deviceKey(device_);
  if (auto shared = openDevices()[key].lock()) {
    if (!(shared->settings == settings_)) {
      error_ = device_ + " is already open with other settings";
      return false;
    }
    dev_ = shared;
  } else {
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK lets pump()
    // return at once when nothing has come.
    const int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      error_ = device_ + ": " + std::strerror(errno);
      return false;
    }
    std::string why;
    if (!detail::configureSerial(fd, settings_.baud, settings_.parity, settings_.dataBits, settings_.stopBits, why)) {
      ::close(fd);
      error_ = device_ + ": " + why;
      return false;
    }
    auto d = std::make_shared<Device>();
    d->key = key;
    d->fd = fd;
    d->settings = settings_;
    openDevices()[key] = d;
    dev_ = d;
  }
  // Cleared before joining, so a port starts with what is read from now on.
  received_.clear();
  dev_->shares.push_back(&received_);
  return true;
}

void SerialPort::close() {
  if (!dev_) return;
  auto& s = dev_->shares;
  s.erase(std::remove(s.begin(), s.end(), &received_), s.end());
  // Copied, because the reset below may destroy the Device that holds the key.
  const std::string key = dev_->key;
  dev_.reset();
  auto it = openDevices().find(key);
  // Expired only if this was the last share; while another port holds the device, its entry stays
  // for later opens to find.
  if (it != openDevices().end() && it->second.expired()) openDevices().erase(it);
  received_.clear();
}

bool SerialPort::isOpen() const { return static_cast<bool>(dev_); }

bool SerialPort::write(std::string_view bytes) {
  error_.clear();
  if (!dev_) {
    error_ = device_ + " is not open";
    return false;
  }
  using Clock = std::chrono::steady_clock;
  // One second for the whole call, not for each write; on failure part of the bytes may already
  // have gone out.
  const auto end = Clock::now() + std::chrono::seconds(1);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(dev_->fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      error_ = device_ + ": " + std::strerror(errno);
      return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) {
      error_ = device_ + ": the device does not take the bytes";
      return false;
    }
    // Sleeps until the device can take more or the time runs out; the loop then tries again, so
    // poll's result is not needed.
    pollfd p{dev_->fd, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
  return true;
}

std::string SerialPort::takeReceived() {
  if (!dev_) return {};
  dev_->pump();
  std::string out;
  out.swap(received_);
  return out;
}

// Drops what this port has waiting; other shares still get their copy of the bytes read here.
void SerialPort::clearInput() { takeReceived(); }

}  // namespace platform
