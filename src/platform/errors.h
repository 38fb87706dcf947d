#pragma once
// Run-time errors carry the numbers the Windows runtime gives them, since the
// screens report and branch on those numbers.
#include <stdexcept>
#include <string>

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
  kErrDiskNotReady = 71,
  kErrRenameAcrossDisks = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidProperty = 380,
  kErrInvalidPicture = 481,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  explicit RuntimeError(int number) : RuntimeError(number, describe(number)) {}
  int number() const { return number_; }
  static std::string describe(int number);

 private:
  int number_;
};

}  // namespace platform
