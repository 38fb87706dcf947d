#include "platform/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace platform {

std::uint32_t toRgb(Color c) {
  const Color r = resolveColor(c);
  return (static_cast<std::uint32_t>(redOf(r)) << 16) | (static_cast<std::uint32_t>(greenOf(r)) << 8) |
         static_cast<std::uint32_t>(blueOf(r));
}

namespace {

constexpr std::uint8_t rOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t gOf(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t bOf(std::uint32_t c) { return static_cast<std::uint8_t>(c); }

int distance2(std::uint32_t a, std::uint32_t b) {
  const int dr = rOf(a) - rOf(b), dg = gOf(a) - gOf(b), db = bOf(a) - bOf(b);
  return dr * dr + dg * dg + db * db;
}

template <RasterOp op>
inline void apply(std::uint8_t& d, std::uint8_t s) {
  if constexpr (op == RasterOp::Copy) d = s;
  else if constexpr (op == RasterOp::And) d &= s;
  else d |= s;
}

// A source row as colours: a 3-byte table per index for 8-bit images and masks.
struct IndexedLut {
  std::uint8_t rgb[256 * 3];
  std::uint8_t mono[256];
};

void buildLut(const Bitmap& src, const Bitmap* monoDst, IndexedLut& lut) {
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t c = src.palette()[static_cast<std::size_t>(i)];
    lut.rgb[i * 3] = rOf(c);
    lut.rgb[i * 3 + 1] = gOf(c);
    lut.rgb[i * 3 + 2] = bOf(c);
    lut.mono[i] = monoDst ? static_cast<std::uint8_t>(monoDst->nearestMonoIndex(c)) : 0;
  }
}

template <RasterOp op>
void blitRows(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy) {
  const bool toMono = dst.format() == PixelFormat::Mono1;
  IndexedLut lut;
  if (src.format() != PixelFormat::Rgb24) buildLut(src, toMono ? &dst : nullptr, lut);
  for (int y = 0; y < d.h; ++y) {
    std::uint8_t* out = dst.row(d.y + y) + static_cast<std::size_t>(d.x) * dst.bytesPerPixel();
    const std::uint8_t* in = src.row(sy + y) + static_cast<std::size_t>(sx) * src.bytesPerPixel();
    if (src.format() == PixelFormat::Rgb24) {
      if (toMono) {
        for (int x = 0; x < d.w; ++x) {
          const std::uint32_t c = (std::uint32_t{in[x * 3]} << 16) | (std::uint32_t{in[x * 3 + 1]} << 8) | in[x * 3 + 2];
          apply<op>(out[x], static_cast<std::uint8_t>(dst.nearestMonoIndex(c)));
        }
      } else if constexpr (op == RasterOp::Copy) {
        std::memmove(out, in, static_cast<std::size_t>(d.w) * 3);
      } else {
        for (int x = 0; x < d.w * 3; ++x) apply<op>(out[x], in[x]);
      }
    } else if (toMono) {
      for (int x = 0; x < d.w; ++x) apply<op>(out[x], lut.mono[in[x]]);
    } else {
      for (int x = 0; x < d.w; ++x) {
        const std::uint8_t* c = lut.rgb + in[x] * 3;
        apply<op>(out[x * 3], c[0]);
        apply<op>(out[x * 3 + 1], c[1]);
        apply<op>(out[x * 3 + 2], c[2]);
      }
    }
  }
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

bool Bitmap::reset(PixelFormat format, int width, int height) {
  data_.clear();
  width_ = height_ = 0;
  format_ = format;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::int64_t>(width) * height > kMaxPixels)
    return false;
  const std::size_t bytes = static_cast<std::size_t>(width) * height * (format == PixelFormat::Rgb24 ? 3 : 1);
  try {
    data_.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    data_.clear();
    return false;
  }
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
  if (dst.empty() || src.empty() || d.w <= 0 || d.h <= 0) return;
  if (dst.format() == PixelFormat::Indexed8) return;  // 8-bit images are written by their decoder only
  // Clip on both sides, moving the other side along.
  std::int64_t dx = d.x, dy = d.y, w = d.w, h = d.h, x = sx, y = sy;
  if (dx < 0) { w += dx; x -= dx; dx = 0; }
  if (dy < 0) { h += dy; y -= dy; dy = 0; }
  if (x < 0) { w += x; dx -= x; x = 0; }
  if (y < 0) { h += y; dy -= y; y = 0; }
  w = std::min({w, dst.width() - dx, src.width() - x});
  h = std::min({h, dst.height() - dy, src.height() - y});
  if (w <= 0 || h <= 0) return;
  const Rect r{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(w), static_cast<int>(h)};
  switch (op) {
    case RasterOp::Copy: blitRows<RasterOp::Copy>(dst, r, src, static_cast<int>(x), static_cast<int>(y)); break;
    case RasterOp::And: blitRows<RasterOp::And>(dst, r, src, static_cast<int>(x), static_cast<int>(y)); break;
    case RasterOp::Or: blitRows<RasterOp::Or>(dst, r, src, static_cast<int>(x), static_cast<int>(y)); break;
  }
}

void stretchBlit(Bitmap& dst, Rect d, const Bitmap& src, Rect s, RasterOp op, StretchMode mode) {
  if (dst.empty() || src.empty() || d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
  if (dst.format() == PixelFormat::Indexed8) return;
  if (d.w == s.w && d.h == s.h) {
    blit(dst, d, src, s.x, s.y, op);
    return;
  }
  std::vector<Span> cols, rows;
  std::vector<float> colW, rowW;
  buildSpans(d.w, s.x, s.w, src.width(), mode, cols, colW);
  buildSpans(d.h, s.y, s.h, src.height(), mode, rows, rowW);
  const bool toMono = dst.format() == PixelFormat::Mono1;
  // Destination rows and columns inside dst (in 64 bits: d may lie far outside).
  const auto y0 = static_cast<int>(std::min<std::int64_t>(d.h, std::max<std::int64_t>(0, -std::int64_t{d.y})));
  const auto y1 = static_cast<int>(std::min<std::int64_t>(d.h, std::int64_t{dst.height()} - d.y));
  const auto x0 = static_cast<int>(std::min<std::int64_t>(d.w, std::max<std::int64_t>(0, -std::int64_t{d.x})));
  const auto x1 = static_cast<int>(std::min<std::int64_t>(d.w, std::int64_t{dst.width()} - d.x));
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

}  // namespace platform
