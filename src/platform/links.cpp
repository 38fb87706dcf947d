/*
 * Turns a port number or a channel name into a link object, using tables shared by the whole
 * process. A maker, when one is set, takes over completely; otherwise the device or address is
 * looked up and a real link is built. Bad settings raise nothing here: the caller gets a link
 * whose open() fails and whose lastError() says why. The tables are read when a link is made, so
 * they must be filled before that.
 */
#include "platform/links.h"

#include <map>

#include "platform/serial.h"
#include "platform/tcp.h"

namespace platform::links {

namespace {
struct Registry {
  std::map<int, std::string> devices;
  std::map<std::string, std::string> addresses;
  SerialMaker serial;
  TcpMaker tcp;
};
Registry& reg() {
  // Built at the first call, so it is ready even when another file's static initialisation uses
  // it.
  static Registry r;
  return r;
}

// A link that cannot be opened (malformed settings).
class Refused final : public ByteLink {
 public:
  explicit Refused(std::string why) : why_(std::move(why)) {}
  bool open() override { return false; }
  void close() override {}
  bool isOpen() const override { return false; }
  bool write(std::string_view) override { return false; }
  std::string takeReceived() override { return {}; }
  std::string lastError() const override { return why_; }

 private:
  std::string why_;
};
}  // namespace

void setDevice(int port, const std::string& device) { reg().devices[port] = device; }

std::string device(int port) {
  auto it = reg().devices.find(port);
  // An empty device name counts as not set. Ports count from 1 and the system's names from 0, so
  // port 1 falls back to /dev/ttyS0.
  if (it != reg().devices.end() && !it->second.empty()) return it->second;
  return "/dev/ttyS" + std::to_string(port - 1);
}

void setTcpAddress(const std::string& channel, const std::string& address) { reg().addresses[channel] = address; }

std::string tcpAddress(const std::string& channel) {
  auto it = reg().addresses.find(channel);
  return it == reg().addresses.end() ? std::string() : it->second;
}

// Drops the makers along with the devices and addresses.
void clear() { reg() = Registry{}; }

std::unique_ptr<ByteLink> serial(int port, const std::string& settings) {
  // Comes before the checks, so a maker receives the settings unparsed and any port number.
  if (reg().serial) return reg().serial(port, settings);
  const auto s = SerialSettings::parse(settings);
  if (!s) return std::make_unique<Refused>("malformed port settings: " + settings);
  if (port < 1) return std::make_unique<Refused>("no port number " + std::to_string(port));
  return std::make_unique<SerialPort>(device(port), *s);
}

std::unique_ptr<ByteLink> tcp(const std::string& channel) {
  if (reg().tcp) return reg().tcp(channel);
  const std::string address = tcpAddress(channel);
  if (address.empty()) return std::make_unique<Refused>("no address for " + channel);
  return std::make_unique<TcpLink>(address);
}

void setSerialMaker(SerialMaker m) { reg().serial = std::move(m); }
void setTcpMaker(TcpMaker m) { reg().tcp = std::move(m); }

}  // namespace platform::links
