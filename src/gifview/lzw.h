#pragma once
// The GIF variant of LZW: variable-width codes, least significant bit first,
// up to 12 bits, with clear and end-of-information codes. Every read of the
// code stream and every write of the output is bounds-checked.
#include <cstddef>
#include <cstdint>

namespace gifview {

enum class LzwStatus {
  Done,       // end-of-information code, or the output is full
  DataEnded,  // the code stream ran out first; the pixels decoded so far stand
  BadCode,    // a code that is not in the table yet
  BadCodeSize,
};

struct LzwDecoder {
  static constexpr int kMaxCodes = 4096;
  int minCodeSize = 0;
  int codeSize = 0;
  int clearCode = 0;
  int endCode = 0;
  int nextCode = 0;
  int oldCode = -1;
  // String table. A string is its prefix plus one byte, so every string of
  // the table already stands in the output: each code records where its
  // bytes are (in the output, or for the single bytes below the clear code
  // in a fixed alphabet) and how many, and decoding it copies them.
  const std::uint8_t* from[kMaxCodes];
  std::uint16_t length[kMaxCodes];
};

// Decodes `data` into out[0 .. outSize) and sets `written` to the number of
// pixels produced (pixels past outSize are dropped). The decoder writes a
// little ahead of its output: up to eight bytes past `written` are set to 0. minCodeSize must lie in
// 1 to 8.
LzwStatus lzwDecode(LzwDecoder& st, int minCodeSize, const std::uint8_t* data, std::size_t size, std::uint8_t* out,
                    std::size_t outSize, std::size_t& written);

}  // namespace gifview
