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
#include <cstddef>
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
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// The common part of two rectangles (empty when they do not meet), and the
// smallest rectangle holding both (an empty one counts for nothing).
Rect intersect(Rect a, Rect b);
Rect unite(Rect a, Rect b);

// A toolkit colour (&HBBGGRR or a system colour) as 0x00RRGGBB.
std::uint32_t toRgb(Color c);

// Memory of large pixel buffers and picture bytes. A block of kLargeBlock
// bytes or more is mapped on its own, in whole huge pages (2 MiB), and asks
// for them: every fresh small page costs a fault at its first touch, and a
// picture of a hundred full-screen frames would touch tens of thousands of
// them; blocks given back are kept a while for the next ones of their size.
// Smaller blocks come from the heap, and so does every block under
// AddressSanitizer. Both throw std::bad_alloc when memory cannot be had.
constexpr std::size_t kLargeBlock = std::size_t{256} << 10;
void* allocateBlock(std::size_t bytes, bool zeroed);
void freeBlock(void* p, std::size_t bytes) noexcept;

template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateBlock(n * sizeof(T), false)); }
  void deallocate(T* p, std::size_t n) noexcept { freeBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const { return true; }
};
using ByteBlock = std::vector<std::uint8_t, BlockAllocator<std::uint8_t>>;

// A block of bytes from allocateBlock; move-only.
class MemoryBlock {
 public:
  MemoryBlock() = default;
  MemoryBlock(MemoryBlock&& o) noexcept : p_(o.p_), size_(o.size_) { o.p_ = nullptr, o.size_ = 0; }
  MemoryBlock& operator=(MemoryBlock&& o) noexcept;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  ~MemoryBlock() { release(); }
  // False (and the block left empty) when the memory cannot be had.
  bool allocate(std::size_t bytes, bool zeroed) noexcept;
  void release() noexcept;
  std::uint8_t* data() const { return p_; }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* p_ = nullptr;
  std::size_t size_ = 0;
};

class Bitmap {
 public:
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 64'000'000;

  Bitmap() = default;
  Bitmap(Bitmap&& o) noexcept { *this = std::move(o); }
  Bitmap& operator=(Bitmap&& o) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // An image of the given size, every byte 0, with a black-and-white table for
  // masks and an all-black one for 8-bit images. Returns null when the size is
  // refused (a side below 1 or above kMaxSide, more than kMaxPixels pixels) or
  // the memory cannot be had.
  static std::unique_ptr<Bitmap> create(PixelFormat format, int width, int height);
  // Same, in place; false (and the bitmap left empty) when refused.
  bool reset(PixelFormat format, int width, int height);
  // An image over pixels owned by someone else (width x height x bytes per
  // pixel of them), which must outlive it. Empty when a side is below 1.
  static Bitmap view(PixelFormat format, int width, int height, std::uint8_t* pixels);

  PixelFormat format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  int bytesPerPixel() const { return format_ == PixelFormat::Rgb24 ? 3 : 1; }
  std::size_t stride() const { return static_cast<std::size_t>(width_) * bytesPerPixel(); }
  std::uint8_t* row(int y) { return pixels_ + static_cast<std::size_t>(y) * stride(); }
  const std::uint8_t* row(int y) const { return pixels_ + static_cast<std::size_t>(y) * stride(); }
  std::uint8_t* data() { return pixels_; }
  const std::uint8_t* data() const { return pixels_; }
  std::size_t byteSize() const { return stride() * static_cast<std::size_t>(height_); }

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
  std::uint8_t* pixels_ = nullptr;
  MemoryBlock own_;  // empty for a view
  std::array<std::uint32_t, 256> palette_{};
  int paletteSize_ = 0;
};

// Copies dst.w x dst.h pixels from (sx, sy) of src onto the rectangle dst of
// dst, combined by op. Both sides are clipped to their bitmaps; a colour
// written into a mask becomes the nearer of the mask's two colours.
void blit(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, RasterOp op);
// Stretches the rectangle s of src onto the rectangle d of dst (each axis on
// its own), combined by op; pixels of d outside dst, and outside *clip when
// given, are skipped. Every pixel drawn gets the same value whatever the clip.
void stretchBlit(Bitmap& dst, Rect d, const Bitmap& src, Rect s, RasterOp op, StretchMode mode,
                 const Rect* clip = nullptr);
// The destination pixels of that stretch which read some pixel of `area` (in
// src's coordinates): the part of the destination to draw again when only
// `area` of the source has changed.
Rect stretchCoverage(Rect d, Rect s, const Bitmap& src, StretchMode mode, Rect area);

// Draws the colour indices of the 8-bit image src onto the 24-bit image dst
// in the colours of `colours` (256 entries), as blit does (same clipping),
// leaving dst unchanged under the pixels of index `key` (none when key is
// outside 0 to 255): a transparent copy in one pass.
void transparentBlit(Bitmap& dst, Rect d, const Bitmap& src, int sx, int sy, const std::uint32_t* colours, int key);
// An image and the place on it of another image's top-left corner.
struct Target {
  Bitmap* image = nullptr;
  int x = 0, y = 0;
};
// transparentBlit of the whole of src onto up to two 24-bit images at once,
// in one pass over src's pixels; and on a mask, the pixels under those drawn
// become colour 0 (opaque) while the others keep their value. src must lie
// wholly inside each target; a target without image is skipped.
void transparentBlitInto(const Bitmap& src, const std::uint32_t* colours, int key, Target a, Target b, Target mask);
// What an AND blit of `mask` (a mask of src's size) then an OR blit of the
// 24-bit src from the same place give, in one pass: opaque pixels (colour 0,
// black) take src's, transparent ones (white) keep dst's ORed with src's.
void maskedBlit(Bitmap& dst, Rect d, const Bitmap& src, const Bitmap& mask, int sx, int sy);

}  // namespace platform
