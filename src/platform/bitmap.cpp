#include "platform/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>

namespace platform {

std::uint32_t toRgb(Color c) {
  const Color r = resolveColor(c);
  return (static_cast<std::uint32_t>(redOf(r)) << 16) | (static_cast<std::uint32_t>(greenOf(r)) << 8) |
         static_cast<std::uint32_t>(blueOf(r));
}

Rect intersect(Rect a, Rect b) {
  const std::int64_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const std::int64_t x1 = std::min(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w);
  const std::int64_t y1 = std::min(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h);
  if (a.empty() || b.empty() || x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

Rect unite(Rect a, Rect b) {
  if (a.empty()) return b.empty() ? Rect{} : b;
  if (b.empty()) return a;
  const std::int64_t x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const std::int64_t x1 = std::max(std::int64_t{a.x} + a.w, std::int64_t{b.x} + b.w);
  const std::int64_t y1 = std::max(std::int64_t{a.y} + a.h, std::int64_t{b.y} + b.h);
  const auto side = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, INT32_MAX)); };
  return {static_cast<int>(x0), static_cast<int>(y0), side(x1 - x0), side(y1 - y0)};
}

// ---- Memory ------------------------------------------------------------------------------

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
std::size_t roundUp(std::size_t v, std::size_t to) { return (v + to - 1) / to * to; }

// Large blocks given back are kept for the next ones of the same size (a
// picture loaded again, or one of the same size), up to this much in all,
// the latest kept first; mapping and zeroing fresh huge pages, and unmapping
// them, cost more than clearing a kept block.
constexpr std::size_t kKeptBytes = std::size_t{64} << 20;
struct KeptBlocks {
  std::mutex lock;
  std::vector<std::pair<void*, std::size_t>> blocks;  // start, mapped length
  std::size_t total = 0;
};
KeptBlocks& kept() {
  static KeptBlocks* k = new KeptBlocks;  // never destroyed: blocks may be given back at exit
  return *k;
}

// Under AddressSanitizer every block comes from the heap, where it is guarded.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapOnly = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif
#else
constexpr bool kHeapOnly = false;
#endif
}  // namespace

void* allocateBlock(std::size_t bytes, bool zeroed) {
  if (bytes == 0) bytes = 1;
  if (bytes < kLargeBlock || kHeapOnly) {
    void* p = zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  if (bytes > SIZE_MAX / 4) throw std::bad_alloc();
  const std::size_t len = roundUp(bytes, kHugePage);
  {
    KeptBlocks& k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    for (auto it = k.blocks.rbegin(); it != k.blocks.rend(); ++it)  // the latest first
      if (it->second == len) {
        void* p = it->first;
        k.total -= len;
        k.blocks.erase(std::next(it).base());
        if (zeroed) std::memset(p, 0, bytes);
        return p;
      }
  }
  // Mapped on a huge-page boundary and in whole huge pages, so that all of
  // the block can use them; a fresh mapping reads as zeros.
  void* m = mmap(nullptr, len + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  const auto base = reinterpret_cast<std::uintptr_t>(m);
  const std::uintptr_t start = roundUp(base, kHugePage), end = base + len + kHugePage;
  if (start > base) munmap(m, start - base);
  if (end > start + len) munmap(reinterpret_cast<void*>(start + len), end - (start + len));
  madvise(reinterpret_cast<void*>(start), len, MADV_HUGEPAGE);  // a hint: refused, small pages still work
  return reinterpret_cast<void*>(start);
}

void freeBlock(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (bytes < kLargeBlock || kHeapOnly) {
    std::free(p);
    return;
  }
  const std::size_t len = roundUp(bytes, kHugePage);
  if (len <= kKeptBytes) {
    // Kept, after the blocks given back longest ago when there is no room.
    KeptBlocks& k = kept();
    std::lock_guard<std::mutex> g(k.lock);
    while (k.total + len > kKeptBytes && !k.blocks.empty()) {
      munmap(k.blocks.front().first, k.blocks.front().second);
      k.total -= k.blocks.front().second;
      k.blocks.erase(k.blocks.begin());
    }
    try {
      k.blocks.emplace_back(p, len);
      k.total += len;
      return;
    } catch (...) {  // no room to note it: unmapped below
    }
  }
  munmap(p, len);
}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& o) noexcept {
  if (this != &o) {
    release();
    p_ = o.p_;
    size_ = o.size_;
    o.p_ = nullptr;
    o.size_ = 0;
  }
  return *this;
}

bool MemoryBlock::allocate(std::size_t bytes, bool zeroed) noexcept {
  release();
  try {
    p_ = static_cast<std::uint8_t*>(allocateBlock(bytes, zeroed));
    size_ = bytes;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void MemoryBlock::release() noexcept {
  freeBlock(p_, size_);
  p_ = nullptr;
  size_ = 0;
}

// ---- Raster operations ----------------------------------------------------------------------

namespace {

constexpr std::uint8_t rOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t gOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t bOf(std::uint32_t c) { return static_cast<std::uint8_t>(c); }

int distance2(std::uint32_t a, std::uint32_t b) {
  const int dr = rOf(a) - rOf(b), dg = gOf(a) - gOf(b), db = bOf(a) - bOf(b);
  return dr * dr + dg * dg + db * db;
}

bool blackAndWhite(const Bitmap& b) { return b.palette()[0] == 0 && b.palette()[1] == 0xFFFFFF; }

template <RasterOp op>
inline void apply(std::uint8_t& d, std::uint8_t s) {
  if constexpr (op == RasterOp::Copy) d = s;
  else if constexpr (op == RasterOp::And) d &= s;
  else d |= s;
}

// Byte for byte: 24-bit onto 24-bit, and masks onto masks of the same table.
template <RasterOp op>
void sameFormatRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  const std::size_t bpp = static_cast<std::size_t>(dst.bytesPerPixel()), n = static_cast<std::size_t>(d.w) * bpp;
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * bpp;
    const std::uint8_t* in = src.row(sy + y) + static_cast<std::size_t>(sx) * bpp;
    if constexpr (op == RasterOp::Copy) {
      std::memmove(out, in, n);
    } else {
      for (std::size_t x = 0; x < n; ++x) apply<op>(out[x], in[x]);
    }
  }
}

// A black-and-white mask onto a 24-bit image: each mask pixel is 0x00 or 0xFF
// on all three channels, so no table is needed.
template <RasterOp op>
void monoToRgbRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * 3;
    const std::uint8_t* in = src.row(sy + y) + sx;
    for (int x = 0; x < d.w; ++x) {
      const auto v = static_cast<std::uint8_t>(0u - (in[x] == 1 ? 1u : 0u));
      apply<op>(out[x * 3], v);
      apply<op>(out[x * 3 + 1], v);
      apply<op>(out[x * 3 + 2], v);
    }
  }
}

// An indexed image or a mask of any table onto a 24-bit image, through its table.
template <RasterOp op>
void indexedToRgbRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  const std::uint32_t* pal = src.palette().data();
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * 3;
    const std::uint8_t* in = src.row(sy + y) + sx;
    for (int x = 0; x < d.w; ++x) {
      const std::uint32_t c = pal[in[x]];
      apply<op>(out[x * 3], rOf(c));
      apply<op>(out[x * 3 + 1], gOf(c));
      apply<op>(out[x * 3 + 2], bOf(c));
    }
  }
}

// An indexed image or a mask onto a mask, through a table of the mask's indices.
template <RasterOp op>
void toMonoRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, const std::uint8_t* lut) {
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + d.x;
    const std::uint8_t* in = src.row(sy + y) + sx;
    for (int x = 0; x < d.w; ++x) apply<op>(out[x], lut[in[x]]);
  }
}

template <RasterOp op>
void rgbToMonoRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + d.x;
    const std::uint8_t* in = src.row(sy + y) + static_cast<std::size_t>(sx) * 3;
    for (int x = 0; x < d.w; ++x) {
      const std::uint32_t c = (std::uint32_t{in[x * 3]} << 16) | (std::uint32_t{in[x * 3 + 1]} << 8) | in[x * 3 + 2];
      apply<op>(out[x], static_cast<std::uint8_t>(dst.nearestMonoIndex(c)));
    }
  }
}

template <RasterOp op>
void blitRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  const bool toMono = dst.format() == PixelFormat::Mono1;
  if (src.format() == PixelFormat::Rgb24) {
    if (toMono) rgbToMonoRows<op>(dst, d, src, sx, sy);
    else sameFormatRows<op>(dst, d, src, sx, sy);
    return;
  }
  if (!toMono) {
    if (src.format() == PixelFormat::Mono1 && blackAndWhite(src)) monoToRgbRows<op>(dst, d, src, sx, sy);
    else indexedToRgbRows<op>(dst, d, src, sx, sy);
    return;
  }
  // Onto a mask: the nearer of its two colours for each entry of the source's
  // table; the entries past the table are black.
  std::uint8_t lut[256];
  const int n = src.paletteSize();
  for (int i = 0; i < n; ++i)
    lut[i] = static_cast<std::uint8_t>(dst.nearestMonoIndex(src.palette()[static_cast<std::size_t>(i)]));
  std::memset(lut + n, dst.nearestMonoIndex(0), static_cast<std::size_t>(256 - n));
  if (src.format() == PixelFormat::Mono1 && lut[0] == 0 && lut[1] == 1) sameFormatRows<op>(dst, d, src, sx, sy);
  else toMonoRows<op>(dst, d, src, sx, sy, lut);
}

// Clips a blit on both sides, moving the other side along. False when nothing is left.
bool clipBlit(const Bitmap& dst, Rect& d, const Bitmap& src, int& sx, int& sy) {
  if (dst.empty() || src.empty() || d.w <= 0 || d.h <= 0) return false;
  std::int64_t dx = d.x, dy = d.y, w = d.w, h = d.h, x = sx, y = sy;
  if (dx < 0) { w += dx; x -= dx; dx = 0; }
  if (dy < 0) { h += dy; y -= dy; dy = 0; }
  if (x < 0) { w += x; dx -= x; x = 0; }
  if (y < 0) { h += y; dy -= y; y = 0; }
  w = std::min({w, dst.width() - dx, src.width() - x});
  h = std::min({h, dst.height() - dy, src.height() - y});
  if (w <= 0 || h <= 0) return false;
  d = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(w), static_cast<int>(h)};
  sx = static_cast<int>(x);
  sy = static_cast<int>(y);
  return true;
}

// Source spans of one axis for a stretch: for each destination position, the
// source positions it covers and their weights.
struct Span {
  int first = 0;
  int count = 0;
  std::size_t weights = 0;  // index into the weight list
};

void buildSpans(int dstLen, int srcStart, int srcLen, int srcLimit, StretchMode mode, std::vector<Span>& spans,
                std::vector<float>& weights) {
  spans.assign(static_cast<std::size_t>(dstLen), Span{});
  weights.clear();
  const double scale = static_cast<double>(srcLen) / dstLen;
  for (int i = 0; i < dstLen; ++i) {
    Span& sp = spans[static_cast<std::size_t>(i)];
    sp.weights = weights.size();
    if (mode == StretchMode::Nearest) {
      int s = srcStart + static_cast<int>(static_cast<std::int64_t>(i) * srcLen / dstLen);
      s = std::clamp(s, 0, srcLimit - 1);
      sp.first = s;
      sp.count = 1;
      weights.push_back(1.0f);
      continue;
    }
    const double a = srcStart + i * scale, b = a + scale;
    int lo = static_cast<int>(std::floor(a)), hi = static_cast<int>(std::ceil(b));
    lo = std::max(lo, 0);
    hi = std::min(hi, srcLimit);
    if (hi <= lo) {  // wholly outside the source: nearest edge pixel
      lo = std::clamp(lo, 0, srcLimit - 1);
      hi = lo + 1;
    }
    sp.first = lo;
    sp.count = hi - lo;
    double total = 0;
    for (int s = lo; s < hi; ++s) total += std::max(0.0, std::min<double>(b, s + 1) - std::max<double>(a, s));
    for (int s = lo; s < hi; ++s) {
      const double w = std::max(0.0, std::min<double>(b, s + 1) - std::max<double>(a, s));
      weights.push_back(static_cast<float>(total > 0 ? w / total : 1.0 / (hi - lo)));
    }
  }
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::create(PixelFormat format, int width, int height) {
  auto b = std::make_unique<Bitmap>();
  if (!b->reset(format, width, height)) return nullptr;
  return b;
}

Bitmap& Bitmap::operator=(Bitmap&& o) noexcept {
  if (this != &o) {
    format_ = o.format_;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    own_ = std::move(o.own_);
    palette_ = o.palette_;
    paletteSize_ = o.paletteSize_;
    o.width_ = o.height_ = 0;
    o.pixels_ = nullptr;
  }
  return *this;
}

bool Bitmap::reset(PixelFormat format, int width, int height) {
  const std::size_t had = own_.data() == pixels_ ? own_.size() : 0;
  width_ = height_ = 0;
  pixels_ = nullptr;
  format_ = format;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::int64_t>(width) * height > kMaxPixels) {
    own_.release();
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height * (format == PixelFormat::Rgb24 ? 3 : 1);
  if (bytes == had && had != 0) {
    std::memset(own_.data(), 0, bytes);
  } else if (!own_.allocate(bytes, true)) {
    return false;
  }
  pixels_ = own_.data();
  width_ = width;
  height_ = height;
  palette_.fill(0);
  paletteSize_ = 0;
  if (format == PixelFormat::Mono1) {
    palette_[1] = 0xFFFFFF;
    paletteSize_ = 2;
  }
  return true;
}

Bitmap Bitmap::view(PixelFormat format, int width, int height, std::uint8_t* pixels) {
  Bitmap b;
  b.format_ = format;
  if (width < 1 || height < 1 || !pixels) return b;
  b.width_ = width;
  b.height_ = height;
  b.pixels_ = pixels;
  if (format == PixelFormat::Mono1) {
    b.palette_[1] = 0xFFFFFF;
    b.paletteSize_ = 2;
  }
  return b;
}

void Bitmap::setPalette(const std::uint32_t* entries, int count) {
  count = std::clamp(count, 0, 256);
  for (int i = 0; i < 256; ++i) palette_[static_cast<std::size_t>(i)] = i < count ? (entries[i] & 0xFFFFFF) : 0;
  paletteSize_ = count;
}

int Bitmap::nearestMonoIndex(std::uint32_t rgb) const {
  return distance2(rgb, palette_[1]) < distance2(rgb, palette_[0]) ? 1 : 0;
}

std::uint32_t Bitmap::rgbAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytesPerPixel();
  if (format_ == PixelFormat::Rgb24) return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  return palette_[*p];
}

void Bitmap::fillRect(Rect r, std::uint32_t rgb) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{r.x} + r.w, width_));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{r.y} + r.h, height_));
  if (x1 <= x0 || y1 <= y0) return;
  if (format_ == PixelFormat::Rgb24) {  // one row, then copies of it
    std::uint8_t* first = row(y0);
    for (int x = x0; x < x1; ++x) {
      first[x * 3] = rOf(rgb);
      first[x * 3 + 1] = gOf(rgb);
      first[x * 3 + 2] = bOf(rgb);
    }
    for (int y = y0 + 1; y < y1; ++y)
      std::memcpy(row(y) + x0 * 3, first + x0 * 3, static_cast<std::size_t>(x1 - x0) * 3);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* p = row(y);
    {
      std::uint8_t v = 0;
      if (format_ == PixelFormat::Mono1) {
        v = static_cast<std::uint8_t>(nearestMonoIndex(rgb));
      } else {  // the first index of that colour, else 0
        for (int i = 0; i < paletteSize_; ++i)
          if (palette_[static_cast<std::size_t>(i)] == (rgb & 0xFFFFFF)) {
            v = static_cast<std::uint8_t>(i);
            break;
          }
      }
      std::memset(p + x0, v, static_cast<std::size_t>(x1 - x0));
    }
  }
}

void blit(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, RasterOp op) {
  if (dst.format() == PixelFormat::Indexed8) return;  // 8-bit images are written by their decoder only
  if (!clipBlit(dst, d, src, sx, sy)) return;
  switch (op) {
    case RasterOp::Copy: blitRows<RasterOp::Copy>(dst, d, src, sx, sy); break;
    case RasterOp::And: blitRows<RasterOp::And>(dst, d, src, sx, sy); break;
    case RasterOp::Or: blitRows<RasterOp::Or>(dst, d, src, sx, sy); break;
  }
}

namespace {

// Colours as their bytes lie in a 24-bit row (red, green, blue), in the low
// three bytes of a word in memory order (little-endian hosts, as the decoder).
void packColours(const std::uint32_t* colours, std::uint32_t* packed) {
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = colours[i];
    packed[i] = std::uint32_t{rOf(c)} | (std::uint32_t{gOf(c)} << 8) | (std::uint32_t{bOf(c)} << 16);
  }
}

// n pixels of colour indices onto a 24-bit row (and onto a second one when
// `b`): four pixels at a time as twelve bytes, the rest byte by byte.
inline void indicesToRow(std::uint8_t* a, std::uint8_t* b, const std::uint8_t* in, int n, const std::uint32_t* packed) {
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    std::uint32_t four;
    std::memcpy(&four, in + x, 4);
    const std::uint64_t c0 = packed[four & 255], c1 = packed[(four >> 8) & 255], c2 = packed[(four >> 16) & 255];
    const std::uint32_t c3 = packed[four >> 24];
    const std::uint64_t lo = c0 | (c1 << 24) | (c2 << 48);
    const std::uint32_t hi = static_cast<std::uint32_t>(c2 >> 16) | (c3 << 8);
    std::memcpy(a + 3 * x, &lo, 8);
    std::memcpy(a + 3 * x + 8, &hi, 4);
    if (b) {
      std::memcpy(b + 3 * x, &lo, 8);
      std::memcpy(b + 3 * x + 8, &hi, 4);
    }
  }
  for (; x < n; ++x) {
    const std::uint32_t c = packed[in[x]];
    for (std::uint8_t* o : {a, b}) {
      if (!o) continue;
      o[3 * x] = static_cast<std::uint8_t>(c);
      o[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
      o[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
    }
  }
}

// The end of the run of bytes equal to v that starts at x (before n), eight
// at a time while it lasts.
inline int runOf(const std::uint8_t* p, int x, int n, std::uint8_t v) {
  const std::uint64_t all = 0x0101010101010101ull * v;
  for (std::uint64_t w; x + 8 <= n; x += 8) {
    std::memcpy(&w, p + x, 8);
    if (w != all) break;
  }
  while (x < n && p[x] == v) ++x;
  return x;
}

// The end of the run of bytes other than v that starts at x (before n):
// eight at a time, a byte equal to v showing as a zero byte of w ^ v.
inline int runBefore(const std::uint8_t* p, int x, int n, std::uint8_t v) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const std::uint64_t all = ones * v;
  for (std::uint64_t w; x + 8 <= n; x += 8) {
    std::memcpy(&w, p + x, 8);
    w ^= all;
    const std::uint64_t zero = (w - ones) & ~w & highs;  // the lowest flag marks the first zero byte
    if (zero) return x + std::countr_zero(zero) / 8;
  }
  while (x < n && p[x] != v) ++x;
  return x;
}

}  // namespace

void transparentBlit(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, const std::uint32_t* colours, int key) {
  if (dst.format() != PixelFormat::Rgb24 || src.format() != PixelFormat::Indexed8) return;
  if (!clipBlit(dst, d, src, sx, sy)) return;
  std::uint32_t packed[256];
  packColours(colours, packed);
  const bool keyed = key >= 0 && key <= 255;
  const auto k = static_cast<std::uint8_t>(key);
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * 3;
    const std::uint8_t* in = src.row(sy + y) + sx;
    if (!keyed) {
      indicesToRow(out, nullptr, in, d.w, packed);
      continue;
    }
    // Runs of drawn pixels between the transparent ones.
    for (int x = runOf(in, 0, d.w, k); x < d.w; x = runOf(in, x, d.w, k)) {
      const int e = runBefore(in, x, d.w, k);
      indicesToRow(out + 3 * x, nullptr, in + x, e - x, packed);
      x = e;
    }
  }
}

void transparentBlitInto(const Bitmap& src, const std::uint32_t* colours, int key, Target a, Target b, Target mask) {
  if (src.format() != PixelFormat::Indexed8 || src.empty()) return;
  const auto inside = [&](const Target& t, PixelFormat f) {
    return t.image && t.image->format() == f && t.x >= 0 && t.y >= 0 && t.x <= t.image->width() - src.width() &&
           t.y <= t.image->height() - src.height();
  };
  Bitmap* ta = inside(a, PixelFormat::Rgb24) ? a.image : nullptr;
  Bitmap* tb = inside(b, PixelFormat::Rgb24) ? b.image : nullptr;
  Bitmap* tm = inside(mask, PixelFormat::Mono1) ? mask.image : nullptr;
  std::uint32_t packed[256];
  packColours(colours, packed);
  const bool keyed = key >= 0 && key <= 255;
  const auto k = static_cast<std::uint8_t>(key);
  const int w = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* in = src.row(y);
    std::uint8_t* oa = ta ? ta->row(a.y + y) + static_cast<std::size_t>(a.x) * 3 : nullptr;
    std::uint8_t* ob = tb ? tb->row(b.y + y) + static_cast<std::size_t>(b.x) * 3 : nullptr;
    std::uint8_t* om = tm ? tm->row(mask.y + y) + mask.x : nullptr;
    for (int x = keyed ? runOf(in, 0, w, k) : 0; x < w; x = keyed ? runOf(in, x, w, k) : w) {
      const int e = keyed ? runBefore(in, x, w, k) : w;
      // Each colour converted once, written into both images.
      if (oa) indicesToRow(oa + 3 * x, ob ? ob + 3 * x : nullptr, in + x, e - x, packed);
      else if (ob) indicesToRow(ob + 3 * x, nullptr, in + x, e - x, packed);
      if (om) {
        if (e - x >= 32) std::memset(om + x, 0, static_cast<std::size_t>(e - x));
        else
          for (int j = x; j < e; ++j) om[j] = 0;
      }
      x = e;
    }
  }
}

void maskedBlit(Bitmap& dst, Rect d, const Bitmap& src, const Bitmap& mask, int sx, int sy) {
  if (dst.format() != PixelFormat::Rgb24 || src.format() != PixelFormat::Rgb24 || mask.format() != PixelFormat::Mono1 ||
      mask.width() != src.width() || mask.height() != src.height())
    return;
  if (!blackAndWhite(mask)) {  // the general case, in two passes
    blit(dst, d, mask, sx, sy, RasterOp::And);
    blit(dst, d, src, sx, sy, RasterOp::Or);
    return;
  }
  if (!clipBlit(dst, d, src, sx, sy)) return;
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * 3;
    const std::uint8_t* in = src.row(sy + y) + static_cast<std::size_t>(sx) * 3;
    const std::uint8_t* m = mask.row(sy + y) + sx;
    // Runs of opaque pixels take the source; under transparent ones the
    // destination stays, ORed with the source.
    for (int x = 0; x < d.w;) {
      const std::uint8_t v = m[x];
      const int e = runOf(m, x + 1, d.w, v);
      const std::size_t a = static_cast<std::size_t>(x) * 3, b = static_cast<std::size_t>(e) * 3;
      if (v != 1) std::memcpy(out + a, in + a, b - a);
      else
        for (std::size_t i = a; i < b; ++i) out[i] |= in[i];
      x = e;
    }
  }
}

void stretchBlit(Bitmap& dst, Rect d, const Bitmap& src, Rect s, RasterOp op, StretchMode mode, const Rect* clip) {
  if (dst.empty() || src.empty() || d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
  if (dst.format() == PixelFormat::Indexed8) return;
  if (d.w == s.w && d.h == s.h) {
    if (!clip) {
      blit(dst, d, src, s.x, s.y, op);
      return;
    }
    const Rect c = intersect(d, *clip);
    if (!c.empty()) blit(dst, c, src, s.x + (c.x - d.x), s.y + (c.y - d.y), op);
    return;
  }
  std::vector<Span> cols, rows;
  std::vector<float> colW, rowW;
  buildSpans(d.w, s.x, s.w, src.width(), mode, cols, colW);
  buildSpans(d.h, s.y, s.h, src.height(), mode, rows, rowW);
  const bool toMono = dst.format() == PixelFormat::Mono1;
  // Destination rows and columns inside dst and the clip (in 64 bits: d may lie far outside).
  const Rect area = clip ? intersect({0, 0, dst.width(), dst.height()}, *clip) : Rect{0, 0, dst.width(), dst.height()};
  if (area.empty()) return;
  const auto y0 = static_cast<int>(std::min<std::int64_t>(d.h, std::max<std::int64_t>(0, std::int64_t{area.y} - d.y)));
  const auto y1 = static_cast<int>(std::min<std::int64_t>(d.h, std::int64_t{area.y} + area.h - d.y));
  const auto x0 = static_cast<int>(std::min<std::int64_t>(d.w, std::max<std::int64_t>(0, std::int64_t{area.x} - d.x)));
  const auto x1 = static_cast<int>(std::min<std::int64_t>(d.w, std::int64_t{area.x} + area.w - d.x));
  for (int yy = y0; yy < y1; ++yy) {
    const Span& rs = rows[static_cast<std::size_t>(yy)];
    std::uint8_t* out = dst.row(d.y + yy);
    for (int xx = x0; xx < x1; ++xx) {
      const Span& cs = cols[static_cast<std::size_t>(xx)];
      float r = 0, g = 0, b = 0;
      for (int j = 0; j < rs.count; ++j) {
        const float wy = rowW[rs.weights + static_cast<std::size_t>(j)];
        for (int i = 0; i < cs.count; ++i) {
          const float wgt = wy * colW[cs.weights + static_cast<std::size_t>(i)];
          const std::uint32_t c = src.rgbAt(cs.first + i, rs.first + j);
          r += wgt * rOf(c);
          g += wgt * gOf(c);
          b += wgt * bOf(c);
        }
      }
      const auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      const int dx = d.x + xx;
      if (toMono) {
        const std::uint32_t c = (std::uint32_t{q(r)} << 16) | (std::uint32_t{q(g)} << 8) | q(b);
        const auto bit = static_cast<std::uint8_t>(dst.nearestMonoIndex(c));
        std::uint8_t& o = out[dx];
        o = op == RasterOp::Copy ? bit : op == RasterOp::And ? (o & bit) : (o | bit);
      } else {
        const std::uint8_t v[3] = {q(r), q(g), q(b)};
        for (int k = 0; k < 3; ++k) {
          std::uint8_t& o = out[dx * 3 + k];
          o = op == RasterOp::Copy ? v[k] : op == RasterOp::And ? (o & v[k]) : (o | v[k]);
        }
      }
    }
  }
}

Rect stretchCoverage(Rect d, Rect s, const Bitmap& src, StretchMode mode, Rect area) {
  if (src.empty() || d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0 || area.empty()) return {};
  if (d.w == s.w && d.h == s.h) {  // a plain copy: pixel for pixel
    const Rect read = intersect(area, intersect(s, {0, 0, src.width(), src.height()}));
    if (read.empty()) return {};
    const Rect moved{static_cast<int>(std::clamp<std::int64_t>(std::int64_t{read.x} - s.x + d.x, INT32_MIN, INT32_MAX)),
                     static_cast<int>(std::clamp<std::int64_t>(std::int64_t{read.y} - s.y + d.y, INT32_MIN, INT32_MAX)),
                     read.w, read.h};
    return intersect(moved, d);
  }
  // The spans of each axis that meet the area: they run in order, so the
  // first and the last that meet it bound the answer.
  const auto range = [mode](int dstLen, int srcStart, int srcLen, int srcLimit, int lo, int hi, int& first, int& last) {
    std::vector<Span> spans;
    std::vector<float> weights;
    buildSpans(dstLen, srcStart, srcLen, srcLimit, mode, spans, weights);
    first = -1;
    last = -1;
    for (int i = 0; i < dstLen; ++i) {
      const Span& sp = spans[static_cast<std::size_t>(i)];
      if (sp.first < hi && sp.first + sp.count > lo) {
        if (first < 0) first = i;
        last = i;
      }
    }
    return first >= 0;
  };
  int x0, x1, y0, y1;
  if (!range(d.w, s.x, s.w, src.width(), area.x, area.x + area.w, x0, x1)) return {};
  if (!range(d.h, s.y, s.h, src.height(), area.y, area.y + area.h, y0, y1)) return {};
  const auto at = [](int base, int off) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{base} + off, INT32_MIN, INT32_MAX));
  };
  return intersect({at(d.x, x0), at(d.y, y0), x1 - x0 + 1, y1 - y0 + 1}, d);
}

}  // namespace platform
