// Copies in a batch: each folder opened once, every step relative to it
// (openat, fstatat, renameat), each file streamed in the kernel
// (copy_file_range, or read and write where the file system refuses it), and
// the whole batch made durable at once.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

namespace {

using detail::raise;
using detail::raiseErrno;

// A folder the batch met, opened once.
struct Folder {
  std::string win;  // its full Windows path, as the batch first met it
  stdfs::path host;
  int fd = -1;
  struct stat st {};
  bool listed = false;  // `names` read
  bool swept = false;   // met as a target: stale temporaries removed
  bool written = false;
  // The file system makes no unnamed files (O_TMPFILE), or the kernel will
  // not link them: new files go through named temporaries.
  bool unnamedRefused = false;
  // Case-folded name -> the first entry of that name, its inode number and
  // its type as the folder lists them (0, DT_UNKNOWN: not known).
  struct Name {
    std::string entry;
    ino_t ino = 0;
    unsigned char type = DT_UNKNOWN;
  };
  std::unordered_map<std::string, Name> names;
  // The regular files that list() gave, with their inode numbers: their
  // hidden and system bits were 0 then.
  std::unordered_map<std::string, ino_t> sources;

  Folder() = default;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
};

// One side of a copy: its folder (null when it cannot be opened: `error`)
// and its last component.
struct Side {
  Folder* folder = nullptr;
  int error = 0;
  std::string leaf;
};

// The folder part and the last component of a Windows path: at once for a
// full path whose last component is a plain name, else as the file layer
// parses it. (Two ways of naming one folder lead to the same folder.)
std::pair<std::string, std::string> split(const std::string& winPath) {
  const std::size_t cut = winPath.find_last_of("\\/");
  if (cut != std::string::npos && cut > 2 && winPath[1] == ':' && (winPath[2] == '\\' || winPath[2] == '/')) {
    const std::string_view leaf = std::string_view(winPath).substr(cut + 1);
    if (!leaf.empty() && leaf != "." && leaf != ".." && leaf.back() != ' ' && leaf.back() != '.')
      return {winPath.substr(0, cut), std::string(leaf)};
  }
  return detail::splitLeaf(winPath);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

mode_t processUmask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  return mask;
}

// Calls `each` with every entry of the folder but "." and "..". A folder
// whose names cannot be read (no descriptor left to read them with, a
// failing disk) raises: nothing in the batch stands on a partial listing.
template <class Each>
void forEachEntry(const Folder& f, Each&& each) {
  const int fd = ::dup(f.fd);
  DIR* d = fd < 0 ? nullptr : ::fdopendir(fd);
  if (!d) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    raiseErrno(err, f.host, f.win);
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> closing(d, ::closedir);
  ::rewinddir(d);  // the descriptor's offset is the folder's own
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) break;
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) each(*e);
  }
  if (errno != 0) raiseErrno(errno, f.host, f.win);
}

// Reads the folder's names once; the first time it is met as a target,
// removes the temporaries that interrupted rewrites left in it.
void readNames(Folder& f, bool target) {
  if (f.listed && (f.swept || !target)) return;
  f.names.clear();
  forEachEntry(f, [&](const dirent& e) {
    const std::string n = e.d_name;
    // Housekeeping: a temporary that cannot be removed waits for the next rewrite.
    if (target && detail::isTemporaryName(n) && detail::injectedFault(Change::Remove, f.host / n) == 0 &&
        ::unlinkat(f.fd, n.c_str(), 0) == 0)
      return;
    auto& known = f.names[detail::foldCase(n)];
    if (known.entry.empty() || n < known.entry) known = {n, e.d_ino, e.d_type};
  });
  f.listed = true;
  f.swept = f.swept || target;
}

// The entry named `leaf` without regard to case, as a path's lookup finds
// it: the exact name first, else the first of the names that differ only by
// case (no name when none). `present`: its state was read into `st` (a link
// followed; a dangling link is an entry with no state); `link`: the entry is
// a symbolic link. `again`: a target looked at once more within the batch,
// on the disk even where the names read first lack it.
struct Entry {
  std::string name;
  bool present = false;
  bool link = false;
  struct stat st {};
};
Entry findEntry(Folder& f, const std::string& leaf, bool target, bool again = false) {
  Entry e;
  const std::string folded = detail::foldCase(leaf);
  if (target) {
    // The folder's names as the batch first read them, and those it made
    // since: a name they lack is no file yet.
    readNames(f, true);
    if (!again && f.names.find(folded) == f.names.end()) return e;
  }
  auto look = [&](const std::string& n) {
    if (::fstatat(f.fd, n.c_str(), &e.st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    e.name = n;
    e.link = S_ISLNK(e.st.st_mode);
    e.present = !e.link || ::fstatat(f.fd, n.c_str(), &e.st, 0) == 0;
    return true;
  };
  if (look(leaf) || errno != ENOENT) return e;
  readNames(f, target);
  const auto known = f.names.find(folded);
  if (known != f.names.end() && known->second.entry != leaf) look(known->second.entry);
  return e;
}

// Whether a copy refuses its target for what it is: anything but a regular
// file, a link followed; and where the copy clears the file it replaces, a
// link of any kind, dangling or not (what a link leads to is never cleared,
// and a link in place of a restored file is not the file restored).
bool refusedTarget(const Entry& e, bool clearReplaced) {
  return (e.present && !S_ISREG(e.st.st_mode)) || (clearReplaced && e.link);
}

// Opens the source named `leaf` (without regard to case) without waiting
// on it; `name` is the entry's own.
int openSource(Folder& f, const std::string& leaf, std::string& name) {
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  name = leaf;
  const int fd = ::openat(f.fd, leaf.c_str(), kFlags);
  if (fd >= 0 || errno != ENOENT) return fd;
  readNames(f, false);
  const auto known = f.names.find(detail::foldCase(leaf));
  if (known == f.names.end() || known->second.entry == leaf) {
    errno = ENOENT;
    return -1;
  }
  name = known->second.entry;
  return ::openat(f.fd, name.c_str(), kFlags);
}

// The temporary file of a target, being written.
struct Temporary {
  Folder* folder = nullptr;
  std::string name;   // the temporary's ("" for an unnamed one)
  bool unnamed = false;  // made without a name: linked under the target's at its rename
  std::string entry;  // the target's
  std::string win;
  Entry old;  // the file it replaces
  mode_t mode = 0;
  Fd fd;

  Temporary() = default;
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  // Removed unless renamed over its target.
  ~Temporary() {
    if (folder && !name.empty()) ::unlinkat(folder->fd, name.c_str(), 0);
  }
  // The target's host path, made when a fault hook or an error needs it.
  const stdfs::path& target() {
    if (target_.empty()) target_ = folder->host / entry;
    return target_;
  }
  // What the fault hook answers for this change of the target.
  int fault(Change change) { return detail::hasFaultHook() ? detail::injectedFault(change, target()) : 0; }
  [[noreturn]] void fail(int err) { raiseErrno(err, target(), win); }

 private:
  stdfs::path target_;
};

// The bytes of `in` (its first `size`) into the temporary: in the kernel
// while the file system allows it, else by reading and writing.
void stream(int in, Temporary& t, off_t size) {
  const int out = t.fd.fd;
  off_t done = 0;
  bool inKernel = true;
  while (done < size && inKernel) {
    int err = t.fault(Change::Write);
    ssize_t n = -1;
    if (err == 0) {
      n = ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(size - done), 0);
      if (n < 0) err = errno;
    }
    if (n > 0) {
      done += n;
    } else if (n == 0 || err == EXDEV || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL) {
      inKernel = false;  // the file shrank, or a file system that will not copy this way
    } else if (err != EINTR) {
      t.fail(err);
    }
  }
  char buf[65536];
  while (done < size) {
    const ssize_t r = ::read(in, buf, static_cast<std::size_t>(std::min<off_t>(sizeof buf, size - done)));
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      t.fail(errno);
    }
    for (ssize_t w = 0; w < r;) {
      if (const int err = t.fault(Change::Write)) t.fail(err);
      const ssize_t n = ::write(out, buf + w, static_cast<std::size_t>(r - w));
      if (n < 0 && errno != EINTR) t.fail(errno);
      if (n > 0) w += n;
    }
    done += r;
  }
}

}  // namespace

struct CopyBatch::Folders {
  std::vector<std::unique_ptr<Folder>> all;
  std::unordered_map<std::string, Folder*> byName;  // Windows path -> folder
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  std::unique_ptr<Temporary> last;  // writeLast's, renamed by commit

  // The folder of a Windows path, opened the first time it is met (two
  // paths of one folder share it); null when it cannot be opened (`error`),
  // and then looked for again at its next use.
  Folder* open(const std::string& win, int& error) {
    if (const auto it = byName.find(win); it != byName.end()) return it->second;
    auto f = std::make_unique<Folder>();
    f->host = toHost(win);
    f->win = win;
    f->fd = ::open(f->host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f->fd < 0 || ::fstat(f->fd, &f->st) != 0) {
      error = errno;
      return nullptr;
    }
    Folder* found = nullptr;
    for (auto& known : all) {
      if (known->st.st_dev == f->st.st_dev && known->st.st_ino == f->st.st_ino) found = known.get();
    }
    if (!found) {
      found = f.get();
      all.push_back(std::move(f));
    }
    byName[win] = found;
    return found;
  }

  // The side of a copy.
  Side side(const std::string& winPath) {
    auto [win, leaf] = split(winPath);
    Side s;
    s.leaf = std::move(leaf);
    s.folder = open(win, s.error);
    return s;
  }

  // Sets the attributes of the regular file a copy replaces to normal, through
  // the file itself (opened without following a link, never waited on):
  // writable, then without its mark (only a writable file takes a change of
  // mark from its owner).
  static void clear(Temporary& t) {
    if (const int err = t.fault(Change::Attributes)) t.fail(err);
    const Fd old(::openat(t.folder->fd, t.entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (old.fd < 0 && errno != ELOOP) t.fail(errno);
    if (old.fd < 0 || ::fstat(old.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != t.old.st.st_ino)
      raise(kErrPathFileAccess, t.win);  // no longer the file looked at
    if ((st.st_mode & S_IWUSR) == 0) {
      if (::fchmod(old.fd, (st.st_mode & 07777) | S_IWUSR) != 0) t.fail(errno);
      t.old.st.st_mode |= S_IWUSR;
    }
    if (const int err = detail::setHiddenSystemBitsFd(old.fd, kNormal)) t.fail(err);
  }

  // Begins the rewrite of a target through a temporary file of `mode` (by
  // default the mode of the file it replaces, or a new file's), as a single
  // rewrite checks its target; clearReplaced: the file it replaces first has
  // its attributes set to normal; again: the target's second rewrite in the
  // batch, looked at on the disk.
  void begin(Temporary& t, const std::string& winPath, std::optional<mode_t> mode, bool clearReplaced,
             bool mayBeUnnamed = true, bool again = false) {
    const Side dst = side(winPath);
    if (!dst.folder) raiseErrno(dst.error, toHost(winPath), winPath);
    Folder& f = *dst.folder;
    t.old = findEntry(f, dst.leaf, true, again);
    t.entry = t.old.name.empty() ? dst.leaf : t.old.name;
    t.win = winPath;
    t.folder = &f;
    const struct stat& old = t.old.st;
    if (refusedTarget(t.old, clearReplaced)) raise(kErrPathFileAccess, winPath);
    if (t.old.present && clearReplaced) clear(t);
    if (t.old.present && detail::isReadOnlyMode(old.st_mode)) raise(kErrPathFileAccess, winPath);
    t.mode = mode ? *mode : t.old.present ? old.st_mode & 07777 : detail::newFileMode();
    if (const int err = t.fault(Change::Create)) t.fail(err);
    // A new file is made without a name and linked under its own once whole:
    // nothing of it is seen before, and nothing is left of it when the
    // program dies first. (A power loss is another matter: its bytes reach
    // the disk with the batch's flush, and until then the file may be found
    // under its name short or empty, beside the backup's earlier date file.)
    // Writable by its owner until its end: a file without write bits refuses
    // its mark to anyone but root.
    if (mayBeUnnamed && !t.old.present && !f.unnamedRefused) {
      t.fd.fd = ::openat(f.fd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, t.mode | S_IWUSR);
      if (t.fd.fd >= 0) t.unnamed = true;
      else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) f.unnamedRefused = true;
      // Any other refusal is met again, and named, by the named temporary.
    }
    for (int tries = 0; t.fd.fd < 0; ++tries) {
      std::string name = detail::temporaryName(t.entry);
      t.fd.fd = ::openat(f.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, t.mode | S_IWUSR);
      if (t.fd.fd >= 0) t.name = std::move(name);
      if (t.fd.fd < 0 && (errno != EEXIST || tries == 100)) t.fail(errno);
    }
    f.written = true;
  }

  // Ends the temporary's writing: its hidden and system bits, while it is
  // still writable, then the owner of the file it replaces, then its mode
  // (where the umask or the owner's write bit made it differ, or a change of
  // owner cleared its set-ID bits), each refusal failing the copy.
  void end(Temporary& t, int bits) {
    if (bits != 0) {
      int err = t.fault(Change::Attributes);
      if (err == 0) err = detail::setHiddenSystemBitsFd(t.fd.fd, bits);
      if (err != 0) t.fail(err);
    }
    const Folder& f = *t.folder;
    const gid_t newGid = (f.st.st_mode & S_ISGID) ? f.st.st_gid : gid;
    if (t.old.present && (t.old.st.st_uid != uid || t.old.st.st_gid != newGid)) {
      if (const int err = detail::giveOwner(t.fd.fd, t.old.st.st_uid, t.old.st.st_gid)) t.fail(err);
    }
    const bool madeOtherwise = (t.mode & (processUmask() | 07000)) != 0 || (t.mode & S_IWUSR) == 0;
    if (madeOtherwise && ::fchmod(t.fd.fd, t.mode) != 0) t.fail(errno);
    if (!t.unnamed && ::close(std::exchange(t.fd.fd, -1)) != 0) t.fail(errno);
  }

  // Whether a link failed because the kernel refuses to link a file made
  // without a name (to an ordinary user before Linux 6.10, without /proc to
  // go round it, in a sandbox, on a file system without links), rather than
  // for want of room or of a working disk.
  static bool linkRefused(int err) {
    return err == EPERM || err == EACCES || err == ENOENT || err == ENOSYS || err == EOPNOTSUPP;
  }

  // Links an unnamed temporary under `name` of its folder: by its descriptor,
  // else (a kernel that allows that to privileged callers only) through its
  // entry in /proc.
  static bool link(const Temporary& t, const std::string& name) {
    if (::linkat(t.fd.fd, "", t.folder->fd, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    const std::string proc = "/proc/self/fd/" + std::to_string(t.fd.fd);
    return ::linkat(AT_FDCWD, proc.c_str(), t.folder->fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  // The temporary renamed over its target; an unnamed one linked under the
  // target's name (or, where the target appeared meanwhile, under a
  // temporary name first, then renamed over it). False, with nothing named,
  // for an unnamed one that the kernel refuses to link: the folder's files
  // then go through named temporaries. Any other failure of the link (a
  // full disk, an I/O error) fails the copy.
  bool rename(Temporary& t) {
    Folder& f = *t.folder;
    if (const int err = t.fault(Change::Rename)) t.fail(err);
    bool linked = false;  // an unnamed temporary, now under the target's name
    if (t.unnamed) {
      linked = link(t, t.entry);
      for (int tries = 0; !linked && t.name.empty() && errno == EEXIST; ++tries) {
        std::string name = detail::temporaryName(t.entry);
        if (link(t, name)) t.name = std::move(name);
        else if (errno == EEXIST && tries == 100) t.fail(errno);
      }
      if (!linked && t.name.empty()) {
        if (!linkRefused(errno)) t.fail(errno);
        f.unnamedRefused = true;
        return false;
      }
      t.unnamed = false;
      if (::close(std::exchange(t.fd.fd, -1)) != 0) {
        const int closeErr = errno;
        if (linked) ::unlinkat(f.fd, t.entry.c_str(), 0);  // there was no file of that name
        t.fail(closeErr);
      }
    }
    if (!linked && ::renameat(f.fd, t.name.c_str(), f.fd, t.entry.c_str()) != 0) t.fail(errno);
    t.name.clear();
    if (t.old.name.empty()) f.names.try_emplace(detail::foldCase(t.entry), Folder::Name{t.entry, 0});
    return true;
  }
};

CopyBatch::CopyBatch() : folders_(std::make_unique<Folders>()) {}
CopyBatch::~CopyBatch() = default;

std::vector<std::string> CopyBatch::list(const std::string& pattern) {
  const auto parts = detail::patternParts(pattern);
  const std::string folder = parts.first.empty() ? std::string(".") : parts.first;
  const std::string& last = parts.second;
  int error = 0;
  Folder* f = folders_->open(folder, error);
  if (!f) {
    if (error == ENOENT || error == ENOTDIR) return {};  // a folder that does not exist holds nothing
    raiseErrno(error, toHost(folder), folder);
  }
  std::vector<std::string> out;
  forEachEntry(*f, [&](const dirent& e) {
    const std::string n = e.d_name;
    if (!detail::isWindowsName(n) || detail::isTemporaryName(n) || !detail::patternMatches(last, n)) return;
    // Folders are not listed (a link stands for what it names).
    bool regular = e.d_type == DT_REG;
    if (e.d_type == DT_DIR) return;
    if (e.d_type == DT_LNK || e.d_type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(f->fd, n.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode)) return;
    }
    if (detail::hiddenSystemBitsAt(f->fd, f->host, n.c_str()) != 0) return;
    if (regular) f->sources[n] = e.d_ino;
    out.push_back(n);
  });
  std::sort(out.begin(), out.end(), detail::listedBefore);
  return out;
}

CopyBatch::Check CopyBatch::check(const std::string& from, const std::string& to, bool clearReplaced) {
  Folders& all = *folders_;
  // A file the batch listed was a regular file then; any other is looked at.
  const Side src = all.side(from);
  if (!src.folder) raise(kErrFileNotFound, from);
  const auto listed = src.folder->sources.find(src.leaf);
  Entry source;
  if (listed == src.folder->sources.end()) {
    source = findEntry(*src.folder, src.leaf, false);
    if (!source.present) raise(kErrFileNotFound, from);
    if (!S_ISREG(source.st.st_mode)) raise(kErrPathFileAccess, from);
  }
  // Its target: a name the target folder lacks is no file yet; one it lists
  // as a regular file is one; anything else is looked at, and refused here
  // when the copy would refuse it. The same file is told by its inode number.
  const Side dst = all.side(to);
  if (!dst.folder) return Check::Copyable;
  readNames(*dst.folder, true);
  const auto known = dst.folder->names.find(detail::foldCase(dst.leaf));
  if (known == dst.folder->names.end()) return Check::Copyable;
  const bool listedAsItIs = known->second.entry == dst.leaf;
  std::optional<Entry> target;
  if (!listedAsItIs || known->second.type != DT_REG) {
    target = findEntry(*dst.folder, dst.leaf, true);
    if (refusedTarget(*target, clearReplaced)) raise(kErrPathFileAccess, to);
  }
  if (dst.folder->st.st_dev != src.folder->st.st_dev) return Check::Copyable;
  if (listed != src.folder->sources.end() && listedAsItIs && known->second.ino != 0)
    return known->second.ino == listed->second ? Check::OntoItself : Check::Copyable;
  if (!source.present) source = findEntry(*src.folder, src.leaf, false);
  if (!target) target = findEntry(*dst.folder, dst.leaf, true);
  return source.present && target->present && source.st.st_dev == target->st.st_dev &&
                 source.st.st_ino == target->st.st_ino
             ? Check::OntoItself
             : Check::Copyable;
}

bool CopyBatch::sameFile(const std::string& from, const std::string& to) {
  try {
    return check(from, to) == Check::OntoItself;
  } catch (const RuntimeError&) {
    return false;
  }
}

void CopyBatch::copy(const std::string& from, const std::string& to, bool clearReplaced) {
  Folders& all = *folders_;
  // The source, opened once; what it is, read from the open file.
  const Side src = all.side(from);
  if (!src.folder) raiseErrno(src.error, toHost(from), from);
  std::string name;
  const Fd in(openSource(*src.folder, src.leaf, name));
  if (in.fd < 0) raiseErrno(errno, src.folder->host / name, from);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) raise(kErrPathFileAccess, from);
  // The hidden and system bits: none on a file as list() gave it, else read
  // from the open file.
  const auto listed = src.folder->sources.find(name);
  const bool asListed = listed != src.folder->sources.end() && listed->second == st.st_ino;
  const int bits = asListed ? 0 : detail::hiddenSystemBitsFd(in.fd);

  // A file made without a name that cannot be linked is let go at the end
  // of its round (and the room it takes with it); the copy is then written
  // again, from the source's start, through a named temporary, the only
  // kind the folder now takes. Its target is looked at again as in the
  // first round: a file or link that appeared there meanwhile is refused or
  // cleared as any other.
  for (bool first = true;; first = false) {
    if (!first && ::lseek(in.fd, 0, SEEK_SET) != 0) raiseErrno(errno, src.folder->host / name, from);
    Temporary t;
    all.begin(t, to, st.st_mode & 07777, clearReplaced, true, !first);
    stream(in.fd, t, st.st_size);
    all.end(t, bits);
    if (all.rename(t)) return;
  }
}

void CopyBatch::writeLast(const std::string& winPath, std::string_view bytes) {
  Folders& all = *folders_;
  auto t = std::make_unique<Temporary>();
  all.begin(*t, winPath, std::nullopt, false, false);  // named: it waits for the commit
  for (std::size_t done = 0; done < bytes.size();) {
    if (const int err = t->fault(Change::Write)) t->fail(err);
    const ssize_t n = ::write(t->fd.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) t->fail(errno);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  all.end(*t, t->old.present ? detail::hiddenSystemBits(t->target()) : 0);
  all.last = std::move(t);
}

void CopyBatch::commit() {
  Folders& all = *folders_;
  std::vector<dev_t> flushed;
  for (auto& f : all.all) {
    if (!f->written) continue;
    if (const int err = detail::injectedFault(Change::Sync, f->host)) raiseErrno(err, f->host, f->win);
    int err = 0;
    // One flush per file system written to, then the folder's own entries.
    if (std::find(flushed.begin(), flushed.end(), f->st.st_dev) == flushed.end()) {
      if (::syncfs(f->fd) != 0) err = errno;
      flushed.push_back(f->st.st_dev);
    }
    if (err == 0 && ::fsync(f->fd) != 0 && errno != EINVAL) err = errno;
    if (err != 0) raiseErrno(err, f->host, f->win);
    // The copies are where the folder's path leads, not in a folder moved
    // away meanwhile.
    struct stat now {};
    if (::stat(f->host.c_str(), &now) != 0 || now.st_dev != f->st.st_dev || now.st_ino != f->st.st_ino)
      raise(kErrPathNotFound, f->win);
    f->written = false;
  }
  // The last file, on the disk with the copies, takes its name after them.
  if (const std::unique_ptr<Temporary> t = std::move(all.last)) {
    all.rename(*t);
    if (::fsync(t->folder->fd) != 0 && errno != EINVAL) t->fail(errno);
  }
}

}  // namespace platform::fs
