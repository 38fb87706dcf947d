// The raster operations of the bitmap layer.
#include <gtest/gtest.h>

#include "platform/bitmap.h"

using namespace platform;

namespace {

TEST(Bitmap, RefusesSizesBeyondTheLimits) {
  EXPECT_EQ(Bitmap::create(PixelFormat::Rgb24, 0, 5), nullptr);
  EXPECT_EQ(Bitmap::create(PixelFormat::Rgb24, 16385, 1), nullptr);
  EXPECT_EQ(Bitmap::create(PixelFormat::Mono1, 16384, 3907), nullptr);  // 64,012,288: more than 64 million pixels
  EXPECT_NE(Bitmap::create(PixelFormat::Mono1, 16000, 4000), nullptr);  // exactly 64 million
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
  stretchBlit(*dst, {0, 0, 1, 1}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Halftone);
  EXPECT_EQ(dst->rgbAt(0, 0), 0x800080u);
  stretchBlit(*dst, {0, 0, 1, 1}, *src, {0, 0, 4, 1}, RasterOp::Copy, StretchMode::Nearest);
  EXPECT_EQ(dst->rgbAt(0, 0), 0xFF0000u);
  auto big = Bitmap::create(PixelFormat::Rgb24, 8, 2);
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

}  // namespace
