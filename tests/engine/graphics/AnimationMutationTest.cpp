// The bank is outside data: a damaged copy of the demo bank loads or throws, and never
// touches memory it does not own (the sanitizers watch every load).
#include <gtest/gtest.h>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "runtime/Exceptions.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DamagedCopies.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class AnimationMutationTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    loadBundleSheets(ovix_build::bundleDir);
  }
  void TearDown() override {
    clearAnimationBank();
    RecordingRendererTest::TearDown();
  }
};

TEST_F(AnimationMutationTest, DamagedCopiesOfTheDemoBankLoadOrThrow) {
  const Bytes bank = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/animations.rsc");
  ASSERT_FALSE(bank.empty());
  setAnimationBank(bank);
  ASSERT_NO_THROW(ovix_Animation::load(false));
  auto transform = make<ovix_AffineFP>();
  loadDamagedCopies(bank, 12345, [&](const Bytes& copy) {
    setAnimationBank(copy);
    ovix_Animation::load(false);
    // Whatever loaded draws and answers its queries within its own tables.
    for (jint a = 0; a < ovix_Animation::getCount(); ++a) {
      auto anim = ovix_Animation::get(a);
      for (jint f = 0; f < anim->getFrameCount(); ++f) {
        anim->drawFrame(f, transform);
        anim->getFrameBounds(f);
        for (jint p = 0; p < anim->getPartCount(); ++p) anim->getPartBounds(f, p);
      }
    }
    return true;
  });
}

}  // namespace
}  // namespace ovix_test
