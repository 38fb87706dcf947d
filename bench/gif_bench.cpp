// Decoding speed of our GIF decoder against giflib's, and the cost of loading
// and showing every frame in the picture control, on pictures made by the
// fixture writer: small icons, full-screen 1280 x 1024 animations, and a long
// 640 x 480 animation whose frames each change a small area.
// Prints, after the timings, for each picture: our decode and our decode plus
// composition of every frame, each over giflib's decode of the same file.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "../tests/gifview/gif_writer.h"
#include "gifview/ani_gif.h"
#include "gifview/gif_stream.h"
#include "platform/bitmap.h"
#include "platform/headless.h"
#include "platform/runtime.h"

using namespace giftest;

namespace {

struct Picture {
  std::string name;
  Bytes bytes;
};

// A picture of n frames of w x h: moving gradients with a noisy patch,
// the first frame full, the others either full or partial with transparency.
Bytes makePicture(int w, int h, int n, int colours, bool partial) {
  std::vector<std::uint32_t> table(static_cast<std::size_t>(colours));
  for (int i = 0; i < colours; ++i)
    table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>((i * 0x010307) & 0xFFFFFF);
  GifWriter g(w, h, table);
  g.loops(0);
  std::uint32_t seed = 12345;
  for (int f = 0; f < n; ++f) {
    Image im;
    const bool part = partial && f > 0;
    im.left = part ? (f * 7) % (w / 2) : 0;
    im.top = part ? (f * 5) % (h / 2) : 0;
    im.width = part ? w / 2 : w;
    im.height = part ? h / 2 : h;
    im.pixels.resize(static_cast<std::size_t>(im.width) * im.height);
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        int v = (x + y + 3 * f) / 4;
        if (x > im.width / 3 && x < im.width / 2 && y > im.height / 3 && y < im.height / 2) {
          seed = seed * 1103515245u + 12345u;
          v += static_cast<int>((seed >> 16) & 7);
        }
        im.pixels[static_cast<std::size_t>(y) * im.width + x] = static_cast<std::uint8_t>(v % colours);
      }
    g.gce({1, 4, part, 0}).image(im);
  }
  return g.finish();
}

// A long animation as drawing programs save them: a full first frame, then
// n - 1 frames of w x h that each change a small area (a sprite moving over
// the picture, with transparency), mostly kept (disposal 1), some given
// back to the background (2) or to what lay there before (3).
Bytes makeSpriteAnimation(int W, int H, int n, int w, int h) {
  std::vector<std::uint32_t> table(256);
  for (int i = 0; i < 256; ++i)
    table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>((i * 0x030507) & 0xFFFFFF);
  GifWriter g(W, H, table);
  g.loops(0);
  Image first = solid(0, 0, W, H, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      first.pixels[static_cast<std::size_t>(y) * W + x] = static_cast<std::uint8_t>(1 + (x / 8 + y / 8) % 200);
  g.gce({1, 4, false, 0}).image(first);
  for (int f = 1; f < n; ++f) {
    Image im = solid((f * 37) % (W - w), (f * 23) % (H - h), w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int dx = 2 * x - w, dy = 2 * y - h;
        const bool inside = dx * dx + dy * dy < w * h;  // a round sprite; the corners stay transparent
        const auto v = inside ? static_cast<std::uint8_t>(201 + (x + y + f) % 50) : std::uint8_t{255};
        im.pixels[static_cast<std::size_t>(y) * w + x] = v;
      }
    const int disposal = f % 7 == 0 ? 3 : f % 5 == 0 ? 2 : 1;
    g.gce({disposal, 4, true, 255}).image(im);
  }
  return g.finish();
}

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> p;
    p.push_back({"icon32x32x8", makePicture(32, 32, 8, 16, false)});
    p.push_back({"indicator64x64x24", makePicture(64, 64, 24, 64, true)});
    p.push_back({"panel320x240x20", makePicture(320, 240, 20, 256, true)});
    p.push_back({"screen1280x1024x100", makePicture(1280, 1024, 100, 256, false)});
    p.push_back({"sprite640x480x300", makeSpriteAnimation(640, 480, 300, 64, 48)});
    return p;
  }();
  return all;
}

// Parse and decode every frame, as a load does (the frames in one strip).
void OurDecode(benchmark::State& state, const Picture* pic) {
  std::int64_t pixels = 0;
  for (auto _ : state) {
    gifview::FrameRenderer frames;
    const gifview::GifStream s = gifview::ParseGifStream(pic->bytes);
    frames.prepare(s, false);
    pixels = 0;
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
      frames.renderFrame(pic->bytes, s, static_cast<int>(i) + 1);
      pixels += std::int64_t{s.frames[i].width} * s.frames[i].height;
    }
    benchmark::DoNotOptimize(frames.frameImage(1));
  }
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate,
                                                  benchmark::Counter::kIs1000);
}

struct MemReader {
  const Bytes* b;
  std::size_t pos;
};
int readMem(GifFileType* g, GifByteType* out, int n) {
  auto* r = static_cast<MemReader*>(g->UserData);
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), r->b->size() - r->pos);
  std::memcpy(out, r->b->data() + r->pos, k);
  r->pos += k;
  return static_cast<int>(k);
}

void GiflibDecode(benchmark::State& state, const Picture* pic) {
  for (auto _ : state) {
    MemReader r{&pic->bytes, 0};
    int err = 0;
    GifFileType* g = DGifOpen(&r, readMem, &err);
    if (!g || DGifSlurp(g) != GIF_OK) {
      state.SkipWithError("giflib failed");
      if (g) DGifCloseFile(g, &err);
      break;
    }
    benchmark::DoNotOptimize(g->SavedImages);
    DGifCloseFile(g, &err);
  }
}

// Load in the control (every frame decoded at once) and show every frame.
void ControlLoadAndCompose(benchmark::State& state, const Picture* pic) {
  if (!platform::hasRuntime()) platform::installHeadlessRuntime();
  const gifview::GifStream s = gifview::ParseGifStream(pic->bytes);
  for (auto _ : state) {
    gifview::ucAniGIF gif("bench");
    gif.move(0, 0, s.canvasWidth * platform::kTwipsPerPixel, s.canvasHeight * platform::kTwipsPerPixel);
    gif.letDelayAnimation(0);
    gif.letStretch(0);
    gif.LoadAnimatedGIF_Array(pic->bytes);
    for (int i = 1; i < gif.FrameCount(); ++i) gif.letAction(3);
    benchmark::DoNotOptimize(gif.drawnSurface());
  }
}

// Records the times to print the ratios at the end: CPU times (the process's
// own, so that other work on the machine weighs less), the median of the
// repetitions when there are some.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      if (r.aggregate_name == "median") medians_[name] = r.GetAdjustedCPUTime();
      else if (r.aggregate_name.empty()) times_[name] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, t] : medians_) times_[name] = t;
    std::printf("\n%-22s %11s %11s %11s %7s %9s\n", "CPU time (ms)", "decode", "+compose", "giflib", "decode",
                "+compose");
    for (const Picture& p : pictures()) {
      const auto a = times_.find("OurDecode/" + p.name), b = times_.find("GiflibDecode/" + p.name),
                 c = times_.find("ControlLoadAndCompose/" + p.name);
      if (a == times_.end() || b == times_.end() || c == times_.end()) continue;
      std::printf("%-22s %11.3f %11.3f %11.3f %7.2f %9.2f\n", p.name.c_str(), a->second, c->second, b->second,
                  a->second / b->second, c->second / b->second);
    }
    std::printf("(the last two columns: our decode, then our decode and composition of every frame,\n"
                " over giflib's decode; below 1 means ours is faster)\n");
  }

 private:
  std::map<std::string, double> times_, medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Picture& p : pictures()) {
    benchmark::RegisterBenchmark(("OurDecode/" + p.name).c_str(), OurDecode, &p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GiflibDecode/" + p.name).c_str(), GiflibDecode, &p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ControlLoadAndCompose/" + p.name).c_str(), ControlLoadAndCompose, &p)
        ->Unit(benchmark::kMillisecond);
  }
  // Unless told otherwise: nine repetitions in random order, so that a busy
  // machine weighs on all three measures of a picture alike; the medians count.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=9", order = "--benchmark_enable_random_interleaving=true",
              only = "--benchmark_report_aggregates_only=true";
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) args.insert(args.begin() + 1, {reps.data(), order.data(), only.data()});
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
