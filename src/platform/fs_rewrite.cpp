// Rewrites and copies through a temporary file renamed over the target, the
// temporaries' names, renames, and the hidden and system mark.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

namespace detail {

mode_t newFileMode() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

void checkWritableTarget(const stdfs::path& host, const std::string& winPath) {
  struct stat st {};
  if (statHost(host, st)) {
    if (!S_ISREG(st.st_mode) || isReadOnlyMode(st.st_mode)) raise(kErrPathFileAccess, winPath);
    return;
  }
  if (errno == ENOENT) {
    const int n = missingNumber(host);
    if (n == kErrPathNotFound) raise(n, winPath);
    return;
  }
  raiseErrno(errno, host, winPath);
}

void removeStaleTemporaries(const stdfs::path& folder, std::string_view target) {
  // Housekeeping: a failure leaves them for the next rewrite.
  std::error_code ec;
  stdfs::directory_iterator it(folder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const std::string n = entry.path().filename().string();
    std::string_view of;
    if (!isTemporaryName(n, &of) || (!target.empty() && !equalNoCase(of, target))) continue;
    if (injectedFault(Change::Remove, entry.path()) != 0) continue;
    ::unlink(entry.path().c_str());
  }
}

void syncFolder(const stdfs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void writeHostAtomic(const stdfs::path& host, const std::string& winPath, std::string_view bytes, const NewFile& as) {
  struct stat old {};
  const bool existed = statHost(host, old);
  checkWritableTarget(host, winPath);
  if (as.scanStale) removeStaleTemporaries(host.parent_path(), host.filename().string());

  std::string tmp;
  if (const int err = injectedFault(Change::Create, host)) raiseErrno(err, host, winPath);
  const int fd = createTemporary(host, tmp);
  if (fd < 0) raiseErrno(errno, host, winPath);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    raiseErrno(err, host, winPath);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (const int err = injectedFault(Change::Write, host)) fail(err);
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // What the file is given, before the flush so that the flush covers it:
  // the mark first, while the new file is still ours to write (a file
  // without write bits refuses it to anyone but root), then the owner, then
  // the mode (a change of owner clears the set-ID bits). A refusal fails the
  // rewrite, as a write does.
  int bits = existed ? hiddenSystemBits(host) : 0;
  if (as.bits) bits = *as.bits;
  if (bits != 0) {
    if (const int err = setHiddenSystemBitsFd(fd, bits)) fail(err);
  }
  if (!as.ownerOnly && existed) {
    if (const int err = giveOwner(fd, old.st_uid, old.st_gid)) fail(err);
  }
  // Owner only: made so, and kept so whatever the old file had.
  const mode_t mode = as.ownerOnly ? 0600 : as.mode ? *as.mode : existed ? (old.st_mode & 07777) : newFileMode();
  if (::fchmod(fd, mode) != 0) fail(errno);
  if (as.sync) {
    if (const int err = injectedFault(Change::Sync, host)) fail(err);
    if (::fsync(fd) != 0 && errno != EINVAL) fail(errno);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    raiseErrno(err, host, winPath);
  }
  const int err = injectedFault(Change::Rename, host);
  if (err != 0 || ::rename(tmp.c_str(), host.c_str()) != 0) {
    const int e = err ? err : errno;
    ::unlink(tmp.c_str());
    raiseErrno(e, host, winPath);
  }
  if (as.sync) syncFolder(host.parent_path());
}

int giveOwner(int fd, uid_t uid, gid_t gid) {
  if (::fchown(fd, uid, gid) == 0 || errno == EPERM || errno == EINVAL) return 0;
  return errno;
}

namespace {
std::function<std::string()>& temporarySuffixes() {
  static std::function<std::string()> next;
  return next;
}

// Six letters or digits, from a generator seeded once from the kernel's
// randomness: the names need only be hard to guess, the exclusive creation
// does the rest.
std::string randomSuffix() {
  static std::uint64_t state = [] {
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, 0) != static_cast<ssize_t>(sizeof seed)) seed = std::random_device{}();
    return seed;
  }();
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);  // splitmix64
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  std::string suffix;
  for (int i = 0; i < 6; ++i, z /= sizeof kChars - 1) suffix += kChars[z % (sizeof kChars - 1)];
  return suffix;
}
}  // namespace

std::string temporaryName(const std::string& name) {
  return "." + name + "." + (temporarySuffixes() ? temporarySuffixes()() : randomSuffix());
}

int createTemporary(const stdfs::path& host, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = (host.parent_path() / temporaryName(host.filename().string())).string();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno EEXIST
}

namespace {
// The bits of a mark's value read into `buf` (`n` bytes, or an error).
int markOf(const char* buf, long n) { return n <= 0 ? 0 : std::atoi(buf) & (kHidden | kSystem); }

// What a refusal of the mark gives: nothing where the file system keeps no
// such attribute, nor for a mark already absent.
int markRefusal(int result) {
  if (result == 0 || errno == ENOTSUP || errno == ENODATA) return 0;
  return errno;
}
}  // namespace

int hiddenSystemBits(const stdfs::path& host) {
  char buf[16] = {};
  return markOf(buf, ::getxattr(host.c_str(), kAttrName, buf, sizeof buf - 1));
}

int hiddenSystemBitsAt(int folderFd, const stdfs::path& folder, const char* name) {
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
  constexpr long kGetxattrat = 464;
  struct XattrArgs {
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
  };
  static std::atomic<bool> refused{false};
  if (!refused.load(std::memory_order_relaxed)) {
    char buf[16] = {};
    XattrArgs args{reinterpret_cast<std::uintptr_t>(buf), sizeof buf - 1, 0};
    const long n = ::syscall(kGetxattrat, folderFd, name, 0, kAttrName, &args, sizeof args);
    if (n >= 0) return markOf(buf, n);
    const int err = errno;
    if (err == ENODATA || err == ENOTSUP) return 0;
    const stdfs::path path = folder / name;
    errno = 0;
    const int bits = hiddenSystemBits(path);
    if (errno != err) refused.store(true, std::memory_order_relaxed);
    return bits;
  }
#endif
  return hiddenSystemBits(folder / name);
}

int hiddenSystemBitsFd(int fd) {
  char buf[16] = {};
  return markOf(buf, ::fgetxattr(fd, kAttrName, buf, sizeof buf - 1));
}

int setHiddenSystemBits(const stdfs::path& host, int bits) {
  bits &= kHidden | kSystem;
  if (bits == 0) return markRefusal(::removexattr(host.c_str(), kAttrName));
  const std::string value = std::to_string(bits);
  return markRefusal(::setxattr(host.c_str(), kAttrName, value.data(), value.size(), 0));
}

int setHiddenSystemBitsFd(int fd, int bits) {
  bits &= kHidden | kSystem;
  if (bits == 0) return markRefusal(::fremovexattr(fd, kAttrName));
  const std::string value = std::to_string(bits);
  return markRefusal(::fsetxattr(fd, kAttrName, value.data(), value.size(), 0));
}

}  // namespace detail

using detail::raise;
using detail::raiseErrno;
using detail::hostOf;
using detail::parse;
using detail::WinPath;

namespace {

// Copy of the bytes, the mode and the hidden/system bits of `from` over
// `to`, through a temporary file renamed over the target.
void copyHostFile(const stdfs::path& from, const std::string& fromWin, const stdfs::path& to,
                  const std::string& toWin, detail::NewFile as = {}) {
  const std::string bytes = detail::readHostFile(from, fromWin);
  struct stat src {};
  detail::statHost(from, src);
  as.mode = src.st_mode & 07777;
  as.bits = detail::hiddenSystemBits(from);
  detail::writeHostAtomic(to, toWin, bytes, as);
}

// The source of a copy: a file (53 or 76 when missing, 75 for a folder).
stdfs::path copySource(const std::string& from) {
  const stdfs::path src = toHost(from);
  struct stat st {};
  if (!detail::statHost(src, st)) raise(detail::missingNumber(src), from);
  if (S_ISDIR(st.st_mode)) raise(kErrPathFileAccess, from);
  return src;
}

}  // namespace

// ---- Attributes --------------------------------------------------------------------

int getAttr(const std::string& winPath) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (!detail::statHost(host, st)) raise(kErrFileNotFound, winPath);
  int attrs = detail::hiddenSystemBits(host);
  if (S_ISDIR(st.st_mode)) attrs |= kDirectory;
  if (detail::isReadOnlyMode(st.st_mode)) attrs |= kReadOnly;
  return attrs;
}

void setAttr(const std::string& winPath, int attrs) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (!detail::statHost(host, st)) raise(kErrFileNotFound, winPath);
  auto changeMode = [&](mode_t mode) {
    int err = detail::injectedFault(Change::Attributes, host);
    if (err == 0 && ::chmod(host.c_str(), mode) != 0) err = errno;
    if (err != 0) raiseErrno(err, host, winPath);
  };
  // A folder keeps its write bits: on Windows a read-only folder still takes new files.
  const bool folder = S_ISDIR(st.st_mode);
  const mode_t mode = st.st_mode & 07777;
  // The hidden and system mark changes only on a file its user may write:
  // read-only is cleared first, and set again once the mark is in place.
  if (detail::hiddenSystemBits(host) != (attrs & (kHidden | kSystem))) {
    const bool locked = !folder && (mode & S_IWUSR) == 0;
    if (locked) changeMode(mode | S_IWUSR);
    int err = detail::injectedFault(Change::Attributes, host);
    if (err == 0) err = detail::setHiddenSystemBits(host, attrs);
    if (err != 0) {
      if (locked) ::chmod(host.c_str(), mode);
      raiseErrno(err, host, winPath);
    }
  }
  if (!folder) changeMode((attrs & kReadOnly) ? (mode & ~0222) : (mode | S_IWUSR));
}

// ---- Files and folders -------------------------------------------------------------------

void fileCopy(const std::string& from, const std::string& to) {
  const stdfs::path src = copySource(from);
  copyHostFile(src, from, toHost(to), to);
}

void rename(const std::string& from, const std::string& to) {
  const WinPath wf = parse(from);
  const WinPath wt = parse(to);
  const stdfs::path src = hostOf(wf, from);
  struct stat st {};
  if (::lstat(src.c_str(), &st) != 0) raise(detail::missingNumber(src), from);
  if (wf.drive != wt.drive) raise(kErrRenameAcrossDisks, to);
  if (!S_ISDIR(st.st_mode) && detail::isReadOnlyMode(st.st_mode)) raise(kErrPathFileAccess, from);

  stdfs::path dst = hostOf(wt, to);
  struct stat dt {};
  if (::lstat(dst.c_str(), &dt) == 0) {
    const bool sameEntry = dt.st_dev == st.st_dev && dt.st_ino == st.st_ino;
    if (!sameEntry || wt.parts.empty()) raise(kErrFileExists, to);
    dst = dst.parent_path() / wt.parts.back();  // a change of case only
  } else if (detail::missingNumber(dst) == kErrPathNotFound) {
    raise(kErrPathNotFound, to);
  }
  int err = detail::injectedFault(Change::Rename, dst);
  if (err == 0 && ::rename(src.c_str(), dst.c_str()) == 0) return;
  if (err == 0) err = errno;
  if (err != EXDEV) raise(err == ENOTEMPTY || err == EEXIST ? kErrFileExists : detail::numberForErrno(err, dst), to);
  // Two drives mapped onto different file systems: copy, then remove.
  std::error_code ec;
  stdfs::copy(src, dst, stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks, ec);
  if (ec) {
    stdfs::remove_all(dst, ec);
    raise(detail::numberForErrno(ec.value(), dst), to);
  }
  stdfs::remove_all(src, ec);
}

void renameOver(const std::string& from, const std::string& to) {
  const WinPath wf = parse(from);
  const WinPath wt = parse(to);
  const stdfs::path src = hostOf(wf, from);
  struct stat st {};
  if (::lstat(src.c_str(), &st) != 0) raise(detail::missingNumber(src), from);
  if (!S_ISREG(st.st_mode) || detail::isReadOnlyMode(st.st_mode)) raise(kErrPathFileAccess, from);
  if (wf.drive != wt.drive) raise(kErrRenameAcrossDisks, to);
  const stdfs::path dst = hostOf(wt, to);
  detail::checkWritableTarget(dst, to);
  int err = detail::injectedFault(Change::Rename, dst);
  if (err == 0 && ::rename(src.c_str(), dst.c_str()) != 0) err = errno;
  if (err != 0) raiseErrno(err, dst, to);
  detail::syncFolder(dst.parent_path());
}

// ---- Whole files ------------------------------------------------------------------------------

void writeBytesAtomic(const std::string& winPath, std::string_view bytes, bool ownerOnly) {
  detail::NewFile as;
  as.ownerOnly = ownerOnly;
  detail::writeHostAtomic(toHost(winPath), winPath, bytes, as);
}

void writeHostFileAtomic(const stdfs::path& host, std::string_view bytes) {
  const stdfs::path absolute = stdfs::absolute(host);
  detail::writeHostAtomic(absolute, absolute.string(), bytes);
}

void setTemporarySuffixes(std::function<std::string()> next) { detail::temporarySuffixes() = std::move(next); }

}  // namespace platform::fs
