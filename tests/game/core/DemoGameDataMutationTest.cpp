// The game data is outside data: damaged copies of the demo's game.rsc load or throw a
// RuntimeException, and whatever loads is used as the game uses it, within its own
// tables (the sanitizers watch every step). The fonts and the image atlas are loaded
// first, as the game's loading steps do: page styles and page images name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Sound.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/pages/SlideshowScreen.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ByteReader.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

class DemoGameDataMutationTest : public DemoBundleTest {
 protected:
  void SetUp() override {
    DemoBundleTest::SetUp();
    ovix_SpriteSheet::loadAll();
    {
      ScopedGameFactory factory;
      ovix_Font::loadFonts(false);
    }
    ovix_Image::loadAtlas(true);
    ovix_Display::virtualWidth = 960;
    ovix_Display::virtualHeight = 540;
    setAnimationBank(unpackedResourceFile(std::string(ovix_build::bundleDir) + "/animations.rsc"));
    ovix_Animation::load(false);
    // Sounds stay silent: the damaged copies test the data, not the decoder.
    savedNewSound = ovix_System::services().newSound;
    ovix_System::services().newSound = nullptr;
  }
  void TearDown() override {
    ovix_System::services().newSound = savedNewSound;
    ovix_Display::virtualWidth = ovix_Display::virtualHeight = 0;
    game_SkillDef::registry = nullptr;
    DemoBundleTest::TearDown();
  }

  decltype(ovix_SystemServices::newSound) savedNewSound = nullptr;
};

// Uses every object of a loaded table the way the battle and the screens do.
void useTable(const ovix_Loadable__array__ref& table) {
  std::vector<game_KindDef__ref> kinds;
  std::vector<game_Upgrade__ref> upgrades;
  auto levels = newByteArray(10);
  for (jint i = 0; i < table->length; ++i) {
    const ovix_Loadable__ref& o = table->data[i];
    if (isInstanceOf<game_KindDef>(o)) {
      kinds.push_back(ref_cast<game_KindDef__ref>(o));
      game_KindDef::randomAmount(kinds.back()->getTier());
    } else if (isInstanceOf<game_Upgrade>(o)) {
      upgrades.push_back(ref_cast<game_Upgrade__ref>(o));
    } else if (isInstanceOf<game_SkillDef>(o)) {
      for (jint level = -1; level <= 11; ++level) ref_cast<game_SkillDef__ref>(o)->rateAt(level);
    } else if (isInstanceOf<game_WeightTable>(o)) {
      ref_cast<game_WeightTable__ref>(o)->distribute(30, levels);
    } else if (isInstanceOf<game_Sound>(o)) {
      auto sound = ref_cast<game_Sound__ref>(o);
      sound->play();
      sound->stop();
    } else if (isInstanceOf<game_PictureNode>(o)) {
      auto node = ref_cast<game_PictureNode__ref>(o);
      EXPECT_EQ(node->layouts->length, 2);
      node->getImage();
    } else if (isInstanceOf<ovix_AnimCurve>(o)) {
      auto curve = ref_cast<ovix_AnimCurve__ref>(o);
      for (jint t = -1; t <= curve->getDuration() + 1 && t < 100; ++t) curve->evaluate(t);
    } else if (isInstanceOf<game_PageList>(o)) {
      // Paged through in the popup, as the battle and the campaign show it.
      auto popup = make<game_InfoPopup>();
      popup->start(ref_cast<game_PageList__ref>(o));
      for (int page = 0; popup->active && page < 100; ++page) {
        popup->paint();
        popup->nextPage();
      }
    } else if (isInstanceOf<game_AiDecision>(o)) {
      // Every rule's conditions over a battle with no units.
      auto decision = ref_cast<game_AiDecision__ref>(o);
      decision->decide();
      EXPECT_GE(decision->choice, 1);
      EXPECT_LE(decision->choice, 9);
    } else if (isInstanceOf<game_SlideshowScreen>(o)) {
      auto slideshow = ref_cast<game_SlideshowScreen__ref>(o);
      slideshow->activate();
      for (int frame = 0; frame < 60; ++frame) {
        slideshow->paint();
        slideshow->advance();
      }
      slideshow->deactivate();
    }
  }
  ovix_FontSetTable::getFont(3);

  auto bases = make<game_KindDef__array>(static_cast<jint>(kinds.size()));
  auto copies = make<game_KindDef__array>(bases->length);
  for (jint i = 0; i < bases->length; ++i) {
    bases->data[i] = kinds[i];
    copies->data[i] = make<game_KindDef>();
  }
  auto ups = make<game_Upgrade__array>(static_cast<jint>(upgrades.size()));
  for (jint i = 0; i < ups->length; ++i) {
    ups->data[i] = upgrades[i];
    ups->data[i]->index = i;
  }
  game_Upgrade::applyAll(copies, bases, ups, 5);

  auto player = make<game_Player>();
  for (jint i = 0; i < 10; ++i) player->skillLevels->data[i] = levels->data[i];
  player->resetSkillTimers();
  for (jint i = 0; i < 10; ++i) player->tickSkill(game_SkillDef::get(i));

  auto slot = make<game_ItemSlot>();
  for (const game_KindDef__ref& k : kinds) {
    slot->bind(k, 1);
    slot->state = game_ItemSlot::kSelected;
    slot->draw();
  }
}

TEST_F(DemoGameDataMutationTest, DamagedCopiesOfTheDemoGameDataLoadOrThrow) {
  const Bytes data = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/game.rsc");
  ASSERT_FALSE(data.empty());
  {
    ScopedGameFactory factory;
    useTable(readerOver(data)->readObjects(make<ovix_LoadContext>()));
  }
  loadDamagedGameData(data, 2626, &useTable);
}

}  // namespace
}  // namespace ovix_test
