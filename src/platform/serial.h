#pragma once
// Serial ports on termios: raw bytes, no flow control, the speed, parity,
// data and stop bits of a settings text such as "9600,E,8,2". A speed with no
// termios constant (14400, 28800, 76800) is set through the kernel's custom
// speed call; a speed the device refuses fails the opening.
//
// One device is opened once by the program: every port opened on the same
// device with the same settings shares that one open device, and each share
// receives its own copy of what arrives. Opening it again with other settings
// fails like an open failure. Closing a port releases only its own share.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/link.h"

namespace platform {

struct SerialSettings {
  int baud = 9600;
  char parity = 'N';  // N, E or O
  int dataBits = 8;   // 5 to 8
  int stopBits = 1;   // 1 or 2

  // "9600,E,8,2" (parity without regard to case); nullopt when malformed.
  static std::optional<SerialSettings> parse(std::string_view text);
  bool operator==(const SerialSettings&) const = default;
};

class SerialPort final : public ByteLink {
 public:
  SerialPort(std::string device, SerialSettings settings);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool open() override;
  void close() override;
  bool isOpen() const override;
  // Waits at most a second for the device to take the bytes.
  bool write(std::string_view bytes) override;
  std::string takeReceived() override;
  void clearInput() override;
  std::string lastError() const override { return error_; }

  const std::string& device() const { return device_; }

  struct Device;  // an open device and its shares (serial.cpp)

 private:
  std::string device_;
  SerialSettings settings_;
  std::shared_ptr<Device> dev_;
  std::string received_;
  std::string error_;
};

}  // namespace platform
