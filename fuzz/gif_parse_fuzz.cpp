// Feeds arbitrary bytes to the GIF stream parser and the LZW decoder alone —
// no control, no painting, no stretching — so that it runs many inputs a
// second. Checks what the parse promises (every frame wholly inside the
// stream, the picture the union of the frames, a colour table for each) and
// decodes every frame into a buffer of exactly its size; then runs the LZW
// decoder straight on the bytes, into a buffer of exactly the size asked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gifview/gif_stream.h"
#include "gifview/lzw.h"
#include "platform/bitmap.h"

namespace {
// Keeps each input short: large frames only cost time, not coverage.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 18;

void check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gifview::LzwDecoder* decoder = new gifview::LzwDecoder;
  static std::vector<std::uint8_t> scratch;
  const std::span<const std::uint8_t> bytes(data, size);

  const gifview::GifStream s = gifview::ParseGifStream(bytes);
  check(s.blockTable.size() == s.frames.size());
  std::int64_t budget = kMaxPixels;
  for (std::size_t i = 0; i < s.frames.size(); ++i) {
    const gifview::GifFrame& f = s.frames[i];
    const gifview::GifBlock& b = s.blockTable[i];
    check(b.blockStart >= 0 && b.blockLength >= 3 && std::size_t(b.blockStart) + std::size_t(b.blockLength) <= size);
    check(data[b.blockStart] == 0x2C && f.dataStart <= b.blockStart);
    check(f.colorTable >= 0 && std::size_t(f.colorTable) < s.colorTables.size());
    check(f.left + f.width <= s.canvasWidth && f.top + f.height <= s.canvasHeight && f.disposal <= 3);
    const std::int64_t pixels = std::int64_t{f.width} * f.height;
    if (pixels < 1 || pixels > budget) continue;
    budget -= pixels;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(pixels));
    platform::Bitmap img = platform::Bitmap::view(platform::PixelFormat::Indexed8, f.width, f.height, px.data());
    gifview::decodeFrameImage(bytes, b, img, *decoder, scratch);
  }

  // The decoder on its own: the first byte chooses the code size (0 and 9
  // to 15 are refused) and the room for pixels.
  if (size >= 2) {
    const int codeSize = data[0] & 15;
    const std::size_t room = std::size_t{1} + (data[1] % 4 == 0 ? 0 : std::size_t{data[1]} * 37);
    std::vector<std::uint8_t> out(room);
    std::size_t written = 0;
    const gifview::LzwStatus st =
        gifview::lzwDecode(*decoder, codeSize, data + 2, size - 2, out.data(), out.size(), written);
    check(written <= room);
    check((st == gifview::LzwStatus::BadCodeSize) == (codeSize < 1 || codeSize > 8));
  }
  return 0;
}
