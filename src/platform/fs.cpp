// Windows path names on the host: drive map, lookup without regard to case,
// Windows names, and what a path names (folders made and removed, a file's
// length).
#include "platform/fs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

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

bool statHost(const stdfs::path& host, struct stat& st) { return ::stat(host.c_str(), &st) == 0; }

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

// ---- Windows path names --------------------------------------------------------

State& state() {
  static State s;
  return s;
}

bool hasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Windows drops trailing blanks and dots from a name.
std::string trimName(std::string name) {
  if (name == "." || name == ".." || hasWildcards(name)) return name;
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  return name;
}

}  // namespace detail

using detail::raise;
using detail::hostOf;
using detail::parse;
using detail::state;
using detail::trimName;
using detail::WinPath;

namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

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

WinPath currentDir() {
  const std::string& cur = state().curDir;
  WinPath p;
  p.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(cur[0])));
  addComponents(p, std::string_view(cur).substr(2));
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

}  // namespace

namespace detail {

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

}  // namespace detail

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

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  try {
    if (!detail::statHost(toHost(a), sa) || !detail::statHost(toHost(b), sb)) return false;
  } catch (const RuntimeError&) {
    return false;
  }
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::int64_t fileLen(const std::string& winPath) {
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  if (!detail::statHost(host, st)) raise(kErrFileNotFound, winPath);
  return S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
}

}  // namespace platform::fs
