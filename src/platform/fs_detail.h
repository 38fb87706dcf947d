#pragma once
// Helpers shared by the file layer's sources (not for use outside it, but by
// the bench that measures it).
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs.h"

namespace platform::fs::detail {

namespace stdfs = std::filesystem;

// ---- UTF-8 --------------------------------------------------------------------
inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;
// The code point at s[i] (advancing i), kInvalidCodePoint for a bad byte
// (then i moves past that one byte).
char32_t nextCodePoint(std::string_view s, std::size_t& i);
void appendUtf8(std::string& out, char32_t cp);
// Lower case for comparing names without regard to case: ASCII, Latin-1 and
// Latin Extended-A letters.
std::string foldCase(std::string_view utf8);
bool equalNoCase(std::string_view a, std::string_view b);

// ---- Errors -------------------------------------------------------------------
[[noreturn]] void raise(int number, const std::string& winPath);
// The runtime's number for an errno of an operation on `host`.
int numberForErrno(int err, const stdfs::path& host);
[[noreturn]] void raiseErrno(int err, const stdfs::path& host, const std::string& winPath);
// 53 when the folder of `host` exists (only the file is missing), else 76.
int missingNumber(const stdfs::path& host);

// ---- Names ----------------------------------------------------------------------
// The folder of a Windows path, as a full Windows path, and its last
// component; 75 when the path names a drive's root.
std::pair<std::string, std::string> splitLeaf(const std::string& winPath);
// False for a host name no Windows name could be: a backslash, a control
// character or one of : * ? " < > |, or a blank or a dot at its end.
bool isWindowsName(std::string_view name);
// ".NAME.XXXXXX", the temporary file of a rewrite of NAME (given back in
// *target when asked).
bool isTemporaryName(std::string_view name, std::string_view* target = nullptr);

// ---- Paths ----------------------------------------------------------------------
// A full Windows path: the drive letter and the components below its root.
struct WinPath {
  char drive = 'C';
  std::vector<std::string> parts;
};

// The file layer's state: the drive map, the current folder, and the listing
// the Dir function hands out one name at a time.
struct State {
  DriveMap drives;
  std::string curDir = "C:\\";
  std::vector<std::string> dirList;
  std::size_t dirNext = 0;
};
State& state();

bool hasWildcards(std::string_view s);
std::string trimName(std::string name);
// A Windows path read against the current folder and drive.
WinPath parse(std::string_view s);
// The host path of a parsed Windows path, its components looked up without
// regard to case while they exist; 71 when its drive is not mapped.
stdfs::path hostOf(const WinPath& p, const std::string& winPath);

// ---- Listings -------------------------------------------------------------------
// The folder part of a listing's pattern and its last component ("*" when it
// ends with a separator or names only a drive).
std::pair<std::string, std::string> patternParts(const std::string& pattern);
// Whether a name matches a pattern's last component as the Dir function
// matches it (wildcards, no case).
bool patternMatches(const std::string& last, const std::string& name);
// The order of a listing: without regard to case, then by the exact bytes.
bool listedBefore(const std::string& a, const std::string& b);

// ---- Faults ---------------------------------------------------------------------
// The errno the fault hook answers for this change (0: go on).
int injectedFault(Change change, const stdfs::path& host);
// Whether a fault hook is installed (a caller may then skip making the path).
bool hasFaultHook();

// ---- Host files ---------------------------------------------------------------
bool statHost(const stdfs::path& host, struct stat& st);
inline bool isReadOnlyMode(mode_t mode) { return (mode & 0222) == 0; }
// Mode for a new file: 0666 less the process umask.
mode_t newFileMode();
// Raises unless `host` can be written as a file: 75 for a folder, a read-only
// file or anything but a regular file, 76 when its folder is missing.
void checkWritableTarget(const stdfs::path& host, const std::string& winPath);
// Opens a regular file without ever blocking (a pipe, device or socket is
// refused with 75); flags as for open(2). Creating flags also create.
int openRegular(const stdfs::path& host, const std::string& winPath, int flags);
// At most `limit` bytes, and no more than the file held when opened.
std::string readHostFile(const stdfs::path& host, const std::string& winPath,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());
// What a rewritten file is given: its mode and hidden/system bits (by default
// those of the file it replaces, or a new file's); ownerOnly: readable and
// writable by its owner alone, from its creation on.
// sync: the data reach the disk before the rename (a batch of copies leaves
// it to one flush at its end); scanStale: temporaries of earlier interrupted
// rewrites of the same file are looked for and removed first.
struct NewFile {
  bool ownerOnly = false;
  std::optional<mode_t> mode;
  std::optional<int> bits;
  bool sync = true;
  bool scanStale = true;
};
void writeHostAtomic(const stdfs::path& host, const std::string& winPath, std::string_view bytes,
                     const NewFile& as = {});
// Gives a new file (open as `fd`) the owner and group of the file it
// replaces: 0 when done, or when the system refuses the change for want of
// right (only root gives a file away) or of mapping (an owner that the user
// namespace does not map, as in a rootless container), for the file then
// stays ours; else the errno of the failure.
int giveOwner(int fd, uid_t uid, gid_t gid);
// A name for a temporary file of the file `name` (".NAME.XXXXXX"), the suffix
// drawn afresh at each call (or given by the tests' seam).
std::string temporaryName(const std::string& name);
// Creates the temporary file of a rewrite of `host` beside it (".NAME.XXXXXX"),
// exclusively: never a name that exists, so never through a link nor into a
// pipe; readable and writable by its owner only. Its descriptor (-1 with
// errno set when it cannot be made), and its path in `tmp`.
int createTemporary(const stdfs::path& host, std::string& tmp);

// Removes the temporaries that interrupted rewrites left in `folder` (of
// any file when `target` is empty).
void removeStaleTemporaries(const stdfs::path& folder, std::string_view target = {});
// Makes the folder's entries durable (best effort).
void syncFolder(const stdfs::path& folder);

// Hidden and system bits kept in the file's extended attribute (0 when none
// or where the file system keeps none). Setting them needs a file its user
// may write; they give back the errno of a refusal (0 when done, or when the
// file system keeps no such attribute).
inline constexpr const char* kAttrName = "user.ihm.attrib";
int hiddenSystemBits(const stdfs::path& host);
int hiddenSystemBitsFd(int fd);
// Those of the entry `name` of an open folder (`folder` its path): read
// relative to the folder where the kernel allows it (getxattrat, Linux 6.13),
// else by path. An answer is taken from the call's success, ENODATA and
// ENOTSUP only; on any other error the path call answers, and where it does
// not fail the same way (a kernel without the call, a sandbox that refuses
// it) the call is not tried again. (The backup bench reads marks through it
// too.)
int hiddenSystemBitsAt(int folderFd, const stdfs::path& folder, const char* name);
int setHiddenSystemBits(const stdfs::path& host, int bits);
int setHiddenSystemBitsFd(int fd, int bits);

}  // namespace platform::fs::detail
