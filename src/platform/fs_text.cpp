// Text files (Windows-1252 on disk, UTF-8 in memory) and random-access records.
#include <sys/stat.h>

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
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

int streamFailureNumber() {
  const int err = errno;
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) return kErrDiskFull;
  return kErrDeviceIo;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string readText(const std::string& winPath) { return cp1252ToUtf8(readBytes(winPath)); }

void writeTextAtomic(const std::string& winPath, std::string_view utf8, bool ownerOnly) {
  writeBytesAtomic(winPath, utf8ToCp1252(withCrLf(utf8)), ownerOnly);
}

// ---- TextInput ----------------------------------------------------------------------

TextInput::TextInput(const std::string& winPath)
    : data_(cp1252ToUtf8(detail::readHostFile(toHost(winPath), winPath))) {}

bool TextInput::eof() const { return pos_ >= data_.size(); }

std::string TextInput::lineInput() {
  if (eof()) raise(kErrInputPastEnd, "Line Input");
  const std::size_t start = pos_;
  while (pos_ < data_.size() && !isLineEnd(data_[pos_])) ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  if (pos_ < data_.size()) {
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return line;
}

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
  skipBlanks();
  std::string item;
  if (pos_ < data_.size() && data_[pos_] == '"') {
    const std::size_t start = ++pos_;
    const std::size_t close = data_.find('"', start);
    const std::size_t end = close == std::string::npos ? data_.size() : close;
    item = data_.substr(start, end - start);
    pos_ = close == std::string::npos ? end : end + 1;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
  } else {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > start && (data_[end - 1] == ' ' || data_[end - 1] == '\t')) --end;
    item = data_.substr(start, end - start);
  }
  skipDelimiter();
  return item;
}

// ---- TextOutput ------------------------------------------------------------------------

TextOutput::TextOutput(const std::string& winPath, Mode mode) {
  const stdfs::path host = toHost(winPath);
  detail::checkWritableTarget(host, winPath);
  errno = 0;
  out_.open(host, std::ios::binary | (mode == Mode::Append ? std::ios::app : std::ios::trunc));
  if (!out_.is_open()) detail::raiseErrno(errno ? errno : EACCES, host, winPath);
}

TextOutput::~TextOutput() {
  try {
    close();
  } catch (const RuntimeError&) {
    // A destructor cannot report; close() explicitly to see write failures.
  }
}

void TextOutput::print(std::string_view utf8Line) {
  printNoNewline(utf8Line);
  printNoNewline("\r\n");
}

void TextOutput::printNoNewline(std::string_view utf8Text) {
  if (!out_.is_open()) raise(kErrBadFileName, "Print");
  const std::string bytes = utf8ToCp1252(utf8Text);
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) raise(streamFailureNumber(), "Print");
}

void TextOutput::close() {
  if (!out_.is_open()) return;
  errno = 0;
  out_.close();
  if (out_.fail()) raise(streamFailureNumber(), "Close");
}

// ---- RandomFile -------------------------------------------------------------------------

RandomFile::RandomFile(const std::string& winPath, std::size_t recordLength, bool readOnly)
    : recLen_(recordLength), readOnly_(readOnly) {
  if (recLen_ < 1) raise(kErrBadRecordLength, winPath);
  const stdfs::path host = toHost(winPath);
  struct stat st {};
  const bool present = detail::statHost(host, st);
  if (readOnly_) {
    if (!present) raise(detail::missingNumber(host), winPath);
    if (S_ISDIR(st.st_mode)) raise(kErrPathFileAccess, winPath);
  } else {
    detail::checkWritableTarget(host, winPath);
    if (!present) {
      errno = 0;
      std::ofstream create(host, std::ios::binary);
      if (!create.is_open()) detail::raiseErrno(errno ? errno : EACCES, host, winPath);
    }
  }
  errno = 0;
  f_.open(host, std::ios::binary | std::ios::in | (readOnly_ ? std::ios::openmode{} : std::ios::out));
  if (!f_.is_open()) detail::raiseErrno(errno ? errno : EACCES, host, winPath);
}

std::int64_t RandomFile::recordCount() const {
  auto& f = const_cast<std::fstream&>(f_);
  f.clear();
  f.seekg(0, std::ios::end);
  const std::int64_t size = f.tellg();
  if (size < 0) return 0;
  const auto len = static_cast<std::int64_t>(recLen_);
  return (size + len - 1) / len;
}

namespace {
std::int64_t recordOffset(std::int64_t record, std::size_t recLen) {
  if (record < 1 || record - 1 > std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(recLen)) {
    raise(kErrBadRecordNumber, "record " + std::to_string(record));
  }
  return (record - 1) * static_cast<std::int64_t>(recLen);
}
}  // namespace

std::string RandomFile::get(std::int64_t record) {
  const std::int64_t off = recordOffset(record, recLen_);
  std::string buf(recLen_, '\0');
  f_.clear();
  f_.seekg(off);
  if (f_) {
    f_.read(buf.data(), static_cast<std::streamsize>(recLen_));
    const auto got = static_cast<std::size_t>(f_.gcount());
    std::fill(buf.begin() + static_cast<std::ptrdiff_t>(got), buf.end(), '\0');
  }
  f_.clear();
  return buf;
}

void RandomFile::put(std::int64_t record, std::string_view bytes) {
  const std::int64_t off = recordOffset(record, recLen_);
  if (bytes.size() > recLen_) raise(kErrBadRecordLength, "Put");
  if (readOnly_) raise(kErrPathFileAccess, "Put");
  std::string buf(bytes);
  buf.resize(recLen_, '\0');
  f_.clear();
  errno = 0;
  f_.seekp(off);
  f_.write(buf.data(), static_cast<std::streamsize>(buf.size()));
  f_.flush();
  if (!f_) {
    const int n = streamFailureNumber();
    f_.clear();
    raise(n, "Put");
  }
}

}  // namespace platform::fs
