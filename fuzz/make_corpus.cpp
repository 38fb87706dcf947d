// Writes the seed corpus of the fuzz target: small GIFs made by our writer.
#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/gifview/gif_writer.h"

using namespace giftest;

namespace {
// The directory has to exist beforehand, since ofstream creates the file but not its folder. The
// temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next save.
void save(const std::string& dir, const std::string& name, const Bytes& b) {
  std::ofstream(dir + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                          static_cast<std::streamsize>(b.size()));
}
const std::vector<std::uint32_t> kTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
// Overwrites the zero fill of solid with a repeatable pattern. Every index stays below mod, so mod
// must not exceed the size of the colour table in force, nor 256, the range of a byte. With mod 4,
// pixel 4 gives (20 + 1) % 4 = 1.
Image pat(int l, int t, int w, int h, int mod) {
  Image im = solid(l, t, w, h, 0);
  for (std::size_t i = 0; i < im.pixels.size(); ++i) im.pixels[i] = static_cast<std::uint8_t>((i * 5 + i / 3) % mod);
  return im;
}
}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "corpus";
  save(dir, "single.gif", GifWriter(8, 8, kTable).image(pat(0, 0, 8, 8, 4)).finish());
  {
    GifWriter g(12, 10, kTable);
    g.loops(2).gce({1, 5, false, 0}).image(pat(0, 0, 12, 10, 4));
    g.gce({2, 3, true, 0}).image(pat(2, 2, 5, 4, 4));
    g.gce({3, 3, true, 1}).image(pat(4, 1, 6, 6, 4));
    g.gce({0, 0, false, 0}).image(pat(0, 5, 3, 5, 4));
    save(dir, "disposals.gif", g.finish());
  }
  {
    GifWriter g(6, 6, kTable);
    // Indexes run up to 15, past the four entries of kTable, so this image needs the sixteen-entry
    // local table set next.
    Image a = pat(0, 0, 6, 6, 16);
    a.localTable = std::vector<std::uint32_t>(16, 0x336699);
    Image b = pat(1, 1, 4, 4, 4);
    b.interlaced = true;
    g.comment("seed").gce({1, 2, true, 3}).image(a).image(b);
    save(dir, "local_interlaced.gif", g.finish());
  }
  {
    GifWriter g(5, 5, {}, "GIF87a");
    Image a = pat(0, 0, 5, 5, 2);
    a.localTable = {0xFFFFFF, 0x000000};
    g.image(a).image(solid(0, 0, 5, 5, 1));
    save(dir, "no_global.gif", g.finish());
  }
  {
    GifWriter g(9, 9, kTable);
    g.gce({2, 1, false, 0}).image(pat(0, 0, 9, 9, 4)).gce({2, 1, false, 0}).image(pat(3, 3, 3, 3, 4));
    save(dir, "all_dispose2.gif", g.finish());
  }
  {
    GifWriter g(40, 30, kTable);
    // The last frame starts at (15, 10) and ends at (35, 25), still inside the 40 by 30 canvas.
    for (int i = 0; i < 6; ++i) g.gce({1, 4, i % 2 == 1, 0}).image(pat(i * 3, i * 2, 20, 15, 4));
    Bytes b = g.finish(false);
    // Drops the last seven bytes, so the file stops early. The size is unsigned: fewer than seven
    // bytes would wrap round, which six images rule out.
    b.resize(b.size() - 7);
    save(dir, "cut.gif", b);
  }
  {
    GifWriter g(64, 64, std::vector<std::uint32_t>(256, 0x808080));
    // The second pattern stops at index 199, so the 255 named in its control record does not occur
    // in it.
    g.loops(0).image(pat(0, 0, 64, 64, 256)).gce({0, 2, true, 255}).image(pat(8, 8, 32, 32, 200));
    save(dir, "big_table.gif", g.finish());
  }
  std::puts("corpus written");
  return 0;
}
