#pragma once
// Files with Windows path names.
//
// The screens build paths as "C:\HALDOR\SD\tarif.dat". A drive letter goes
// through the drive map; every component is looked up without regard to case,
// as on Windows; a new file or folder takes the case the code gives; empty
// components collapse. Text files are Windows-1252 on disk and UTF-8 in
// memory. Failures raise RuntimeError with the Windows runtime's numbers.
//
// Only regular files are opened (and folders where a folder is meant): a
// pipe, device or socket behind a name is refused at once, never waited on.
// Listings leave out host names that no Windows name could be, and the
// temporary files of interrupted rewrites.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

namespace stdfs = std::filesystem;

// ---- Drive map -------------------------------------------------------------
class DriveMap {
 public:
  void set(char letter, const stdfs::path& hostRoot);
  std::optional<stdfs::path> root(char letter) const;
  void clear();
  // The drive letter whose root holds host path p, if any (longest match).
  std::optional<char> driveOf(const stdfs::path& p) const;

 private:
  std::map<char, stdfs::path> roots_;
};

// The program-wide drive map (tests reset it with drives().clear()).
DriveMap& drives();

// The current directory, as a Windows path ("C:\HALDOR"); relative paths are
// taken from it. ChDir changes it.
const std::string& curDir();
void chDir(const std::string& winPath);

// Host path for a Windows path: the drive through the map, each existing
// component found without regard to case, missing ones kept as given.
// An unmapped drive raises 71 (disk not ready).
stdfs::path toHost(const std::string& winPath);
// Windows path for a host path under a mapped drive ("" when none maps it).
std::string toWindows(const stdfs::path& host);

// ---- Attributes ------------------------------------------------------------
enum Attr : int {
  kNormal = 0,
  kReadOnly = 1,
  kHidden = 2,
  kSystem = 4,
  kVolume = 8,
  kDirectory = 16,
  kArchive = 32,
};

bool exists(const std::string& winPath);       // file or folder
bool isFile(const std::string& winPath);
bool isDirectory(const std::string& winPath);
int getAttr(const std::string& winPath);         // 53 when missing
void setAttr(const std::string& winPath, int attrs);

// ---- Listing (the Dir function) ---------------------------------------------
// Names (not paths) of the entries of the folder of `pattern` that match its
// last component (* and ? wildcards, no case), in a stable order (sorted
// without regard to case). Files with no hidden, system or volume bit are
// always returned; hidden and system files only when asked for; folders only
// with kDirectory, and then "." and ".." too, except at the root of a drive.
// A pattern naming a folder that does not exist gives an empty list. Names
// holding a backslash, a character Windows forbids (control characters and
// : * ? " < > |) or ending in a blank or a dot are never returned, nor the
// temporary files of rewrites (".NAME.XXXXXX").

std::vector<std::string> listDir(const std::string& pattern, int attrs = kNormal);

// The stateful Dir of the runtime: Dir(pattern, attrs) gives the first name
// ("" when none), Dir() the next ones.
std::string Dir(const std::string& pattern, int attrs = kNormal);
std::string Dir();

// ---- Files and folders -------------------------------------------------------
void mkDir(const std::string& winPath);   // 75 when it exists, 76 when the parent is missing
void rmDir(const std::string& winPath);
void kill(const std::string& winPattern); // wildcards allowed; 53 when nothing matches
void fileCopy(const std::string& from, const std::string& to);
void rename(const std::string& from, const std::string& to);  // Name ... As
// Name ... As onto a file that may exist: `to` is replaced at once, so that
// it is always the old file or the new one, whole. A read-only or
// non-regular `from` or `to` fails with 75, as a copy onto it would.
void renameOver(const std::string& from, const std::string& to);
std::int64_t fileLen(const std::string& winPath);
// Whether two paths name the same file (after the drive map); false when
// either is missing.
bool sameFile(const std::string& a, const std::string& b);

// Whole-file helpers. Writes go to a temporary file in the same folder
// (".NAME.XXXXXX") and are renamed over the old one, so a failed write or a
// crash leaves the old file as it was; temporaries that an interrupted
// rewrite of the same file left behind are removed. fileCopy replaces its
// target the same way. ownerOnly: only the owner may read or write the file
// (secrets).
std::string readBytes(const std::string& winPath);
// The first maxBytes bytes of a file (fewer when it is shorter).
std::string readHead(const std::string& winPath, std::size_t maxBytes);
void writeBytesAtomic(const std::string& winPath, std::string_view bytes, bool ownerOnly = false);
std::string readText(const std::string& winPath);  // Windows-1252 to UTF-8
void writeTextAtomic(const std::string& winPath, std::string_view utf8, bool ownerOnly = false);
// A host file outside the drive map (a printed PDF file, the snapshot)
// replaced the same way: through a temporary file beside it that only this
// write creates (never an existing name, a link or a pipe), every write and
// the close checked. Raises RuntimeError naming the host path.
void writeHostFileAtomic(const stdfs::path& host, std::string_view bytes);

// ---- Copies in a batch ----------------------------------------------------------
// Each copy goes through a temporary file renamed over its target, as
// fileCopy does, but without waiting for the disk after each one: commit()
// then makes the whole batch durable at once (one flush per file system
// written to, and the folders' entries). A batch opens each folder it meets
// once and works relative to it: a file is streamed (in the kernel where the
// file system allows it), never read whole; its mode and hidden/system bits
// are read from the open source. Temporaries that interrupted rewrites left
// in a target folder are removed when the batch first meets that folder as a
// target; the folder's names are read then too, so that a target's name is
// matched without regard to case without listing the folder again for each
// copy.
class CopyBatch {
 public:
  CopyBatch();
  ~CopyBatch();
  CopyBatch(const CopyBatch&) = delete;
  CopyBatch& operator=(const CopyBatch&) = delete;

  // The names fs::listDir(pattern) gives (normal files), read through the
  // batch's folder; a copy of a file listed so takes its hidden and system
  // bits (none) from the listing, unless the file has changed since. A
  // folder that exists but whose names cannot be read raises, here as at any
  // step that needs a folder's names (a target is never taken for absent).
  std::vector<std::string> list(const std::string& pattern);
  // A copy checked before the batch makes any: raises when its source is
  // missing (53) or anything but a file (75), a file list() gave standing
  // checked, and when its target is one that copy(from, to, clearReplaced)
  // would refuse for what it is (75); OntoItself when its target is that
  // source itself, as fs::sameFile tells.
  enum class Check { Copyable, OntoItself };
  Check check(const std::string& from, const std::string& to, bool clearReplaced = false);
  // A target that is no regular file (a link followed: a folder, a pipe, a
  // device, or a link to one) is refused (75) untouched; a link to a regular
  // file is replaced by the copy, and so is a dangling one. clearReplaced: a
  // file the copy replaces first has its attributes set to normal, as
  // setAttr(to, kNormal) does (they stay so if the copy fails), and a link,
  // dangling or not, is refused (75) untouched. A mode, owner or mark the
  // copy cannot be given fails it.
  void copy(const std::string& from, const std::string& to, bool clearReplaced = false);
  // A file rewritten once every copy is on the disk (a backup's date file):
  // its temporary is written now and reaches the disk with the copies;
  // commit() renames it over the file, after them, and makes that durable.
  void writeLast(const std::string& winPath, std::string_view bytes);
  // The flush failing raises, as a write does; so does a target folder that
  // its path no longer names (moved away while the batch wrote into it).
  void commit();
  // Whether a copy's target is its source itself, as fs::sameFile tells.
  bool sameFile(const std::string& from, const std::string& to);

 private:
  struct Folders;
  std::unique_ptr<Folders> folders_;
};

// ---- Windows-1252 -----------------------------------------------------------
std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// ---- Sequential text files (Open ... For Input / Output / Append) ------------
class TextInput {
 public:
  explicit TextInput(const std::string& winPath);  // 53 / 76 / 75
  // The same reading over bytes already in memory (Windows-1252).
  static TextInput ofBytes(std::string_view bytes);
  bool eof() const;
  // Line Input #: up to CR LF, LF or CR; 62 past the end.
  std::string lineInput();
  // Input #: one comma-separated item: leading blanks skipped, a quoted item
  // runs to its closing quote, an unquoted one to a comma or the end of line
  // (trailing blanks removed); 62 past the end.
  std::string inputItem();

 private:
  TextInput() = default;
  std::string data_;  // UTF-8
  std::size_t pos_ = 0;
};

class TextOutput {
 public:
  enum class Mode { Output, Append };
  TextOutput(const std::string& winPath, Mode mode);  // Output truncates; both create
  ~TextOutput();
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  void print(std::string_view utf8Line);          // Print #: the line and CR LF
  void printNoNewline(std::string_view utf8Text);  // Print #, text;
  void close();

 private:
  int fd_ = -1;
  stdfs::path host_;
};

// ---- Random-access records (Open ... For Random / Binary) -------------------
class RandomFile {
 public:
  RandomFile(const std::string& winPath, std::size_t recordLength, bool readOnly);
  ~RandomFile();
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  std::size_t recordLength() const { return recLen_; }
  std::int64_t recordCount() const;  // whole or partial records in the file
  // Get #: record r (1-based); bytes past the end of the file read as zeros.
  std::string get(std::int64_t record);
  // Put #: bytes are padded with zeros to the record length; 59 if longer.
  void put(std::int64_t record, std::string_view bytes);

 private:
  int fd_ = -1;
  stdfs::path host_;
  std::size_t recLen_;
  bool readOnly_;
};

// ---- Fault injection (tests) ---------------------------------------------------
// Every operation that changes the disk asks the hook first, with what it is
// about to do and the host path of the file or folder it changes; a non-zero
// answer is an errno the operation then fails with, as if the system had
// refused it. Tests show with it what a full disk, a refused folder or a crash
// between two steps leaves behind.
// Create: a file is created or opened for writing. A batch of copies asks
// for a Write before each part it copies in the kernel (copy_file_range):
// EXDEV, EOPNOTSUPP, ENOSYS or EINVAL there is the file system refusing that
// way, and the copy goes on by reading and writing, asking again before each
// write.
enum class Change { Create, Write, Sync, Rename, Remove, MakeFolder, Attributes };
using FaultHook = std::function<int(Change, const stdfs::path&)>;
void setFaultHook(FaultHook hook);  // an empty hook: no faults
// The suffixes ("XXXXXX", six letters or digits) of the temporary files'
// names, in turn, so that tests can plant something where a temporary will
// be made; an empty function: random ones.
void setTemporarySuffixes(std::function<std::string()> next);
// Called after each whole file is read, with its host path and the number of
// bytes read: tests count a reader's work with it. Empty: nothing called.
using ReadWatch = std::function<void(const stdfs::path&, std::uint64_t bytes)>;
void setReadWatch(ReadWatch watch);

}  // namespace platform::fs
