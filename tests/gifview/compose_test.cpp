// The control draws again only what changed between two frames; this checks,
// frame after frame, that the surface it shows is exactly what a
// straightforward composition of the whole picture gives: random pictures
// with every disposal, transparency (also an index past the table), frames
// at offsets and frames without area, under random offsets, back styles,
// control sizes and stretch modes, with settings changed along the way.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "gif_fixtures.h"
#include "platform/bitmap.h"

using namespace giftest;
using platform::Bitmap;
using platform::PixelFormat;
using platform::RasterOp;
using platform::Rect;

namespace {

// Plays random pictures through the control and, after each step's paint, compares the drawn
// surface with a reference composed pixel by pixel. The fixture reads scale, offsets, colours and
// size into a Settings value once the paint is done, and Reference::paint draws the same frame
// from it. Reference carries its canvas and mask from one paint to the next, so it has to be
// called once for each paint of the control, in the same order, starting with frame 1. Frame
// pixels come from the control's own renderer, so composition is compared and not decoding.
struct Settings {
  float scaleX = 1, scaleY = 1;
  int offsetX = 0, offsetY = 0;
  bool fillBack = false;
  std::uint32_t back = 0, behind = 0;
  int width = 0, height = 0;
};

int R(double x) { return gifview::roundEven(x); }

// Takes Rgb24 only, three bytes a pixel with red first, and drops points outside so that callers
// need not clip.
void setPx(Bitmap& b, int x, int y, std::uint32_t c) {
  if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return;
  std::uint8_t* p = b.row(y) + x * 3;
  p[0] = static_cast<std::uint8_t>(c >> 16);
  p[1] = static_cast<std::uint8_t>(c >> 8);
  p[2] = static_cast<std::uint8_t>(c);
}

// A stretch as the frame rendering asks for it; when the sizes match it is a
// plain copy, pixel for pixel.
void stretch(Bitmap& dst, Rect d, const Bitmap& src, RasterOp op) {
  const Rect s{0, 0, src.width(), src.height()};
  if (d.w != s.w || d.h != s.h) {
    platform::stretchBlit(dst, d, src, s, op, platform::StretchMode::Halftone);
    return;
  }
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const int X = d.x + x, Y = d.y + y;
      if (X < 0 || Y < 0 || X >= dst.width() || Y >= dst.height()) continue;
      const std::uint32_t c = src.rgbAt(x, y), o = dst.rgbAt(X, Y);
      setPx(dst, X, Y, op == RasterOp::Copy ? c : op == RasterOp::And ? (o & c) : (o | c));
    }
}

// The whole picture composed afresh at every paint, pixel by pixel.
class Reference {
 public:
  // Keeps references to both arguments, which must outlive it, and needs at least one frame. The
  // choice of buffers is fixed here from the whole frame list, so each loaded picture needs a new
  // Reference.
  Reference(const gifview::GifStream& g, const gifview::FrameRenderer& r) : g_(g), r_(r) {
    W_ = g.canvasWidth;
    H_ = g.canvasHeight;
    bool all2 = true, any2or3 = false, anyT = false;
    for (const auto& f : g.frames) {
      all2 &= f.disposal == 2;
      any2or3 |= f.disposal == 2 || f.disposal == 3;
      anyT |= f.isTransparent != 0;
    }
    const auto& f1 = g.frames.front();
    // If every frame clears its own area after it is shown, nothing of one frame reaches the next,
    // and frames can be drawn straight to the output without a canvas.
    hasCanvas_ = g.frames.size() > 1 && !all2;
    // The mask marks where the background shows through. Without one, places that no frame has
    // covered appear as the canvas's 0, which is black.
    hasMask_ = hasCanvas_ && (any2or3 || f1.isTransparent || (anyT && (f1.width != W_ || f1.height != H_)));
    canvas_.assign(static_cast<std::size_t>(W_ * H_), 0);
    mask_.assign(static_cast<std::size_t>(W_ * H_), 1);
  }

  // Frames count from 1. A canvas picture goes through before(), the drawing and after(), which
  // change canvas_ and mask_ for the next call. Painting a disposal-2 frame twice may therefore
  // give different pixels: its area was cleared after the first time, so its transparent holes no
  // longer show the earlier frames.
  std::vector<std::uint32_t> paint(int i, const Settings& s) {
    Bitmap out;
    out.reset(PixelFormat::Rgb24, s.width, s.height);
    out.fillAll(s.behind);
    const auto& f = g_.frames[static_cast<std::size_t>(i - 1)];
    const bool stretched = s.scaleX != 1.0f || s.scaleY != 1.0f;
    // The back colour covers the scaled picture size from the corner of the control; the offsets
    // do not move it.
    const Rect fill{0, 0, R(double{s.scaleX} * W_), R(double{s.scaleY} * H_)};
    if (!hasCanvas_) {
      // Offsets are scaled together with the frame position: left 4, offset 2 and scale 2 give x
      // 12. The canvas path below uses them unscaled.
      const Rect d{R(double{s.scaleX} * (static_cast<double>(f.left) + s.offsetX)),
                   R(double{s.scaleY} * (static_cast<double>(f.top) + s.offsetY)), R(double{s.scaleX} * f.width),
                   R(double{s.scaleY} * f.height)};
      if (d.w >= 1 && d.h >= 1) {
        if (s.fillBack) out.fillRect(fill, s.back);
        drawFrame(i, out, d, stretched);
      }
    } else {
      before(i);
      const Bitmap* img = r_.frameImage(i);
      for (int y = 0; y < f.height && img && !img->empty(); ++y)
        for (int x = 0; x < f.width; ++x) {
          const int idx = img->row(y)[x];
          if (idx == key(f)) continue;
          canvas_[at(f.left + x, f.top + y)] = colour(f, idx);
        }
      if (s.fillBack) out.fillRect(fill, s.back);
      const Rect d{s.offsetX, s.offsetY, s.width, s.height};
      if (stretched) {
        Bitmap c, m;
        c.reset(PixelFormat::Rgb24, W_, H_);
        m.reset(PixelFormat::Mono1, W_, H_);
        for (int y = 0; y < H_; ++y)
          for (int x = 0; x < W_; ++x) {
            setPx(c, x, y, canvas_[at(x, y)]);
            m.row(y)[x] = mask_[at(x, y)];
          }
        // And with the mask blanks the covered places, then Or puts the canvas there. It works
        // because the canvas holds 0 wherever the mask is 1.
        if (hasMask_) {
          stretch(out, d, m, RasterOp::And);
          stretch(out, d, c, RasterOp::Or);
        } else {
          stretch(out, d, c, RasterOp::Copy);
        }
      } else {
        for (int y = 0; y < std::min(H_, d.h); ++y)
          for (int x = 0; x < std::min(W_, d.w); ++x) {
            const int X = d.x + x, Y = d.y + y;
            if (X < 0 || Y < 0 || X >= s.width || Y >= s.height) continue;
            // Covered pixels take 0 as background, so the Or yields the canvas colour unchanged;
            // see-through ones have canvas 0 and keep the background.
            const std::uint32_t under = hasMask_ && mask_[at(x, y)] ? out.rgbAt(X, Y) : 0;
            setPx(out, X, Y, under | canvas_[at(x, y)]);
          }
      }
      after(i);
    }
    std::vector<std::uint32_t> px;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) px.push_back(out.rgbAt(x, y));
    return px;
  }

 private:
  std::size_t at(int x, int y) const { return static_cast<std::size_t>(y * W_ + x); }
  const gifview::GifColorTable& table(const gifview::GifFrame& f) const {
    return g_.colorTables[static_cast<std::size_t>(f.colorTable)];
  }
  // The transparent index, or -1 (none, or one past the colour table).
  int key(const gifview::GifFrame& f) const {
    // A frame can be flagged transparent and still give -1: with 4 colours, transparent index 4 is
    // past the table, and its pixels are then drawn black.
    return f.isTransparent && f.transparentIndex < table(f).count ? f.transparentIndex : -1;
  }
  std::uint32_t colour(const gifview::GifFrame& f, int idx) const {
    return idx < table(f).count ? table(f).entries[static_cast<std::size_t>(idx)] : 0;
  }

  void drawFrame(int i, Bitmap& out, Rect d, bool stretched) {
    const auto& f = g_.frames[static_cast<std::size_t>(i - 1)];
    const Bitmap* img = r_.frameImage(i);
    if (!img || img->empty()) return;
    if (!stretched) {
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
          if (img->row(y)[x] != key(f)) setPx(out, d.x + x, d.y + y, colour(f, img->row(y)[x]));
      return;
    }
    Bitmap copy;  // the frame with the tables of the two passes
    copy.reset(PixelFormat::Indexed8, img->width(), img->height());
    std::memcpy(copy.data(), img->data(), img->byteSize());
    std::vector<std::uint32_t> t(table(f).entries.begin(), table(f).entries.begin() + table(f).count);
    if (f.isTransparent) {
      std::vector<std::uint32_t> m(t.size(), 0);
      // The mask table is white at the key and black elsewhere, and the colour table gets black at
      // the key. With no key, the And clears the whole rectangle and the Or fills it.
      if (key(f) >= 0) m[static_cast<std::size_t>(key(f))] = 0xFFFFFF, t[static_cast<std::size_t>(key(f))] = 0;
      copy.setPalette(m.data(), static_cast<int>(m.size()));
      stretch(out, d, copy, RasterOp::And);
      copy.setPalette(t.data(), static_cast<int>(t.size()));
      stretch(out, d, copy, RasterOp::Or);
    } else {
      copy.setPalette(t.data(), static_cast<int>(t.size()));
      stretch(out, d, copy, RasterOp::Copy);
    }
  }

  void before(int i) {
    const auto& f = g_.frames[static_cast<std::size_t>(i - 1)];
    // Frame 1 starts the picture afresh, also when play wraps round to it.
    if (i == 1) {
      std::fill(canvas_.begin(), canvas_.end(), 0);
      std::fill(mask_.begin(), mask_.end(), 1);
    }
    // Saved after the reset and before the mask changes below, because after() restores the
    // frame's area from these copies.
    if (f.disposal == 3) {
      savedCanvas_ = canvas_;
      savedMask_ = mask_;
    }
    const Bitmap* img = r_.frameImage(i);
    if (!hasMask_ || !img || img->empty()) return;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (img->row(y)[x] != key(f)) mask_[at(f.left + x, f.top + y)] = 0;
  }

  // Clears or restores the frame's own area; other disposal values leave canvas and mask as drawn.
  // Both change together, which keeps the canvas at 0 where nothing covers it.
  void after(int i) {
    const auto& f = g_.frames[static_cast<std::size_t>(i - 1)];
    for (int y = f.top; y < f.top + f.height; ++y)
      for (int x = f.left; x < f.left + f.width; ++x) {
        if (f.disposal == 2) {
          canvas_[at(x, y)] = 0;
          mask_[at(x, y)] = 1;
        } else if (f.disposal == 3) {
          canvas_[at(x, y)] = savedCanvas_[at(x, y)];
          mask_[at(x, y)] = savedMask_[at(x, y)];
        }
      }
  }

  const gifview::GifStream& g_;
  const gifview::FrameRenderer& r_;
  int W_ = 0, H_ = 0;
  bool hasCanvas_ = false, hasMask_ = false;
  std::vector<std::uint32_t> canvas_, savedCanvas_;
  std::vector<std::uint8_t> mask_, savedMask_;
};

std::vector<std::uint32_t> randomTable(std::mt19937& rng, int n) {
  std::vector<std::uint32_t> t(static_cast<std::size_t>(n));
  for (auto& c : t) c = rng() & 0xFFFFFF;
  return t;
}

Bytes randomPicture(std::mt19937& rng) {
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int W = 1 + pick(24), H = 1 + pick(20);
  const int sizes[] = {0, 2, 4, 16};
  const int globalSize = sizes[pick(4)];
  GifWriter g(W, H, randomTable(rng, globalSize));
  const int n = 2 + pick(9);
  // Gives disposal 2 to each control extension of the picture, the way into the path without a
  // canvas.
  const bool allTwo = pick(6) == 0;
  for (int k = 0; k < n; ++k) {
    Image im;
    if (k == 0 && pick(2)) {
      im = solid(0, 0, W, H, 0);
    } else {
      const int w = pick(12) == 0 ? 0 : 1 + pick(W), h = pick(12) == 0 ? 0 : 1 + pick(H);
      // std::max keeps the argument of pick at 1 or more and the frame inside the picture: W 10
      // and w 10 give x 0, w 0 gives x 0 to 9.
      im = solid(pick(W - std::max(w, 1) + 1), pick(H - std::max(h, 1) + 1), w, h, 0);
      if (k == 0 && (w == 0 || h == 0)) im = solid(0, 0, W, H, 0);  // the picture keeps an area
    }
    int colours = globalSize;
    if (globalSize == 0 || pick(3) == 0) {
      colours = sizes[1 + pick(3)];
      im.localTable = randomTable(rng, colours);
    }
    for (auto& p : im.pixels) p = static_cast<std::uint8_t>(pick(colours + 2));  // some past the table
    if (pick(5)) {
      const bool transparent = pick(2) == 0;
      // Disposal runs over 0 to 7, the whole three-bit field, and the transparent index up to one
      // past the table.
      g.gce({allTwo ? 2 : pick(8), 0, transparent, pick(colours + 1)});
    }
    g.image(im);
  }
  return g.finish();
}

class Compose : public GifControlTest {
 protected:
  Settings settings() const {
    Settings s;
    s.scaleX = gif->scaleX();
    s.scaleY = gif->scaleY();
    s.offsetX = gif->OffsetX();
    s.offsetY = gif->OffsetY();
    s.fillBack = gif->BackStyle() == 1 || gif->windowedFlag();
    s.back = platform::toRgb(gif->BackColor());
    s.behind = platform::toRgb(form->backColor());
    s.width = gif->drawnSurface() ? gif->drawnSurface()->width() : 0;
    s.height = gif->drawnSurface() ? gif->drawnSurface()->height() : 0;
    return s;
  }
  std::vector<std::uint32_t> shown() const {
    std::vector<std::uint32_t> px;
    const Bitmap* b = gif->drawnSurface();
    for (int y = 0; b && y < b->height(); ++y)
      for (int x = 0; x < b->width(); ++x) px.push_back(b->rgbAt(x, y));
    return px;
  }
};

TEST_F(Compose, EveryFrameShowsWhatAFullCompositionGives) {
  std::mt19937 rng(1717);
  const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int pictures = 0, paints = 0;
  for (int round = 0; round < 160; ++round) {
    const Bytes bytes = randomPicture(rng);
    place(1 + pick(40), 1 + pick(30));
    gif->letStretch(pick(5));
    gif->letBackStyle(pick(2));
    gif->letBackColor(static_cast<platform::Color>(rng() & 0xFFFFFF));
    gif->letOffsetX(pick(11) - 5);
    gif->letOffsetY(pick(11) - 5);
    // With 0 the frames are ready as soon as the load returns, which the reference relies on when
    // it reads their images.
    gif->letDelayAnimation(0);
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(bytes)) << "round " << round;
    ++pictures;
    Reference fresh(gif->frameTable(), gif->renderer());
    // Each step paints once; the reference paints the same frame with the same settings.
    const auto step = [&](const std::function<void()>& act, const char* what) {
      // Exactly one paint per step keeps the reference in line: a second one would advance the
      // control's canvas but not its own.
      const int before = gif->paintCount();
      act();
      ASSERT_EQ(gif->paintCount(), before + 1) << what;
      const Settings s = settings();
      ASSERT_EQ(shown(), fresh.paint(gif->CurrentFrame(), s))
          << "round " << round << ", " << what << ", frame " << gif->CurrentFrame();
      ++paints;
    };
    // Stops play and paints frame 1, where the reference also resets its canvas, so both begin
    // from the same state.
    step([&] { gif->letAction(0); }, "rewind");
    // Enough steps to pass through the picture more than twice, so wrapping back to frame 1 is
    // covered.
    for (int k = 0; k < 2 * gif->FrameCount() + 3; ++k) {
      switch (pick(12)) {
        case 0: step([&] { gif->letOffsetX(pick(11) - 5); }, "offset x"); break;
        case 1: step([&] { gif->letOffsetY(pick(11) - 5); }, "offset y"); break;
        case 2:
          step([&] {
            place(1 + pick(40), 1 + pick(30));
            gif->hostResize();
          }, "resize");
          break;
        case 3: gif->letBackStyle(pick(2)); break;                                          // seen at the next frame
        case 4: gif->letBackColor(static_cast<platform::Color>(rng() & 0xFFFFFF)); break;  // likewise
        case 5: step([&] { gif->Refresh(); }, "the same frame again"); break;
        default: break;
      }
      step([&] { gif->letAction(3); }, "next frame");
    }
  }
  EXPECT_EQ(pictures, 160);
  // Guards against a run that compares little: a picture of six frames gives one rewind and 15
  // next-frame paints, besides the extra steps.
  EXPECT_GT(paints, 3000);
}

}  // namespace
