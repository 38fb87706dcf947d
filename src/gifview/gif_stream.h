#pragma once
// The GIF stream parser and the frame table it builds. The parser decodes no
// pixels: it records where each image lies in the stream and what its image
// descriptor and graphic control extension say. decodeFrameImage() decodes
// one image's pixels on demand.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gifview/lzw.h"

namespace platform {
class Bitmap;
}

namespace gifview {

struct GifFrame {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t delayMs = 0;     // graphic control extension's delay x 10; 0 without one
  std::int32_t colorTable = 0;  // 0 the global table, n the n-th local table
  std::int32_t dataStart = 0;   // stream offset of the frame's graphic control extension, else of its image
  std::uint8_t transparentIndex = 0;
  std::uint8_t isTransparent = 0;
  std::uint8_t disposal = 0;  // 0 to 3
};

struct GifBlock {
  std::int32_t blockLength = 0;  // image separator through the image data's terminator
  std::int32_t blockStart = 0;   // stream offset of the image separator
};

struct GifColorTable {
  std::array<std::uint32_t, 256> entries{};  // 0x00RRGGBB
  int count = 0;
};

struct GifStream {
  std::int32_t canvasWidth = 0;   // the union of the frames, not the header's screen size
  std::int32_t canvasHeight = 0;
  std::int32_t Loops = 0;         // NETSCAPE2.0 loop count; 0 plays for ever
  bool hasGlobalTable = false;
  std::vector<GifFrame> frames;
  std::vector<GifBlock> blockTable;        // one entry per frame
  std::vector<GifColorTable> colorTables;  // [0] the global table (count 0 when absent)
};

constexpr int kMaxFrames = 32764;

// Walks the stream once. A stream cut short keeps the frames that lie wholly
// inside it; a bad signature, or an image with neither a local nor a global
// colour table, gives no frame at all.
GifStream ParseGifStream(std::span<const std::uint8_t> gifBytes);

// Decodes the image of frame `index` into `out`, an 8-bit image of the frame's
// size, as raw colour indices (transparent ones included), de-interlacing as
// needed. Every pixel is written: those the data do not reach are 0. Returns
// false, with every pixel 0, when the data cannot be decoded. `scratch` is
// reused between calls.
bool decodeFrameImage(std::span<const std::uint8_t> gifBytes, const GifBlock& block, platform::Bitmap& out,
                      LzwDecoder& decoder, std::vector<std::uint8_t>& scratch);

}  // namespace gifview
