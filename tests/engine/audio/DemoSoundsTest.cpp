// The demo bundle's sounds and music decode as the sound loader and the player need.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioNatives.h"
#include "engine/audio/OggDecoder.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/BuildPaths.h"

namespace {

// Every bundled effect and the track must open at 22050 Hz, with one channel for effects and two
// for music, and decode the full byte length they report.
TEST(DemoSoundsTest, EveryEffectIsMonoAndTheMusicIsStereo) {
  struct File {
    const char* name;
    int channels;
  };
  for (File f : {File{"sounds/click.ogg", 1}, File{"sounds/hit.ogg", 1},
                 File{"sounds/blast.ogg", 1}, File{"sounds/chime.ogg", 1},
                 File{"music/theme.ogg", 2}}) {
    SCOPED_TRACE(f.name);
    auto d = make<ovix_OggDecoder>();
    // Paths come from the build's bundle directory, not from a temporary directory the test
    // writes.
    std::string path = std::string(ovix_build::bundleDir) + "/" + f.name;
    ASSERT_EQ(nativeOggOpen(d.get(), ovix_test::jpath(path)), 0);
    EXPECT_EQ(d->getChannels(), f.channels);
    EXPECT_EQ(d->getSampleRate(), 22050);
    jint n = d->getByteLength();
    EXPECT_GT(n, 0);
    byte__array__ref b = newByteArray(n);
    EXPECT_EQ(d->readFully(b, 0, n), n);
    nativeOggClose(d.get());
  }
}

}  // namespace
