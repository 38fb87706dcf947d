// Composition of frames on the surface shown on screen, pixel by pixel, and
// the scale factors and sizes of the stretch modes.
#include <gtest/gtest.h>

#include "gif_fixtures.h"

using namespace giftest;

namespace {

// Loads small GIFs into the picture control on a headless form and compares the surface it drew,
// pixel by pixel, with expected rows of colours. A composition test sizes the control with
// place(), calls load(), which leaves the picture stopped on frame 1, then show() to step to a
// later frame and surface() to read the result. Some tests also look at the renderer's canvas and
// mask. The later ones check scale factors, control sizes and design mode.
class Render : public GifControlTest {
 protected:
  // Loads with every frame ready and the picture stopped on frame 1.
  void load(const Bytes& b) {
    gif->letDelayAnimation(0);
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(b));
    gif->letAction(0);
  }
  void show(int frame) {
    // Action 0 goes back to frame 1 and each action 3 moves one frame on. Going through the frames
    // in order matters, since a frame's picture depends on what the earlier ones left behind.
    gif->letAction(0);
    for (int i = 1; i < frame; ++i) gif->letAction(3);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(gif->CurrentFrame(), frame);
  }
  // The surface as rows of colours.
  std::vector<std::vector<std::uint32_t>> surface(int w, int h) const {
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) rows[static_cast<std::size_t>(y)].push_back(px(x, y));
    return rows;
  }
  using Rows = std::vector<std::vector<std::uint32_t>>;
};

// Grey is the form's own colour, so _ in an expected row marks a pixel where the form shows
// through.
constexpr std::uint32_t R = kRed, G = kGreen, B = kBlue, _ = kGrey, W = kWhite;

TEST_F(Render, TransparentPatchOverAFullFrame) {
  GifWriter g(4, 4, table4());
  g.image(solid(0, 0, 4, 4, 1));
  Image patch = solid(1, 1, 2, 2, 2);
  // Index 0 is transparent here, so green lands on (1, 1) and (2, 2) and the patch's other two
  // pixels keep frame 1's red.
  patch.pixels = {2, 0, 0, 2};
  g.gce({1, 0, true, 0}).image(patch);
  load(g.finish());
  EXPECT_TRUE(gif->renderer().hasCanvas());
  show(2);
  EXPECT_EQ(surface(4, 4), (Rows{{R, R, R, R}, {R, G, R, R}, {R, R, G, R}, {R, R, R, R}}));
}

TEST_F(Render, TransparentFirstFrameShowsTheBackgroundThroughItsHoles) {
  GifWriter g(4, 2, table4());
  Image f1 = solid(0, 0, 4, 2, 1);
  f1.pixels = {1, 1, 0, 0, 1, 1, 0, 0};
  g.gce({0, 0, true, 0}).image(f1).image(solid(0, 0, 1, 1, 3));
  place(4, 2);
  load(g.finish());
  ASSERT_TRUE(gif->renderer().hasMask());
  EXPECT_EQ(surface(4, 2), (Rows{{R, R, _, _}, {R, R, _, _}}));
  show(2);
  // Frame 2 changes its single pixel; the holes of frame 1 stay open.
  EXPECT_EQ(surface(4, 2), (Rows{{B, R, _, _}, {R, R, _, _}}));
}

TEST_F(Render, DisposalTwoGivesItsRectangleBackToTheBackground) {
  GifWriter g(4, 4, table4());
  g.image(solid(0, 0, 4, 4, 1));
  g.gce({2, 0, false, 0}).image(solid(0, 0, 2, 2, 2));
  g.image(solid(3, 3, 1, 1, 3));
  load(g.finish());
  show(2);
  // Disposal takes effect after the frame is drawn: the screen still shows green while the canvas
  // below it is already cleared.
  EXPECT_EQ(surface(4, 4), (Rows{{G, G, R, R}, {G, G, R, R}, {R, R, R, R}, {R, R, R, R}}));
  EXPECT_EQ(gif->renderer().canvas()->rgbAt(0, 0), kBlack);  // cleared after it was shown
  EXPECT_EQ(gif->renderer().mask()->rgbAt(0, 0), kWhite);   // transparent again
  show(3);
  EXPECT_EQ(surface(4, 4), (Rows{{_, _, R, R}, {_, _, R, R}, {R, R, R, R}, {R, R, R, B}}));
}

TEST_F(Render, DisposalThreeRestoresWhatWasThere) {
  GifWriter g(4, 4, table4());
  g.image(solid(0, 0, 4, 4, 1));
  g.gce({3, 0, false, 0}).image(solid(0, 0, 2, 2, 2));
  g.image(solid(3, 3, 1, 1, 3));
  load(g.finish());
  show(2);
  EXPECT_EQ(px(0, 0), G);
  show(3);
  // The rectangle is red again, as it was before frame 2, where disposal 2 would have left grey.
  EXPECT_EQ(surface(4, 4), (Rows{{R, R, R, R}, {R, R, R, R}, {R, R, R, R}, {R, R, R, B}}));
}

TEST_F(Render, AllFramesDisposalTwoDrawStraightWithoutCanvas) {
  GifWriter g(4, 4, table4());
  g.gce({2, 0, false, 0}).image(solid(0, 0, 4, 4, 1));
  g.gce({2, 0, false, 0}).image(solid(2, 2, 2, 2, 3));
  load(g.finish());
  EXPECT_FALSE(gif->renderer().hasCanvas());
  show(2);
  // Nothing of frame 1 is carried over, so its red is gone outside frame 2's rectangle.
  EXPECT_EQ(surface(4, 4), (Rows{{_, _, _, _}, {_, _, _, _}, {_, _, B, B}, {_, _, B, B}}));
}

TEST_F(Render, OpaqueFrameAfterTransparentOneKeepsTheFormerTransparentColour) {
  GifWriter g(2, 1, table4());
  // Frame 1 consists of its transparent index alone and draws nothing. Frame 2 uses the same index
  // without transparency, so it must come out red.
  g.gce({0, 0, true, 1}).image(solid(0, 0, 2, 1, 1));
  g.image(solid(0, 0, 2, 1, 1));
  place(2, 1);
  load(g.finish());
  show(2);
  EXPECT_EQ(px(0, 0), R);
  EXPECT_EQ(px(1, 0), R);
}

TEST_F(Render, BackColourFillsTheScreenNeverTheCanvas) {
  GifWriter g(4, 1, table4());
  g.image(solid(0, 0, 4, 1, 1));
  Image patch = solid(1, 0, 2, 1, 2);
  // The first pixel is transparent and lies over x = 1, the second puts green at x = 2.
  patch.pixels = {0, 2};
  g.gce({1, 0, true, 0}).image(patch);
  place(6, 1);
  gif->letBackStyle(1);
  gif->letBackColor(platform::rgb(255, 255, 255));
  gif->letStretch(0);
  load(g.finish());
  show(2);
  // Frame 1's red stays under frame 2's transparent pixel; the fill shows
  // beside the picture only.
  EXPECT_EQ(surface(6, 1), (Rows{{R, R, G, R, _, _}}));
  EXPECT_EQ(gif->renderer().canvas()->rgbAt(1, 0), kRed);
}

TEST_F(Render, BackColourFillWithoutCanvasCoversThePictureArea) {
  GifWriter g(2, 1, table4());
  g.gce({2, 0, true, 0}).image(solid(0, 0, 2, 1, 0));
  // Disposal 2 on this frame as well keeps the picture without a canvas, the case under test.
  g.gce({2, 0, false, 0}).image(solid(0, 0, 1, 1, 1));
  place(3, 1);
  gif->letStretch(0);
  gif->letBackStyle(1);
  gif->letBackColor(platform::rgb(0, 0, 255));
  load(g.finish());
  EXPECT_EQ(surface(3, 1), (Rows{{B, B, _}}));
}

TEST_F(Render, IndexBeyondTheTableDrawsBlack) {
  GifWriter g(3, 1, table4());
  Image im = solid(0, 0, 3, 1, 0);
  // Without a local table the writer codes pixels with 8 bits, so 7 and 200 reach the decoder
  // although the table ends at index 3.
  im.pixels = {1, 7, 200};
  g.image(im);
  place(3, 1);
  load(g.finish());
  EXPECT_EQ(surface(3, 1), (Rows{{R, kBlack, kBlack}}));
}

TEST_F(Render, UndecodableFrameStaysBlankAndTheOthersPlay) {
  GifWriter g(4, 1, table4());
  g.image(solid(0, 0, 4, 1, 1));
  g.raw({0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2, 1, 0x39, 0});  // codes 1, 7: 7 is not in the table
  g.image(solid(0, 0, 4, 1, 3));
  place(4, 1);
  load(g.finish());
  EXPECT_EQ(gif->FrameCount(), 3);
  show(2);
  // The blank frame is opaque, so its white hides frame 1's red.
  EXPECT_EQ(surface(4, 1), (Rows{{W, W, W, W}}));  // index 0 everywhere
  show(3);
  EXPECT_EQ(px(0, 0), B);
}

TEST_F(Render, OffsetsMoveTheDrawnFrame) {
  GifWriter g(2, 2, table4());
  g.image(solid(0, 0, 2, 2, 1));
  place(3, 3);
  gif->letStretch(0);
  load(g.finish());
  gif->letOffsetX(1);
  gif->letOffsetY(1);
  EXPECT_EQ(surface(3, 3), (Rows{{_, _, _}, {_, R, R}, {_, R, R}}));
}

// A 0 x 5 and a 5 x 0 image at the origin: a 5 x 5 picture whose strip (5
// wide, 5 high) can be made; neither frame draws anything.
TEST_F(Render, FramesWithoutAreaLoadAndDrawNothing) {
  // Images without area have no pixels; their data is just a clear code and an end code.
  const auto picture = [](Gce gce) {
    GifWriter g(5, 5, table4());
    g.gce(gce).image(solid(0, 0, 0, 5, 1)).gce(gce).image(solid(0, 0, 5, 0, 1));
    return g.finish();
  };
  const Rows black(5, std::vector<std::uint32_t>(5, kBlack)), back(5, std::vector<std::uint32_t>(5, _));
  struct Case {
    Gce gce;
    Rows shown;  // both frames
  } cases[] = {
      {{0, 0, false, 0}, black},  // the canvas, still black, drawn opaque
      {{1, 0, true, 0}, back},    // a transparent first frame: the mask lets the background through
      {{2, 0, false, 0}, back},   // no canvas: nothing is drawn at all
  };
  place(5, 5);
  gif->letStretch(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gce.disposal);
    load(picture(c.gce));
    EXPECT_EQ(gif->FrameCount(), 2);
    EXPECT_EQ(gif->ActualWidth(), 5 * platform::kTwipsPerPixel);
    EXPECT_EQ(gif->ActualHeight(), 5 * platform::kTwipsPerPixel);
    EXPECT_EQ(surface(5, 5), c.shown);
    show(2);
    EXPECT_EQ(surface(5, 5), c.shown);
  }
  // In design mode the strip is frame 1 alone, which has no area.
  gif->setHostRunMode(std::nullopt);
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array(picture({})));
}

TEST_F(Render, AStripWithoutWidthOrHeightIsRefused) {
  // The offsets alone make the picture 5 x 5, as 5 + 0 = 5. Each image is 0 wide in the first case
  // and 0 high in the second, which leaves the strip without area.
  for (const Image& im : {solid(5, 0, 0, 5, 1), solid(0, 5, 5, 0, 1)}) {
    GifWriter g(5, 5, table4());
    g.image(solid(0, 0, 0, 0, 1)).image(im).image(im);  // a 5 x 5 picture either way
    gif->letDelayAnimation(0);
    EXPECT_FALSE(gif->LoadAnimatedGIF_Array(g.finish()));
    EXPECT_EQ(gif->FrameCount(), 0);
  }
}

// ---- Stretch modes -------------------------------------------------------------------

TEST_F(Render, ScaleFactorsAndSizesOfTheStretchModes) {
  struct Case {
    int mode;
    bool autoSize;
    int cw, ch, pw, ph;
    float sx, sy;
    int w, h;
  };
  // Mode 1 with autosize takes the smaller ratio: 100 / 20 = 5 and 50 / 20 = 2.5 give 2.5 and a
  // size of 50 x 50. Mode 3 does the same but never enlarges: it stays at 1 there, and shrinks by
  // 10 / 20 = 0.5 in the 100 x 10 control. Mode 2 scales each axis by itself.
  const Case cases[] = {
      {1, false, 100, 50, 50, 50, 1, 1, 100, 50}, {1, true, 100, 50, 50, 50, 1, 1, 50, 50},
      {1, true, 100, 50, 20, 20, 2.5f, 2.5f, 50, 50}, {3, true, 100, 50, 20, 20, 1, 1, 20, 20},
      {3, true, 100, 10, 20, 20, 0.5f, 0.5f, 10, 10}, {2, true, 100, 50, 50, 50, 2, 1, 100, 50},
      {0, true, 100, 50, 20, 20, 1, 1, 100, 50},      {4, false, 100, 50, 20, 30, 1, 1, 20, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " autosize " << c.autoSize << " " << c.cw << "x" << c.ch);
    place(c.cw, c.ch);
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(1, c.pw, c.ph)));
    gif->letAutoSize(false);
    gif->letStretch(c.mode);
    gif->letAutoSize(c.autoSize);
    // Setting the mode or autosize can resize the control, as mode 4 does, so the case's size is
    // put back before the scale is computed.
    place(c.cw, c.ch);
    int w = 0, h = 0;
    gif->ComputeScale(w, h);
    EXPECT_FLOAT_EQ(gif->scaleX(), c.sx);
    EXPECT_FLOAT_EQ(gif->scaleY(), c.sy);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST_F(Render, ResizeHandlingSizesTheControl) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(2, 20, 30)));
  gif->letStretch(4);
  EXPECT_EQ(gif->width(), 20 * platform::kTwipsPerPixel);
  EXPECT_EQ(gif->height(), 30 * platform::kTwipsPerPixel);
  place(50, 50);  // the container resizes it: mode 4 takes the picture's size again
  // The loop has to run for the resize to be handled.
  run(1);
  EXPECT_EQ(gif->width(), 20 * platform::kTwipsPerPixel);
  gif->letStretch(0);
  gif->letAutoSize(true);
  place(70, 10);
  run(1);
  EXPECT_EQ(gif->width(), 70 * platform::kTwipsPerPixel);  // mode 0 never resizes
  EXPECT_EQ(gif->height(), 10 * platform::kTwipsPerPixel);
}

TEST_F(Render, FillStretchDrawsThePictureOverTheWholeControl) {
  GifWriter g(2, 1, table4());
  Image im = solid(0, 0, 2, 1, 1);
  im.pixels = {1, 3};
  g.image(im);
  place(4, 2);
  gif->letStretch(2);
  load(g.finish());
  EXPECT_EQ(surface(4, 2), (Rows{{R, R, B, B}, {R, R, B, B}}));
  place(3, 1);  // 1.5 times: the middle pixel averages red and blue
  run(1);
  EXPECT_EQ(px(0, 0), R);
  // Half of 0xFF is 127.5, rounded up to 0x80 in both channels.
  EXPECT_EQ(px(1, 0), 0x800080u);
  EXPECT_EQ(px(2, 0), B);
}

TEST_F(Render, DesignModeShowsFrameOneAtPictureSizeInADottedOutline) {
  gif->setHostRunMode(std::nullopt);  // the host cannot say: design mode
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(3, 6, 5)));
  EXPECT_EQ(gif->CurrentFrame(), 1);
  // Loading resized the control from the fixture's 4 x 4 although Stretch stays 1, a mode that
  // leaves the size alone at run time without autosize.
  EXPECT_EQ(gif->width(), 6 * platform::kTwipsPerPixel);
  EXPECT_EQ(gif->height(), 5 * platform::kTwipsPerPixel);
  EXPECT_EQ(gif->Stretch(), 1);
  EXPECT_EQ(px(0, 0), kBlack);  // the outline
  EXPECT_EQ(px(2, 2), R);
  EXPECT_FALSE(gif->gifBytes().empty());  // kept for saving
  gif->letAction(1);
  // A whole second of virtual time passes and the play action still has no effect.
  run(1000);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  EXPECT_EQ(gif->Action(), 0);
}

}  // namespace
