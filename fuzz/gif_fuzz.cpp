// Feeds arbitrary bytes to the picture control's loader, then shows every
// frame, plain and stretched, and lets the animation timer run a little.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gifview/ani_gif.h"
#include "gifview/gif_stream.h"
#include "platform/headless.h"
#include "platform/runtime.h"

namespace {
// Keeps each run short: big pictures only cost time, not coverage.
constexpr std::int64_t kMaxFramePixels = std::int64_t{1} << 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    platform::installHeadlessRuntime();
    return true;
  }();
  (void)ready;
  const std::vector<std::uint8_t> bytes(data, data + size);
  {
    const gifview::GifStream s = gifview::ParseGifStream(bytes);
    std::int64_t pixels = 0;
    for (const auto& f : s.frames) pixels += std::int64_t{f.width} * f.height;
    if (pixels > kMaxFramePixels || std::int64_t{s.canvasWidth} * s.canvasHeight > kMaxFramePixels) return 0;
  }
  const int variant = static_cast<int>(size % 4);
  gifview::ucAniGIF gif("fuzz");
  gif.move(0, 0, 37 * platform::kTwipsPerPixel, 23 * platform::kTwipsPerPixel);
  gif.letDelayAnimation(variant == 3 ? 1 : 0);
  gif.letBackStyle(variant & 1);
  gif.letOffsetX(variant == 2 ? -3 : 0);
  if (variant >= 2) gif.letStretch(2);
  if (!gif.LoadAnimatedGIF_Array(bytes)) return 0;
  if (variant == 1) gif.letStretch(1);
  const int n = gif.FrameCount();
  for (int i = 0; i < n && i < 64; ++i) gif.letAction(3);  // every frame in turn
  gif.letAction(4);
  platform::rt().runUntil(platform::rt().clock().steadyMs() + 300);
  gif.letAction(0);
  return 0;
}
