#include "gifview/lzw.h"

#include <cstring>

namespace gifview {

namespace {

void resetTable(LzwDecoder& st) {
  st.codeSize = st.minCodeSize + 1;
  st.nextCode = st.endCode + 1;
  st.oldCode = -1;
  if (st.nextCode >= (1 << st.codeSize)) ++st.codeSize;  // a code size of 1 starts at 3 bits
}

// Next code of codeSize bits, or -1 when the stream holds too few bits.
inline int readCode(LzwDecoder& st) {
  const std::size_t byte = st.bitPos >> 3;
  const unsigned shift = static_cast<unsigned>(st.bitPos & 7);
  std::uint32_t bits;
  if (byte + 4 <= st.inSize) {
    std::uint32_t v;
    std::memcpy(&v, st.in + byte, 4);  // little-endian hosts only (x86-64, AArch64)
    bits = v >> shift;
  } else {
    if (st.bitPos + static_cast<std::size_t>(st.codeSize) > st.inSize * 8) return -1;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 3 && byte + i < st.inSize; ++i) v |= std::uint32_t{st.in[byte + i]} << (8 * i);
    bits = v >> shift;
  }
  st.bitPos += static_cast<std::size_t>(st.codeSize);
  return static_cast<int>(bits & ((1u << st.codeSize) - 1));
}

}  // namespace

LzwStatus lzwDecode(LzwDecoder& st, int minCodeSize, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                    std::size_t outSize, std::size_t& written) {
  written = 0;
  if (minCodeSize < 1 || minCodeSize > 8) return LzwStatus::BadCodeSize;
  st.in = data;
  st.inSize = data ? size : 0;
  st.bitPos = 0;
  st.minCodeSize = minCodeSize;
  st.clearCode = 1 << st.minCodeSize;
  st.endCode = st.clearCode + 1;
  for (int i = 0; i < st.clearCode; ++i) {
    st.prefix[i] = 0;
    st.suffix[i] = static_cast<std::uint8_t>(i);
    st.first[i] = static_cast<std::uint8_t>(i);
    st.length[i] = 1;
  }
  resetTable(st);

  std::size_t pos = 0;
  while (pos < outSize) {
    const int code = readCode(st);
    if (code < 0) {
      written = pos;
      return LzwStatus::DataEnded;
    }
    if (code == st.clearCode) {
      resetTable(st);
      continue;
    }
    if (code == st.endCode) break;
    if (st.oldCode < 0) {  // first code after a clear: a single pixel
      if (code > st.clearCode) {
        written = pos;
        return LzwStatus::BadCode;
      }
      out[pos++] = static_cast<std::uint8_t>(code);
      st.oldCode = code;
      continue;
    }
    int len;
    std::uint8_t head;
    if (code < st.nextCode) {
      len = st.length[code];
      head = st.first[code];
    } else if (code == st.nextCode && code < LzwDecoder::kMaxCodes) {
      len = st.length[st.oldCode] + 1;  // the previous string plus its own first byte
      head = st.first[st.oldCode];
    } else {
      written = pos;
      return LzwStatus::BadCode;
    }
    if (st.nextCode < LzwDecoder::kMaxCodes) {
      const int n = st.nextCode++;
      st.prefix[n] = static_cast<std::uint16_t>(st.oldCode);
      st.suffix[n] = head;
      st.first[n] = st.first[st.oldCode];
      st.length[n] = static_cast<std::uint16_t>(st.length[st.oldCode] + 1);
      if (st.nextCode >= (1 << st.codeSize) && st.codeSize < 12) ++st.codeSize;
    }
    // Write the string backwards from its last byte.
    int c = code;
    if (pos + static_cast<std::size_t>(len) <= outSize) {
      std::uint8_t* p = out + pos + len - 1;
      while (c >= st.clearCode) {
        *p-- = st.suffix[c];
        c = st.prefix[c];
      }
      *p = static_cast<std::uint8_t>(c);
      pos += static_cast<std::size_t>(len);
    } else {
      for (int i = len - 1; i >= 0; --i) {
        if (pos + static_cast<std::size_t>(i) < outSize) out[pos + static_cast<std::size_t>(i)] = st.suffix[c];
        c = st.prefix[c];
      }
      pos = outSize;
    }
    st.oldCode = code;
  }
  written = pos;
  return LzwStatus::Done;
}

}  // namespace gifview
