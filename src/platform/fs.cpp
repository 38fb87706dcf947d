// Windows path names on the host: drive map, lookup without regard to case,
// attributes, listings and whole-file operations.
#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/errors.h"
#include "platform/fs_detail.h"

namespace platform::fs {

namespace detail {

namespace {

char32_t foldCodePoint(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  if (c == 0x178) return 0xFF;  // Ÿ
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  return c;
}

}  // namespace

std::string foldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = nextCodePoint(utf8, i);
    if (cp == kInvalidCodePoint) {
      out += utf8[start];
    } else {
      appendUtf8(out, foldCodePoint(cp));
    }
  }
  return out;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  return foldCase(a) == foldCase(b);
}

void raise(int number, const std::string& winPath) {
  throw RuntimeError(number, RuntimeError::describe(number) + ": " + winPath, winPath);
}

int missingNumber(const stdfs::path& host) {
  struct stat st {};
  const stdfs::path parent = host.parent_path();
  if (parent.empty()) return kErrFileNotFound;
  return (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? kErrFileNotFound : kErrPathNotFound;
}

int numberForErrno(int err, const stdfs::path& host) {
  switch (err) {
    case ENOENT: return missingNumber(host);
    case ENOTDIR: return kErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EIO: return kErrDeviceIo;
    case EXDEV: return kErrRenameAcrossDisks;
    default: return kErrPathFileAccess;  // EACCES, EPERM, EROFS, EISDIR, EEXIST, EBUSY...
  }
}

void raiseErrno(int err, const stdfs::path& host, const std::string& winPath) {
  raise(numberForErrno(err, host), winPath);
}

bool statHost(const stdfs::path& host, struct stat& st) { return ::stat(host.c_str(), &st) == 0; }

mode_t newFileMode() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return 0666 & ~mask;
}

bool isWindowsName(std::string_view name) {
  if (name.empty()) return false;
  if (name == "." || name == "..") return true;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return name.back() != ' ' && name.back() != '.';
}

bool isTemporaryName(std::string_view name, std::string_view* target) {
  constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
  if (name.size() < kSuffix + 2 || name.front() != '.' || name[name.size() - kSuffix] != '.') return false;
  for (std::size_t i = name.size() - kSuffix + 1; i < name.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  if (target) *target = name.substr(1, name.size() - kSuffix - 1);
  return true;
}

namespace {
FaultHook& faultHook() {
  static FaultHook hook;
  return hook;
}
}  // namespace

int injectedFault(Change change, const stdfs::path& host) {
  const FaultHook& hook = faultHook();
  return hook ? hook(change, host) : 0;
}

bool hasFaultHook() { return static_cast<bool>(faultHook()); }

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
  if (as.sync) {
    if (const int err = injectedFault(Change::Sync, host)) fail(err);
    if (::fsync(fd) != 0 && errno != EINVAL) fail(errno);
  }
  int bits = existed ? hiddenSystemBits(host) : 0;
  if (as.bits) bits = *as.bits;
  // The mark first, while the new file is still ours to write: a file
  // without write bits refuses it to anyone but root.
  if (bits != 0) {
    if (const int err = setHiddenSystemBitsFd(fd, bits)) fail(err);
  }
  if (as.ownerOnly) {
    ::fchmod(fd, 0600);  // made so; keep it whatever the old file had
  } else {
    if (existed && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner can give the file away; the new file stays ours.
    }
    ::fchmod(fd, as.mode ? *as.mode : existed ? (old.st_mode & 07777) : newFileMode());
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

int hiddenSystemBits(const stdfs::path& host) {
  char buf[16] = {};
  const ssize_t n = ::getxattr(host.c_str(), kAttrName, buf, sizeof buf - 1);
  if (n <= 0) return 0;
  return std::atoi(buf) & (kHidden | kSystem);
}

namespace {
// What a refusal of the mark gives: nothing where the file system keeps no
// such attribute, nor for a mark already absent.
int markRefusal(int result) {
  if (result == 0 || errno == ENOTSUP || errno == ENODATA) return 0;
  return errno;
}
}  // namespace

int hiddenSystemBitsFd(int fd) {
  char buf[16] = {};
  const ssize_t n = ::fgetxattr(fd, kAttrName, buf, sizeof buf - 1);
  return n <= 0 ? 0 : std::atoi(buf) & (kHidden | kSystem);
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

namespace {

// ---- Windows path names --------------------------------------------------------

// A full Windows path: the drive letter and the components below its root.
struct WinPath {
  char drive = 'C';
  std::vector<std::string> parts;
};

struct State {
  DriveMap drives;
  std::string curDir = "C:\\";
  std::vector<std::string> dirList;
  std::size_t dirNext = 0;
};

State& state() {
  static State s;
  return s;
}

bool isSep(char c) { return c == '\\' || c == '/'; }

bool hasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Windows drops trailing blanks and dots from a name.
std::string trimName(std::string name) {
  if (name == "." || name == ".." || hasWildcards(name)) return name;
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

void addComponents(WinPath& p, std::string_view rest) {
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t j = i;
    while (j < rest.size() && !isSep(rest[j])) ++j;
    std::string part(rest.substr(i, j - i));
    if (part == "..") {
      if (!p.parts.empty()) p.parts.pop_back();
    } else if (!part.empty() && part != ".") {
      part = trimName(std::move(part));
      if (!part.empty()) p.parts.push_back(std::move(part));
    }
    i = j + 1;
  }
}

WinPath parse(std::string_view s);

WinPath currentDir() {
  const std::string& cur = state().curDir;
  WinPath p;
  p.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(cur[0])));
  addComponents(p, std::string_view(cur).substr(2));
  return p;
}

WinPath parse(std::string_view s) {
  const bool hasDrive = s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
  WinPath p;
  if (hasDrive) {
    p.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    s.remove_prefix(2);
    if (s.empty() || !isSep(s[0])) {
      const WinPath cur = currentDir();
      if (cur.drive == p.drive) p = cur;
    }
  } else {
    p = currentDir();
    if (!s.empty() && isSep(s[0])) p.parts.clear();
  }
  addComponents(p, s);
  return p;
}

std::string format(const WinPath& p) {
  std::string out{p.drive, ':', '\\'};
  for (std::size_t i = 0; i < p.parts.size(); ++i) {
    if (i) out += '\\';
    out += p.parts[i];
  }
  return out;
}

stdfs::path driveRoot(char drive, const std::string& winPath) {
  const auto root = state().drives.root(drive);
  if (!root) raise(kErrDiskNotReady, winPath);
  return *root;
}

// The entry of folder `dir` named `name` without regard to case ("" if none).
// An exact match wins over the others.
std::string findEntry(const stdfs::path& dir, const std::string& name) {
  struct stat st {};
  if (::lstat((dir / name).c_str(), &st) == 0) return name;
  std::error_code ec;
  stdfs::directory_iterator it(dir, ec);
  if (ec) return {};
  const std::string folded = detail::foldCase(name);
  std::string best;
  for (const auto& entry : it) {
    std::string n = entry.path().filename().string();
    if (detail::foldCase(n) == folded && (best.empty() || n < best)) best = std::move(n);
  }
  return best;
}

stdfs::path hostOf(const WinPath& p, const std::string& winPath) {
  stdfs::path host = driveRoot(p.drive, winPath);
  // A path whose every component exists as written is found at once: an
  // exact name wins at each step anyway.
  stdfs::path exact = host;
  for (const auto& part : p.parts) exact /= part;
  struct stat st {};
  if (!p.parts.empty() && ::lstat(exact.c_str(), &st) == 0) return exact;
  bool lookUp = true;
  for (const auto& part : p.parts) {
    if (lookUp) {
      const std::string found = findEntry(host, part);
      if (!found.empty()) {
        host /= found;
        continue;
      }
      lookUp = false;
    }
    host /= part;
  }
  return host;
}

// Sorted without regard to (ASCII) case, then by the exact bytes.
bool nameLess(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : static_cast<unsigned char>(c); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = lower(a[i]);
    const int cb = lower(b[i]);
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// ---- Wildcards --------------------------------------------------------------

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = detail::nextCodePoint(utf8, i);
    out += cp == detail::kInvalidCodePoint ? static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(utf8[start]))
                                           : cp;
  }
  return out;
}

bool globMatch(const std::u32string& pat, const std::u32string& name) {
  std::size_t p = 0, n = 0, starP = std::u32string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == U'?' || pat[p] == name[n])) {
      ++p, ++n;
    } else if (p < pat.size() && pat[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == U'*') ++p;
  return p == pat.size();
}

// Windows wildcard rules: "*.*" is everything; "x.*" also matches "x";
// a pattern ending in "." matches names without an extension.
bool matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*" || pattern == "*.*") return true;
  const std::u32string pat = codePoints(detail::foldCase(pattern));
  const std::u32string nm = codePoints(detail::foldCase(name));
  if (globMatch(pat, nm)) return true;
  if (pat.size() >= 2 && pat.ends_with(U".*")) return globMatch(pat.substr(0, pat.size() - 2), nm);
  if (!pat.empty() && pat.back() == U'.' && nm.find(U'.') == std::u32string::npos) {
    return globMatch(pat.substr(0, pat.size() - 1), nm);
  }
  return false;
}

// The folder part and the last component of a pattern ("*" when it ends
// with a separator or names only a drive).
std::pair<std::string, std::string> splitPattern(const std::string& pattern) {
  std::size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string::npos) {
    if (pattern.size() >= 2 && pattern[1] == ':') cut = 1;
    else return {"", pattern.empty() ? "*" : pattern};
  }
  std::string last = pattern.substr(cut + 1);
  std::string folder = pattern.substr(0, cut + 1);
  if (last.empty()) last = "*";
  else if (!hasWildcards(last)) last = trimName(last);
  return {folder, last};
}

struct Listed {
  std::string name;
  stdfs::path host;
  bool directory = false;
  int bits = 0;  // hidden | system
};

// The entries of the pattern's folder matching its last component, filtered
// by attributes as the Dir function does; "." and ".." are left to the caller.
std::vector<Listed> matchEntries(const std::string& pattern, int attrs, bool* atRoot, bool* folderFound) {
  const auto [folder, last] = splitPattern(pattern);
  const WinPath wp = parse(folder.empty() ? std::string(".") : folder);
  const stdfs::path dir = hostOf(wp, pattern);
  if (atRoot) *atRoot = wp.parts.empty();
  std::vector<Listed> out;
  std::error_code ec;
  stdfs::directory_iterator it(dir, ec);
  if (folderFound) *folderFound = !ec;
  if (ec) return out;
  for (const auto& entry : it) {
    Listed l;
    l.name = entry.path().filename().string();
    if (!detail::isWindowsName(l.name) || detail::isTemporaryName(l.name)) continue;
    if (!matches(last, l.name)) continue;
    l.host = entry.path();
    l.directory = entry.is_directory(ec);
    if (l.directory && !(attrs & kDirectory)) continue;
    l.bits = detail::hiddenSystemBits(l.host);
    if (l.bits & ~attrs) continue;
    out.push_back(std::move(l));
  }
  std::sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) { return nameLess(a.name, b.name); });
  return out;
}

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

std::pair<std::string, std::string> detail::patternParts(const std::string& pattern) { return splitPattern(pattern); }
bool detail::patternMatches(const std::string& last, const std::string& name) { return matches(last, name); }
bool detail::listedBefore(const std::string& a, const std::string& b) { return nameLess(a, b); }

// ---- Drive map -------------------------------------------------------------------

namespace {
stdfs::path normalRoot(const stdfs::path& p) {
  stdfs::path n = stdfs::absolute(p).lexically_normal();
  if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
  return n;
}
}  // namespace

void DriveMap::set(char letter, const stdfs::path& hostRoot) {
  roots_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = normalRoot(hostRoot);
}

std::optional<stdfs::path> DriveMap::root(char letter) const {
  const auto it = roots_.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  if (it == roots_.end()) return std::nullopt;
  return it->second;
}

void DriveMap::clear() { roots_.clear(); }

std::optional<char> DriveMap::driveOf(const stdfs::path& p) const {
  const stdfs::path n = normalRoot(p);
  std::optional<char> best;
  std::size_t bestLen = 0;
  for (const auto& [letter, root] : roots_) {
    auto ri = root.begin();
    auto ni = n.begin();
    std::size_t len = 0;
    for (; ri != root.end() && ni != n.end() && *ri == *ni; ++ri, ++ni) ++len;
    if (ri == root.end() && (!best || len > bestLen)) {
      best = letter;
      bestLen = len;
    }
  }
  return best;
}

DriveMap& drives() { return state().drives; }

const std::string& curDir() { return state().curDir; }

void chDir(const std::string& winPath) {
  const WinPath p = parse(winPath);
  const stdfs::path host = hostOf(p, winPath);
  struct stat st {};
  if (!detail::statHost(host, st) || !S_ISDIR(st.st_mode)) raise(kErrPathNotFound, winPath);
  state().curDir = format(p);
}

stdfs::path toHost(const std::string& winPath) { return hostOf(parse(winPath), winPath); }

std::pair<std::string, std::string> detail::splitLeaf(const std::string& winPath) {
  WinPath p = parse(winPath);
  if (p.parts.empty()) raise(kErrPathFileAccess, winPath);
  std::string leaf = std::move(p.parts.back());
  p.parts.pop_back();
  return {format(p), std::move(leaf)};
}

std::string toWindows(const stdfs::path& host) {
  const auto drive = state().drives.driveOf(host);
  if (!drive) return "";
  const stdfs::path rel = normalRoot(host).lexically_relative(*state().drives.root(*drive));
  WinPath p;
  p.drive = *drive;
  for (const auto& part : rel) {
    const std::string s = part.string();
    if (!s.empty() && s != ".") p.parts.push_back(s);
  }
  return format(p);
}

// ---- Attributes --------------------------------------------------------------------

namespace {
bool statWin(const std::string& winPath, struct stat& st) {
  try {
    return detail::statHost(toHost(winPath), st);
  } catch (const RuntimeError&) {
    return false;
  }
}
}  // namespace

bool exists(const std::string& winPath) {
  struct stat st {};
  return statWin(winPath, st);
}

bool isFile(const std::string& winPath) {
  struct stat st {};
  return statWin(winPath, st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& winPath) {
  struct stat st {};
  return statWin(winPath, st) && S_ISDIR(st.st_mode);
}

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

// ---- Listing ---------------------------------------------------------------------------

std::vector<std::string> listDir(const std::string& pattern, int attrs) {
  bool atRoot = false;
  bool found = false;
  const std::vector<Listed> entries = matchEntries(pattern, attrs, &atRoot, &found);
  std::vector<std::string> names;
  if (found && (attrs & kDirectory) && !atRoot) {
    const std::string last = splitPattern(pattern).second;
    for (const char* dots : {".", ".."}) {
      if (matches(last, dots)) names.emplace_back(dots);
    }
  }
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

std::string Dir(const std::string& pattern, int attrs) {
  State& s = state();
  s.dirList = listDir(pattern, attrs);
  s.dirNext = 0;
  return Dir();
}

std::string Dir() {
  State& s = state();
  if (s.dirNext >= s.dirList.size()) return "";
  return s.dirList[s.dirNext++];
}

// ---- Files and folders -------------------------------------------------------------------

void mkDir(const std::string& winPath) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (::lstat(host.c_str(), &st) == 0) raise(kErrPathFileAccess, winPath);
  if (detail::missingNumber(host) == kErrPathNotFound) raise(kErrPathNotFound, winPath);
  int err = detail::injectedFault(Change::MakeFolder, host);
  if (err == 0 && ::mkdir(host.c_str(), 0777) != 0) err = errno;
  if (err != 0) raise(err == ENOENT ? kErrPathNotFound : detail::numberForErrno(err, host), winPath);
}

void rmDir(const std::string& winPath) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (!detail::statHost(host, st) || !S_ISDIR(st.st_mode)) raise(kErrPathNotFound, winPath);
  int err = detail::injectedFault(Change::Remove, host);
  if (err == 0 && ::rmdir(host.c_str()) != 0) err = errno;
  if (err != 0) raise(err == ENOENT ? kErrPathNotFound : kErrPathFileAccess, winPath);
}

void kill(const std::string& winPattern) {
  bool found = false;
  std::vector<Listed> entries = matchEntries(winPattern, kNormal, nullptr, &found);
  if (!found) raise(kErrPathNotFound, winPattern);
  if (entries.empty()) raise(kErrFileNotFound, winPattern);
  for (const auto& e : entries) {
    struct stat st {};
    if (detail::statHost(e.host, st) && detail::isReadOnlyMode(st.st_mode)) raise(kErrPathFileAccess, winPattern);
  }
  for (const auto& e : entries) {
    if (const int err = detail::injectedFault(Change::Remove, e.host)) raiseErrno(err, e.host, winPattern);
    if (::unlink(e.host.c_str()) != 0) raiseErrno(errno, e.host, winPattern);
  }
}

void fileCopy(const std::string& from, const std::string& to) {
  const stdfs::path src = copySource(from);
  copyHostFile(src, from, toHost(to), to);
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  try {
    if (!detail::statHost(toHost(a), sa) || !detail::statHost(toHost(b), sb)) return false;
  } catch (const RuntimeError&) {
    return false;
  }
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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

std::int64_t fileLen(const std::string& winPath) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (!detail::statHost(host, st)) raise(kErrFileNotFound, winPath);
  return S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
}

// ---- Whole files ------------------------------------------------------------------------------

std::string readBytes(const std::string& winPath) { return detail::readHostFile(toHost(winPath), winPath); }

std::string readHead(const std::string& winPath, std::size_t maxBytes) {
  return detail::readHostFile(toHost(winPath), winPath, maxBytes);
}

void writeBytesAtomic(const std::string& winPath, std::string_view bytes, bool ownerOnly) {
  detail::NewFile as;
  as.ownerOnly = ownerOnly;
  detail::writeHostAtomic(toHost(winPath), winPath, bytes, as);
}

void writeHostFileAtomic(const stdfs::path& host, std::string_view bytes) {
  const stdfs::path absolute = stdfs::absolute(host);
  detail::writeHostAtomic(absolute, absolute.string(), bytes);
}

void setFaultHook(FaultHook hook) { detail::faultHook() = std::move(hook); }

void setTemporarySuffixes(std::function<std::string()> next) { detail::temporarySuffixes() = std::move(next); }

void setReadWatch(ReadWatch watch) { detail::readWatch() = std::move(watch); }

}  // namespace platform::fs
