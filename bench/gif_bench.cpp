// Decoding speed of our GIF decoder against giflib's, and the cost of
// composing every frame in the picture control, on pictures made by the
// fixture writer: small icons up to full-screen 1280 x 1024 animations.
// Prints, after the timings, our decode time over giflib's for each picture.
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

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> p;
    p.push_back({"icon32x32x8", makePicture(32, 32, 8, 16, false)});
    p.push_back({"indicator64x64x24", makePicture(64, 64, 24, 64, true)});
    p.push_back({"panel320x240x20", makePicture(320, 240, 20, 256, true)});
    p.push_back({"screen1280x1024x100", makePicture(1280, 1024, 100, 256, false)});
    return p;
  }();
  return all;
}

void OurDecode(benchmark::State& state, const Picture* pic) {
  auto decoder = std::make_unique<gifview::LzwDecoder>();
  std::vector<std::uint8_t> scratch;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    // Fresh frame images every time, as a load makes them (and as giflib does).
    std::vector<platform::Bitmap> images;
    const gifview::GifStream s = gifview::ParseGifStream(pic->bytes);
    images.resize(s.frames.size());
    pixels = 0;
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
      images[i].reset(platform::PixelFormat::Indexed8, s.frames[i].width, s.frames[i].height);
      gifview::decodeFrameImage(pic->bytes, s.blockTable[i], images[i], *decoder, scratch);
      pixels += std::int64_t{s.frames[i].width} * s.frames[i].height;
    }
    benchmark::DoNotOptimize(images.data());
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

// Records the times to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-22s %14s %14s %8s\n", "picture", "ours (ms)", "giflib (ms)", "ratio");
    for (const Picture& p : pictures()) {
      const auto a = times_.find("OurDecode/" + p.name), b = times_.find("GiflibDecode/" + p.name);
      if (a == times_.end() || b == times_.end()) continue;
      std::printf("%-22s %14.3f %14.3f %8.2f\n", p.name.c_str(), a->second, b->second,
                  a->second / b->second);
    }
    std::printf("(ratio = our time / giflib's; below 1 means ours is faster)\n");
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Picture& p : pictures()) {
    benchmark::RegisterBenchmark(("OurDecode/" + p.name).c_str(), OurDecode, &p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("GiflibDecode/" + p.name).c_str(), GiflibDecode, &p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ControlLoadAndCompose/" + p.name).c_str(), ControlLoadAndCompose, &p)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
