/*
 * Runs a TCP client connection on a non-blocking socket, without a thread or callback of its own.
 * open() starts the connection, and each later call to state(), also made by write() and
 * takeReceived(), moves it on through settle(). A descriptor is held while connecting or
 * connected; closing or failing sets it back to -1. The connection limit follows the program's
 * clock, whereas write() measures its limit in real time.
 */
#include "platform/tcp.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/runtime.h"

namespace platform {

namespace {
std::int64_t realMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// The connection's time limit runs on the program's clock.
std::int64_t nowMs() { return hasRuntime() ? rt().clock().steadyMs() : realMs(); }
}  // namespace

bool splitHostPort(std::string_view address, std::string& host, int& port) {
  // The last colon separates the port, so "[::1]:502" gives "::1" and 502 once the brackets are
  // stripped.
  const auto colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= address.size()) return false;
  const auto digits = address.substr(colon + 1);
  // Five digits at most keep p within 99999, so it cannot overflow before the range check.
  if (digits.size() > 5) return false;
  int p = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    p = p * 10 + (c - '0');
  }
  if (p <= 0 || p > 65535) return false;
  // Both outputs are set only after the port has passed its checks; on a refusal above they keep
  // their old values.
  host = std::string(address.substr(0, colon));
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  port = p;
  return true;
}

TcpLink::TcpLink(std::string address, int connectTimeoutMs) : address_(std::move(address)), timeoutMs_(connectTimeoutMs) {}

TcpLink::~TcpLink() { close(); }

bool TcpLink::open() {
  // Drops any earlier connection, so opening again always starts afresh.
  close();
  error_.clear();
  std::string host;
  int port = 0;
  if (!splitHostPort(address_, host, port)) {
    error_ = "not a host:port address: " + address_;
    state_ = kError;
    return false;
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int e = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); e != 0 || !found) {
    error_ = address_ + ": " + ::gai_strerror(e);
    state_ = kError;
    return false;
  }
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error_ = address_ + ": " + std::strerror(errno);
    ::freeaddrinfo(found);
    state_ = kError;
    return false;
  }
  // Sends small frames at once instead of letting the system gather them.
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int r = ::connect(fd, found->ai_addr, found->ai_addrlen);
  // Saved at once, as the freeaddrinfo call that follows may change errno.
  const int err = errno;
  ::freeaddrinfo(found);
  if (r != 0 && err != EINPROGRESS) {
    ::close(fd);
    error_ = address_ + ": " + std::strerror(err);
    state_ = kError;
    return false;
  }
  fd_ = fd;
  // EINPROGRESS is the usual outcome on a non-blocking socket; settle() finds out later how it
  // ended.
  state_ = r == 0 ? kConnected : kConnecting;
  deadlineMs_ = nowMs() + timeoutMs_;
  return true;
}

// Const because isOpen() and state() call it; the descriptor, state and error are mutable for
// this.
void TcpLink::settle() const {
  if (state_ != kConnecting) return;
  pollfd p{fd_, POLLOUT, 0};
  // Checked before the deadline, so a connection already made counts even when nobody asked until
  // the limit had passed.
  if (::poll(&p, 1, 0) > 0) {
    // A writable socket only says that the attempt has ended; SO_ERROR tells whether it succeeded.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err == 0) {
      state_ = kConnected;
      return;
    }
    error_ = address_ + ": " + std::strerror(err);
  } else if (nowMs() < deadlineMs_) {
    return;
  } else {
    error_ = address_ + ": no connection in time";
  }
  ::close(fd_);
  fd_ = -1;
  state_ = kError;
}

TcpLink::State TcpLink::state() const {
  settle();
  return state_;
}

void TcpLink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Also leaves kError, while error_ keeps its text for lastError().
  state_ = kClosed;
}

bool TcpLink::write(std::string_view bytes) {
  if (state() != kConnected) {
    error_ = address_ + " is not connected";
    return false;
  }
  std::size_t done = 0;
  // The system's buffers take a frame at once; a peer that stops reading
  // gets a second, in real time.
  const std::int64_t end = realMs() + 1000;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE
    // that would end the program.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      error_ = address_ + ": " + std::strerror(errno);
      return false;
    }
    const std::int64_t left = end - realMs();
    if (left <= 0) {
      error_ = address_ + ": the peer does not take the bytes";
      return false;
    }
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left, 1000)));
  }
  return true;
}

std::string TcpLink::takeReceived() {
  std::string out;
  if (state() != kConnected) return out;
  char buf[4096];
  for (int rounds = 0; rounds < 64; ++rounds) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // n is tested first because errno means nothing after a return of 0, which marks the peer's
    // orderly close.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      // The peer closed the connection.
      ::close(fd_);
      fd_ = -1;
      state_ = kClosed;
    }
    break;
  }
  // Bytes read before the close are still handed over, though state() already says closed.
  return out;
}

}  // namespace platform
