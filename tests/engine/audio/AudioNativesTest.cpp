/*
 * Tests the native Ogg decoding entry points and the music gain curve, using tones the fixture
 * writes into a temporary directory. Each decoding case opens a file into a fresh decoder with
 * nativeOggOpen and checks the stream, channel count, rate and frame count it reports. It then
 * reads samples through readFully or nativeOggRead and closes the decoder with nativeOggClose. A
 * refused file must leave the stream null. One case sets the decoder's frame fields directly to
 * test the byte-length cap, and musicGain is checked at fixed decibel points.
 */
#include "engine/audio/AudioNatives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/audio/OggDecoder.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using ovix_test::jpath;
using ovix_test::TempDir;
using ovix_test::writeTone;

// One tone to write and decode: its channel count and its length in frames.
struct OggCase {
  int channels;
  int frames;
};

TEST(OggNativesTest, OpensMonoAndStereoAndDecodesEveryFrame) {
  TempDir dir;
  for (OggCase c : {OggCase{1, 5000}, OggCase{2, 7000}}) {
    SCOPED_TRACE(c.channels);
    std::string path = writeTone(dir, "tone.ogg", c.channels, c.frames);
    auto d = make<ovix_OggDecoder>();
    ASSERT_EQ(nativeOggOpen(d.get(), jpath(path)), 0);
    EXPECT_NE(d->stream, nullptr);
    EXPECT_EQ(d->getChannels(), c.channels);
    EXPECT_EQ(d->getSampleRate(), 22050);
    EXPECT_EQ(d->frames, c.frames);
    EXPECT_EQ(d->bytesPerFrame, 2 * c.channels);
    jint n = d->getByteLength();
    // The byte length is frames times 2 bytes per 16-bit sample times channels: 5000 mono frames
    // give 10000 bytes, and 7000 stereo frames give 28000.
    EXPECT_EQ(n, c.frames * 2 * c.channels);
    // One spare byte, written at an odd offset: the samples land unaligned.
    byte__array__ref b = newByteArray(n + 1);
    EXPECT_EQ(d->readFully(b, 1, n), n);
    // Once readFully has taken every byte, a further read returns 0, not -1.
    EXPECT_EQ(nativeOggRead(d.get(), b, 0, n), 0) << "past the end";
    int16_t peak = 0;
    // Scans the 16-bit samples from offset 1, where readFully put them; memcpy reads each one
    // whatever its alignment.
    for (jint i = 1; i + 1 < n; i += 2) {
      int16_t s;
      std::memcpy(&s, b->data + i, 2);
      peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    }
    EXPECT_GT(peak, 8000) << "a tone at half scale, not silence";
    EXPECT_EQ(nativeOggClose(d.get()), 0);
    EXPECT_EQ(d->stream, nullptr);
    // Closing a decoder that is already closed still returns 0.
    EXPECT_EQ(nativeOggClose(d.get()), 0) << "nothing open";
  }
}

TEST(OggNativesTest, RefusesThreeChannelsMissingAndDamagedFiles) {
  TempDir dir;
  std::string three = writeTone(dir, "three.ogg", 3, 4000);
  // Makes sure the file exists and has content, so the -1 below comes from the three channels and
  // not from a failed write.
  ASSERT_GT(dir.read("three.ogg").size(), 100u) << "the encoder wrote three channels";
  dir.write("garbage.ogg", std::string(4096, 'x'));
  writeTone(dir, "mono.ogg", 1, 4000);
  std::vector<uint8_t> mono = dir.read("mono.ogg");
  // Keeps only the first 60 bytes of a valid file: the start of its header and nothing after it.
  dir.write("header.ogg", std::span<const uint8_t>(mono.data(), 60));
  dir.write("empty.ogg", std::string());
  for (std::string name : {"three.ogg", "missing.ogg", "garbage.ogg", "header.ogg", "empty.ogg"}) {
    SCOPED_TRACE(name);
    auto d = make<ovix_OggDecoder>();
    EXPECT_EQ(nativeOggOpen(d.get(), jpath(dir.file(name))), -1);
    EXPECT_EQ(d->stream, nullptr);
  }
  auto d = make<ovix_OggDecoder>();
  // A null path is refused the same way as a bad file.
  EXPECT_EQ(nativeOggOpen(d.get(), nullptr), -1);
}

TEST(OggNativesTest, TruncatedFileGivesAtMostWhatItHolds) {
  TempDir dir;
  writeTone(dir, "long.ogg", 2, 44100);
  std::vector<uint8_t> whole = dir.read("long.ogg");
  dir.write("cut.ogg", std::span<const uint8_t>(whole.data(), whole.size() / 2));
  auto d = make<ovix_OggDecoder>();
  // Half of a two-second stereo file may either be refused or opened; both outcomes pass.
  if (nativeOggOpen(d.get(), jpath(dir.file("cut.ogg"))) != 0) {
    EXPECT_EQ(d->stream, nullptr);
    return;  // refusing the file is as good
  }
  jint n = d->getByteLength();
  ASSERT_GT(n, 0);
  // 44100 frames at 4 bytes each is the full file's length, so a cut file must report less.
  EXPECT_LT(n, 44100 * 4) << "the length comes from what is in the file";
  byte__array__ref b = newByteArray(n);
  jint got = d->readFully(b, 0, n);
  // readFully may hit the damaged end: -1 or a short count are both accepted, but never more than
  // was asked.
  EXPECT_GE(got, -1);
  EXPECT_LE(got, n);
}

TEST(OggNativesTest, ReadTakesWholeFramesOfHalfTheLengthAndChecksTheRange) {
  TempDir dir;
  auto d = make<ovix_OggDecoder>();
  ASSERT_EQ(nativeOggOpen(d.get(), jpath(writeTone(dir, "s.ogg", 2, 3000))), 0);
  byte__array__ref b = newByteArray(16);
  // 5 bytes hold only one whole 4-byte stereo frame, so the read is rounded down to 4.
  EXPECT_EQ(nativeOggRead(d.get(), b, 0, 5), 4) << "5 bytes: 2 samples, one stereo frame";
  EXPECT_EQ(nativeOggRead(d.get(), b, 0, 3), 0) << "less than one frame";
  // Offset 12 plus 8 bytes runs past the 16-byte array, so the range check refuses it, as it does
  // a negative offset, a negative length and a null array.
  EXPECT_EQ(nativeOggRead(d.get(), b, 12, 8), -1);
  EXPECT_EQ(nativeOggRead(d.get(), b, -1, 2), -1);
  EXPECT_EQ(nativeOggRead(d.get(), b, 0, -2), -1);
  EXPECT_EQ(nativeOggRead(d.get(), nullptr, 0, 2), -1);
  nativeOggClose(d.get());
  EXPECT_EQ(nativeOggRead(d.get(), b, 0, 4), -1) << "nothing open";
}

TEST(OggNativesTest, ByteLengthIsCappedBeforeAllocation) {
  auto d = make<ovix_OggDecoder>();
  // A frame count near the jint maximum times 4 would overflow, so getByteLength returns
  // kMaxByteLength instead.
  d->frames = 0x7fffffff;
  d->bytesPerFrame = 4;
  EXPECT_EQ(d->getByteLength(), ovix_OggDecoder::kMaxByteLength);
  d->frames = 1000;
  EXPECT_EQ(d->getByteLength(), 4000);
}

TEST(MusicGainTest, FollowsTheDecibelCurve) {
  // Volume 100 gives full gain, and 0 gives true silence rather than a very small gain.
  EXPECT_FLOAT_EQ(musicGain(100), 1.0f);
  EXPECT_NEAR(musicGain(50), 0.0562f, 0.0005f);
  EXPECT_EQ(musicGain(0), 0.0f);
  EXPECT_NEAR(musicGain(1), 0.00335f, 0.0001f) << "about -49.5 dB";
  // Each volume step is half a decibel: 2 steps give 10^(-1/20) ≈ 0.8913, and 50 steps give -25 dB
  // ≈ 0.0562.
  EXPECT_NEAR(musicGain(98) / musicGain(100), 0.8913f, 0.0005f) << "2 steps, 1 dB";
}

}  // namespace
