#pragma once
// A small GIF writer for fixtures: header, colour tables, loop count, graphic
// control extensions, images with a real LZW encoder (interlaced or not),
// comments and raw bytes, so tests can also build broken streams.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace giftest {

using Bytes = std::vector<std::uint8_t>;

// The LZW code stream of `px` (without sub-block lengths), as the decoder
// expects it: a clear code first, a clear whenever the table fills, the
// end-of-information code last.
inline Bytes lzwEncode(const Bytes& px, int minCodeSize) {
  Bytes out;
  std::uint32_t acc = 0;
  int nbits = 0;
  const int clear = 1 << minCodeSize, eoi = clear + 1;
  // Mirror of the decoder's code size.
  int decNext = 0, decSize = 0;
  bool decFirst = true;
  auto decReset = [&] {
    decNext = eoi + 1;
    decSize = minCodeSize + 1;
    decFirst = true;
    if (decNext >= (1 << decSize)) ++decSize;
  };
  auto emit = [&](int code) {
    acc |= static_cast<std::uint32_t>(code) << nbits;
    nbits += decSize;
    while (nbits >= 8) {
      out.push_back(static_cast<std::uint8_t>(acc));
      acc >>= 8;
      nbits -= 8;
    }
    if (code == clear) {
      decReset();
      return;
    }
    if (!decFirst && decNext < 4096) {
      ++decNext;
      if (decNext >= (1 << decSize) && decSize < 12) ++decSize;
    }
    decFirst = false;
  };
  // Dictionary: child[(code << 8) | byte], valid when its stamp is current.
  static thread_local std::vector<std::uint16_t> child(4096 * 256);
  static thread_local std::vector<std::uint32_t> stamp(4096 * 256, 0);
  static thread_local std::uint32_t generation = 0;
  int next = 0;
  auto reset = [&] {
    ++generation;
    next = eoi + 1;
  };
  decReset();
  emit(clear);
  reset();
  if (px.empty()) {
    emit(eoi);
  } else {
    int w = px[0];
    for (std::size_t i = 1; i < px.size(); ++i) {
      const std::size_t slot = (static_cast<std::size_t>(w) << 8) | px[i];
      if (stamp[slot] == generation) {
        w = child[slot];
        continue;
      }
      emit(w);
      stamp[slot] = generation;
      child[slot] = static_cast<std::uint16_t>(next++);
      if (next == 4096) {
        emit(clear);
        reset();
      }
      w = px[i];
    }
    emit(w);
    emit(eoi);
  }
  if (nbits > 0) out.push_back(static_cast<std::uint8_t>(acc));
  return out;
}

struct Gce {
  int disposal = 0;  // written into bits 2 to 4
  int delayCs = 0;   // hundredths of a second
  bool transparent = false;
  int transparentIndex = 0;
};

struct Image {
  int left = 0, top = 0, width = 0, height = 0;
  Bytes pixels;                          // width x height indices, rows from the top
  std::vector<std::uint32_t> localTable;  // 0x00RRGGBB; empty: none
  bool interlaced = false;
  int minCodeSize = 0;  // 0: from the table size
};

class GifWriter {
 public:
  // A global table is written when `globalTable` is not empty; its size is
  // rounded up to a power of two (at least 2).
  explicit GifWriter(int screenW = 0, int screenH = 0, std::vector<std::uint32_t> globalTable = {},
                     const char* signature = "GIF89a") {
    for (int i = 0; i < 6; ++i) b_.push_back(static_cast<std::uint8_t>(signature[i]));
    word(screenW);
    word(screenH);
    if (globalTable.empty()) {
      b_.push_back(0);
    } else {
      const int s = sizeField(globalTable.size());
      b_.push_back(static_cast<std::uint8_t>(0x80 | 0x70 | s));
    }
    b_.push_back(0);
    b_.push_back(0);
    if (!globalTable.empty()) table(globalTable);
  }

  GifWriter& loops(int n, const char* id = "NETSCAPE2.0") {
    b_.insert(b_.end(), {0x21, 0xFF, 11});
    for (int i = 0; i < 11; ++i) b_.push_back(static_cast<std::uint8_t>(id[i]));
    b_.insert(b_.end(), {3, 1});
    word(n);
    b_.push_back(0);
    return *this;
  }

  GifWriter& gce(const Gce& g) {
    b_.insert(b_.end(), {0x21, 0xF9, 4});
    b_.push_back(static_cast<std::uint8_t>(((g.disposal & 7) << 2) | (g.transparent ? 1 : 0)));
    word(g.delayCs);
    b_.push_back(static_cast<std::uint8_t>(g.transparentIndex));
    b_.push_back(0);
    return *this;
  }

  GifWriter& comment(const std::string& text) {
    b_.insert(b_.end(), {0x21, 0xFE});
    subBlocks(Bytes(text.begin(), text.end()));
    return *this;
  }

  GifWriter& image(const Image& im) {
    b_.push_back(0x2C);
    word(im.left);
    word(im.top);
    word(im.width);
    word(im.height);
    std::uint8_t packed = im.interlaced ? 0x40 : 0;
    int bits = 8;
    if (!im.localTable.empty()) {
      const int s = sizeField(im.localTable.size());
      packed |= static_cast<std::uint8_t>(0x80 | s);
      bits = s + 1;
    }
    b_.push_back(packed);
    if (!im.localTable.empty()) table(im.localTable);
    int mcs = im.minCodeSize ? im.minCodeSize : (bits < 2 ? 2 : bits);
    std::uint8_t maxPx = 0;
    for (auto p : im.pixels) maxPx = p > maxPx ? p : maxPx;
    while (!im.minCodeSize && mcs < 8 && maxPx >= (1 << mcs)) ++mcs;
    b_.push_back(static_cast<std::uint8_t>(mcs));
    Bytes order = im.pixels;
    if (im.interlaced) {
      order.clear();
      static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int p = 0; p < 4; ++p)
        for (int y = start[p]; y < im.height; y += step[p])
          order.insert(order.end(), im.pixels.begin() + y * im.width, im.pixels.begin() + (y + 1) * im.width);
    }
    subBlocks(lzwEncode(order, mcs));
    return *this;
  }

  GifWriter& raw(const Bytes& bytes) {
    b_.insert(b_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  Bytes finish(bool trailer = true) {
    Bytes out = b_;
    if (trailer) out.push_back(0x3B);
    return out;
  }
  std::size_t size() const { return b_.size(); }

 private:
  static int sizeField(std::size_t n) {
    int s = 0;
    while ((std::size_t{2} << s) < n && s < 7) ++s;
    return s;
  }
  void word(int v) {
    b_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b_.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  void table(const std::vector<std::uint32_t>& t) {
    const std::size_t n = std::size_t{2} << sizeField(t.size());
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t c = i < t.size() ? t[i] : 0;
      b_.push_back(static_cast<std::uint8_t>(c >> 16));
      b_.push_back(static_cast<std::uint8_t>(c >> 8));
      b_.push_back(static_cast<std::uint8_t>(c));
    }
  }
  void subBlocks(const Bytes& data) {
    for (std::size_t i = 0; i < data.size(); i += 255) {
      const std::size_t n = data.size() - i < 255 ? data.size() - i : 255;
      b_.push_back(static_cast<std::uint8_t>(n));
      b_.insert(b_.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    b_.push_back(0);
  }
  Bytes b_;
};

// A w x h image of one index.
inline Image solid(int left, int top, int w, int h, std::uint8_t index) {
  Image im;
  im.left = left;
  im.top = top;
  im.width = w;
  im.height = h;
  im.pixels.assign(static_cast<std::size_t>(w) * h, index);
  return im;
}

}  // namespace giftest
