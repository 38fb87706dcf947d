#pragma once
// Shared fixtures of the picture-control tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gif_writer.h"
#include "gifview/ani_gif.h"
#include "platform/control.h"
#include "platform/headless.h"

namespace giftest {

constexpr std::uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                        kWhite = 0xFFFFFF, kGrey = 0x808080;
// Index 0 white, 1 red, 2 green, 3 blue.
inline std::vector<std::uint32_t> table4() { return {kWhite, kRed, kGreen, kBlue}; }

// A picture of n frames of w x h, frame i of index 1 + (i % 3), each with
// the given delay (hundredths) and no transparency.
inline Bytes frames(int n, int w = 4, int h = 4, int delayCs = -1) {
  GifWriter g(w, h, table4());
  for (int i = 0; i < n; ++i) {
    if (delayCs >= 0) g.gce({0, delayCs, false, 0});
    g.image(solid(0, 0, w, h, static_cast<std::uint8_t>(1 + i % 3)));
  }
  return g.finish();
}

// A shown form with a grey background holding a picture control of w x h pixels.
class GifControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = platform::installHeadlessRuntime();
    form = std::make_unique<platform::Form>("F");
    form->setBackColor(platform::rgb(128, 128, 128));
    form->show();
    gif = &form->add<gifview::ucAniGIF>("PanneauGIF");
    gif->setBackColor(platform::rgb(255, 255, 0));
    gif->onFrameChanged = [this](int f, bool& viaTimer) { changes.push_back({f, viaTimer}); };
    gif->onLoopsEnded = [this] { ++loopsEnded; };
    place(4, 4);
  }
  void TearDown() override { form.reset(); }
  void place(int w, int h) { gif->move(0, 0, w * platform::kTwipsPerPixel, h * platform::kTwipsPerPixel); }
  std::uint32_t px(int x, int y) const {
    const platform::Bitmap* s = gif->drawnSurface();
    return s ? s->rgbAt(x, y) : 0xDEAD;
  }
  // Runs the loop for ms of virtual time.
  void run(std::int64_t ms) { platform::rt().runUntil(rt.clock->steadyMs() + ms); }

  platform::HeadlessRuntime rt{};
  std::unique_ptr<platform::Form> form;
  gifview::ucAniGIF* gif = nullptr;
  std::vector<std::pair<int, bool>> changes;
  int loopsEnded = 0;
};

}  // namespace giftest
