#pragma once
// Frame rendering: every frame is decoded once into an 8-bit image of raw
// colour indices; painting gives a frame its own colours through its colour
// table, handles transparency with masks and, when frames build on each other
// (partial frames, transparency, disposal methods 2 and 3), composes them on a
// 24-bit canvas with a 1-bit mask that holds the picture between ticks.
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
  int clientWidth = 0, clientHeight = 0;  // pixels
};

// x rounded to the nearest integer, halves to the even neighbour.
int roundEven(double x);

class FrameRenderer {
 public:
  // The decoded frames of all frames together may not pass this many pixels.
  static constexpr std::int64_t kMaxStripPixels = std::int64_t{1} << 28;

  FrameRenderer();
  ~FrameRenderer();

  // Surveys the frame table and makes the drawing surfaces: the frame images'
  // room, and the canvas (with its mask when needed) unless `frame1Only` (design
  // mode, a single frame) or every frame has disposal 2. False when the picture
  // is too large for them.
  bool prepare(const GifStream& g, bool frame1Only);
  // Decodes frame i (from 1). A frame that cannot be decoded stays blank.
  void renderFrame(std::span<const std::uint8_t> gifBytes, const GifStream& g, int i);
  // Draws frame i into hdc (the surface shown on screen). False when i is 0.
  bool PaintFrame(const GifStream& g, int i, platform::Bitmap& hdc, const PaintSettings& ps);
  void clear();

  bool hasCanvas() const { return canvas_ != nullptr; }
  bool hasMask() const { return mask_ != nullptr; }
  const platform::Bitmap* canvas() const { return canvas_.get(); }
  const platform::Bitmap* mask() const { return mask_.get(); }
  const platform::Bitmap* frameImage(int i) const;

 private:
  void DrawFrame(const GifStream& g, int n, platform::Bitmap& hdc, bool onScreen, bool stretch, platform::Rect dest,
                 const PaintSettings& ps);
  void UpdateCanvas(const GifStream& g, int i, bool afterFrame);
  // The colour table of frame i, with `white` (when 0 to 255) set white and
  // every other entry black, or with `black` set black.
  void maskTable(const GifStream& g, int i, int white, std::vector<std::uint32_t>& out) const;

  std::vector<platform::Bitmap> frames_;  // frame i at [i - 1]
  std::unique_ptr<platform::Bitmap> canvas_, mask_;
  platform::Bitmap savedCanvas_, savedMask_;  // what a disposal-3 frame covers
  std::unique_ptr<LzwDecoder> decoder_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace gifview
