#include "gifview/lzw.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gifview {

namespace {

// The 256 single-byte strings, with room for the eight-byte copies below.
constexpr std::array<std::uint8_t, 256 + 8> kAlphabet = [] {
  std::array<std::uint8_t, 256 + 8> a{};
  for (int i = 0; i < 256; ++i) a[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return a;
}();

void resetTable(LzwDecoder& st) {
  st.codeSize = st.minCodeSize + 1;
  st.nextCode = st.endCode + 1;
  st.oldCode = -1;
  if (st.nextCode >= (1 << st.codeSize)) ++st.codeSize;  // a code size of 1 starts at 3 bits
}

// The code stream, least significant bit first, through a 64-bit buffer.
struct BitReader {
  const std::uint8_t* in;
  std::size_t size;
  std::size_t next = 0;    // next byte to load
  std::uint64_t bits = 0;  // loaded, not yet read
  unsigned count = 0;      // how many of them

  // Next code of n bits (n <= 12), or -1 when the stream holds too few bits.
  inline int read(unsigned n) {
    if (count < n) {
      if (next + 8 <= size) {
        // Eight bytes at once; the bytes past those counted land where the
        // next load puts them again.
        std::uint64_t w;
        std::memcpy(&w, in + next, 8);  // little-endian hosts only (x86-64, AArch64)
        bits |= w << count;
        next += (63 - count) >> 3;
        count |= 56;
      } else {
        while (count <= 56 && next < size) {
          bits |= std::uint64_t{in[next++]} << count;
          count += 8;
        }
        if (count < n) return -1;
      }
    }
    const int code = static_cast<int>(bits & ((std::uint64_t{1} << n) - 1));
    bits >>= n;
    count -= n;
    return code;
  }
};

}  // namespace

LzwStatus lzwDecode(LzwDecoder& st, int minCodeSize, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                    std::size_t outSize, std::size_t& written) {
  written = 0;
  if (minCodeSize < 1 || minCodeSize > 8) return LzwStatus::BadCodeSize;
  BitReader reader{data, data ? size : 0};
  st.minCodeSize = minCodeSize;
  st.clearCode = 1 << st.minCodeSize;
  st.endCode = st.clearCode + 1;
  for (int i = 0; i < st.clearCode; ++i) {
    st.from[i] = kAlphabet.data() + i;
    st.length[i] = 1;
  }
  resetTable(st);
  // The state lives in locals while the loop runs: the output's bytes may
  // alias anything, and every store to them would reload it.
  const int clearCode = st.clearCode, endCode = st.endCode;
  int codeSize = st.codeSize, nextCode = st.nextCode, oldCode = -1;
  int grow = 1 << codeSize;  // the code size grows when the table reaches this
  const std::uint8_t** from = st.from;
  std::uint16_t* length = st.length;

  std::size_t pos = 0;
  std::size_t lastPos = 0, lastLen = 0;  // where the previous code's string was written
  LzwStatus status = LzwStatus::Done;
  while (pos < outSize) {
    const int code = reader.read(static_cast<unsigned>(codeSize));
    if (code < 0) {
      status = LzwStatus::DataEnded;
      break;
    }
    if (static_cast<unsigned>(code - clearCode) <= 1u) {  // the clear or the end code
      if (code == endCode) break;
      resetTable(st);
      codeSize = st.codeSize;
      nextCode = st.nextCode;
      grow = 1 << codeSize;
      oldCode = -1;
      continue;
    }
    if (oldCode < 0) {  // first code after a clear: a single byte
      if (code > clearCode) {
        status = LzwStatus::BadCode;
        break;
      }
      out[pos] = static_cast<std::uint8_t>(code);
      lastPos = pos++;
      lastLen = 1;
      oldCode = code;
      continue;
    }
    if (code > nextCode) {  // not in the table yet
      status = LzwStatus::BadCode;
      break;
    }
    // The string that is about to enter the table (the previous string and
    // its own first byte) ends with the byte its copy writes first.
    const bool justAdded = code == nextCode;
    if (nextCode < LzwDecoder::kMaxCodes) {
      // The new string: the previous one and the first byte of this one,
      // which follows it in the output.
      from[nextCode] = out + lastPos;
      length[nextCode] = static_cast<std::uint16_t>(lastLen + 1);
      if (++nextCode == grow && codeSize < 12) {
        ++codeSize;
        grow <<= 1;
      }
    }
    const std::uint8_t* f = from[code];
    const std::size_t full = length[code];
    std::uint8_t* o = out + pos;
    if (pos + full + 8 <= outSize && (!justAdded || lastLen >= 8)) {
      // Eight bytes at a time, up to seven past the string, which the next
      // strings overwrite. A string of the output lies wholly before pos, so
      // each chunk reads bytes already in place; the one just added needs
      // its source eight bytes behind.
      std::size_t k = 0;
      do {
        std::uint64_t w;
        std::memcpy(&w, f + k, 8);
        std::memcpy(o + k, &w, 8);
        k += 8;
      } while (k < full);
      pos += full;
    } else {
      const std::size_t len = std::min(full, outSize - pos);  // the output is full: the rest is dropped
      for (std::size_t k = 0; k < len; ++k) o[k] = f[k];     // forwards: see above
      pos += len;
    }
    lastPos = static_cast<std::size_t>(o - out);
    lastLen = full;
    oldCode = code;
  }
  st.codeSize = codeSize;
  st.nextCode = nextCode;
  st.oldCode = oldCode;
  // What the copies wrote ahead of the last string, never reached.
  std::memset(out + pos, 0, std::min<std::size_t>(8, outSize - pos));
  written = pos;
  return status;
}

}  // namespace gifview
