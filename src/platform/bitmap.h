#pragma once
// In-memory bitmaps and the raster operations the self-drawing controls need:
// 8-bit indexed images with a colour table, 24-bit images, 1-bit masks;
// copy, AND and OR blits, plain or stretched; solid fills.
//
// Layout, for whoever draws a bitmap on screen: rows run from the top, with no
// padding. A 24-bit image holds three bytes per pixel in the order red, green,
// blue (stride 3 x width). An 8-bit image holds one colour index per pixel. A
// mask holds one byte per pixel, 0 or 1, meaning colour 0 or colour 1 of its
// table (black and white unless set otherwise).
//
// Colour-table entries and the colours given to and returned by the
// operations below are 0x00RRGGBB (blue in the lowest byte, as in a bitmap's
// colour table) — not the toolkit's &HBBGGRR; toRgb() converts.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/control.h"

namespace platform {

enum class PixelFormat { Mono1, Indexed8, Rgb24 };
enum class RasterOp { Copy, And, Or };
// Nearest: each destination pixel takes one source pixel. Halftone: each
// destination pixel is the area-weighted average of the source pixels it covers.
enum class StretchMode { Nearest, Halftone };

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A toolkit colour (&HBBGGRR or a system colour) as 0x00RRGGBB.
std::uint32_t toRgb(Color c);

class Bitmap {
 public:
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 64'000'000;

  Bitmap() = default;
  // An image of the given size, every byte 0, with a black-and-white table for
  // masks and an all-black one for 8-bit images. Returns null when the size is
  // refused (a side below 1 or above kMaxSide, more than kMaxPixels pixels) or
  // the memory cannot be had.
  static std::unique_ptr<Bitmap> create(PixelFormat format, int width, int height);
  // Same, in place; false (and the bitmap left empty) when refused.
  bool reset(PixelFormat format, int width, int height);

  PixelFormat format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  int bytesPerPixel() const { return format_ == PixelFormat::Rgb24 ? 3 : 1; }
  std::size_t stride() const { return static_cast<std::size_t>(width_) * bytesPerPixel(); }
  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride(); }
  const std::uint8_t* row(int y) const { return data_.data() + static_cast<std::size_t>(y) * stride(); }
  std::uint8_t* data() { return data_.data(); }
  const std::uint8_t* data() const { return data_.data(); }
  std::size_t byteSize() const { return data_.size(); }

  // Colour table of 8-bit images and masks. Entries from `count` up to 255 are
  // black, so an index beyond the table draws black.
  void setPalette(const std::uint32_t* entries, int count);
  const std::array<std::uint32_t, 256>& palette() const { return palette_; }
  int paletteSize() const { return paletteSize_; }

  // The colour of a pixel (0x00RRGGBB), through the table for 8-bit images
  // and masks. Outside the bitmap: 0.
  std::uint32_t rgbAt(int x, int y) const;

  // Fills a rectangle (clipped) with a colour; a mask takes the nearer of its
  // two colours.
  void fillRect(Rect r, std::uint32_t rgb);
  void fillAll(std::uint32_t rgb) { fillRect({0, 0, width_, height_}, rgb); }
  // Which colour of this mask's table is nearer to rgb (0 or 1).
  int nearestMonoIndex(std::uint32_t rgb) const;

 private:
  PixelFormat format_ = PixelFormat::Rgb24;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> data_;
  std::array<std::uint32_t, 256> palette_{};
  int paletteSize_ = 0;
};

// Copies dst.w x dst.h pixels from (sx, sy) of src onto the rectangle dst of
// dst, combined by op. Both sides are clipped to their bitmaps; a colour
// written into a mask becomes the nearer of the mask's two colours.
void blit(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, RasterOp op);
// Stretches the rectangle s of src onto the rectangle d of dst (each axis on
// its own), combined by op; pixels of d outside dst are skipped.
void stretchBlit(Bitmap& dst, Rect d, const Bitmap& src, Rect s, RasterOp op, StretchMode mode);

}  // namespace platform
