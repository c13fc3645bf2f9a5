// The bank is outside data: a damaged copy of the demo bank loads or throws, and never
// touches memory it does not own (the sanitizers watch every load).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "tests/engine/graphics/AnimationBankFixture.h"

namespace ovix_test {
namespace {

class AnimationMutationTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    ovix_platform::filesConfig().resourcesFolder = OVIX_BUNDLE_DIR;
    ovix_DataFile::load();
    ovix_SpriteSheet::loadAll();
    ovix_platform::filesConfig().resourcesFolder.clear();
  }
  void TearDown() override {
    clearAnimationBank();
    RecordingRendererTest::TearDown();
  }
};

TEST_F(AnimationMutationTest, DamagedCopiesOfTheDemoBankLoadOrThrow) {
  const std::vector<uint8_t> bank =
      unpackedResourceFile(std::string(OVIX_BUNDLE_DIR) + "/animations.rsc");
  ASSERT_FALSE(bank.empty());
  setAnimationBank(bank);
  ASSERT_NO_THROW(ovix_Animation::load(false));
  const char* env = std::getenv("OVIX_MUTATIONS");
  const int rounds = env ? std::atoi(env) : 200;
  std::mt19937 random(12345);
  auto transform = make<ovix_AffineFP>();
  int loaded = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(env ? 3600 : 60);
  for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
    std::vector<uint8_t> copy = bank;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % copy.size();
      switch (random() % 4) {
        case 0: copy[at] = static_cast<uint8_t>(random()); break;
        case 1: copy[at] = static_cast<uint8_t>(copy[at] + 1); break;
        case 2: copy[at] = 0xFF; break;
        default: copy.resize(at); break;
      }
      if (copy.empty()) break;
    }
    if (copy.empty()) continue;
    setAnimationBank(copy);
    try {
      ovix_Animation::load(false);
      ++loaded;
      // Whatever loaded draws and answers its queries within its own tables.
      for (jint a = 0; a < ovix_Animation::getCount(); ++a) {
        auto anim = ovix_Animation::get(a);
        for (jint f = 0; f < anim->getFrameCount(); ++f) {
          anim->drawFrame(f, transform);
          anim->getFrameBounds(f);
          for (jint p = 0; p < anim->getPartCount(); ++p) anim->getPartBounds(f, p);
        }
      }
    } catch (const java_lang_RuntimeException__ref&) {
    }
  }
  RecordProperty("loaded", loaded);
  if (env) std::printf("loaded %d of %d\n", loaded, rounds);
}

}  // namespace
}  // namespace ovix_test
