// The OpenAL natives: array checks through the recording back end, and real calls on
// OpenAL Soft's loopback device (no sound card needed).
#include "engine/audio/ALNatives.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RecordingAL.h"

namespace ovix_test {
namespace {

TEST(ALNatives, ArraysAreCheckedBeforeALSeesThem) {
  RecordingAL al;
  ScopedALBackend backend(&al);
  jint buffer = nativeAlGenBuffer();
  nativeAlBufferData(buffer, AL_FORMAT_MONO16, newByteArray(8), 8, 22050);
  testing::internal::CaptureStderr();
  // The length 9 is larger than the 8-byte array, -1 is negative, and a null array is used below;
  // captured stderr keeps any messages out of the test output.
  nativeAlBufferData(buffer, AL_FORMAT_MONO16, newByteArray(8), 9, 22050);
  nativeAlBufferData(buffer, AL_FORMAT_MONO16, newByteArray(8), -1, 22050);
  nativeAlBufferData(buffer, AL_FORMAT_MONO16, nullptr, 0, 22050);
  testing::internal::GetCapturedStderr();
  // Only the first, in-range call set data, so the buffer still holds 8 bytes.
  EXPECT_EQ(al.bufferSize(static_cast<uint32_t>(buffer)), 8);

  int__array__ref sources = newIntArray(2);
  // Asking for 3 sources into a 2-element array, and asking for -1, must both be turned away,
  // which leaves data[0] at 0.
  nativeAlGenSources(3, sources);
  nativeAlGenSources(-1, sources);
  EXPECT_EQ(sources->data[0], 0);
  nativeAlGenSources(2, sources);
  EXPECT_NE(sources->data[0], 0);
  EXPECT_NE(sources->data[1], sources->data[0]);

  size_t calls = 0;
  // Only two calls reached the back end, the valid buffer upload and the valid source creation.
  for (const ALRecord& r : al.log()) calls += r.call == "alBufferData" || r.call == "alGenSources";
  EXPECT_EQ(calls, 2u);
}

TEST(ALNatives, SourcesPlayAndStopOnTheLoopbackDevice) {
  ASSERT_TRUE(headlessAL());
  nativeAlListenerf(AL_GAIN, 0.5f);
  jint buffer = nativeAlGenBuffer();
  ASSERT_NE(buffer, 0);
  byte__array__ref samples = newByteArray(44100 * 2);  // one second of mono silence
  nativeAlBufferData(buffer, AL_FORMAT_MONO16, samples, samples->length, 44100);
  int__array__ref sources = newIntArray(1);
  nativeAlGenSources(1, sources);
  jint source = sources->data[0];
  ASSERT_NE(source, 0);
  nativeAlSourcei(source, AL_BUFFER, buffer);
  nativeAlSource3f(source, AL_POSITION, 0, 0, 0);
  EXPECT_EQ(nativeAlGetSourcei(source, AL_SOURCE_STATE), AL_INITIAL);
  nativeAlSourcePlay(source);
  // 256 samples is well under the 44100 in the buffer, so the source should still report that it
  // is playing.
  renderHeadlessAL(256);
  EXPECT_EQ(nativeAlGetSourcei(source, AL_SOURCE_STATE), AL_PLAYING);
  nativeAlSourceStop(source);
  EXPECT_EQ(nativeAlGetSourcei(source, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  // The source and buffer are deleted through OpenAL directly, so the loopback device holds none
  // of them after the test.
  ALuint s = static_cast<ALuint>(source), b = static_cast<ALuint>(buffer);
  alDeleteSources(1, &s);
  alDeleteBuffers(1, &b);
}

}  // namespace
}  // namespace ovix_test
