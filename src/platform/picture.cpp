/*
 * Finds a picture's size without decoding it: loadPicture checks the path, reads the first 4096
 * bytes and keeps the host path with the width and height found there. pictureSize tells the
 * format from the opening bytes, and its branches check the length before they read at an offset.
 */
#include <iterator>

#include "platform/control.h"
#include "platform/errors.h"
#include "platform/fs.h"

namespace platform {

namespace {
// The bytes go through unsigned char, as a plain char above 0x7F can be negative and would spoil
// the sum.
unsigned be16(const std::string& b, std::size_t i) {
  return (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
}
unsigned le16(const std::string& b, std::size_t i) {
  return static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8);
}
unsigned be32(const std::string& b, std::size_t i) { return (be16(b, i) << 16) | be16(b, i + 2); }

// Width and height from the picture's header; false when it is no picture we know.
bool pictureSize(const std::string& b, int& w, int& h) {
  if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
    w = static_cast<int>(le16(b, 6));
    h = static_cast<int>(le16(b, 8));
    return true;
  }
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
    w = static_cast<int>(be32(b, 16));
    h = static_cast<int>(be32(b, 20));
    return true;
  }
  if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
    w = static_cast<int>(le16(b, 18));
    h = static_cast<int>(le16(b, 22));
    return true;
  }
  if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
    std::size_t i = 2;
    // Steps from segment to segment; the bound keeps the reads up to i + 8 inside b.
    while (i + 9 < b.size()) {
      if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
      const unsigned marker = static_cast<unsigned char>(b[i + 1]);
      if (marker == 0xFF) {
        ++i;
        continue;
      }
      const unsigned len = be16(b, i + 2);
      // C0 to CF are frame headers, which hold the size, height first, except for C4, C8 and CC.
      if ((marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        h = static_cast<int>(be16(b, i + 5));
        w = static_cast<int>(be16(b, i + 7));
        return true;
      }
      // The length counts its own two bytes but not the marker's: a segment of length 16 at 2 is
      // followed by one at 20.
      i += 2 + len;
    }
    return false;
  }
  // Windows cursor or icon: the first image's size (0 means 256).
  if (b.size() >= 22 && le16(b, 0) == 0 && (le16(b, 2) == 1 || le16(b, 2) == 2)) {
    w = static_cast<unsigned char>(b[6]) ? static_cast<unsigned char>(b[6]) : 256;
    h = static_cast<unsigned char>(b[7]) ? static_cast<unsigned char>(b[7]) : 256;
    return true;
  }
  return false;
}
}  // namespace

Picture loadPicture(const std::string& winPath) {
  if (winPath.empty()) return {};
  // A folder and a missing file raise different errors, while an empty path has already given an
  // empty picture.
  if (!fs::isFile(winPath)) throw RuntimeError(fs::isDirectory(winPath) ? kErrPathFileAccess : kErrFileNotFound);
  const auto host = fs::toHost(winPath);
  const std::string head = fs::readHead(winPath, 4096);
  Picture p;
  if (!pictureSize(head, p.widthPx, p.heightPx)) throw RuntimeError(kErrInvalidPicture);
  p.hostPath = host.string();
  return p;
}

}  // namespace platform
