// The control's play states, animation timer, stored settings and loading.
#include <gtest/gtest.h>

#include "gif_fixtures.h"
#include "platform/fs.h"
#include "support/tempdir.h"

using namespace giftest;
using Changes = std::vector<std::pair<int, bool>>;

namespace {

// Tests the control from outside, the way a host program uses it: properties and actions go in,
// and run() moves the clock on by milliseconds so that timers fire at exact times. The events
// collected in changes pair a frame number with whether the timer raised it. Control loads
// pictures from memory, and loadPlaying clears changes so that a test sees just the events it
// causes. Loading maps drive C to a temporary directory and records the remote-load events as
// strings.
class Control : public GifControlTest {
 protected:
  // Loads n frames with all frames ready at once and play started.
  void loadPlaying(int n, int delayCs = -1) {
    gif->letDelayAnimation(0);
    ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(n, 4, 4, delayCs)));
    changes.clear();
  }
};

// ---- Timer ---------------------------------------------------------------------------

TEST_F(Control, FrameDisplayTimes) {
  loadPlaying(3);  // no graphic control extension: MinFrameDelay, 50 ms
  EXPECT_EQ(gif->Action(), 1);
  // One millisecond short of the 50, to pin the moment of the change.
  run(49);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  run(1);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  run(50);
  EXPECT_EQ(gif->CurrentFrame(), 3);

  loadPlaying(3, 2);  // 20 ms raised to 50
  EXPECT_EQ(gif->displayTime(1), 50);
  // The timer is already armed for 50 ms, so frame 1 keeps that time; frame 2 then gets 5 ms,
  // below the minimum and not raised to it.
  gif->letSteppedDelay(5);  // used as it stands, from the next arming
  run(50);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  run(5);
  EXPECT_EQ(gif->CurrentFrame(), 3);
  gif->letSteppedDelay(0);
  // 30 hundredths of a second are 300 ms, above the minimum and kept.
  loadPlaying(2, 30);
  run(299);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  run(1);
  EXPECT_EQ(gif->CurrentFrame(), 2);
}

TEST_F(Control, LongDisplayTimesAreKeptWhole) {
  loadPlaying(2);
  gif->letAction(0);
  gif->letSteppedDelay(100000);  // beyond a single timer arming
  gif->letAction(1);
  run(99999);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  run(1);
  EXPECT_EQ(gif->CurrentFrame(), 2);
}

TEST_F(Control, LoopsEndOnTheLastFrame) {
  loadPlaying(3);
  gif->letLoops(2);
  gif->letAction(0);
  changes.clear();
  gif->letAction(1);
  std::vector<int> shown;
  gif->onFrameChanged = [&](int f, bool& viaTimer) {
    changes.push_back({f, viaTimer});
    shown.push_back(gif->CurrentFrame());
  };
  run(50 * 6);
  // A timer event names the frame whose time has run out, while CurrentFrame is already the next
  // one. At the sixth event the loops are used up, so frame 3 stays on show.
  EXPECT_EQ(changes, (Changes{{1, true}, {2, true}, {3, true}, {1, true}, {2, true}, {3, true}}));
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2, 3, 3}));
  EXPECT_EQ(loopsEnded, 1);
  EXPECT_EQ(gif->CurrentFrame(), 3);
  EXPECT_EQ(gif->Action(), 0);
  // The counter is set back to Loops once play has ended.
  EXPECT_EQ(gif->LoopsRemaining(), 2);
  run(1000);
  EXPECT_EQ(changes.size(), 6u);
}

TEST_F(Control, LoopsZeroPlaysForEver) {
  loadPlaying(2);
  EXPECT_EQ(gif->LoopsRemaining(), 2147483647);
  run(60 * 1000);
  EXPECT_EQ(loopsEnded, 0);
  EXPECT_EQ(gif->Action(), 1);
  EXPECT_EQ(changes.size(), 1200u);
}

TEST_F(Control, LoopCountOfThePictureIsHeldBeyondSixteenBits) {
  GifWriter g(2, 2, table4());
  // As a signed 16-bit number 40000 would turn into -25536.
  g.loops(40000).image(solid(0, 0, 2, 2, 1)).image(solid(0, 0, 2, 2, 2));
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(g.finish()));
  run(20);  // the load ends with the render timer
  EXPECT_EQ(gif->Loops(), 40000);
  EXPECT_EQ(gif->LoopsRemaining(), 40000);
}

TEST_F(Control, HandlerThatStopsPlayInFrameChangedIsObeyed) {
  loadPlaying(3);
  // Stops play from inside the timer's own event; the timer must not go on afterwards, or the 500
  // ms would bring ten changes.
  gif->onFrameChanged = [&](int f, bool&) {
    changes.push_back({f, true});
    gif->letAction(2);
  };
  run(500);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  EXPECT_EQ(gif->Action(), 2);
}

// ---- Action --------------------------------------------------------------------------

TEST_F(Control, ActionCommands) {
  gif->letAction(1);  // nothing loaded
  EXPECT_EQ(gif->Action(), 0);
  loadPlaying(3);
  gif->letAction(0);
  // An action's event names the frame now on show, unlike a timer event.
  EXPECT_EQ(changes, (Changes{{1, false}}));
  gif->letAction(0);  // raised again although frame 1 is on show
  EXPECT_EQ(changes.size(), 2u);
  gif->letAction(2);  // pause from stopped: ignored
  EXPECT_EQ(gif->Action(), 0);
  // A single step leaves the control paused, even from stopped.
  gif->letAction(3);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  EXPECT_EQ(gif->Action(), 2);
  EXPECT_EQ(changes.back(), (std::pair<int, bool>{2, false}));
  gif->letAction(1);  // from pause: goes on from frame 2
  run(50);
  EXPECT_EQ(gif->CurrentFrame(), 3);
  gif->letAction(2);
  run(500);
  EXPECT_EQ(gif->CurrentFrame(), 3);
  gif->letAction(0);
  gif->letAction(1);  // from stopped: frame 1
  EXPECT_EQ(gif->CurrentFrame(), 1);
  gif->letAction(3);
  gif->letAction(3);
  gif->letAction(3);  // past the last frame: back to 1
  EXPECT_EQ(gif->CurrentFrame(), 1);
  // From pause, 4 starts play; the two unknown values that follow change nothing.
  gif->letAction(4);
  EXPECT_EQ(gif->Action(), 1);
  gif->letAction(7);
  gif->letAction(-1);
  EXPECT_EQ(gif->Action(), 1);
}

TEST_F(Control, SingleFramePictureNeverPlays) {
  gif->letDelayAnimation(2);
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(1)));
  EXPECT_EQ(changes, (Changes{{1, false}, {1, false}}));  // when ready and at the end of the load
  gif->letAction(1);
  EXPECT_EQ(gif->Action(), 0);
  EXPECT_EQ(gif->LoopsRemaining(), 2147483647);
  EXPECT_FALSE(gif->SetAnimationTimer(true, false));
  EXPECT_TRUE(gif->SetAnimationTimer(false, false));
}

TEST_F(Control, DelayAnimationModes) {
  // 1: frame 1 at once, the others 20 ms later, then play.
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(3)));
  EXPECT_EQ(gif->CurrentFrame(), 1);
  EXPECT_EQ(gif->Action(), 0);
  // Tests one bit, the render timer's mark; the other bits of Mirrored are left open.
  EXPECT_EQ(gif->Mirrored() & 32, 32);
  EXPECT_EQ(gif->renderer().frameImage(2)->width(), 0);  // not drawn yet
  // The bytes must stay until the render timer has drawn the other frames from them.
  EXPECT_FALSE(gif->gifBytes().empty());
  run(20);
  EXPECT_EQ(gif->Action(), 1);
  EXPECT_EQ(gif->renderer().frameImage(2)->width(), 4);
  EXPECT_TRUE(gif->gifBytes().empty());  // released once all frames are ready

  // 2: held on frame 1 with FrameChanged(1, False).
  gif->letDelayAnimation(2);
  changes.clear();
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(3)));
  run(20);
  EXPECT_EQ(changes, (Changes{{1, false}}));
  EXPECT_EQ(gif->Action(), 0);
  run(500);
  EXPECT_EQ(gif->CurrentFrame(), 1);
}

TEST_F(Control, StopDuringTheRenderTimerStillDrawsEveryFrame) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(3)));
  // Stopping play must leave the render timer running, or frame 2 would have no image when stepped
  // to.
  gif->letAction(0);  // within the 20 ms
  run(100);
  gif->letAction(3);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  EXPECT_EQ(px(0, 0), kGreen);  // frame 2 drawn, not blank
  EXPECT_EQ(gif->Action(), 2);
}

TEST_F(Control, HideAndShowPauseAndResume) {
  loadPlaying(4);
  run(50);
  gif->setVisible(false);
  run(500);
  EXPECT_EQ(gif->Action(), 2);
  EXPECT_EQ(gif->CurrentFrame(), 2);
  gif->setVisible(true);
  run(1);
  EXPECT_EQ(gif->Action(), 1);
  // 1 and 49 ms make up the 50 of frame 2: the 500 ms spent hidden do not count.
  run(49);
  EXPECT_EQ(gif->CurrentFrame(), 3);
}

// ---- Property Lets -------------------------------------------------------------------

TEST_F(Control, LetsBringValuesIntoRangeAndReportChanges) {
  std::vector<std::string> names;
  gif->onPropertyChanged = [&](const std::string& n) { names.push_back(n); };
  // The range is 10 to 32700: 5 is raised and 40000 lowered.
  gif->letMinFrameDelay(5);
  EXPECT_EQ(gif->MinFrameDelay(), 10);
  gif->letMinFrameDelay(40000);
  EXPECT_EQ(gif->MinFrameDelay(), 32700);
  gif->letMinFrameDelay(32700);  // unchanged: no notice
  gif->letSteppedDelay(-3);
  EXPECT_EQ(gif->SteppedDelay(), 0);
  gif->letLoops(-4);
  EXPECT_EQ(gif->Loops(), 4);
  // The sign is dropped, but the lowest int has no positive counterpart, so the largest int is
  // used.
  gif->letLoops(-2147483647 - 1);
  EXPECT_EQ(gif->Loops(), 2147483647);
  // 5 and -1 are ignored rather than brought to the nearest mode.
  gif->letStretch(5);
  gif->letStretch(-1);
  gif->letStretch(1);  // the mode it has
  EXPECT_EQ(gif->Stretch(), 1);
  gif->letDelayAnimation(4);
  gif->letBackStyle(2);
  gif->letAutoSize(true);
  gif->letAutoSize(true);
  // Values brought into range are reported, refused and unchanged ones are not, which leaves one
  // AutoSize for two calls.
  EXPECT_EQ(names, (std::vector<std::string>{"Delay", "Delay", "SteppedDelay", "Loops", "Loops", "AutoSize"}));
  EXPECT_EQ(gif->Stretch(), 1);
  EXPECT_EQ(gif->LoopsRemaining(), 0);  // nothing loaded
}

TEST_F(Control, StretchChangeRewindsAStoppedPicture) {
  loadPlaying(3);
  gif->letAction(3);
  changes.clear();
  gif->letAction(0);
  gif->letAction(3);
  gif->letAction(2);
  changes.clear();
  gif->letStretch(2);  // paused: stays paused
  EXPECT_EQ(gif->Action(), 2);
  EXPECT_TRUE(changes.empty());
  gif->letAction(0);
  gif->letAction(3);
  // Turns pause into stopped but leaves frame 2 on show, the state that the stretch change must
  // rewind.
  gif->SetAnimationTimer(false, false);  // stopped on frame 2
  changes.clear();
  gif->letStretch(3);
  EXPECT_EQ(gif->CurrentFrame(), 1);
  EXPECT_EQ(changes, (Changes{{1, false}}));
}

// ---- Stored settings -------------------------------------------------------------------

TEST_F(Control, StoredSettingsRoundTrip) {
  gif->setHostRunMode(std::nullopt);  // placed in a designer: the picture is kept for saving
  GifWriter g(2, 2, table4());
  g.loops(9).image(solid(0, 0, 2, 2, 1)).image(solid(0, 0, 2, 2, 2));
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(g.finish()));
  gif->letMinFrameDelay(120);
  gif->letStretch(2);
  gif->letAutoSize(true);
  gif->letLoops(3);
  gif->letDelayAnimation(0);
  gif->letOffsetX(-2);
  gif->letOffsetY(7);
  gif->letBackColor(platform::rgb(1, 2, 3));
  gif->letBackStyle(1);
  gif->letSteppedDelay(33);
  gif->letMousePointer(11);
  gif->letEnabled(false);
  gifview::PropertyBag bag;
  gif->WriteProperties(bag);
  std::vector<std::string> keys;
  for (const auto& e : bag.entries()) keys.push_back(e.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"GIF", "Delay", "Stretch", "Loops", "DelayLoad", "MousePointer",
                                            "Enabled", "OffsetX", "OffsetY", "BkgFill", "BkgUsed", "StepDelay"}));
  // Stretch and AutoSize share one key: mode 2 with AutoSize on is stored as 10, and the copy gets
  // both back.
  EXPECT_EQ(bag.readInt("Stretch", 1), 10);
  // The default of -1 tells a stored False from a missing key.
  EXPECT_EQ(bag.readInt("Enabled", -1), 0);

  gifview::ucAniGIF copy("copy");
  copy.setHostRunMode(std::nullopt);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.FrameCount(), 2);
  EXPECT_EQ(copy.MinFrameDelay(), 120);
  EXPECT_EQ(copy.Stretch(), 2);
  EXPECT_TRUE(copy.AutoSize());
  EXPECT_EQ(copy.Loops(), 3);  // the stored count replaces the picture's 9
  EXPECT_EQ(copy.DelayAnimation(), 0);
  EXPECT_EQ(copy.OffsetX(), -2);
  EXPECT_EQ(copy.OffsetY(), 7);
  EXPECT_EQ(copy.BackColor(), platform::rgb(1, 2, 3));
  EXPECT_EQ(copy.BackStyle(), 1);
  EXPECT_EQ(copy.SteppedDelay(), 33);
  EXPECT_EQ(copy.MousePointer(), 11);
  EXPECT_FALSE(copy.Enabled());
  gifview::PropertyBag again;
  copy.WriteProperties(again);
  EXPECT_EQ(again.entries(), bag.entries());
}

TEST_F(Control, StoredSettingsDefaultsAndOddValues) {
  gifview::PropertyBag bag;
  GifWriter g(2, 2, table4());
  g.loops(5).image(solid(0, 0, 2, 2, 1)).image(solid(0, 0, 2, 2, 2));
  bag.write("GIF", g.finish());
  bag.write("DelayLoad", std::int32_t{-1});
  gif->ReadProperties(bag);
  // A stored -1 is taken as mode 1.
  EXPECT_EQ(gif->DelayAnimation(), 1);
  EXPECT_EQ(gif->Loops(), 0);  // no "Loops" key: play for ever, whatever the picture says
  EXPECT_EQ(gif->MinFrameDelay(), 50);
  // Lets the render timer finish, after which the picture's bytes are gone and the GIF entry below
  // is written empty.
  run(20);
  gifview::PropertyBag saved;
  gif->WriteProperties(saved);  // running: the picture was released, defaults are not written
  ASSERT_EQ(saved.entries().size(), 2u);
  EXPECT_EQ(saved.entries()[0].first, "GIF");
  EXPECT_TRUE(std::get<std::vector<std::uint8_t>>(saved.entries()[0].second).empty());
  EXPECT_EQ(saved.entries()[1].first, "Mirror");  // the render timer's mark
}

// ---- Loading -------------------------------------------------------------------------

class Loading : public GifControlTest {
 protected:
  void SetUp() override {
    GifControlTest::SetUp();
    // The drive table is reached without an object of the test, so the mapping would outlive it if
    // TearDown did not clear it.
    platform::fs::drives().set('C', dir.path());
    gif->onRemoteLoadComplete = [this](float w, float h, bool& cancel) {
      events.push_back("complete " + std::to_string(static_cast<int>(w)) + " " + std::to_string(static_cast<int>(h)));
      cancel = cancelNext;
    };
    gif->onRemoteLoadFailure = [this] { events.push_back("failure"); };
  }
  void TearDown() override {
    GifControlTest::TearDown();
    platform::fs::drives().clear();
  }
  void file(const std::string& name, const Bytes& b) { dir.write(name, std::string(b.begin(), b.end())); }
  testsupport::TempDir dir;
  std::vector<std::string> events;
  bool cancelNext = false;
};

TEST_F(Loading, RemoteLoadCompletesOnALaterPassOfTheLoop) {
  file("anim.gif", frames(3, 6, 5));
  // An empty path raises no event, neither failure nor completion. The next path differs in case
  // from the file written and still finds it.
  gif->LoadAnimatedGIF_Remote("");
  gif->LoadAnimatedGIF_Remote("C:\\ANIM.GIF");
  gif->letAction(1);  // before the read ends: nothing to play yet
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(gif->CurrentFrame(), 0);
  run(1);
  // Sizes are in twips, 15 to the pixel: 6 by 5 pixels give 90 by 75.
  EXPECT_EQ(events, (std::vector<std::string>{"complete 90 75"}));
  EXPECT_EQ(gif->FrameCount(), 3);
  EXPECT_EQ(gif->ActualWidth(), 90);
  run(20);
  EXPECT_EQ(gif->Action(), 1);  // plays by itself
}

TEST_F(Loading, RemoteLoadFailuresKeepThePreviousPicture) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(2)));
  run(100);
  Bytes fourteen = frames(1);
  // One byte too short for a load to complete; the next test gets through with 15.
  fourteen.resize(14);
  Bytes badSig = frames(1);
  badSig[4] = '8';  // GIF88a
  file("short.gif", fourteen);
  file("bad.gif", badSig);
  for (const char* path : {"C:\\missing.gif", "C:\\short.gif", "C:\\bad.gif", "Q:\\unmapped.gif"}) {
    events.clear();
    gif->LoadAnimatedGIF_Remote(path);
    run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"failure"})) << path;
    // A failed remote load leaves the old picture loaded and playing, unlike the file loads in
    // FileAndArrayLoads, which clear it.
    EXPECT_EQ(gif->FrameCount(), 2) << path;
    EXPECT_EQ(gif->Action(), 1) << path;
  }
  // Cancel in RemoteLoadComplete keeps the picture playing too.
  file("other.gif", frames(5));
  cancelNext = true;
  events.clear();
  gif->LoadAnimatedGIF_Remote("C:\\other.gif");
  run(1);
  // The one event is the completion, whose handler sets cancel; the five frames are then not
  // taken.
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(gif->FrameCount(), 2);
  EXPECT_EQ(gif->Action(), 1);
}

TEST_F(Loading, FifteenBytesWithAMixedCaseSignatureLoadNothing) {
  ASSERT_TRUE(gif->LoadAnimatedGIF_Array(frames(2)));
  // Signature, a size of 3 by 2 in little-endian, no colour table, then the trailer 0x3B: a header
  // without a frame. The load completes with 45 by 30 and leaves nothing in place of the old
  // picture.
  Bytes b = {'G', 'i', 'f', '8', '7', 'A', 3, 0, 2, 0, 0, 0, 0, 0x3B, 0};
  file("tiny.gif", b);
  gif->LoadAnimatedGIF_Remote("C:\\tiny.gif");
  run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"complete 45 30"}));
  EXPECT_EQ(gif->CurrentFrame(), 0);
  EXPECT_EQ(gif->FrameCount(), 0);
}

TEST_F(Loading, FileAndArrayLoads) {
  file("anim.gif", frames(2));
  file("empty.gif", {});
  EXPECT_TRUE(gif->LoadAnimatedGIF_File("C:\\anim.gif"));
  EXPECT_EQ(gif->FrameCount(), 2);
  gif->setHostRunMode(std::nullopt);
  EXPECT_TRUE(gif->LoadAnimatedGIF_File("C:\\anim.gif"));  // design mode keeps the bytes
  EXPECT_FALSE(gif->gifBytes().empty());
  for (const char* path : {"C:\\missing.gif", "C:\\empty.gif", ""}) {
    EXPECT_FALSE(gif->LoadAnimatedGIF_File(path)) << path;
    EXPECT_EQ(gif->CurrentFrame(), 0);
    EXPECT_TRUE(gif->gifBytes().empty());
  }
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array({}));
  EXPECT_EQ(gif->ActualWidth(), 0);
}

TEST_F(Loading, PictureTooLargeForACanvasIsRefused) {
  GifWriter g(2, 2, table4());
  g.image(solid(0, 0, 2, 2, 1));
  // An image block written by hand: 0xFF 0x3F is left 16383, and with its width of 2 the picture
  // needs 16385 columns, one above the bitmap limit of 16384.
  g.raw({0x2C, 0xFF, 0x3F, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0x4C, 0x01, 0});  // at x 16383: 16385 wide
  EXPECT_FALSE(gif->LoadAnimatedGIF_Array(g.finish()));
  EXPECT_EQ(gif->CurrentFrame(), 0);
  EXPECT_EQ(gif->ActualWidth(), 16385 * 15);  // the size the attempt found
}

TEST_F(Loading, MouseAndHitTest) {
  std::vector<double> seen;
  gif->onMouseDown = [&](int, int, double x, double y) {
    seen.push_back(x);
    seen.push_back(y);
  };
  gif->hostMouseDown(1, 0, 10.7 / 15, -0.5 / 15);
  // Positions times 15 are 10.7 and -0.5, rounded down to 10 and -1; cutting off the fraction
  // would give 0 for the second.
  EXPECT_EQ(seen, (std::vector<double>{10, -1}));
  EXPECT_EQ(gif->hostHitTest(0, 0), 3);
}

}  // namespace
