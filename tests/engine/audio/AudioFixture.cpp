#include "tests/engine/audio/AudioFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/System.h"
#include "tests/support/WaitFor.h"
#include "tools/bundle/OggVorbis.h"

namespace ovix_test {

std::string writeTone(const TempDir& dir, const std::string& name, int channels, int frames,
                      int sampleRate, double frequency) {
  auto samples = ovix_bundle::toneSamples(channels, sampleRate, frames, frequency, 0.5);
  dir.write(name, ovix_bundle::encodeOggVorbis(samples, channels, sampleRate));
  return dir.file(name);
}

java_lang_String__ref jpath(const std::string& path) { return jstrLatin1(path.c_str()); }

// The demo's sounds decode under the sanitizers in a second or two, a busy machine can
// take many times that: the wait is bounded only against a hang.
bool waitForLoader() {
  return waitFor([] {
    ovix_System::runPosted();
    return !ovix_Audio::loader || ovix_Audio::loader->pending.empty();
  });
}

ovix_Sound__ref loadedSound(const std::string& path) {
  ovix_Sound__ref s = make<ovix_Sound>(jpath(path));
  waitForLoader();
  return s;
}

uint32_t HeldAL::genBuffer() {
  waitFor([&] { return gateOpen.load(); });
  return refuse ? 0 : inner_.genBuffer();
}

}  // namespace ovix_test
