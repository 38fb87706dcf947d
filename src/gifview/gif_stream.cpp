/*
 * Turns the bytes of a GIF into a table of frames, then decodes one frame's pixels when asked. The
 * parse walks the blocks through a bounds-checked reader: a graphic control extension fills a
 * pending frame, which the next image completes and appends along with its block's offset and
 * length. A read past the end throws, which ends the walk but keeps the frames already appended.
 * Decoding finds an image again by that offset and length, so it needs the same bytes that were
 * parsed.
 */
#include "gifview/gif_stream.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/bitmap.h"

namespace gifview {

namespace {

// Thrown by a read that would pass the last byte; caught by the parse.
struct EndOfFile {};

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t readPosition = 0;  // offset of the next byte

  std::uint8_t ReadByte() {
    if (readPosition >= bytes.size()) throw EndOfFile{};
    return bytes[readPosition++];
  }
  // Low byte first: 0x2C then 0x01 gives 0x012C, 300. Separate statements fix the order of the two
  // reads.
  std::uint32_t ReadWord() {
    const std::uint32_t lo = ReadByte();
    return lo | (std::uint32_t{ReadByte()} << 8);
  }
  std::span<const std::uint8_t> ReadBytes(std::size_t n) {
    // Compares n with what is left, since readPosition + n could wrap. The min makes that 0 when
    // the position lies past the end, where a plain subtraction would wrap to a huge number.
    if (n > bytes.size() - std::min(readPosition, bytes.size())) throw EndOfFile{};
    auto s = bytes.subspan(readPosition, n);
    readPosition += n;
    return s;
  }
  // Walks length-prefixed runs and stops just past the zero length that ends them.
  void SkipSubBlocks() {
    for (;;) {
      const std::uint8_t n = ReadByte();
      if (n == 0) return;
      if (n > bytes.size() - readPosition) throw EndOfFile{};
      readPosition += n;
    }
  }
  // 2^b colour triples; the stream must hold at least one byte after them.
  void ReadColorTable(GifColorTable& t, int b) {
    // Callers pass b from 1 to 8, so count is 2 to 256 and fits entries.
    const std::size_t count = std::size_t{1} << b;
    if (3 * count >= bytes.size() - std::min(readPosition, bytes.size())) throw EndOfFile{};
    const std::uint8_t* p = bytes.data() + readPosition;
    for (std::size_t i = 0; i < count; ++i)
      t.entries[i] = (std::uint32_t{p[3 * i]} << 16) | (std::uint32_t{p[3 * i + 1]} << 8) | p[3 * i + 2];
    t.count = static_cast<int>(count);
    readPosition += 3 * count;
  }
};

// Letter case is ignored, so "GIF89a" and "gif89A" both match.
bool signatureOk(std::span<const std::uint8_t> sig) {
  std::string s;
  for (auto c : sig) s += static_cast<char>(std::tolower(c));
  return s == "gif89a" || s == "gif87a";
}

}  // namespace

GifStream ParseGifStream(std::span<const std::uint8_t> gifBytes) {
  GifStream g;
  g.blockTable.reserve(10);
  g.colorTables.emplace_back();  // table 0, the global one
  Reader r{gifBytes};
  GifFrame current;
  int localTables = 0;
  try {
    if (!signatureOk(r.ReadBytes(6))) return GifStream{};
    r.ReadBytes(4);  // logical screen size: not used
    const std::uint8_t packed = r.ReadByte();
    r.ReadBytes(2);  // background colour and aspect ratio
    if (packed & 0x80) {
      r.ReadColorTable(g.colorTables[0], (packed & 7) + 1);
      g.hasGlobalTable = true;
    }
    for (;;) {
      // Offset of the block's first byte; the stored offsets and the block length are measured
      // from it.
      const std::size_t at = r.readPosition;
      const std::uint8_t b = r.ReadByte();
      // Stray zero bytes between blocks are skipped rather than ending the parse.
      if (b == 0x00) continue;
      if (b == 0x21) {
        const std::uint8_t label = r.ReadByte();
        if (label == 0xFF) {
          const std::uint8_t n = r.ReadByte();
          const auto id = r.ReadBytes(n);
          std::string text;
          for (auto c : id) text += static_cast<char>(std::toupper(c));
          if (text == "NETSCAPE2.0") {
            if (r.ReadByte() == 3) {
              r.ReadByte();  // sub-block identifier
              g.Loops = static_cast<std::int32_t>(r.ReadWord());
            } else {
              // Steps back onto the length byte, so that SkipSubBlocks() reads it as a length and
              // not the data after it.
              --r.readPosition;
            }
          }
          r.SkipSubBlocks();
        } else if (label == 0xF9) {
          // Starts afresh, so of several such extensions before one image the last wins.
          current = GifFrame{};
          current.dataStart = static_cast<std::int32_t>(at);
          r.ReadByte();  // block size
          const std::uint8_t p = r.ReadByte();
          current.disposal = static_cast<std::uint8_t>((p >> 2) & 3);
          // The first frame has no earlier picture to return to. A packed byte of 0x0D, for
          // example, gives disposal 3 and a transparent index; here the disposal becomes 0.
          if (current.disposal == 3 && g.frames.empty()) current.disposal = 0;
          current.delayMs = static_cast<std::int32_t>(r.ReadWord()) * 10;
          current.isTransparent = p & 1;
          if (current.isTransparent) current.transparentIndex = r.ReadByte();
          // The index byte is read only when transparency is on; at + 7 is the position after it
          // in both cases, where the next sub-block length is expected.
          r.readPosition = at + 7;
          r.SkipSubBlocks();
        } else {
          r.SkipSubBlocks();
        }
      } else if (b == 0x2C) {
        if (static_cast<int>(g.frames.size()) >= kMaxFrames) break;
        GifBlock block;
        block.blockStart = static_cast<std::int32_t>(at);
        // 0 can mean "no extension seen" because the header occupies offset 0.
        if (current.dataStart == 0) current.dataStart = block.blockStart;
        current.left = static_cast<std::int32_t>(r.ReadWord());
        current.top = static_cast<std::int32_t>(r.ReadWord());
        current.width = static_cast<std::int32_t>(r.ReadWord());
        current.height = static_cast<std::int32_t>(r.ReadWord());
        const std::uint8_t p = r.ReadByte();
        if (p & 0x80) {
          current.colorTable = ++localTables;
          // Grown before the table is read, so a read that throws leaves an extra entry, which the
          // final resize removes.
          g.colorTables.resize(static_cast<std::size_t>(localTables) + 1);
          r.ReadColorTable(g.colorTables.back(), (p & 7) + 1);
        } else if (!g.hasGlobalTable) {
          // An image without a colour table ends the parse with no frame; the
          // picture size and loop count found so far stay.
          g.frames.clear();
          g.blockTable.clear();
          return g;
        }
        r.ReadByte();  // LZW minimum code size
        r.SkipSubBlocks();
        block.blockLength = static_cast<std::int32_t>(r.readPosition - at);
        if (block.blockLength >= 3) {
          g.frames.push_back(current);
          g.blockTable.push_back(block);
          g.canvasWidth = std::max(g.canvasWidth, current.left + current.width);
          g.canvasHeight = std::max(g.canvasHeight, current.top + current.height);
        }
        // Keeps this image's delay, disposal and transparency from passing to the next one.
        current = GifFrame{};
      } else {
        break;  // the trailer, or anything that is not a block
      }
    }
  } catch (const EndOfFile&) {
    // The frame being read is dropped; those accepted stay.
  }
  // Local tables read for a frame that was dropped are not kept.
  int used = 0;
  // Local tables are numbered in stream order, so the highest number in use bounds those to keep:
  // with frames using 1 and 2 and a third cut short, used is 2 and three tables stay, the global
  // one included.
  for (const auto& f : g.frames) used = std::max(used, f.colorTable);
  g.colorTables.resize(static_cast<std::size_t>(used) + 1);
  return g;
}

bool decodeFrameImage(std::span<const std::uint8_t> gifBytes, const GifBlock& block, platform::Bitmap& out,
                      LzwDecoder& decoder, std::vector<std::uint8_t>& scratch) {
  const auto fail = [&] {
    std::memset(out.data(), 0, out.byteSize());
    return false;
  };
  if (out.format() != platform::PixelFormat::Indexed8 || out.empty()) return false;
  const std::size_t start = static_cast<std::size_t>(block.blockStart);
  const std::size_t end = start + static_cast<std::size_t>(block.blockLength);
  // The least length is 11: separator, eight bytes of position and size, packed byte and code
  // size. A negative start is rejected here before the wrapped sums are used.
  if (block.blockStart < 0 || block.blockLength < 11 || end > gifBytes.size()) return fail();
  const std::uint8_t* s = gifBytes.data();
  std::size_t p = start + 9;
  const std::uint8_t packed = s[p++];
  const bool interlaced = packed & 0x40;
  // Low bits of 1, for example, mean 4 colours, so 12 bytes are skipped.
  if (packed & 0x80) p += 3 * (std::size_t{1} << ((packed & 7) + 1));
  if (p >= end) return fail();
  const int minCodeSize = s[p++];
  // Gather the data sub-blocks into one run of bytes.
  scratch.clear();
  scratch.reserve(end - p);
  while (p < end) {
    const std::size_t n = s[p++];
    // A sub-block that overruns the block is dropped whole; what was gathered before it is still
    // decoded.
    if (n == 0 || p + n > end) break;
    scratch.insert(scratch.end(), s + p, s + p + n);
    p += n;
  }
  const std::size_t w = static_cast<std::size_t>(out.width()), h = static_cast<std::size_t>(out.height());
  const std::size_t total = w * h;
  std::size_t written = 0;
  if (!interlaced) {
    const LzwStatus st = lzwDecode(decoder, minCodeSize, scratch.data(), scratch.size(), out.data(), total, written);
    // DataEnded is accepted, so a short image keeps its decoded part.
    if (st == LzwStatus::BadCode || st == LzwStatus::BadCodeSize) return fail();
    std::memset(out.data() + written, 0, total - written);  // what the data do not reach
    return true;
  }
  // Interlaced: decode in stream order, then put the rows in their places.
  std::vector<std::uint8_t> rows(total);
  const LzwStatus st = lzwDecode(decoder, minCodeSize, scratch.data(), scratch.size(), rows.data(), total, written);
  if (st == LzwStatus::BadCode || st == LzwStatus::BadCodeSize) return fail();
  // With ten rows the passes fill 0 8, then 4, then 2 6, then 1 3 5 7 9, while srcRow runs from 0
  // to 9 without restarting.
  static constexpr std::size_t kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  std::size_t srcRow = 0;
  for (int pass = 0; pass < 4; ++pass)
    for (std::size_t y = kStart[pass]; y < h; y += kStep[pass], ++srcRow)
      std::memcpy(out.row(static_cast<int>(y)), rows.data() + srcRow * w, w);
  return true;
}

}  // namespace gifview
