#pragma once
// ucAniGIF: a window control that plays an animated GIF picture. It takes the
// picture from a file read at once, a file read asynchronously, or bytes in
// memory; draws its frames one after the other with their own delays; repeats
// them as often as the picture or the caller asks; scales the picture to the
// control; and fills or leaves transparent the background.
//
// The host's events (show, hide, resize, paint, mouse, restore and save of
// the stored settings) come in through the host* and ReadProperties /
// WriteProperties functions. A poller on the event loop turns changes of the
// control's visibility and size into show, hide and resize events, so a
// screen only has to move, show and hide the control.
//
// Units: the container works in twips (platform::kTwipsPerPixel per pixel);
// ActualWidth, ActualHeight, the RemoteLoadComplete sizes and the mouse
// positions are given in twips.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gifview/gif_stream.h"
#include "gifview/property_bag.h"
#include "gifview/renderer.h"
#include "platform/bitmap.h"
#include "platform/control.h"

namespace gifview {

class ucAniGIF : public platform::Control {
 public:
  static constexpr int kHitTestHit = 3;

  explicit ucAniGIF(std::string name, int index = -1);
  ~ucAniGIF() override;

  // The surface shown on screen (24-bit, the control's client size in pixels).
  const platform::Bitmap* drawnSurface() const override { return surface_.empty() ? nullptr : &surface_; }

  // ---- Properties --------------------------------------------------------------
  int CurrentFrame() const { return currentFrame_; }
  bool AutoSize() const { return (stretchWord_ & 8) != 0; }
  void letAutoSize(bool v);
  bool Enabled() const { return enabled(); }
  void letEnabled(bool v);
  int FrameCount() const { return currentFrame_ ? static_cast<int>(anim_.frames.size()) : 0; }
  void letFrameCount(int) {}
  int ActualWidth() const;
  int ActualHeight() const;
  int Stretch() const { return static_cast<int>(stretchWord_ & ~std::uint32_t{8}); }
  void letStretch(int mode);
  int MinFrameDelay() const { return minFrameDelay_; }
  void letMinFrameDelay(int ms);
  int Loops() const { return loops_; }
  void letLoops(int count);
  int LoopsRemaining() const;
  int Mirrored() const { return static_cast<int>(mirrored_); }
  int Action() const { return playState_; }
  void letAction(int act);
  int DelayAnimation() const { return delayAnimation_; }
  void letDelayAnimation(int mode);
  const std::string& MouseIcon() const { return mouseIcon(); }
  void letMouseIcon(const std::string& hostPath);
  int MousePointer() const { return mousePointer(); }
  void letMousePointer(int p);
  int OffsetX() const { return offsetX_; }
  void letOffsetX(int px);
  int OffsetY() const { return offsetY_; }
  void letOffsetY(int px);
  platform::Color BackColor() const { return backColor(); }
  void letBackColor(platform::Color c);
  int BackStyle() const { return backStyle_; }
  void letBackStyle(int style);
  int SteppedDelay() const { return steppedDelay_; }
  void letSteppedDelay(int ms);

  // ---- Methods -------------------------------------------------------------------
  bool LoadAnimatedGIF_File(const std::string& winPath);
  void LoadAnimatedGIF_Remote(const std::string& winPath);
  bool LoadAnimatedGIF_Array(const std::vector<std::uint8_t>& bytes);
  void Refresh() { repaint(); }

  // ---- Events (Click and the mouse events are the Control's handlers) ----------
  std::function<void()> onLoopsEnded;
  std::function<void(int frameIndex, bool& viaTimer)> onFrameChanged;
  std::function<void(float gifWidth, float gifHeight, bool& cancel)> onRemoteLoadComplete;
  std::function<void()> onRemoteLoadFailure;

  // ---- Host side ---------------------------------------------------------------
  // Notice that a stored property changed (the host saves the control again).
  std::function<void(const std::string& name)> onPropertyChanged;
  // The host's answer to "is this a running program?"; no answer means design mode.
  void setHostRunMode(std::optional<bool> answer) { runModeAnswer_ = answer; }
  bool runMode() const { return runModeAnswer_.value_or(false); }
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;
  void hostShow(bool ownWindow = false);
  void hostHide();
  void hostResize();
  void hostPaint();
  void hostClick() { fire(onClick); }
  void hostMouseDown(int button, int shift, double xPx, double yPx);
  void hostMouseMove(int button, int shift, double xPx, double yPx);
  void hostMouseUp(int button, int shift, double xPx, double yPx);
  int hostHitTest(double, double) const { return kHitTestHit; }

  // ---- Engine --------------------------------------------------------------------
  int LoadFromBytes();
  void ClearAnimation();
  bool SetAnimationTimer(bool start, bool deferred);
  const GifStream& frameTable() const { return anim_; }
  const platform::ByteBlock& gifBytes() const { return gifBytes_; }
  bool windowedFlag() const { return windowedFlag_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  const FrameRenderer& renderer() const { return renderer_; }
  int paintCount() const { return paintCount_; }
  // Display time of frame f in ms.
  std::int64_t displayTime(int f) const;
  // The size the control should have, in pixels; sets the scale factors.
  void ComputeScale(int& w, int& h);

 private:
  enum class TimerKind { None, Frame, Render };
  bool RenderFrames(bool firstPass);
  void renderRemaining();
  void endOfLoad();
  void finishPendingRender();
  void OnAnimationTimer();
  void arm(std::int64_t ms);
  void disarm();
  void repaint();
  void changed(const char* name);
  void raiseFrameChanged(int frame, bool viaTimer);
  void watch();
  bool onView() const;
  int clientWidthPx() const;
  int clientHeightPx() const;
  void remoteReadDone();
  void mouse(const std::function<void(int, int, double, double)>& h, int button, int shift, double x, double y);

  // Stored values
  int offsetX_ = 0, offsetY_ = 0;
  int backStyle_ = 0;
  std::int16_t minFrameDelay_ = 50;
  std::int32_t loopCounter_ = 0;
  int playState_ = 0;
  std::uint32_t stretchWord_ = 1;
  int currentFrame_ = 0;
  int delayAnimation_ = 1;
  std::uint32_t mirrored_ = 0;
  int steppedDelay_ = 0;
  bool windowedFlag_ = false;
  platform::ByteBlock gifBytes_;  // large pictures in huge pages
  // Engine header
  std::int32_t canvasWidth_ = 0, canvasHeight_ = 0;  // of the last load attempt
  std::int32_t loops_ = 0;
  float scaleX_ = 0, scaleY_ = 0;
  GifStream anim_;
  FrameRenderer renderer_;
  bool renderPending_ = false;  // frames 2 onwards wait for the render timer
  bool inResize_ = false;
  // Timer
  platform::Timer timer_;
  TimerKind timerKind_ = TimerKind::None;
  std::int64_t timerDueMs_ = 0;
  std::uint64_t timerGeneration_ = 0;
  // Host
  std::optional<bool> runModeAnswer_ = true;
  platform::Bitmap surface_;
  int paintCount_ = 0;
  int watcherId_ = 0;
  bool lastOnView_ = false;
  double lastWidth_ = 0, lastHeight_ = 0;
  int readerId_ = 0;
  std::string readPath_;
};

}  // namespace gifview
