// The raster operations of the bitmap layer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/bitmap.h"

using namespace platform;

namespace {

// Exercises the bitmap layer in two ways. Small images of a few pixels pin down size limits,
// clipping, palette lookups, transparency keys and averaging, with colours worked out by hand. The
// randomised tests draw into small bitmaps and compare with a second answer: a per-pixel model of
// a blit, an And followed by an Or, or a full redraw. Each of them seeds its own generator with a
// constant, and a failed assertion names its round.
TEST(Bitmap, RefusesSizesBeyondTheLimits) {
  EXPECT_EQ(Bitmap::create(PixelFormat::Rgb24, 0, 5), nullptr);
  EXPECT_EQ(Bitmap::create(PixelFormat::Rgb24, 16385, 1), nullptr);
  EXPECT_EQ(Bitmap::create(PixelFormat::Mono1, 16384, 3907), nullptr);  // 64,012,288: more than 64 million pixels
  EXPECT_NE(Bitmap::create(PixelFormat::Mono1, 16000, 4000), nullptr);  // exactly 64 million
  // A side of 16384 is still accepted, so the refusal of 16385 above is about the side and not the
  // area.
  EXPECT_NE(Bitmap::create(PixelFormat::Mono1, 16384, 16), nullptr);
}

TEST(Bitmap, MaskAndOrCompositionAndClipping) {
  auto screen = Bitmap::create(PixelFormat::Rgb24, 3, 1);
  screen->fillAll(0x112233);
  auto img = Bitmap::create(PixelFormat::Indexed8, 3, 1);
  img->row(0)[0] = 0;
  img->row(0)[1] = 1;
  img->row(0)[2] = 9;  // beyond the table
  const std::uint32_t maskPal[2] = {0xFFFFFF, 0x000000};  // index 0 transparent
  img->setPalette(maskPal, 2);
  // White in the mask table keeps the screen pixel and black clears it, so the row becomes
  // 0x112233, 0, 0. Index 9 has no table entry and draws as black, here and in the Or that
  // follows, which leaves pixel 2 at 0.
  blit(*screen, {0, 0, 3, 1}, *img, 0, 0, RasterOp::And);
  const std::uint32_t colours[2] = {0x000000, 0xFF8000};
  img->setPalette(colours, 2);
  blit(*screen, {0, 0, 3, 1}, *img, 0, 0, RasterOp::Or);
  EXPECT_EQ(screen->rgbAt(0, 0), 0x112233u);
  EXPECT_EQ(screen->rgbAt(1, 0), 0xFF8000u);
  EXPECT_EQ(screen->rgbAt(2, 0), 0x000000u);
  // Colours written into a mask take the nearer of black and white.
  auto mask = Bitmap::create(PixelFormat::Mono1, 3, 1);
  mask->fillAll(0xFFFFFF);
  img->setPalette(maskPal, 2);
  // The rectangle covers x -1 to 1, so mask pixel 0 takes source pixel 1, pixel 1 takes source
  // pixel 2, and pixel 2 lies outside and stays white.
  blit(*mask, {-1, 0, 3, 1}, *img, 0, 0, RasterOp::And);  // clipped: source x 1.. onto 0..
  EXPECT_EQ(mask->rgbAt(0, 0), 0x000000u);
  EXPECT_EQ(mask->rgbAt(1, 0), 0x000000u);  // index 9 draws black
  EXPECT_EQ(mask->rgbAt(2, 0), 0xFFFFFFu);
}

TEST(Bitmap, HalftoneAveragesAndNearestPicks) {
  auto src = Bitmap::create(PixelFormat::Rgb24, 4, 1);
  src->fillRect({0, 0, 2, 1}, 0xFF0000);
  src->fillRect({2, 0, 2, 1}, 0x0000FF);
  auto dst = Bitmap::create(PixelFormat::Rgb24, 1, 1);
  // Two red and two blue pixels fall on one: 2 * 255 / 4 is 127.5 in both channels, rounded up to
  // 0x80.
  stretchBlit(*dst, {0, 0, 1, 1}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Halftone);
  EXPECT_EQ(dst->rgbAt(0, 0), 0x800080u);
  stretchBlit(*dst, {0, 0, 1, 1}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Nearest);
  EXPECT_EQ(dst->rgbAt(0, 0), 0xFF0000u);
  auto big = Bitmap::create(PixelFormat::Rgb24, 8, 2);
  // Enlarged by two and shifted left by two: x 1 is column 3 of the stretch and shows source pixel
  // 1 (red), x 3 is column 5 and shows source pixel 2 (blue).
  stretchBlit(*big, {-2, 0, 8, 2}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Halftone);
  EXPECT_EQ(big->rgbAt(1, 1), 0xFF0000u);
  EXPECT_EQ(big->rgbAt(3, 0), 0x0000FFu);
  // Rectangles far outside the destination draw nothing and overflow nothing.
  for (int far : {-2147483647 - 1, 2147483647 - 3})
    stretchBlit(*big, {far, far, 8, 2}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Halftone);
  EXPECT_EQ(big->rgbAt(3, 0), 0x0000FFu);
}

TEST(Bitmap, SystemColoursResolveForFills) {
  EXPECT_EQ(toRgb(syscolor::kButtonFace), 0xD4D0C8u);
  EXPECT_EQ(toRgb(rgb(1, 2, 3)), 0x010203u);
}

// Every blit, whatever the formats and tables, against the colour model:
// each destination pixel combines with the colour of its source pixel, and a
// mask takes the nearer of its two colours.
TEST(Bitmap, BlitsFollowTheColourModel) {
  std::mt19937 rng(4);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const PixelFormat formats[] = {PixelFormat::Mono1, PixelFormat::Indexed8, PixelFormat::Rgb24};
  // Fills the raw bytes, one index byte per pixel for the two palette formats. Masks get indices 0
  // and 1, while Indexed8 gets 0 to 255 against a table of at most 20 colours, so many of its
  // pixels point past the table.
  const auto randomise = [&](Bitmap& b) {
    for (std::size_t i = 0; i < b.byteSize(); ++i)
      b.data()[i] = static_cast<std::uint8_t>(b.format() == PixelFormat::Mono1 ? pick(2) : pick(256));
    if (b.format() == PixelFormat::Rgb24) return;
    std::vector<std::uint32_t> t(static_cast<std::size_t>(b.format() == PixelFormat::Mono1 ? 2 : 1 + pick(20)));
    for (auto& c : t) c = pick(3) ? rng() & 0xFFFFFF : (pick(2) ? 0xFFFFFF : 0);
    if (b.format() == PixelFormat::Mono1 && pick(2)) t = {0, 0xFFFFFF};
    b.setPalette(t.data(), static_cast<int>(t.size()));
  };
  for (int round = 0; round < 600; ++round) {
    auto src = Bitmap::create(formats[pick(3)], 1 + pick(9), 1 + pick(9));
    auto dst = Bitmap::create(pick(2) ? PixelFormat::Rgb24 : PixelFormat::Mono1, 1 + pick(9), 1 + pick(9));
    randomise(*src);
    randomise(*dst);
    // The cast needs Copy, And and Or to hold the values 0 to 2, in whichever order.
    const RasterOp op = static_cast<RasterOp>(pick(3));
    // Positions from -3 to 9 and sizes from 0 to 11 against bitmaps of 1 to 9 pixels a side give
    // empty rectangles, overhanging ones and some wholly outside.
    const Rect d{pick(13) - 3, pick(13) - 3, pick(12), pick(12)};
    const int sx = pick(13) - 3, sy = pick(13) - 3;
    // Worked out before the blit, because the model reads the old destination colours.
    std::vector<std::uint32_t> want;
    for (int y = 0; y < dst->height(); ++y)
      for (int x = 0; x < dst->width(); ++x) {
        std::uint32_t c = dst->rgbAt(x, y);
        // The source offset counts from the unclipped corner: with d.x = -2 and sx = 1, x 0 reads
        // u 3. Where u or v falls outside the source, the destination keeps its colour.
        const int u = sx + x - d.x, v = sy + y - d.y;
        if (x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h && u >= 0 && v >= 0 && u < src->width() &&
            v < src->height()) {
          const std::uint32_t s = src->rgbAt(u, v);
          c = op == RasterOp::Copy ? s : op == RasterOp::And ? (c & s) : (c | s);
          if (dst->format() == PixelFormat::Mono1) {
            // Mono onto mono combines the indices, the rest combine colours first.
            const int si = dst->nearestMonoIndex(s), di = dst->nearestMonoIndex(dst->rgbAt(x, y));
            const int i = op == RasterOp::Copy ? si : op == RasterOp::And ? (di & si) : (di | si);
            c = dst->palette()[static_cast<std::size_t>(i)];
          }
        }
        want.push_back(c);
      }
    blit(*dst, d, *src, sx, sy, op);
    for (int y = 0; y < dst->height(); ++y)
      for (int x = 0; x < dst->width(); ++x)
        ASSERT_EQ(dst->rgbAt(x, y), want[static_cast<std::size_t>(y * dst->width() + x)]) << "round " << round;
  }
}

TEST(Bitmap, TransparentBlitsSkipTheKey) {
  auto img = Bitmap::create(PixelFormat::Indexed8, 6, 1);
  const std::uint8_t idx[6] = {0, 1, 2, 200, 1, 1};
  std::memcpy(img->data(), idx, 6);
  std::uint32_t colours[256] = {0x102030, 0xFF0000, 0x00FF00};
  auto screen = Bitmap::create(PixelFormat::Rgb24, 7, 1);
  screen->fillAll(0x808080);
  transparentBlit(*screen, {1, 0, 6, 1}, *img, 0, 0, colours, 1);
  const std::uint32_t want[7] = {0x808080, 0x102030, 0x808080, 0x00FF00, 0x000000, 0x808080, 0x808080};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(screen->rgbAt(x, 0), want[x]) << x;  // the key keeps what lies there
  // Into two images and a mask at once, each at its own place.
  auto canvas = Bitmap::create(PixelFormat::Rgb24, 6, 2), mask = Bitmap::create(PixelFormat::Mono1, 6, 2);
  mask->fillAll(0xFFFFFF);
  screen->fillAll(0x808080);
  transparentBlitInto(*img, colours, 1, {canvas.get(), 0, 1}, {screen.get(), 1, 0}, {mask.get(), 0, 1});
  for (int x = 0; x < 6; ++x) {
    // Key pixels read 0 although the canvas was not filled: a new bitmap is expected to start
    // zeroed.
    EXPECT_EQ(canvas->rgbAt(x, 1), idx[x] == 1 ? 0u : want[x + 1]) << x;
    EXPECT_EQ(screen->rgbAt(x + 1, 0), want[x + 1]) << x;
    EXPECT_EQ(mask->rgbAt(x, 1), idx[x] == 1 ? 0xFFFFFFu : 0u) << x;  // opaque under what was drawn
    EXPECT_EQ(mask->rgbAt(x, 0), 0xFFFFFFu);
  }
  // Targets left as {} are skipped. Pixel 5 holds index 1, the key of the call before, and now
  // turns black in the mask.
  transparentBlitInto(*img, colours, -1, {}, {}, {mask.get(), 0, 1});  // no key: all opaque
  EXPECT_EQ(mask->rgbAt(5, 1), 0u);
}

TEST(Bitmap, MaskedBlitIsAnAndThenAnOr) {
  std::mt19937 rng(11);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + pick(9), h = 1 + pick(9);
    auto src = Bitmap::create(PixelFormat::Rgb24, w, h), mask = Bitmap::create(PixelFormat::Mono1, w, h);
    auto one = Bitmap::create(PixelFormat::Rgb24, 8, 8), two = Bitmap::create(PixelFormat::Rgb24, 8, 8);
    for (std::size_t i = 0; i < src->byteSize(); ++i) src->data()[i] = static_cast<std::uint8_t>(pick(256));
    // About a quarter of the mask is index 1, white by default. The source is not blanked there,
    // so the Or mixes its bits into the destination and maskedBlit has to reproduce that mixture.
    for (std::size_t i = 0; i < mask->byteSize(); ++i) mask->data()[i] = static_cast<std::uint8_t>(pick(4) == 0);
    if (pick(3) == 0) {  // a mask of other colours goes the long way
      const std::uint32_t t[2] = {static_cast<std::uint32_t>(rng() & 0xFFFFFF),
                                  static_cast<std::uint32_t>(rng() & 0xFFFFFF)};
      mask->setPalette(t, 2);
    }
    for (std::size_t i = 0; i < one->byteSize(); ++i)
      one->data()[i] = two->data()[i] = static_cast<std::uint8_t>(pick(256));
    const Rect d{pick(11) - 3, pick(11) - 3, pick(12), pick(12)};
    const int sx = pick(7) - 2, sy = pick(7) - 2;
    blit(*one, d, *mask, sx, sy, RasterOp::And);
    blit(*one, d, *src, sx, sy, RasterOp::Or);
    maskedBlit(*two, d, *src, *mask, sx, sy);
    // The buffers began equal, so this also catches a pixel outside the clipped rectangle that
    // just one of the two touched.
    ASSERT_EQ(std::memcmp(one->data(), two->data(), one->byteSize()), 0) << "round " << round;
  }
}

// Drawing a stretch again only where the changed source area reaches gives
// what drawing all of it gives.
TEST(Bitmap, StretchCoverageHoldsEveryPixelAChangeReaches) {
  std::mt19937 rng(9);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    auto src = Bitmap::create(PixelFormat::Rgb24, 1 + pick(12), 1 + pick(12));
    for (std::size_t i = 0; i < src->byteSize(); ++i) src->data()[i] = static_cast<std::uint8_t>(pick(256));
    const Rect s{0, 0, src->width(), src->height()};
    const Rect d{pick(9) - 4, pick(9) - 4, 1 + pick(30), 1 + pick(30)};
    const StretchMode mode = pick(2) ? StretchMode::Halftone : StretchMode::Nearest;
    auto full = Bitmap::create(PixelFormat::Rgb24, 24, 24), part = Bitmap::create(PixelFormat::Rgb24, 24, 24);
    // Drawn before the source changes, so part holds the old picture, and a changed pixel that the
    // later partial draw misses keeps its old colour.
    stretchBlit(*part, d, *src, s, RasterOp::Copy, mode);
    const Rect area{pick(src->width()), pick(src->height()), 1 + pick(4), 1 + pick(4)};
    src->fillRect(area, rng() & 0xFFFFFF);
    stretchBlit(*full, d, *src, s, RasterOp::Copy, mode);
    const Rect again = stretchCoverage(d, s, *src, mode, area);
    // The last argument limits where pixels are written; the scale still comes from d and s, so
    // the redrawn pixels must equal those of the full stretch.
    stretchBlit(*part, d, *src, s, RasterOp::Copy, mode, &again);
    ASSERT_EQ(std::memcmp(full->data(), part->data(), full->byteSize()), 0) << "round " << round;
  }
}

}  // namespace
