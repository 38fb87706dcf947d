// How the file layer fails: the runtime's error numbers for the host's
// errors, and the fault hook through which tests make any change to the disk
// fail.
#include <sys/stat.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

namespace detail {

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

}  // namespace detail

void setFaultHook(FaultHook hook) { detail::faultHook() = std::move(hook); }

}  // namespace platform::fs
