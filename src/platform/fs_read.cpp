// Host files opened only when they are regular files, never waited on, and
// read whole: no more than a file held when it was opened, under a watch that
// counts the reads.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

namespace detail {

int openRegular(const stdfs::path& host, const std::string& winPath, int flags) {
  // Looked at before it is opened, and again once open (the name may have
  // changed hands in between): only a regular file goes on. O_NONBLOCK keeps
  // the open itself from waiting on a pipe with no one at the other end.
  struct stat st {};
  if (statHost(host, st) && !S_ISREG(st.st_mode)) raise(kErrPathFileAccess, winPath);
  if ((flags & O_CREAT) != 0) {
    if (const int err = injectedFault(Change::Create, host)) raiseErrno(err, host, winPath);
  }
  const int fd = ::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) raiseErrno(errno, host, winPath);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raise(kErrPathFileAccess, winPath);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {
ReadWatch& readWatch() {
  static ReadWatch watch;
  return watch;
}
}  // namespace

std::string readHostFile(const stdfs::path& host, const std::string& winPath, std::size_t limit) {
  const int fd = openRegular(host, winPath, O_RDONLY);
  struct stat st {};
  ::fstat(fd, &st);
  // Only the size the file had when opened (it cannot grow under the read),
  // at most 2 GiB as the runtime allows.
  if (st.st_size >= (std::int64_t{1} << 31) && limit > static_cast<std::size_t>(st.st_size)) {
    ::close(fd);
    raise(kErrOutOfMemory, winPath);
  }
  const auto size = std::min(static_cast<std::size_t>(st.st_size), limit);
  std::string data;
  data.reserve(size);
  char buf[65536];
  while (data.size() < size) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, size - data.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      raiseErrno(err, host, winPath);
    }
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (readWatch()) readWatch()(host, data.size());
  return data;
}

}  // namespace detail

// ---- Whole files ------------------------------------------------------------------------------

std::string readBytes(const std::string& winPath) { return detail::readHostFile(toHost(winPath), winPath); }

std::string readHead(const std::string& winPath, std::size_t maxBytes) {
  return detail::readHostFile(toHost(winPath), winPath, maxBytes);
}

void setReadWatch(ReadWatch watch) { detail::readWatch() = std::move(watch); }

}  // namespace platform::fs
