// Text files (Windows-1252 on disk, UTF-8 in memory) and random-access records.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/fs_detail.h"

namespace platform::fs {

using detail::raise;

namespace {

// Lines end with CR LF on disk: a lone LF of the text gets its CR.
std::string withCrLf(std::string_view text) {
  // A CR LF pair already in the text passes through unchanged, so mixed input comes out uniform:
  // "a\nb\r\n" becomes "a\r\nb\r\n". A lone CR is left as it is.
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

int streamFailureNumber() {
  // Reads errno, so it must be called straight after the failing call, before anything else can
  // overwrite it.
  const int err = errno;
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) return kErrDiskFull;
  return kErrDeviceIo;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string readText(const std::string& winPath) { return cp1252ToUtf8(readBytes(winPath)); }

void writeTextAtomic(const std::string& winPath, std::string_view utf8, bool ownerOnly) {
  // The line ends are completed while the text is still UTF-8. That works byte by byte because CR
  // and LF are single bytes there and never part of a longer character.
  writeBytesAtomic(winPath, utf8ToCp1252(withCrLf(utf8)), ownerOnly);
}

// ---- TextInput ----------------------------------------------------------------------

TextInput::TextInput(const std::string& winPath)
    : data_(cp1252ToUtf8(detail::readHostFile(toHost(winPath), winPath))) {}

TextInput TextInput::ofBytes(std::string_view bytes) {
  TextInput in;
  in.data_ = cp1252ToUtf8(bytes);
  return in;
}

// True as soon as the last line end has been consumed, so "a\r\n" gives one line and not a second,
// empty one.
bool TextInput::eof() const { return pos_ >= data_.size(); }

// Takes CR LF, a lone CR or a lone LF as the end of a line and leaves it out of the result.
// "a\r\rb" gives "a", "" and "b". A last line without an end is returned like the others.
std::string TextInput::lineInput() {
  if (eof()) raise(kErrInputPastEnd, "Line Input");
  const std::size_t start = pos_;
  while (pos_ < data_.size() && !isLineEnd(data_[pos_])) ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  if (pos_ < data_.size()) {
    // CR LF has to go as a pair: a LF left behind would be read as an empty line by the next call.
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

// Reads one item of a comma-separated list, which may go on over several lines. The line `12 ,
// "a,b"` gives `12` and then `a,b`: quotes protect a comma, and a line end closes an item just as
// a comma does.
std::string TextInput::inputItem() {
  if (eof()) raise(kErrInputPastEnd, "Input");
  auto skipBlanks = [this] {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  };
  // Past the comma or the line end that closes the item.
  auto skipDelimiter = [this] {
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
      ++pos_;
    } else if (data_[pos_] == '\r') {
      ++pos_;
      if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (data_[pos_] == '\n') {
      ++pos_;
    }
  };
  // Only spaces and tabs are skipped, not line ends, so a blank line yields an empty item.
  skipBlanks();
  std::string item;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    const std::size_t start = ++pos_;
    const std::size_t close = data_.find('"', start);
    // Without a closing quote the item runs to the end of the data, line ends included.
    const std::size_t end = close == std::string::npos ? data_.size() : close;
    item = data_.substr(start, end - start);
    // Whatever stands between the closing quote and the next delimiter is dropped: `"a"xyz,b`
    // gives `a` and then `b`.
    pos_ = close == std::string::npos ? end : end + 1;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    // Trailing blanks are cut through a separate end index. pos_ stays on the delimiter, where
    // skipDelimiter expects it.
    std::size_t end = pos_;
    while (end > start && (data_[end - 1] == ' ' || data_[end - 1] == '\t')) --end;
    item = data_.substr(start, end - start);
  }
  skipDelimiter();
  return item;
}

// ---- TextOutput ------------------------------------------------------------------------

namespace {

// Writes all of `bytes` at the file's position, or at `offset` when given.
// Gives the runtime's number of a failure, 0 when all was written.
int writeAll(int fd, const stdfs::path& host, std::string_view bytes, std::int64_t offset = -1) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (const int err = detail::injectedFault(Change::Write, host)) {
      // The injected number goes through errno so that it is translated exactly like a real write
      // failure.
      errno = err;
      return streamFailureNumber();
    }
    // A negative offset means a plain write, which moves the file position and honours O_APPEND.
    // With an offset, pwrite leaves the position alone, and `done` is added so that a continued
    // write lands right behind the first part.
    const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                 : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return streamFailureNumber();
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

TextOutput::TextOutput(const std::string& winPath, Mode mode) : host_(toHost(winPath)) {
  detail::checkWritableTarget(host_, winPath);
  fd_ = detail::openRegular(host_, winPath, O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : 0));
  if (mode == Mode::Output && ::ftruncate(fd_, 0) != 0) {
    // errno is saved first because close may change it. The descriptor must be closed here: the
    // destructor does not run for an object whose constructor throws.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    detail::raiseErrno(err, host_, winPath);
  }
}

TextOutput::~TextOutput() {
  try {
    close();
  } catch (const RuntimeError&) {
    // A destructor cannot report; close() explicitly to see write failures.
  }
}

void TextOutput::print(std::string_view utf8Line) {
  // Text and line end go out in one call. Line feeds inside the text get no CR here, unlike in
  // writeTextAtomic.
  printNoNewline(std::string(utf8Line) + "\r\n");
}

void TextOutput::printNoNewline(std::string_view utf8Text) {
  // Printing after close() raises an error instead of reaching a descriptor number that may by
  // then belong to another file.
  if (fd_ < 0) raise(kErrBadFileName, "Print");
  if (const int n = writeAll(fd_, host_, utf8ToCp1252(utf8Text))) raise(n, "Print");
}

void TextOutput::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Cleared before the close, so that a failure is reported once and the destructor does not close
  // the same number again. A second close() does nothing.
  fd_ = -1;
  if (::close(fd) != 0) raise(streamFailureNumber(), "Close");
}

// ---- RandomFile -------------------------------------------------------------------------

RandomFile::RandomFile(const std::string& winPath, std::size_t recordLength, bool readOnly)
    : recLen_(recordLength), readOnly_(readOnly) {
  // Record arithmetic divides by the length, so zero is refused before any file is touched.
  if (recLen_ < 1) raise(kErrBadRecordLength, winPath);
  const stdfs::path host = toHost(winPath);
  if (readOnly_) {
    struct stat st {};
    if (!detail::statHost(host, st)) raise(detail::missingNumber(host), winPath);
    fd_ = detail::openRegular(host, winPath, O_RDONLY);
  } else {
    detail::checkWritableTarget(host, winPath);
    fd_ = detail::openRegular(host, winPath, O_RDWR | O_CREAT);
  }
  host_ = host;
}

RandomFile::~RandomFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Rounds up, so an incomplete last record counts: 25 bytes with records of 10 give (25 + 9) / 10 =
// 3. Gives 0 when the file's size cannot be read.
std::int64_t RandomFile::recordCount() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  const auto len = static_cast<std::int64_t>(recLen_);
  return (static_cast<std::int64_t>(st.st_size) + len - 1) / len;
}

namespace {
// Records are numbered from 1: record 3 of length 10 starts at byte 20. The limit is tested by
// division because the multiplication itself could overflow. The result is never negative, so
// writeAll always takes it as a real offset.
std::int64_t recordOffset(std::int64_t record, std::size_t recLen) {
  if (record < 1 || record - 1 > std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(recLen)) {
    raise(kErrBadRecordNumber, "record " + std::to_string(record));
  }
  return (record - 1) * static_cast<std::int64_t>(recLen);
}
}  // namespace

std::string RandomFile::get(std::int64_t record) {
  const std::int64_t off = recordOffset(record, recLen_);
  // Starts as zeros, so whatever the file does not supply stays zero. With 25 bytes and records of
  // 10, record 3 is five bytes of data and five zeros.
  std::string buf(recLen_, '\0');
  std::size_t got = 0;
  while (got < recLen_) {
    const ssize_t n = ::pread(fd_, buf.data() + got, recLen_ - got, static_cast<off_t>(off + static_cast<std::int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // past the end (or unreadable): zeros
    got += static_cast<std::size_t>(n);
  }
  return buf;
}

void RandomFile::put(std::int64_t record, std::string_view bytes) {
  const std::int64_t off = recordOffset(record, recLen_);
  if (bytes.size() > recLen_) raise(kErrBadRecordLength, "Put");
  if (readOnly_) raise(kErrPathFileAccess, "Put");
  std::string buf(bytes);
  // Padding to the full length keeps the tail of a longer earlier record from surviving behind a
  // shorter new one.
  buf.resize(recLen_, '\0');
  if (const int n = writeAll(fd_, host_, buf, off)) raise(n, "Put");
}

}  // namespace platform::fs
