#include "gifview/renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace gifview {

using platform::Bitmap;
using platform::intersect;
using platform::PixelFormat;
using platform::RasterOp;
using platform::Rect;
using platform::StretchMode;

namespace {

constexpr StretchMode kStretch = StretchMode::Halftone;

int clampInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

Rect moved(Rect r, int dx, int dy) {
  return {clampInt(std::int64_t{r.x} + dx), clampInt(std::int64_t{r.y} + dy), r.w, r.h};
}

// Copies the rectangle r of from into to (a bitmap of r's size).
void saveRect(const Bitmap& from, Rect r, Bitmap& to) {
  if (!to.reset(from.format(), r.w, r.h)) return;
  platform::blit(to, {0, 0, r.w, r.h}, from, r.x, r.y, RasterOp::Copy);
}

// The background of the surface in r, except where `covered` will be drawn
// over whatever lies there: the container's colour, and the back colour over
// the picture's area when it is filled.
void paintBackground(Bitmap& hdc, Rect r, const PaintSettings& ps, bool filled, Rect fillArea, Rect covered) {
  const Rect c = intersect(r, covered);
  Rect parts[4];
  int n = 0;
  if (c.empty()) {
    parts[n++] = r;
  } else {
    parts[n++] = {r.x, r.y, r.w, c.y - r.y};
    parts[n++] = {r.x, c.y + c.h, r.w, r.y + r.h - (c.y + c.h)};
    parts[n++] = {r.x, c.y, c.x - r.x, c.h};
    parts[n++] = {c.x + c.w, c.y, r.x + r.w - (c.x + c.w), c.h};
  }
  for (int k = 0; k < n; ++k) {
    if (parts[k].empty()) continue;
    hdc.fillRect(parts[k], ps.behindRgb);
    if (filled) hdc.fillRect(intersect(parts[k], fillArea), ps.backRgb);
  }
}

}  // namespace

int roundEven(double x) {
  if (!(x == x)) return 0;
  x = std::clamp(x, -2147483648.0, 2147483647.0);
  return static_cast<int>(std::nearbyint(x));
}

void FrameRenderer::Region::add(Rect r) {
  if (r.empty()) return;
  for (bool merged = true; merged;) {  // until it meets none of the others
    merged = false;
    for (int k = 0; k < count; ++k)
      if (!intersect(rects[static_cast<std::size_t>(k)], r).empty()) {
        r = platform::unite(rects[static_cast<std::size_t>(k)], r);
        rects[static_cast<std::size_t>(k)] = rects[static_cast<std::size_t>(--count)];
        merged = true;
        break;
      }
  }
  if (count == static_cast<int>(rects.size())) {  // full: one rectangle around everything
    for (int k = 0; k < count; ++k) r = platform::unite(r, rects[static_cast<std::size_t>(k)]);
    count = 0;
  }
  rects[static_cast<std::size_t>(count++)] = r;
}

FrameRenderer::FrameRenderer() : decoder_(std::make_unique_for_overwrite<LzwDecoder>()) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::clear() {
  frames_.clear();
  stripOffset_.clear();
  strip_.release();
  canvas_.reset();
  mask_.reset();
  savedCanvas_ = Bitmap{};
  savedMask_ = Bitmap{};
  changed_ = Region{};
  shown_ = Shown{};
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
  const std::size_t n = frame1Only ? 1 : fr.size();
  std::int64_t stripWidth = 0, stripHeight = 0, pixels = 0;
  bool anyTransparent = false, allDisposal2 = true, needsMask = false;
  stripOffset_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    stripOffset_[i] = static_cast<std::size_t>(pixels);
    stripWidth += fr[i].width;
    stripHeight = std::max<std::int64_t>(stripHeight, fr[i].height);
    pixels += std::int64_t{fr[i].width} * fr[i].height;
    anyTransparent |= fr[i].isTransparent != 0;
  }
  for (const auto& f : fr) {
    allDisposal2 &= f.disposal == 2;
    needsMask |= f.disposal == 2 || f.disposal == 3;
  }
  // The strip's size is that of the frames side by side (the sum of their
  // widths by the largest height): frames without area leave it narrower or
  // lower, and a strip without area cannot be made. In memory each frame's
  // pixels lie together, one frame after the other.
  if (stripWidth < 1 || stripHeight < 1 || stripWidth * stripHeight > kMaxStripPixels ||
      !strip_.allocate(static_cast<std::size_t>(std::max<std::int64_t>(pixels, 1)), false)) {
    clear();
    return false;
  }
  if (!frame1Only && !allDisposal2) {
    const GifFrame& f1 = fr.front();
    if (f1.isTransparent || (anyTransparent && (f1.width != g.canvasWidth || f1.height != g.canvasHeight)))
      needsMask = true;
    canvas_ = Bitmap::create(PixelFormat::Rgb24, g.canvasWidth, g.canvasHeight);
    if (needsMask && canvas_) mask_ = Bitmap::create(PixelFormat::Mono1, g.canvasWidth, g.canvasHeight);
    if (!canvas_ || (needsMask && !mask_)) {
      clear();
      return false;
    }
  }
  frames_.resize(n);
  return true;
}

void FrameRenderer::renderFrame(std::span<const std::uint8_t> gifBytes, const GifStream& g, int i) {
  if (i < 1 || i > static_cast<int>(frames_.size()) || i > static_cast<int>(g.blockTable.size())) return;
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  if (f.width < 1 || f.height < 1) return;  // a frame without area draws nothing
  Bitmap& img = frames_[static_cast<std::size_t>(i - 1)];
  std::uint8_t* pixels = strip_.data() + stripOffset_[static_cast<std::size_t>(i - 1)];
  img = Bitmap::view(PixelFormat::Indexed8, f.width, f.height, pixels);
  decodeFrameImage(gifBytes, g.blockTable[static_cast<std::size_t>(i - 1)], img, *decoder_, scratch_);  // every pixel
}

int FrameRenderer::frameColours(const GifStream& g, int i, std::array<std::uint32_t, 256>& out) const {
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const GifColorTable& t = g.colorTables[static_cast<std::size_t>(f.colorTable)];
  out.fill(0);
  std::copy_n(t.entries.begin(), std::clamp(t.count, 0, 256), out.begin());
  // A transparent index past the table leaves nothing transparent: the
  // frame's mask is then all black and its colours draw it whole.
  return f.isTransparent && f.transparentIndex < t.count ? f.transparentIndex : -1;
}

Rect FrameRenderer::canvasOnSurface(Rect area, bool stretch, Rect dest) const {
  const Rect whole{0, 0, canvas_->width(), canvas_->height()};
  if (stretch) return platform::stretchCoverage(dest, whole, *canvas_, kStretch, area);
  return intersect(moved(area, dest.x, dest.y), dest);
}

bool FrameRenderer::PaintFrame(const GifStream& g, int i, Bitmap& hdc, const PaintSettings& ps) {
  const Rect whole{0, 0, hdc.width(), hdc.height()};
  if (i < 1 || i > static_cast<int>(g.frames.size())) {
    hdc.fillAll(ps.behindRgb);
    forgetSurface();
    return false;
  }
  const bool stretch = ps.scaleX != 1.0f || ps.scaleY != 1.0f;
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const bool full = !shown_.valid || !(shown_.ps == ps) || shown_.pixels != hdc.data() ||
                    shown_.width != hdc.width() || shown_.height != hdc.height();
  const Rect fillArea{0, 0, roundEven(double{ps.scaleX} * g.canvasWidth),
                      roundEven(double{ps.scaleY} * g.canvasHeight)};
  Region region;
  if (full) region.add(whole);
  if (!canvas_) {
    // The frame straight from the strip, at its own place.
    const Rect dest{roundEven(double{ps.scaleX} * (static_cast<double>(f.left) + ps.offsetX)),
                    roundEven(double{ps.scaleY} * (static_cast<double>(f.top) + ps.offsetY)),
                    roundEven(double{ps.scaleX} * f.width), roundEven(double{ps.scaleY} * f.height)};
    const bool drawn = dest.w >= 1 && dest.h >= 1;
    const bool filled = ps.fillBack && drawn;
    if (!full) {
      region.add(shown_.frameDest);
      region.add(dest);
      if (filled != shown_.filled) region.add(fillArea);
    }
    Rect covered;
    if (drawn && i <= static_cast<int>(frames_.size()) && !frames_[static_cast<std::size_t>(i - 1)].empty()) {
      std::array<std::uint32_t, 256> colours;
      if (frameColours(g, i, colours) < 0) covered = dest;  // opaque: drawn over whatever lies there
    }
    for (int k = 0; k < region.count; ++k) {
      const Rect r = intersect(region.rects[static_cast<std::size_t>(k)], whole);
      if (r.empty()) continue;
      paintBackground(hdc, r, ps, filled, fillArea, covered);
      if (drawn) DrawFrame(g, i, hdc, stretch, dest, r);
    }
    shown_.frameDest = drawn ? dest : Rect{};
    shown_.filled = filled;
  } else {
    UpdateCanvas(g, i, false);
    // The canvas over the whole client area, from its top-left corner at the offsets.
    const Rect dest{ps.offsetX, ps.offsetY, ps.clientWidth, ps.clientHeight};
    // On a surface that holds the last paint, the frame's opaque pixels show
    // as they are (the mask is opaque under them) and its transparent ones
    // leave the surface as it is: unstretched and in full view, the frame
    // goes onto the surface in the same pass as into the canvas. What else
    // changed in the canvas is drawn again after it, from the canvas.
    const Rect r{f.left, f.top, f.width, f.height};
    const Rect onSurface = moved(r, dest.x, dest.y);
    const bool direct = !full && !stretch && !r.empty() && intersect(onSurface, intersect(dest, whole)) == onSurface;
    drawIntoCanvas(g, i, direct ? &hdc : nullptr, onSurface);
    if (!full)
      for (int k = 0; k < changed_.count; ++k)
        region.add(canvasOnSurface(changed_.rects[static_cast<std::size_t>(k)], stretch, dest));
    changed_ = Region{};
    const Rect covered = mask_ ? Rect{} : canvasOnSurface({0, 0, canvas_->width(), canvas_->height()}, stretch, dest);
    for (int k = 0; k < region.count; ++k) {
      const Rect q = intersect(region.rects[static_cast<std::size_t>(k)], whole);
      if (q.empty()) continue;
      paintBackground(hdc, q, ps, ps.fillBack && !dest.empty(), fillArea, covered);
      drawCanvas(hdc, stretch, dest, q);
    }
    if (f.disposal == 2 || f.disposal == 3) UpdateCanvas(g, i, true);
  }
  shown_.valid = true;
  shown_.ps = ps;
  shown_.pixels = hdc.data();
  shown_.width = hdc.width();
  shown_.height = hdc.height();
  return true;
}

void FrameRenderer::DrawFrame(const GifStream& g, int i, Bitmap& hdc, bool stretch, Rect dest, Rect clip) {
  if (i > static_cast<int>(frames_.size())) return;
  Bitmap& img = frames_[static_cast<std::size_t>(i - 1)];
  if (img.empty()) return;
  std::array<std::uint32_t, 256> colours;
  const int key = frameColours(g, i, colours);
  if (!stretch) {
    const Rect d = intersect(dest, clip);
    if (!d.empty()) platform::transparentBlit(hdc, d, img, d.x - dest.x, d.y - dest.y, colours.data(), key);
    return;
  }
  const Rect src{0, 0, img.width(), img.height()};
  if (key >= 0) {
    // Stretched, the mask's edges average: AND the frame's opaque pixels
    // black first, then OR its colours with the transparent one black.
    std::array<std::uint32_t, 256> mask{};
    mask[static_cast<std::size_t>(key)] = 0xFFFFFF;
    img.setPalette(mask.data(), 256);
    platform::stretchBlit(hdc, dest, img, src, RasterOp::And, kStretch, &clip);
    colours[static_cast<std::size_t>(key)] = 0;
    img.setPalette(colours.data(), 256);
    platform::stretchBlit(hdc, dest, img, src, RasterOp::Or, kStretch, &clip);
  } else {
    img.setPalette(colours.data(), 256);
    platform::stretchBlit(hdc, dest, img, src, RasterOp::Copy, kStretch, &clip);
  }
}

void FrameRenderer::drawCanvas(Bitmap& hdc, bool stretch, Rect dest, Rect clip) {
  if (dest.empty()) return;
  if (stretch) {
    const Rect whole{0, 0, canvas_->width(), canvas_->height()};
    if (mask_) {
      platform::stretchBlit(hdc, dest, *mask_, whole, RasterOp::And, kStretch, &clip);
      platform::stretchBlit(hdc, dest, *canvas_, whole, RasterOp::Or, kStretch, &clip);
    } else {
      platform::stretchBlit(hdc, dest, *canvas_, whole, RasterOp::Copy, kStretch, &clip);
    }
    return;
  }
  // Transparent areas keep what the surface holds, opaque ones get the
  // canvas's pixels (the canvas is black wherever the mask is transparent).
  const Rect d = intersect(dest, clip);
  const std::int64_t sx = std::int64_t{d.x} - dest.x, sy = std::int64_t{d.y} - dest.y;
  if (d.empty() || sx >= canvas_->width() || sy >= canvas_->height()) return;
  if (mask_) {
    platform::maskedBlit(hdc, d, *canvas_, *mask_, static_cast<int>(sx), static_cast<int>(sy));
  } else {
    platform::blit(hdc, d, *canvas_, static_cast<int>(sx), static_cast<int>(sy), RasterOp::Copy);
  }
}

void FrameRenderer::drawIntoCanvas(const GifStream& g, int i, Bitmap* surface, Rect onSurface) {
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const Rect r{f.left, f.top, f.width, f.height};
  if (r.empty() || i > static_cast<int>(frames_.size())) return;
  const Bitmap& img = frames_[static_cast<std::size_t>(i - 1)];
  if (img.empty()) return;
  // One pass: the frame into the canvas and, when asked, onto the surface;
  // its opaque pixels opaque in the mask, its transparent ones leaving the
  // mask as it was (a frame without transparency makes its whole rectangle
  // opaque there).
  std::array<std::uint32_t, 256> colours;
  const int key = frameColours(g, i, colours);
  platform::transparentBlitInto(img, colours.data(), key, {canvas_.get(), r.x, r.y},
                                {surface, onSurface.x, onSurface.y}, {mask_.get(), r.x, r.y});
  if (!surface) changed_.add(r);
}

void FrameRenderer::UpdateCanvas(const GifStream& g, int i, bool afterFrame) {
  const GifFrame& f = g.frames[static_cast<std::size_t>(i - 1)];
  const Rect r{f.left, f.top, f.width, f.height};
  if (!afterFrame) {
    if (i == 1) {
      // Black and all transparent, unless frame 1 is about to cover the
      // whole canvas without transparency (nothing of the fill would stay).
      std::array<std::uint32_t, 256> colours;
      const Bitmap* img = frameImage(1);
      const bool covered = img && img->width() == canvas_->width() && img->height() == canvas_->height() &&
                           f.left == 0 && f.top == 0 && frameColours(g, 1, colours) < 0;
      if (!covered) {
        canvas_->fillAll(0);
        if (mask_) mask_->fillAll(0xFFFFFF);
      }
      changed_.add({0, 0, canvas_->width(), canvas_->height()});
    }
    if (f.disposal == 3) {
      saveRect(*canvas_, r, savedCanvas_);
      if (mask_) saveRect(*mask_, r, savedMask_);
    }
    return;
  }
  if (f.disposal == 2) {  // the area goes back to the control's background
    canvas_->fillRect(r, 0);
    if (mask_) mask_->fillRect(r, 0xFFFFFF);
    changed_.add(r);
  } else if (f.disposal == 3) {  // the area returns to its state before the frame
    if (!savedCanvas_.empty()) platform::blit(*canvas_, r, savedCanvas_, 0, 0, RasterOp::Copy);
    if (mask_ && !savedMask_.empty()) platform::blit(*mask_, r, savedMask_, 0, 0, RasterOp::Copy);
    changed_.add(r);
  }
}

}  // namespace gifview
