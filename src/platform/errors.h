#pragma once
// Run-time errors carry the numbers the Windows runtime gives them, since the
// screens report and branch on those numbers.
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

enum ErrorNumber : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscript = 9,
  kErrTypeMismatch = 13,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileExists = 58,
  kErrBadRecordLength = 59,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrBadRecordNumber = 63,
  kErrTooManyFiles = 67,
  kErrDeviceUnavailable = 68,
  kErrPermissionDenied = 70,
  kErrDiskNotReady = 71,
  kErrRenameAcrossDisks = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidProperty = 380,
  kErrInvalidPicture = 481,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& what, std::string path = {})
      : std::runtime_error(what), number_(number), path_(std::move(path)) {}
  explicit RuntimeError(int number) : RuntimeError(number, describe(number)) {}
  int number() const { return number_; }
  // The file or folder a failing file operation names ("" when none).
  const std::string& path() const { return path_; }
  static std::string describe(int number);

 private:
  int number_;
  std::string path_;
};

}  // namespace platform
