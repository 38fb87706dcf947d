// The stream parser, the LZW decoder and frame decoding.
#include <gtest/gtest.h>

#include <random>

#include "gif_writer.h"
#include "gifview/gif_stream.h"
#include "gifview/lzw.h"
#include "platform/bitmap.h"

using namespace giftest;
using gifview::GifStream;
using gifview::ParseGifStream;

namespace {

// Builds GIF streams in memory with GifWriter and checks what the parser, the LZW decoder and the
// frame decoder make of them. LZW tests feed lzwDecode either the output of lzwEncode or codes
// packed by hand. Frame tests need two steps in order: ParseGifStream first, then decodeFrameImage
// with the same bytes and the frame's blockTable entry. Apart from the constant colour table and
// the helpers, a test keeps its streams and decoder to itself.
GifStream parse(const Bytes& b) { return ParseGifStream(b); }
// Four entries are already a power of two, so GifWriter adds no padding. Images without a local
// table are still coded with minimum code size 8, because the writer derives a smaller one from a
// local table only.
const std::vector<std::uint32_t> kTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

TEST(GifParser, SignaturesInAnyCase) {
  for (const char* sig : {"GIF89a", "gif89a", "Gif87A", "GIF87a"}) {
    GifWriter g(2, 2, kTable, sig);
    g.image(solid(0, 0, 2, 2, 1));
    EXPECT_EQ(parse(g.finish()).frames.size(), 1u) << sig;
  }
  GifWriter bad(2, 2, kTable, "GIF88a");
  bad.image(solid(0, 0, 2, 2, 1));
  EXPECT_TRUE(parse(bad.finish()).frames.empty());
  EXPECT_TRUE(parse({'G', 'I', 'F', '8', '9'}).frames.empty());
  EXPECT_TRUE(parse({}).frames.empty());
}

TEST(GifParser, CanvasIsTheUnionOfTheFramesNotTheHeader) {
  GifWriter g(500, 500, kTable);
  // The first image reaches 10 in both directions, the second 5 + 30 = 35 across and 20 + 5 = 25
  // down, which gives a 35 x 25 canvas.
  g.image(solid(0, 0, 10, 10, 1)).image(solid(5, 20, 30, 5, 2));
  const GifStream s = parse(g.finish());
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.canvasWidth, 35);
  EXPECT_EQ(s.canvasHeight, 25);
  EXPECT_EQ(s.frames[1].left, 5);
  EXPECT_EQ(s.frames[1].top, 20);
  EXPECT_EQ(s.frames[1].width, 30);
  EXPECT_EQ(s.frames[1].height, 5);
}

TEST(GifParser, LoopCountFromTheNetscapeBlockInAnyCase) {
  for (const char* id : {"NETSCAPE2.0", "netscape2.0"}) {
    GifWriter g(2, 2, kTable);
    g.loops(3, id).image(solid(0, 0, 2, 2, 1));
    EXPECT_EQ(parse(g.finish()).Loops, 3) << id;
  }
  GifWriter big(2, 2, kTable);
  big.loops(65535).image(solid(0, 0, 2, 2, 1));
  EXPECT_EQ(parse(big.finish()).Loops, 65535);  // held whole, not as a negative 16-bit value
  GifWriter none(2, 2, kTable);
  none.image(solid(0, 0, 2, 2, 1));
  EXPECT_EQ(parse(none.finish()).Loops, 0);
}

TEST(GifParser, GraphicControlValues) {
  GifWriter g(2, 2, kTable);
  g.gce({3, 7, false, 0}).image(solid(0, 0, 2, 2, 1));  // disposal 3 on the first image: 0
  g.gce({3, 0, true, 2}).image(solid(0, 0, 2, 2, 1));   // on the second: stays 3
  g.gce({5, 0, false, 0}).image(solid(0, 0, 2, 2, 1));  // bits 101: two bits kept, 1
  g.image(solid(0, 0, 2, 2, 1));                        // no extension
  g.gce({2, 9, false, 0}).gce({1, 4, true, 3}).image(solid(0, 0, 2, 2, 1));  // the second one applies
  const GifStream s = parse(g.finish());
  ASSERT_EQ(s.frames.size(), 5u);
  EXPECT_EQ(s.frames[0].disposal, 0);
  EXPECT_EQ(s.frames[0].delayMs, 70);
  EXPECT_EQ(s.frames[1].disposal, 3);
  EXPECT_EQ(s.frames[1].isTransparent, 1);
  EXPECT_EQ(s.frames[1].transparentIndex, 2);
  EXPECT_EQ(s.frames[2].disposal, 1);
  // Frame 3 had kept disposal 1 and frame 2 was transparent, so the zeros here show that an
  // extension does not carry over to a later image.
  EXPECT_EQ(s.frames[3].disposal, 0);
  EXPECT_EQ(s.frames[3].delayMs, 0);
  EXPECT_EQ(s.frames[3].isTransparent, 0);
  EXPECT_EQ(s.frames[4].disposal, 1);
  EXPECT_EQ(s.frames[4].delayMs, 40);
  EXPECT_EQ(s.frames[4].transparentIndex, 3);
}

TEST(GifParser, LocalAndGlobalTables) {
  GifWriter g(2, 2, kTable);
  Image a = solid(0, 0, 2, 2, 1);
  a.localTable = std::vector<std::uint32_t>(8, 0x123456);  // size field 2: 8 entries
  Image b = solid(0, 0, 2, 2, 1);
  b.localTable = {0xABCDEF, 0x010203};
  g.image(a).image(solid(0, 0, 2, 2, 1)).image(b);
  const GifStream s = parse(g.finish());
  ASSERT_EQ(s.frames.size(), 3u);
  // The global table takes slot 0 and the local ones follow in stream order; the second image has
  // no table of its own and points at 0.
  EXPECT_EQ(s.frames[0].colorTable, 1);
  EXPECT_EQ(s.frames[1].colorTable, 0);
  EXPECT_EQ(s.frames[2].colorTable, 2);
  ASSERT_EQ(s.colorTables.size(), 3u);
  EXPECT_EQ(s.colorTables[0].count, 4);
  EXPECT_EQ(s.colorTables[0].entries[1], 0xFF0000u);
  EXPECT_EQ(s.colorTables[1].count, 8);
  EXPECT_EQ(s.colorTables[2].count, 2);
  EXPECT_EQ(s.colorTables[2].entries[0], 0xABCDEFu);
}

TEST(GifParser, NoColourTableAtAllGivesNoFrame) {
  GifWriter g(2, 2, {}, "GIF87a");
  Image withLocal = solid(0, 0, 2, 2, 1);
  withLocal.localTable = kTable;
  Image wide = withLocal;
  wide.width = 7;
  wide.height = 5;
  wide.pixels.assign(35, 1);
  g.image(withLocal).image(wide).image(solid(0, 0, 2, 2, 1));  // the third has no table anywhere
  const GifStream s = parse(g.finish());
  // One image without a table to use empties the whole result, including the two frames before it
  // that had their own tables.
  EXPECT_TRUE(s.frames.empty());
  EXPECT_TRUE(s.blockTable.empty());
  // The picture size found before it stays.
  EXPECT_EQ(s.canvasWidth, 7);
  EXPECT_EQ(s.canvasHeight, 5);
}

TEST(GifParser, CutStreamsKeepTheWholeFrames) {
  // The header takes 13 bytes and the table 12, so the first image starts at offset 25 and the
  // 30-byte cut at the end stops halfway through its ten-byte descriptor.
  GifWriter g(4, 4, kTable);
  g.image(solid(0, 0, 4, 4, 1)).image(solid(0, 0, 4, 4, 2));
  // Offset of the third image's separator. The shortest cut below leaves just that byte, the
  // longest lacks nothing but the zero that closes the data: an image counts once its data is
  // closed.
  const std::size_t beforeThird = g.size();
  g.image(solid(0, 0, 4, 4, 3));
  const Bytes noTrailer = g.finish(false);
  EXPECT_EQ(parse(noTrailer).frames.size(), 3u);
  // Cut inside the third image's data, and at every byte of it.
  for (std::size_t cut = beforeThird + 1; cut < noTrailer.size(); ++cut)
    EXPECT_EQ(parse(Bytes(noTrailer.begin(), noTrailer.begin() + static_cast<std::ptrdiff_t>(cut))).frames.size(), 2u)
        << cut;
  // Cut inside the first image: no frame.
  EXPECT_TRUE(parse(Bytes(noTrailer.begin(), noTrailer.begin() + 30)).frames.empty());
}

TEST(GifParser, ZeroBytesCommentsAndPlainTextArePassedOver) {
  GifWriter g(2, 2, kTable);
  g.raw({0, 0}).comment("made by us").raw({0x21, 0x01, 3, 'a', 'b', 'c', 0}).image(solid(0, 0, 2, 2, 1));
  // The 600 characters go out as sub-blocks of 255, 255 and 90 bytes, so skipping must follow the
  // chain to its zero length.
  g.raw({0}).comment(std::string(600, 'x')).image(solid(0, 0, 2, 2, 2));
  EXPECT_EQ(parse(g.finish()).frames.size(), 2u);
}

// ---- LZW ---------------------------------------------------------------------------

TEST(Lzw, RoundTripsRandomAndRepetitiveData) {
  std::mt19937 rng(7);
  struct Case {
    int codeSize;
    std::size_t n;
    int runs;  // 0 random, else run length
  };
  // The 200000 random bytes fill the 4096-entry table again and again, so clears come in
  // mid-stream. The single run of 70000 equal pixels makes the encoder send each new code straight
  // after defining it, the case where a decoder meets a code it has not stored yet.
  for (const Case c : {Case{2, 1, 0}, Case{2, 5000, 0}, Case{4, 100000, 0}, Case{8, 200000, 0}, Case{8, 300000, 50},
                       Case{3, 100000, 1000}, Case{8, 70000, 70000}}) {
    Bytes px(c.n);
    for (std::size_t i = 0; i < c.n; ++i)
      px[i] = static_cast<std::uint8_t>((c.runs ? (i / static_cast<std::size_t>(c.runs)) * 7 : rng()) &
                                        ((1u << c.codeSize) - 1));
    const Bytes code = lzwEncode(px, c.codeSize);
    auto st = std::make_unique<gifview::LzwDecoder>();
    // The filler makes bytes the decoder never wrote show up in the comparison.
    Bytes out(c.n, 0xEE);
    std::size_t written = 0;
    ASSERT_EQ(gifview::lzwDecode(*st, c.codeSize, code.data(), code.size(), out.data(), out.size(), written),
              gifview::LzwStatus::Done)
        << c.codeSize << " " << c.n;
    EXPECT_EQ(written, c.n);
    EXPECT_EQ(out, px);
  }
}

TEST(Lzw, BadInputsStayInsideTheBuffers) {
  auto st = std::make_unique<gifview::LzwDecoder>();
  std::size_t written = 0;
  Bytes out(16, 0);
  // Code 7 right after a clear (code size 2: clear 4, end 5) is not in the table.
  const Bytes badFirst = {0x3C};  // codes 4 (clear), 7
  // Codes are three bits wide, low bits first: 0x3C is 00111100, which reads as 100 = 4, then 111
  // = 7, while the table ends at 5 after a clear.
  EXPECT_EQ(gifview::lzwDecode(*st, 2, badFirst.data(), badFirst.size(), out.data(), out.size(), written),
            gifview::LzwStatus::BadCode);
  EXPECT_EQ(gifview::lzwDecode(*st, 0, badFirst.data(), 1, out.data(), out.size(), written),
            gifview::LzwStatus::BadCodeSize);
  EXPECT_EQ(gifview::lzwDecode(*st, 9, badFirst.data(), 1, out.data(), out.size(), written),
            gifview::LzwStatus::BadCodeSize);
  // More pixels than room: the output stops at its end.
  const Bytes px(100, 1);
  const Bytes code = lzwEncode(px, 2);
  // The 16 bytes are full long before the 100 pixels end, and that counts as Done, not as an
  // error.
  EXPECT_EQ(gifview::lzwDecode(*st, 2, code.data(), code.size(), out.data(), out.size(), written),
            gifview::LzwStatus::Done);
  EXPECT_EQ(written, 16u);
  // A stream cut short keeps what it decoded.
  Bytes big(64, 0);
  // These two bytes hold the codes 4, 1, 6, 7 and 8. After the clear they stand for 1 + 2 + 3 + 4
  // = 10 pixels, hence the loose bounds of 0 and 64.
  EXPECT_EQ(gifview::lzwDecode(*st, 2, code.data(), 2, big.data(), big.size(), written),
            gifview::LzwStatus::DataEnded);
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, 64u);
  // No data at all.
  EXPECT_EQ(gifview::lzwDecode(*st, 2, nullptr, 0, big.data(), big.size(), written), gifview::LzwStatus::DataEnded);
  EXPECT_EQ(written, 0u);
}

// ---- Frame decoding --------------------------------------------------------------------

Bytes pattern(int w, int h) {
  Bytes px(static_cast<std::size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) px[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + i / w) % 4);
  return px;
}

Bytes decodeOnly(const Bytes& gif, int frame) {
  const GifStream s = ParseGifStream(gif);
  const auto& f = s.frames.at(static_cast<std::size_t>(frame));
  // Memory that is not blank: the decoder writes every pixel.
  Bytes px(static_cast<std::size_t>(f.width) * f.height, 0xEE);
  platform::Bitmap img = platform::Bitmap::view(platform::PixelFormat::Indexed8, f.width, f.height, px.data());
  auto st = std::make_unique<gifview::LzwDecoder>();
  Bytes scratch;
  gifview::decodeFrameImage(gif, s.blockTable.at(static_cast<std::size_t>(frame)), img, *st, scratch);
  return px;
}

TEST(GifDecode, InterlacedAndPlainImagesGiveTheSamePixels) {
  // The height decides which interlace passes have rows: 1 uses the first pass alone, 2 the first
  // and last, 3 leaves out the second, and from 5 on all four are used.
  for (int h : {1, 2, 3, 5, 8, 9, 17}) {
    Image im;
    im.width = 5;
    im.height = h;
    im.pixels = pattern(5, h);
    Image il = im;
    il.interlaced = true;
    GifWriter g(5, h, kTable);
    g.image(im).image(il);
    const Bytes gif = g.finish();
    EXPECT_EQ(decodeOnly(gif, 0), im.pixels) << h;
    EXPECT_EQ(decodeOnly(gif, 1), im.pixels) << h;
  }
}

TEST(GifDecode, UndecodableDataLeavesTheFrameBlankAndShortDataKeepsItsPixels) {
  GifWriter g(4, 1, kTable);
  // Image of 4 x 1, code size 2, codes: 1 (a pixel), then 7, not in the table.
  g.raw({0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2, 2, 0x39, 0x00, 0});  // codes 1, 7
  // Low bits first, 0x1C reads 100 = 4, then 011 = 3; the two bits left are too few for another
  // code.
  g.raw({0x2C, 0, 0, 0, 0, 20, 0, 1, 0, 0, 2, 1, 0x1C, 0});       // 20 x 1: clear, pixel 3, then the data end
  const Bytes gif = g.finish();
  ASSERT_EQ(ParseGifStream(gif).frames.size(), 2u);
  // Code 1 was valid before 7 failed, yet its pixel is dropped too: the whole frame becomes index
  // 0, although the buffer started as 0xEE.
  EXPECT_EQ(decodeOnly(gif, 0), Bytes(4, 0));
  Bytes shortData(20, 0);
  shortData[0] = 3;
  EXPECT_EQ(decodeOnly(gif, 1), shortData);
}

}  // namespace
