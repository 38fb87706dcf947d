/*
 * Loads a GIF, renders its frames and steps through them on a single timer, painting the current
 * one into an off-screen surface. The loaders fill gifBytes_, LoadFromBytes parses them into
 * anim_, and RenderFrames draws frame 1 at once and the others either immediately or on a later
 * timer tick. timerKind_ tells whether that timer is waiting to render or to change frame.
 * playState_ is 0 when stopped, 1 when playing and 2 when paused; currentFrame_ counts from 1, and
 * 0 means that no picture is loaded. Event handlers may call back into the control, so state is
 * settled before they run and checked again afterwards.
 */
#include "gifview/ani_gif.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/fs.h"
#include "platform/runtime.h"

namespace gifview {

using platform::kTwipsPerPixel;

namespace {
// The wait gives the event loop a turn between the painting of frame 1 and the rendering of the
// others.
constexpr int kRenderTimerMs = 20;
constexpr int kMaxTimerInterval = 65535;  // longer waits are made of several armings
constexpr std::uint32_t kRenderTimerMirrorBit = 32;
}  // namespace

// The last known visibility and size are recorded before the poller is added, so its first turn
// reports only real changes. Without a runtime there is no poller, and show, hide and resize come
// only from direct host* calls.
ucAniGIF::ucAniGIF(std::string name, int index)
    : Control(platform::Kind::AnimatedPicture, std::move(name), index), timer_("ucAniGIF.timer") {
  timer_.setTimerEnabled(false);
  timer_.onTimer = [this] { OnAnimationTimer(); };
  setBackColor(platform::syscolor::kButtonFace);
  setTabStop(false);
  if (platform::hasRuntime()) {
    lastOnView_ = onView();
    lastWidth_ = width();
    lastHeight_ = height();
    watcherId_ = platform::rt().addPoller([this] { watch(); });
  }
}

// Both pollers hold this object's address, so they must be gone before it is destroyed.
ucAniGIF::~ucAniGIF() {
  if (platform::hasRuntime()) {
    if (watcherId_) platform::rt().removePoller(watcherId_);
    if (readerId_) platform::rt().removePoller(readerId_);
  }
  ClearAnimation();
}

// ---- Small helpers ---------------------------------------------------------------

int ucAniGIF::clientWidthPx() const { return roundEven(width() / kTwipsPerPixel); }
int ucAniGIF::clientHeightPx() const { return roundEven(height() / kTwipsPerPixel); }

void ucAniGIF::changed(const char* name) {
  if (onPropertyChanged) onPropertyChanged(name);
}

void ucAniGIF::raiseFrameChanged(int frame, bool viaTimer) {
  if (onFrameChanged) onFrameChanged(frame, viaTimer);
}

// Climbs from the control to its form: one hidden container on the way is enough to make it not on
// view, and the form's own shown state decides at the top.
bool ucAniGIF::onView() const {
  for (const Control* c = this; c; c = c->parent()) {
    if (c->kind() == platform::Kind::Form) return static_cast<const platform::Form*>(c)->isShown();
    if (!c->visible()) return false;
  }
  return true;  // not placed on a form: its own visibility
}

void ucAniGIF::watch() {
  const bool v = onView();
  if (v != lastOnView_) {
    lastOnView_ = v;
    if (v) hostShow(false);
    else hostHide();
  }
  if (width() != lastWidth_ || height() != lastHeight_) {
    lastWidth_ = width();
    lastHeight_ = height();
    hostResize();
  }
}

// ---- Properties --------------------------------------------------------------------

void ucAniGIF::letAutoSize(bool v) {
  // AutoSize is bit 8 of stretchWord_ and the stretch mode is the rest: 9 means mode 1 with
  // AutoSize. The flip is correct only because an unchanged value has already returned. Switching
  // it off leaves the control at its present size.
  if (v == AutoSize()) return;
  stretchWord_ ^= 8;
  if (v) hostResize();
  changed("AutoSize");
}

void ucAniGIF::letEnabled(bool v) {
  setEnabled(v);
  changed("Enabled");
}

int ucAniGIF::ActualWidth() const { return static_cast<int>(std::floor(canvasWidth_ * kTwipsPerPixel)); }
int ucAniGIF::ActualHeight() const { return static_cast<int>(std::floor(canvasHeight_ * kTwipsPerPixel)); }

// The values of playState_ are also the commands that restore them: 1 plays on from the current
// frame with its full delay, 2 pauses again, and 0 goes back to frame 1 and raises the frame
// event. The scale is recomputed while the picture is paused.
void ucAniGIF::letStretch(int mode) {
  if (mode < 0 || mode > 4 || mode == Stretch()) return;
  stretchWord_ = (stretchWord_ & 8) | static_cast<std::uint32_t>(mode);
  const int remembered = playState_;
  letAction(2);
  hostResize();
  letAction(remembered);
  if (remembered != 1) repaint();
  changed("Stretch");
}

void ucAniGIF::letMinFrameDelay(int ms) {
  // The upper bound keeps the value within the 16-bit field.
  ms = std::clamp(ms, 10, 32700);
  if (ms == minFrameDelay_) return;
  minFrameDelay_ = static_cast<std::int16_t>(ms);
  changed("Delay");
}

void ucAniGIF::letLoops(int count) {
  if (count == loops_) return;
  // A negative count is taken as positive, -3 as 3. INT_MIN has no positive counterpart in an int,
  // so it becomes INT_MAX. 0 means repeat without end.
  loops_ = count == INT_MIN ? INT_MAX : std::abs(count);
  loopCounter_ = loops_;
  changed("Loops");
}

int ucAniGIF::LoopsRemaining() const {
  if (currentFrame_ == 0) return 0;
  if (loops_ == 0) return INT_MAX;
  return loopCounter_;
}

// 0 renders all the frames during the load, any other mode renders those after frame 1 later. Bit
// 2, set in modes 2 and 3, also keeps the picture from starting by itself. The mode is read while
// loading, so a picture already loaded is not affected.
void ucAniGIF::letDelayAnimation(int mode) {
  if (mode < 0 || mode > 3 || mode == delayAnimation_) return;
  delayAnimation_ = mode;
  changed("DelayAnimation");
}

void ucAniGIF::letMouseIcon(const std::string& hostPath) {
  setMouseIcon(hostPath);
  if (hostPath.empty()) setMousePointer(0);
  changed("MouseIcon");
}

void ucAniGIF::letMousePointer(int p) {
  // A value outside the 16-bit range is not applied; the notice still follows.
  if (p >= INT16_MIN && p <= INT16_MAX) setMousePointer(p);
  changed("MousePointer");
}

void ucAniGIF::letOffsetX(int px) {
  offsetX_ = px;
  // While the picture plays, the next frame's paint picks up the new offset, so no extra paint is
  // made.
  if (!(runMode() && playState_ == 1)) repaint();
  changed("OffsetX");
}

void ucAniGIF::letOffsetY(int px) {
  offsetY_ = px;
  if (!(runMode() && playState_ == 1)) repaint();
  changed("OffsetY");
}

void ucAniGIF::letBackColor(platform::Color c) {
  setBackColor(c);
  // In a running program the new colour appears with the next paint.
  if (!runMode() && (backStyle_ == 1 || windowedFlag_)) repaint();
  changed("BackColor");
}

void ucAniGIF::letBackStyle(int style) {
  if (style != 0 && style != 1) return;
  backStyle_ = style;
  if (!runMode() && !windowedFlag_) repaint();
  changed("BackStyle");
}

void ucAniGIF::letSteppedDelay(int ms) {
  // 0 gives the timing back to the frames' own delays.
  steppedDelay_ = ms >= 1 ? ms : 0;
  changed("SteppedDelay");
}

// ---- Play state ----------------------------------------------------------------------

void ucAniGIF::letAction(int act) {
  // Commands are 0 stop and rewind, 1 play, 2 pause, 3 step one frame, 4 restart. They are ignored
  // in design mode and without a picture. Pausing a stopped picture is ignored too, so that
  // showing the control later does not start it.
  if (act < 0 || act > 4 || currentFrame_ == 0 || !runMode()) return;
  if (act == 2 && playState_ == 0) return;
  // Frames still waiting for the render timer are drawn before any command
  // moves or plays the picture (stopping would otherwise leave them blank).
  finishPendingRender();
  switch (act) {
    case 0:
      SetAnimationTimer(false, false);
      loopCounter_ = loops_;
      currentFrame_ = 1;
      repaint();
      raiseFrameChanged(1, false);
      break;
    case 1:
      // From stopped, play begins at frame 1; from paused, it goes on where it was.
      if (playState_ == 0 && currentFrame_ != 1) {
        currentFrame_ = 1;
        repaint();
      }
      SetAnimationTimer(true, false);
      break;
    case 2:
      SetAnimationTimer(false, false);
      // Must follow the timer call, which sets playState_ to 0.
      playState_ = 2;
      break;
    case 3:
      SetAnimationTimer(false, false);
      playState_ = 2;
      // Stepping past the last frame returns to frame 1 and does not use up a loop.
      currentFrame_ = currentFrame_ >= FrameCount() ? 1 : currentFrame_ + 1;
      repaint();
      raiseFrameChanged(currentFrame_, false);
      break;
    case 4:
      SetAnimationTimer(false, false);
      loopCounter_ = loops_;
      currentFrame_ = 1;
      repaint();
      raiseFrameChanged(1, false);
      // The frame handler may have cleared the picture, hence the second check. If it started
      // playing instead, this call changes nothing.
      if (currentFrame_ != 0) SetAnimationTimer(true, false);
      break;
    default:
      break;
  }
}

// ---- Timer -------------------------------------------------------------------------------

std::int64_t ucAniGIF::displayTime(int f) const {
  // A stepped delay overrides the minimum as well: 5 gives 5 ms. Otherwise, with a minimum of 50,
  // a frame delay of 0 gives 50 and one of 120 gives 120.
  if (steppedDelay_ > 0) return steppedDelay_;
  std::int64_t d = 0;
  if (f >= 1 && f <= static_cast<int>(anim_.frames.size())) d = anim_.frames[static_cast<std::size_t>(f - 1)].delayMs;
  return std::max<std::int64_t>({d, minFrameDelay_, 1});
}

void ucAniGIF::arm(std::int64_t ms) {
  // A new generation number lets OnAnimationTimer notice that a handler armed or stopped the timer
  // in the meantime.
  ++timerGeneration_;
  // The true due time is kept apart from the capped interval: a wait of 100000 ms fires first
  // after 65535 ms, and OnAnimationTimer then arms the remaining 34465 ms.
  timerDueMs_ = platform::rt().clock().steadyMs() + ms;
  timer_.setTimerEnabled(false);
  timer_.setInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 1, kMaxTimerInterval)));
  timer_.setTimerEnabled(true);
}

void ucAniGIF::disarm() {
  ++timerGeneration_;
  timer_.setTimerEnabled(false);
  timerKind_ = TimerKind::None;
}

// True when a start armed the timer or when a stop was carried out. A start fails while already
// playing, or with fewer than two frames. A deferred start waits for rendering and leaves
// playState_ at 0, since nothing plays yet.
bool ucAniGIF::SetAnimationTimer(bool start, bool deferred) {
  if (!runMode() || !platform::hasRuntime()) return false;
  if (!start) {
    if (timerKind_ != TimerKind::None) disarm();
    playState_ = 0;
    return true;
  }
  if (playState_ == 1) return false;
  // Clears a pause first, so a start refused just below leaves the picture stopped.
  playState_ = 0;
  if (currentFrame_ == 0 || anim_.frames.size() < 2) return false;
  if (deferred) {
    timerKind_ = TimerKind::Render;
    arm(kRenderTimerMs);
    return true;
  }
  timerKind_ = TimerKind::Frame;
  arm(displayTime(currentFrame_));
  playState_ = 1;
  return true;
}

void ucAniGIF::OnAnimationTimer() {
  const std::int64_t now = platform::rt().clock().steadyMs();
  if (now < timerDueMs_) {  // a long wait: arm for the rest of it
    timer_.setTimerEnabled(false);
    timer_.setInterval(static_cast<int>(std::clamp<std::int64_t>(timerDueMs_ - now, 1, kMaxTimerInterval)));
    timer_.setTimerEnabled(true);
    return;
  }
  timer_.setTimerEnabled(false);  // every arming fires once
  if (timerKind_ == TimerKind::Render) {
    // Reset before rendering, because the end of the load may arm the frame timer and set
    // timerKind_ itself.
    timerKind_ = TimerKind::None;
    RenderFrames(false);
    return;
  }
  if (timerKind_ != TimerKind::Frame || currentFrame_ == 0) {
    timerKind_ = TimerKind::None;
    return;
  }
  const int previous = currentFrame_;
  const int count = static_cast<int>(anim_.frames.size());
  bool wrapped = false;
  if (++currentFrame_ > count) {
    currentFrame_ = 1;
    wrapped = true;
  }
  bool due = true;
  if (count == 1) {
    loopCounter_ = 0;
    playState_ = 0;
    due = false;
  } else if (wrapped && loops_ != 0) {
    // With two loops of three frames, the first wrap leaves 1 and play goes on; the second leaves
    // 0, so the picture stops on frame 3 and the counter returns to 2 for the next play.
    if (--loopCounter_ <= 0) {
      playState_ = 0;
      loopCounter_ = loops_;
      currentFrame_ = count;
      due = false;
    }
  }
  if (!due) timerKind_ = TimerKind::None;
  // Taken before the paint and the handler, so that any arming or stopping in between shows as a
  // different number.
  const std::uint64_t generation = timerGeneration_;
  repaint();
  // The handler gets the frame just left, while CurrentFrame already gives the new one.
  raiseFrameChanged(previous, true);
  // A handler that stopped, paused, re-armed or cleared the picture has the
  // last word: the timer is armed again only when nothing of the sort happened.
  if (due) {
    if (generation == timerGeneration_ && playState_ == 1 && currentFrame_ != 0) arm(displayTime(currentFrame_));
  } else {
    fire(onLoopsEnded);
  }
}

// ---- Loading -----------------------------------------------------------------------------

void ucAniGIF::ClearAnimation() {
  // The drawn surface, the raw bytes and the canvas size are left alone, so the old image stays
  // visible until the next paint.
  if (platform::hasRuntime()) disarm();
  timerKind_ = TimerKind::None;
  anim_ = GifStream{};
  playState_ = 0;
  currentFrame_ = 0;
  renderer_.clear();
  renderPending_ = false;
}

// Returns the number of frames parsed, or 0 on failure, in which case the previous picture is gone
// as well and the control is painted empty. A scale of 0 marks it as not yet computed, which
// hostShow tests.
int ucAniGIF::LoadFromBytes() {
  ClearAnimation();
  canvasWidth_ = canvasHeight_ = 0;
  loops_ = 0;
  scaleX_ = scaleY_ = 0;
  int count = 0;
  if (!gifBytes_.empty()) {
    anim_ = ParseGifStream(gifBytes_);
    count = static_cast<int>(anim_.frames.size());
    canvasWidth_ = anim_.canvasWidth;
    canvasHeight_ = anim_.canvasHeight;
    loops_ = anim_.Loops;
  }
  if (count == 0 || !RenderFrames(true)) {
    gifBytes_.clear();
    ClearAnimation();
    repaint();
    return 0;
  }
  // One frame never starts the timer, so no tick would announce it.
  if (runMode() && count == 1) raiseFrameChanged(1, false);
  return count;
}

// The first pass renders frame 1, the second the others followed by the end-of-load work. During
// the first pass, the parameter also serves as a flag: turned false, it means that no second pass
// will come. False is returned only when the renderer cannot be prepared.
bool ucAniGIF::RenderFrames(bool firstPass) {
  const int count = static_cast<int>(anim_.frames.size());
  if (!firstPass) {
    renderRemaining();
    endOfLoad();
    return true;
  }
  const bool design = !runMode();
  if (!renderer_.prepare(anim_, design || count == 1)) return false;
  renderer_.renderFrame(gifBytes_, anim_, 1);
  // Set before hostResize, which does nothing while no frame is current.
  currentFrame_ = 1;
  if (!design) {
    renderPending_ = count > 1;
    hostResize();
    if (delayAnimation_ == 0) {
      RenderFrames(false);  // its end runs the end-of-load actions
    } else if (count == 1) {
      firstPass = false;
    } else {
      mirrored_ |= kRenderTimerMirrorBit;
      firstPass = SetAnimationTimer(true, true);
      // Cutting the table to one frame keeps unrendered frames from being shown or counted.
      if (!firstPass) {  // no timer: the picture keeps frame 1 only
        anim_.frames.resize(1);
        anim_.frames[0].disposal = 0;
        renderPending_ = false;
      }
    }
  } else {
    const std::uint32_t kept = stretchWord_;
    // Design mode lays the picture out at its natural size, then puts the stored mode and its
    // AutoSize bit back.
    stretchWord_ = 4;
    hostResize();
    stretchWord_ = kept;
    firstPass = false;
  }
  // Still true when the second pass has already run or waits for the timer, so the end-of-load
  // work is not done twice or too early.
  if (!firstPass) endOfLoad();
  return true;
}

void ucAniGIF::renderRemaining() {
  if (!renderPending_) return;
  renderPending_ = false;
  // Reads gifBytes_ again, so the bytes must not be freed before this has run.
  for (int i = 2; i <= static_cast<int>(anim_.frames.size()); ++i) renderer_.renderFrame(gifBytes_, anim_, i);
}

void ucAniGIF::endOfLoad() {
  anim_.blockTable.clear();
  anim_.blockTable.shrink_to_fit();
  // Design mode keeps the raw bytes because WriteProperties stores them; a running program works
  // from the rendered frames.
  if (!runMode()) return;
  gifBytes_.clear();
  gifBytes_.shrink_to_fit();
  if ((delayAnimation_ & 2) == 0) {
    loopCounter_ = loops_;
    SetAnimationTimer(true, false);
  } else {
    raiseFrameChanged(1, false);
  }
}

// Completes a delayed load when a command arrives before the render timer. It sets the loop
// counter as endOfLoad would but does not start the picture, since the command decides what
// happens next.
void ucAniGIF::finishPendingRender() {
  if (!renderPending_) return;
  if (timerKind_ == TimerKind::Render) disarm();
  renderRemaining();
  anim_.blockTable.clear();
  if (runMode()) gifBytes_.clear();
  loopCounter_ = loops_;
}

// A missing or unreadable file ends as an empty block, so the load fails and clears the picture
// that was there.
bool ucAniGIF::LoadAnimatedGIF_File(const std::string& winPath) {
  gifBytes_.clear();
  try {
    if (!winPath.empty() && platform::fs::isFile(winPath)) {
      const std::string data = platform::fs::readBytes(winPath);
      gifBytes_.assign(data.begin(), data.end());
    }
  } catch (...) {
    gifBytes_.clear();
  }
  return LoadFromBytes() > 0;
}

bool ucAniGIF::LoadAnimatedGIF_Array(const std::vector<std::uint8_t>& bytes) {
  gifBytes_.assign(bytes.begin(), bytes.end());
  return LoadFromBytes() > 0;
}

// Returns at once; the file is read on a later turn of the event loop. The present picture stays
// until the read succeeds and the handler has not cancelled.
void ucAniGIF::LoadAnimatedGIF_Remote(const std::string& winPath) {
  if (winPath.empty()) return;
  if (!platform::hasRuntime()) {
    fire(onRemoteLoadFailure);
    return;
  }
  try {
    (void)platform::fs::toHost(winPath);  // an unmapped drive: the read cannot start
  } catch (...) {
    fire(onRemoteLoadFailure);
    return;
  }
  if (readerId_) platform::rt().removePoller(readerId_);  // a new read replaces the one under way
  readPath_ = winPath;
  readerId_ = platform::rt().addPoller([this] { remoteReadDone(); });
}

void ucAniGIF::remoteReadDone() {
  // Removed and zeroed before any event is raised, so this runs once per request and a handler can
  // start a new read whose id is not overwritten.
  platform::rt().removePoller(readerId_);
  readerId_ = 0;
  std::string data;
  try {
    data = platform::fs::readBytes(readPath_);
  } catch (...) {
    fire(onRemoteLoadFailure);
    return;
  }
  // Guarantees that the signature and size bytes read below exist.
  if (data.size() < 15) {
    fire(onRemoteLoadFailure);
    return;
  }
  std::string sig = data.substr(0, 6);
  for (auto& c : sig) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (sig != "gif89a" && sig != "gif87a") {
    fire(onRemoteLoadFailure);
    return;
  }
  const auto u = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(data[i])); };
  // The GIF header holds its sizes low byte first: bytes 64 and 1 give 64 + 256 = 320 pixels,
  // converted here to twips.
  const float w = std::floor(static_cast<float>(u(6) | (u(7) << 8)) * static_cast<float>(kTwipsPerPixel));
  const float h = std::floor(static_cast<float>(u(8) | (u(9) << 8)) * static_cast<float>(kTwipsPerPixel));
  bool cancel = false;
  if (onRemoteLoadComplete) onRemoteLoadComplete(w, h, cancel);
  // gifBytes_ has not been touched yet, so cancelling leaves the current picture playing.
  if (cancel) return;
  gifBytes_.assign(data.begin(), data.end());
  LoadFromBytes();
}

// ---- Host events -------------------------------------------------------------------------

void ucAniGIF::ComputeScale(int& w, int& h) {
  // Without a picture, the caller's sizes and the scale factors stay as they were.
  if (currentFrame_ == 0) return;
  const int cw = clientWidthPx(), ch = clientHeightPx();
  const int mode = Stretch();
  w = cw;
  h = ch;
  // Both modes draw at scale 1; mode 0 keeps the control's size, mode 4 takes the picture's.
  if (mode == 0 || mode == 4) {
    scaleX_ = scaleY_ = 1;
    if (mode == 4) {
      w = canvasWidth_;
      h = canvasHeight_;
    }
    return;
  }
  // For a 200 x 100 picture in a 100 x 100 control the factors are 0.5 and 1: mode 2 keeps both
  // and distorts, modes 1 and 3 use 0.5 for both. In a 400 x 400 control mode 1 enlarges by 2,
  // while mode 3 stays at 1.
  scaleX_ = static_cast<float>(static_cast<double>(cw) / canvasWidth_);
  scaleY_ = static_cast<float>(static_cast<double>(ch) / canvasHeight_);
  if (mode == 3 && scaleX_ > 1 && scaleY_ > 1) {
    scaleX_ = scaleY_ = 1;
  } else if (mode != 2) {
    scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  }
  // Shrinks the control to the scaled picture: the factor 0.5 above gives 100 x 50.
  if (AutoSize()) {
    w = roundEven(double{scaleX_} * canvasWidth_);
    h = roundEven(double{scaleY_} * canvasHeight_);
  }
}

void ucAniGIF::hostResize() {
  if (currentFrame_ == 0 || inResize_) return;
  int w = 0, h = 0;
  ComputeScale(w, h);
  if (clientWidthPx() != w || clientHeightPx() != h) {
    // The flag stops a resize raised by the move itself, and the recorded size keeps watch() from
    // reporting that move as a change from outside.
    inResize_ = true;
    move(left(), top(), w * kTwipsPerPixel, h * kTwipsPerPixel);
    lastWidth_ = width();
    lastHeight_ = height();
    inResize_ = false;
  }
  repaint();
}

void ucAniGIF::repaint() { hostPaint(); }

void ucAniGIF::hostPaint() {
  const int cw = clientWidthPx(), ch = clientHeightPx();
  ++paintCount_;
  const bool sameSize = surface_.width() == cw && surface_.height() == ch;
  // What the renderer last drew no longer matches a surface of another size.
  if (!sameSize) renderer_.forgetSurface();
  if (cw < 1 || ch < 1 || (!sameSize && !surface_.reset(platform::PixelFormat::Rgb24, cw, ch))) {
    // With no client area or no memory for the bitmap, the surface is left empty and drawnSurface
    // gives null.
    surface_ = platform::Bitmap{};
    touch();
    return;
  }
  PaintSettings ps;
  ps.scaleX = scaleX_;
  ps.scaleY = scaleY_;
  ps.offsetX = offsetX_;
  ps.offsetY = offsetY_;
  ps.fillBack = backStyle_ == 1 || windowedFlag_;
  ps.backRgb = platform::toRgb(backColor());
  // What lies behind the control: its container's background.
  const Control* behind = parent() ? parent() : this;
  // Used for the whole surface when there is no picture, and passed to the renderer when there is
  // one.
  ps.behindRgb = platform::toRgb(behind->backColor());
  ps.clientWidth = cw;
  ps.clientHeight = ch;
  if (currentFrame_ != 0) {
    renderer_.PaintFrame(anim_, currentFrame_, surface_, ps);
  } else {
    surface_.fillAll(ps.behindRgb);
    renderer_.forgetSurface();
  }
  if (!runMode()) {  // the designer's dotted outline
    const std::uint32_t pen = platform::toRgb(platform::syscolor::kWindowFrame);
    for (int x = 0; x < cw; x += 2) {
      surface_.fillRect({x, 0, 1, 1}, pen);
      surface_.fillRect({x, ch - 1, 1, 1}, pen);
    }
    for (int y = 0; y < ch; y += 2) {
      surface_.fillRect({0, y, 1, 1}, pen);
      surface_.fillRect({cw - 1, y, 1, 1}, pen);
    }
    // The outline has been drawn over the frame, so the surface is no longer what PaintFrame
    // produced.
    renderer_.forgetSurface();
  }
  touch();
}

void ucAniGIF::hostShow(bool ownWindow) {
  if (ownWindow && !windowedFlag_) windowedFlag_ = true;
  // Still 0 when no resize has computed the scale since the load.
  if (scaleX_ == 0) {
    int w = 0, h = 0;
    ComputeScale(w, h);
  }
  // A pause made by hostHide and one made by a command are the same state, so showing the control
  // resumes either; a stopped picture stays stopped.
  if (playState_ == 2) SetAnimationTimer(true, false);
}

void ucAniGIF::hostHide() { letAction(2); }

void ucAniGIF::mouse(const std::function<void(int, int, double, double)>& h, int button, int shift, double x,
                     double y) {
  // Positions arrive in pixels and are handed on in twips.
  if (h) h(button, shift, std::floor(x * kTwipsPerPixel), std::floor(y * kTwipsPerPixel));
}
void ucAniGIF::hostMouseDown(int button, int shift, double x, double y) { mouse(onMouseDown, button, shift, x, y); }
void ucAniGIF::hostMouseMove(int button, int shift, double x, double y) { mouse(onMouseMove, button, shift, x, y); }
void ucAniGIF::hostMouseUp(int button, int shift, double x, double y) { mouse(onMouseUp, button, shift, x, y); }

// ---- Stored settings ---------------------------------------------------------------------

void ucAniGIF::WriteProperties(PropertyBag& bag) const {
  const auto i32 = [](std::int64_t v) { return PropValue{static_cast<std::int32_t>(v)}; };
  // The defaults on the lines below must stay equal to those in ReadProperties for the same keys.
  bag.write("GIF", std::vector<std::uint8_t>(gifBytes_.begin(), gifBytes_.end()));
  bag.write("Delay", i32(minFrameDelay_), i32(50));
  // The whole word is stored, so the AutoSize bit travels with the mode.
  bag.write("Stretch", i32(stretchWord_), i32(1));
  bag.write("Loops", i32(loops_), i32(0));
  bag.write("DelayLoad", i32(delayAnimation_), i32(1));
  bag.write("Mirror", i32(mirrored_), i32(0));
  bag.write("MouseIcon", mouseIcon(), PropValue{std::string{}});
  bag.write("MousePointer", i32(static_cast<std::int16_t>(mousePointer())), i32(0));
  bag.write("Enabled", i32(enabled() ? -1 : 0), i32(-1));
  bag.write("OffsetX", i32(offsetX_), i32(0));
  bag.write("OffsetY", i32(offsetY_), i32(0));
  bag.write("BkgFill", i32(static_cast<std::int32_t>(backColor())), i32(static_cast<std::int32_t>(0x8000000Fu)));
  bag.write("BkgUsed", i32(backStyle_), i32(0));
  bag.write("StepDelay", i32(steppedDelay_), i32(0));
}

// Writes the fields directly, so restoring raises no property notices. The settings come before
// the load because it depends on the stretch, delay and background values.
void ucAniGIF::ReadProperties(const PropertyBag& bag) {
  if (bag.has("GIF")) {
    const PropValue v = bag.read("GIF", std::vector<std::uint8_t>{});
    const auto& b = std::get<std::vector<std::uint8_t>>(v);
    gifBytes_.assign(b.begin(), b.end());
  }
  if (bag.has("Delay")) minFrameDelay_ = static_cast<std::int16_t>(bag.readInt("Delay", 50));
  stretchWord_ = static_cast<std::uint32_t>(bag.readInt("Stretch", 1));
  delayAnimation_ = bag.readInt("DelayLoad", 1);
  // -1 has bit 2 set and would keep the picture from starting by itself, so it is read as mode 1.
  if (delayAnimation_ == -1) delayAnimation_ = 1;
  mirrored_ = static_cast<std::uint32_t>(bag.readInt("Mirror", 0));
  setEnabled(bag.readInt("Enabled", -1) != 0);
  setMouseIcon(std::get<std::string>(bag.read("MouseIcon", std::string{})));
  setMousePointer(static_cast<std::int16_t>(bag.readInt("MousePointer", 0)));
  setBackColor(static_cast<platform::Color>(bag.readInt("BkgFill", static_cast<std::int32_t>(0x8000000Fu))));
  backStyle_ = bag.readInt("BkgUsed", 0);
  steppedDelay_ = bag.readInt("StepDelay", 0);
  offsetX_ = bag.readInt("OffsetX", 0);
  offsetY_ = bag.readInt("OffsetY", 0);
  if (LoadFromBytes() > 0) {
    // Restored last, since loading replaces the loop count by the picture's own; the counter is
    // reset too because the picture may already be playing.
    loops_ = bag.readInt("Loops", 0);
    loopCounter_ = loops_;
  }
}

}  // namespace gifview
