#include "gifview/renderer.h"

#include <algorithm>
#include <cmath>

namespace gifview {

using platform::Bitmap;
using platform::PixelFormat;
using platform::RasterOp;
using platform::Rect;
using platform::StretchMode;

int roundEven(double x) {
  if (!(x == x)) return 0;
  x = std::clamp(x, -2147483648.0, 2147483647.0);
  return static_cast<int>(std::nearbyint(x));
}

FrameRenderer::FrameRenderer() : decoder_(std::make_unique<LzwDecoder>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::clear() {
  frames_.clear();
  canvas_.reset();
  mask_.reset();
  savedCanvas_ = Bitmap{};
  savedMask_ = Bitmap{};
  scratch_.clear();
  scratch_.shrink_to_fit();
}

const Bitmap* FrameRenderer::frameImage(int i) const {
  if (i < 1 || i > static_cast<int>(frames_.size())) return nullptr;
  return &frames_[static_cast<std::size_t>(i - 1)];
}

bool FrameRenderer::prepare(const GifStream& g, bool frame1Only) {
  clear();
  const auto& fr = g.frames;
  if (fr.empty()) return false;
  // The picture itself must fit a canvas, whether one is made or not.
  if (g.canvasWidth < 1 || g.canvasHeight < 1 || g.canvasWidth > Bitmap::kMaxSide ||
      g.canvasHeight > Bitmap::kMaxSide || std::int64_t{g.canvasWidth} * g.canvasHeight > Bitmap::kMaxPixels)
    return false;
  std::int64_t pixels = 0;
  bool anyTransparent = false, allDisposal2 = true, needsMask = false;
  const std::size_t n = frame1Only ? 1 : fr.size();
  for (std::size_t i = 0; i < n; ++i) {
    pixels += std::int64_t{fr[i].width} * fr[i].height;
    anyTransparent |= fr[i].isTransparent != 0;
  }
  for (const auto& f : fr) {
    allDisposal2 &= f.disposal == 2;
    needsMask |= f.disposal == 2 || f.disposal == 3;
  }
  if (pixels < 1 || pixels > kMaxStripPixels) return false;
  if (!frame1Only && !allDisposal2) {
    const GifFrame& f1 = fr.front();
    if (f1.isTransparent || (anyTransparent && (f1.width != g.canvasWidth || f1.height != g.canvasHeight)))
      needsMask = true;
    canvas_ = Bitmap::create(PixelFormat::Rgb24, g.canvasWidth, g.canvasHeight);
    if (!canvas_) return false;
    if (needsMask) {
      mask_ = Bitmap::create(PixelFormat::Mono1, g.canvasWidth, g.canvasHeight);
      if (!mask_) {
        canvas_.reset();
        return false;
      }
    }
  }
  frames_.resize(n);
  return true;
}

void FrameRenderer::renderFrame(std::span<const std::uint8_t> gifBytes, const GifStream& g, int i) {
  if (i < 1 || i > static_cast<int>(frames_.size()) || i > static_cast<int>(g.blockTable.size())) return;
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  Bitmap& img = frames_[static_cast<std::size_t>(i - 1)];
  if (!img.reset(PixelFormat::Indexed8, f.width, f.height)) return;  // an empty frame draws nothing
  decodeFrameImage(gifBytes, g.blockTable[static_cast<std::size_t>(i - 1)], img, *decoder_, scratch_);
}

void FrameRenderer::maskTable(const GifStream& g, int i, int white, std::vector<std::uint32_t>& out) const {
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const GifColorTable& t = g.colorTables[static_cast<std::size_t>(f.colorTable)];
  out.assign(static_cast<std::size_t>(t.count), 0);
  if (white >= 0 && white < t.count) out[static_cast<std::size_t>(white)] = 0xFFFFFF;
}

bool FrameRenderer::PaintFrame(const GifStream& g, int i, Bitmap& hdc, const PaintSettings& ps) {
  if (i < 1 || i > static_cast<int>(g.frames.size())) return false;
  const bool stretch = ps.scaleX != 1.0f || ps.scaleY != 1.0f;
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  if (!canvas_) {
    const Rect dest{roundEven(double{ps.scaleX} * (static_cast<double>(f.left) + ps.offsetX)),
                    roundEven(double{ps.scaleY} * (static_cast<double>(f.top) + ps.offsetY)), roundEven(double{ps.scaleX} * f.width),
                    roundEven(double{ps.scaleY} * f.height)};
    DrawFrame(g, i, hdc, true, stretch, dest, ps);
    return true;
  }
  UpdateCanvas(g, i, false);
  DrawFrame(g, i, *canvas_, false, false, {f.left, f.top, f.width, f.height}, ps);
  DrawFrame(g, -i, hdc, true, stretch, {ps.offsetX, ps.offsetY, ps.clientWidth, ps.clientHeight}, ps);
  if (f.disposal == 2 || f.disposal == 3) UpdateCanvas(g, i, true);
  return true;
}

void FrameRenderer::DrawFrame(const GifStream& g, int n, Bitmap& hdc, bool onScreen, bool stretch, Rect dest,
                              const PaintSettings& ps) {
  if (dest.w < 1 || dest.h < 1) return;
  const StretchMode mode = StretchMode::Halftone;
  // The back colour goes on the surface shown on screen only: filling the
  // canvas would erase the frames composed on it so far.
  if (onScreen && ps.fillBack)
    hdc.fillRect({0, 0, roundEven(double{ps.scaleX} * g.canvasWidth), roundEven(double{ps.scaleY} * g.canvasHeight)},
                 ps.backRgb);
  if (n < 0) {
    const Rect whole{0, 0, canvas_->width(), canvas_->height()};
    if (mask_) {
      if (stretch) {
        platform::stretchBlit(hdc, dest, *mask_, whole, RasterOp::And, mode);
        platform::stretchBlit(hdc, dest, *canvas_, whole, RasterOp::Or, mode);
      } else {
        platform::blit(hdc, dest, *mask_, 0, 0, RasterOp::And);
        platform::blit(hdc, dest, *canvas_, 0, 0, RasterOp::Or);
      }
    } else if (stretch) {
      platform::stretchBlit(hdc, dest, *canvas_, whole, RasterOp::Copy, mode);
    } else {
      platform::blit(hdc, dest, *canvas_, 0, 0, RasterOp::Copy);
    }
    return;
  }
  if (n > static_cast<int>(frames_.size())) return;
  Bitmap& img = frames_[static_cast<std::size_t>(n - 1)];
  if (img.empty()) return;
  const GifFrame& f = g.frames[static_cast<std::size_t>(n - 1)];
  const GifColorTable& t = g.colorTables[static_cast<std::size_t>(f.colorTable)];
  const Rect src{0, 0, img.width(), img.height()};
  const auto draw = [&](RasterOp op) {
    if (stretch) platform::stretchBlit(hdc, dest, img, src, op, mode);
    else platform::blit(hdc, dest, img, 0, 0, op);
  };
  if (f.isTransparent) {
    std::vector<std::uint32_t> pal;
    maskTable(g, n, f.transparentIndex, pal);
    img.setPalette(pal.data(), static_cast<int>(pal.size()));
    draw(RasterOp::And);  // opaque pixels turn black, transparent ones keep what is there
    pal.assign(t.entries.begin(), t.entries.begin() + t.count);
    if (f.transparentIndex < t.count) pal[f.transparentIndex] = 0;
    img.setPalette(pal.data(), static_cast<int>(pal.size()));
    draw(RasterOp::Or);
  } else {
    img.setPalette(t.entries.data(), t.count);
    draw(RasterOp::Copy);
  }
}

namespace {
// Copies the rectangle r of from into to (a bitmap of r's size), or back.
void saveRect(const Bitmap& from, Rect r, Bitmap& to) {
  if (!to.reset(from.format(), r.w, r.h)) return;
  platform::blit(to, {0, 0, r.w, r.h}, from, r.x, r.y, RasterOp::Copy);
}
}  // namespace

void FrameRenderer::UpdateCanvas(const GifStream& g, int i, bool afterFrame) {
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const Rect r{f.left, f.top, f.width, f.height};
  if (!afterFrame) {
    if (i == 1) {
      canvas_->fillAll(0);
      if (mask_) mask_->fillAll(0xFFFFFF);  // all transparent
    }
    if (f.disposal == 3) {
      saveRect(*canvas_, r, savedCanvas_);
      if (mask_) saveRect(*mask_, r, savedMask_);
    }
    if (mask_ && i <= static_cast<int>(frames_.size())) {
      Bitmap& img = frames_[static_cast<std::size_t>(i - 1)];
      if (img.empty()) return;
      std::vector<std::uint32_t> pal;
      maskTable(g, i, f.isTransparent ? f.transparentIndex : -1, pal);
      img.setPalette(pal.data(), static_cast<int>(pal.size()));
      platform::blit(*mask_, r, img, 0, 0, f.isTransparent ? RasterOp::And : RasterOp::Copy);
    }
    return;
  }
  if (f.disposal == 2) {
    canvas_->fillRect(r, 0);
    if (mask_) mask_->fillRect(r, 0xFFFFFF);
  } else if (f.disposal == 3) {
    if (!savedCanvas_.empty()) platform::blit(*canvas_, r, savedCanvas_, 0, 0, RasterOp::Copy);
    if (mask_ && !savedMask_.empty()) platform::blit(*mask_, r, savedMask_, 0, 0, RasterOp::Copy);
  }
}

}  // namespace gifview
