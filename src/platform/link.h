#pragma once
// The seam of the links to the machine: a serial port or a TCP connection is
// a stream of bytes that a screen opens, writes whole frames to, and reads on
// the event loop's passes (see Runtime::addPoller and receive.h). Tests put
// simulated controller cards, readers or a station behind it.
#include <string>
#include <string_view>

namespace platform {

class ByteLink {
 public:
  virtual ~ByteLink() = default;
  virtual bool open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Writes the bytes as one whole write; false when the link is closed or
  // the write fails.
  virtual bool write(std::string_view bytes) = 0;
  // The bytes received since the last call ("" when none); never waits.
  virtual std::string takeReceived() = 0;
  // Drops what was received and not yet taken (the serial control's
  // InBufferCount = 0).
  virtual void clearInput() { takeReceived(); }
  // Why the last open or write failed, for a debug line ("" when it did not).
  virtual std::string lastError() const { return ""; }
};

}  // namespace platform
