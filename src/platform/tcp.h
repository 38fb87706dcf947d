#pragma once
// A TCP client connection as a byte link: "host:port" from the settings. The
// connection is made without blocking the event loop: open() starts it, and
// it counts as open once it is made; one not made within its time limit (on
// the program's clock) fails.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/link.h"

namespace platform {

class TcpLink final : public ByteLink {
 public:
  // The states of the toolkit's TCP control.
  enum State : int { kClosed = 0, kConnecting = 6, kConnected = 7, kError = 9 };

  explicit TcpLink(std::string address, int connectTimeoutMs = 3000);
  ~TcpLink() override;
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Starts connecting; false when the address is malformed or the
  // connection fails at once.
  bool open() override;
  void close() override;
  bool isOpen() const override { return state() == kConnected; }
  bool write(std::string_view bytes) override;
  std::string takeReceived() override;
  std::string lastError() const override { return error_; }

  // Moves a connection under way on (never waits) and gives its state.
  State state() const;

 private:
  void settle() const;
  std::string address_;
  int timeoutMs_;
  mutable int fd_ = -1;
  mutable State state_ = kClosed;
  mutable std::string error_;
  std::int64_t deadlineMs_ = 0;
};

// "host:port" split; false when it is not of that form.
bool splitHostPort(std::string_view address, std::string& host, int& port);

}  // namespace platform
