#pragma once
// Frame rendering: every frame is decoded once into 8-bit raw colour indices,
// all frames in one block of memory (the frame strip); painting gives a frame
// its own colours through its colour table, handles transparency with masks
// and, when frames build on each other (partial frames, transparency,
// disposal methods 2 and 3), composes them on a 24-bit canvas with a 1-bit
// mask that holds the picture between ticks.
//
// Painting costs what changes: the renderer remembers what the surface shown
// on screen holds and which parts of the canvas changed since, and draws again
// only those parts (the frame's rectangle, what the previous frame's disposal
// gave back), as long as the settings and the surface stay the same. Every
// pixel ends up as a paint of the whole surface would leave it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gifview/gif_stream.h"
#include "platform/bitmap.h"

namespace gifview {

// What painting needs of the control.
struct PaintSettings {
  float scaleX = 1, scaleY = 1;
  int offsetX = 0, offsetY = 0;
  bool fillBack = false;        // BackStyle 1, or the control has a window of its own
  std::uint32_t backRgb = 0;    // 0x00RRGGBB
  std::uint32_t behindRgb = 0;  // what lies behind the control: its container's background
  int clientWidth = 0, clientHeight = 0;  // pixels
  bool operator==(const PaintSettings&) const = default;
};

// x rounded to the nearest integer, halves to the even neighbour.
int roundEven(double x);

class FrameRenderer {
 public:
  // The frame strip (all frames side by side: the sum of their widths by the
  // largest height) may not pass this many pixels.
  static constexpr std::int64_t kMaxStripPixels = std::int64_t{1} << 28;

  FrameRenderer();
  ~FrameRenderer();

  // Surveys the frame table and makes the drawing surfaces: the frame strip
  // (frame 1 alone when `frame1Only`: design mode, a single frame), and the
  // canvas (with its mask when needed) unless `frame1Only` or every frame has
  // disposal 2. False when they cannot be made: a strip without area or too
  // large, a picture too large for a canvas.
  bool prepare(const GifStream& g, bool frame1Only);
  // Decodes frame i (from 1). A frame that cannot be decoded stays blank.
  void renderFrame(std::span<const std::uint8_t> gifBytes, const GifStream& g, int i);
  // Paints frame i on hdc, the surface shown on screen, background included.
  // False when i is not a frame (hdc then shows the background only).
  bool PaintFrame(const GifStream& g, int i, platform::Bitmap& hdc, const PaintSettings& ps);
  // The surface no longer holds what the last paint left on it (it was
  // remade, or drawn on by someone else): the next paint draws all of it.
  void forgetSurface() { shown_.valid = false; }
  void clear();

  bool hasCanvas() const { return canvas_ != nullptr; }
  bool hasMask() const { return mask_ != nullptr; }
  const platform::Bitmap* canvas() const { return canvas_.get(); }
  const platform::Bitmap* mask() const { return mask_.get(); }
  // Frame i's colour indices; empty before it is decoded, and for a frame without area.
  const platform::Bitmap* frameImage(int i) const;

 private:
  // A few rectangles; one that meets another is merged with it.
  struct Region {
    std::array<platform::Rect, 4> rects{};
    int count = 0;
    void add(platform::Rect r);
  };
  void DrawFrame(const GifStream& g, int i, platform::Bitmap& hdc, bool stretch, platform::Rect dest,
                 platform::Rect clip);
  void drawCanvas(platform::Bitmap& hdc, bool stretch, platform::Rect dest, platform::Rect clip);
  void UpdateCanvas(const GifStream& g, int i, bool afterFrame);
  void drawIntoCanvas(const GifStream& g, int i, platform::Bitmap* surface, platform::Rect onSurface);
  platform::Rect canvasOnSurface(platform::Rect area, bool stretch, platform::Rect dest) const;
  // The colours of frame i (256 entries, black past its table) and the index
  // drawn transparent (-1 none).
  int frameColours(const GifStream& g, int i, std::array<std::uint32_t, 256>& out) const;

  platform::MemoryBlock strip_;
  std::vector<std::size_t> stripOffset_;  // frame i's pixels at [i - 1]
  std::vector<platform::Bitmap> frames_;  // views into the strip, frame i at [i - 1]
  std::unique_ptr<platform::Bitmap> canvas_, mask_;
  platform::Bitmap savedCanvas_, savedMask_;  // what a disposal-3 frame covers
  Region changed_;                            // canvas parts not yet on the surface
  struct Shown {
    bool valid = false;
    PaintSettings ps;
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    platform::Rect frameDest;  // without a canvas: where the last frame was drawn
    bool filled = false;       // without a canvas: whether the back colour was filled
  } shown_;
  std::unique_ptr<LzwDecoder> decoder_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace gifview
