// Listings: the entries a pattern names, as the Dir function lists them
// (wildcards without regard to case, no name that no Windows name could be),
// and the removal of the files a pattern names.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

using detail::raise;
using detail::raiseErrno;
using detail::hasWildcards;
using detail::hostOf;
using detail::parse;
using detail::State;
using detail::state;
using detail::trimName;
using detail::WinPath;

namespace {

// Sorted without regard to (ASCII) case, then by the exact bytes.
bool nameLess(const std::string& a, const std::string& b) {
  // Both branches give a non-negative int, so a byte of a multi-byte UTF-8 character (0x80 and up)
  // sorts after the ASCII letters even where char is signed.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : static_cast<unsigned char>(c); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = lower(a[i]);
    const int cb = lower(b[i]);
    if (ca != cb) return ca < cb;
  }
  // Equal up to the shorter length: the shorter name goes first, "ab" before "ABC".
  if (a.size() != b.size()) return a.size() < b.size();
  // Only names differing in ASCII case get here. Comparing their bytes keeps them from tying, so
  // "README" comes before "readme" in every listing.
  return a < b;
}

// ---- Wildcards --------------------------------------------------------------

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = detail::nextCodePoint(utf8, i);
    // A bad byte still counts as one character: 0xE9 becomes 0xDCE9, which a "?" can match and
    // which differs from the value of any other bad byte.
    out += cp == detail::kInvalidCodePoint ? static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(utf8[start]))
                                           : cp;
  }
  return out;
}

// Only the latest star is ever retried, so no recursion is needed. With "a*bc" and "abbc", the
// star first takes nothing, "c" then fails against the second "b", the star grows to take one "b",
// and the rest matches.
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
  // The name is used up; what remains of the pattern may only be stars, which match nothing.
  return p == pat.size();
}

// Windows wildcard rules: "*.*" is everything; "x.*" also matches "x";
// a pattern ending in "." matches names without an extension.
bool matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*" || pattern == "*.*") return true;
  const std::u32string pat = codePoints(detail::foldCase(pattern));
  const std::u32string nm = codePoints(detail::foldCase(name));
  if (globMatch(pat, nm)) return true;
  // With ".*" cut off, "read*.*" is tried as "read*" and so finds "readme", which has no dot.
  if (pat.size() >= 2 && pat.ends_with(U".*")) return globMatch(pat.substr(0, pat.size() - 2), nm);
  // "*." is tried as "*", but only on a name without a dot: "makefile" matches, "a.txt" does not.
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
    // The colon stays with the folder: "C:*.txt" splits into "C:" and "*.txt".
    if (pattern.size() >= 2 && pattern[1] == ':') cut = 1;
    else return {"", pattern.empty() ? "*" : pattern};
  }
  std::string last = pattern.substr(cut + 1);
  // The separator is kept, so that "C:\" (the root) is not reduced to "C:".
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
  // Tells a folder that cannot be opened from one where nothing matches; both give an empty list.
  if (folderFound) *folderFound = !ec;
  if (ec) return out;
  for (const auto& entry : it) {
    Listed l;
    l.name = entry.path().filename().string();
    if (!detail::isWindowsName(l.name) || detail::isTemporaryName(l.name)) continue;
    if (!matches(last, l.name)) continue;
    l.host = entry.path();
    // Follows links, so a link to a folder counts as a folder; an entry that cannot be examined
    // counts as a file.
    l.directory = entry.is_directory(ec);
    if (l.directory && !(attrs & kDirectory)) continue;
    l.bits = detail::hiddenSystemBits(l.host);
    // Each mark must be asked for: a file both hidden and system is listed only when attrs holds
    // both bits.
    if (l.bits & ~attrs) continue;
    out.push_back(std::move(l));
  }
  // The directory iterator promises no order of its own.
  std::sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) { return nameLess(a.name, b.name); });
  return out;
}

}  // namespace

std::pair<std::string, std::string> detail::patternParts(const std::string& pattern) { return splitPattern(pattern); }
bool detail::patternMatches(const std::string& last, const std::string& name) { return matches(last, name); }
bool detail::listedBefore(const std::string& a, const std::string& b) { return nameLess(a, b); }

// ---- Listing ---------------------------------------------------------------------------

std::vector<std::string> listDir(const std::string& pattern, int attrs) {
  bool atRoot = false;
  bool found = false;
  const std::vector<Listed> entries = matchEntries(pattern, attrs, &atRoot, &found);
  std::vector<std::string> names;
  // The iterator leaves out "." and "..", so they are added here, ahead of the sorted names and
  // only if the pattern matches them.
  if (found && (attrs & kDirectory) && !atRoot) {
    const std::string last = splitPattern(pattern).second;
    for (const char* dots : {".", ".."}) {
      if (matches(last, dots)) names.emplace_back(dots);
    }
  }
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

// There is one listing for all callers: a new pattern drops whatever the previous one had left. If
// listDir throws, the earlier listing and its position stay as they were.
std::string Dir(const std::string& pattern, int attrs) {
  State& s = state();
  s.dirList = listDir(pattern, attrs);
  s.dirNext = 0;
  return Dir();
}

// Names come from the list made when the pattern was given, so files removed during the loop do
// not disturb it. Once the list is used up, each further call gives "" again.
std::string Dir() {
  State& s = state();
  if (s.dirNext >= s.dirList.size()) return "";
  return s.dirList[s.dirNext++];
}

void kill(const std::string& winPattern) {
  bool found = false;
  std::vector<Listed> entries = matchEntries(winPattern, kNormal, nullptr, &found);
  if (!found) raise(kErrPathNotFound, winPattern);
  if (entries.empty()) raise(kErrFileNotFound, winPattern);
  // All files are checked before the first is removed, so one read-only file leaves the others in
  // place. The check is needed because unlink looks at the folder's permissions, not the file's
  // own mode.
  for (const auto& e : entries) {
    struct stat st {};
    if (detail::statHost(e.host, st) && detail::isReadOnlyMode(st.st_mode)) raise(kErrPathFileAccess, winPattern);
  }
  // A failure here stops the loop, and files already removed stay removed.
  for (const auto& e : entries) {
    if (const int err = detail::injectedFault(Change::Remove, e.host)) raiseErrno(err, e.host, winPattern);
    if (::unlink(e.host.c_str()) != 0) raiseErrno(errno, e.host, winPattern);
  }
}

}  // namespace platform::fs
