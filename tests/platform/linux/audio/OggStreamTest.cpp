// The Ogg Vorbis decoder: the demo bundle's sounds decode to the previous decoder's
// samples, only the first logical stream is the sound, and a table of damaged files each
// fails with a reason, at open or while reading.
#include "platform/linux/audio/OggStream.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "tests/support/Bytes.h"
#include "tests/support/DamagedCopies.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThreadTime.h"
#include "tools/bundle/OggVorbis.h"

namespace ovix_test {
namespace {

using namespace ovix_platform;

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every sample of the stream, or the error that stopped it.
struct Decoded {
  OggFacts facts;
  std::vector<int16_t> samples;
  std::string error;
};

Decoded decodeAll(std::span<const uint8_t> bytes) {
  Decoded out;
  OggStream* s = oggOpenBytes(bytes, out.facts, &out.error);
  if (!s) return out;
  int16_t chunk[1000];
  for (int64_t got; (got = oggRead(s, chunk, 999)) != 0;) {
    if (got < 0) {
      out.error = oggError(s);
      break;
    }
    out.samples.insert(out.samples.end(), chunk, chunk + got);
  }
  oggClose(s);
  return out;
}

// One Ogg page of a file: its offset and length.
struct Page {
  size_t at;
  size_t length;
};

// The whole pages from the start; a page cut short ends the list.
std::vector<Page> pagesOf(const Bytes& file) {
  std::vector<Page> pages;
  for (size_t at = 0; at + 27 <= file.size();) {
    size_t segments = file[at + 26];
    if (at + 27 + segments > file.size()) break;
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += file[at + 27 + i];
    if (at + length > file.size()) break;
    pages.push_back({at, length});
    at += length;
  }
  return pages;
}

// Recomputes a page's checksum, so that the damage reaches the decoder.
void fixChecksum(Bytes& file, const Page& page) {
  ogg_page p;
  p.header = file.data() + page.at;
  p.header_len = 27 + file[page.at + 26];
  p.body = p.header + p.header_len;
  p.body_len = static_cast<long>(page.length) - p.header_len;
  ogg_page_checksum_set(&p);
}

std::vector<int16_t> tone(int frames, int channels = 1) {
  return ovix_bundle::toneSamples(channels, 22050, frames, 440.0, 0.5);
}

// Noise encodes to many pages.
std::vector<int16_t> noise(int frames) {
  std::mt19937 random(7);
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (auto& s : out) s = static_cast<int16_t>(random() % 20000) - 10000;
  return out;
}

TEST(OggStreamTest, TheDemoBundlesSoundsDecodeAsThePreviousDecoderDid) {
  // Two Vorbis decoders round the same float differently, so samples may differ by one
  // or two steps of 32768; the length must not differ at all.
  constexpr int kTolerance = 2;
  for (const char* name : {"click", "hit", "blast", "chime"}) {
    SCOPED_TRACE(name);
    const std::string base = std::string(ovix_build::goldenDir) + "/" + name;
    Bytes golden = readFile(base + ".s16");
    ASSERT_FALSE(golden.empty());
    std::vector<int16_t> expected(golden.size() / 2);
    std::memcpy(expected.data(), golden.data(), golden.size());
    Decoded d = decodeAll(readFile(base + ".ogg"));
    ASSERT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(d.facts.channels, 1);
    EXPECT_EQ(d.facts.sampleRate, 22050);
    EXPECT_EQ(d.facts.frames, static_cast<int64_t>(expected.size()));
    ASSERT_EQ(d.samples.size(), expected.size());
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      worst = std::max(worst, std::abs(d.samples[i] - expected[i]));
    }
    EXPECT_LE(worst, kTolerance);
  }
}

TEST(OggStreamTest, ReadsFromAFileAndStopsAtTheFirstStreamsEnd) {
  Bytes first = ovix_bundle::encodeOggVorbis(tone(3000), 1, 22050);
  Bytes second = ovix_bundle::encodeOggVorbis(tone(5000, 2), 2, 22050);
  // A second logical stream of another layout after the first, with a serial number of
  // its own: only the first is heard.
  Bytes chained = second;
  for (const Page& page : pagesOf(chained)) {
    chained[page.at + 14] ^= 0xFF;
    fixChecksum(chained, page);
  }
  chained.insert(chained.begin(), first.begin(), first.end());
  Decoded d = decodeAll(chained);
  ASSERT_TRUE(d.error.empty()) << d.error;
  EXPECT_EQ(d.facts.channels, 1);
  EXPECT_EQ(d.facts.frames, 3000);
  EXPECT_EQ(d.samples.size(), 3000u);

  TempDir dir;
  dir.write("stereo.ogg", second);
  OggFacts facts;
  OggStream* s = oggOpen(dir.file("stereo.ogg"), facts);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(facts.channels, 2);
  EXPECT_EQ(facts.frames, 5000);
  std::vector<int16_t> out(10001);
  EXPECT_EQ(oggRead(s, out.data(), 3), 2) << "whole frames only";
  EXPECT_EQ(oggRead(s, out.data(), 10001), 9998);
  EXPECT_EQ(oggRead(s, out.data(), 10001), 0);
  oggClose(s);
  std::string error;
  EXPECT_EQ(oggOpen(dir.file("missing.ogg"), facts, &error), nullptr);
  EXPECT_EQ(error, "cannot open: No such file or directory");
}

TEST(OggStreamTest, DamagedFilesFailWithAReason) {
  const Bytes good = ovix_bundle::encodeOggVorbis(noise(100000), 1, 22050);
  const std::vector<Page> pages = pagesOf(good);
  ASSERT_GE(pages.size(), 5u) << "identification, comments and setup, then sound pages";
  const Page& headers = pages[1];  // the comment and setup packets
  const size_t comment = headers.at + 27 + good[headers.at + 26];
  ASSERT_EQ(std::memcmp(good.data() + comment, "\x03vorbis", 7), 0);

  auto edited = [&](size_t page, auto edit) {
    Bytes copy = good;
    edit(copy);
    fixChecksum(copy, pages[page]);
    return copy;
  };
  auto put32 = [](Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  const uint32_t vendorLength = good[comment + 7] | (good[comment + 8] << 8);
  Bytes withoutPage = good;
  withoutPage.erase(withoutPage.begin() + static_cast<long>(pages[3].at),
                    withoutPage.begin() + static_cast<long>(pages[3].at + pages[3].length));
  Bytes staleChecksum = good;
  staleChecksum[pages[3].at + 40] ^= 0x10;
  const Page& last = pages.back();

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // a part of the error
  };
  const Case cases[] = {
      {"no bytes", {}, "an empty file"},
      {"not Ogg", Bytes(4096, 'x'), "not an Ogg file"},
      {"a vendor name longer than the file", edited(1, [&](Bytes& b) { put32(b, comment + 7, 0x7fffffff); }),
       "a damaged Vorbis header"},
      {"more comments than the file holds",
       edited(1, [&](Bytes& b) { put32(b, comment + 11 + vendorLength, 0xffffffff); }),
       "a damaged Vorbis header"},
      {"a comment header of another type", edited(1, [&](Bytes& b) { b[comment] = 0x05; }),
       "header"},
      {"no channels", edited(0, [&](Bytes& b) { b[pages[0].at + 28 + 11] = 0; }), "header"},
      {"a page missing", withoutPage, "a page is missing"},
      {"a page with a stale checksum", staleChecksum, "a damaged page at byte"},
      {"cut inside a page", Bytes(good.begin(), good.begin() + static_cast<long>(last.at + 40)),
       "an incomplete page at byte"},
      {"cut between pages", Bytes(good.begin(), good.begin() + static_cast<long>(last.at)),
       "the last page does not end the stream"},
      {"bytes after the last page", [&] { Bytes b = good; b.push_back(0); return b; }(),
       "an incomplete page at byte"},
      {"a huge stated length",
       edited(pages.size() - 1, [&](Bytes& b) { put32(b, last.at + 6, 0); put32(b, last.at + 10, 0x100); }),
       "a stated length of 1099511627776 samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t started = threadMillis();
    Decoded d = decodeAll(c.bytes);
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    EXPECT_LT(threadMillis() - started, 2000);
  }
}

TEST(OggStreamTest, DamagedCopiesDecodeWithinTheirLengthOrFail) {
  const Bytes good = ovix_bundle::encodeOggVorbis(noise(20000), 1, 22050);
  loadDamagedCopies(good, 2024, [](const Bytes& copy) {
    // Page checksums made right again, so that the damage reaches the Vorbis decoder
    // rather than the page check alone.
    Bytes bytes = copy;
    for (const Page& page : pagesOf(bytes)) fixChecksum(bytes, page);
    Decoded d = decodeAll(bytes);
    if (!d.error.empty()) return false;
    EXPECT_LE(static_cast<int64_t>(d.samples.size()), d.facts.frames * d.facts.channels);
    return true;
  });
}

}  // namespace
}  // namespace ovix_test
