// The demo bundle's game data as the game loads it, after the fonts, the image atlas and
// the animation bank: every entry the layout fixes holds its class (or the filler of a
// class still to come), the definitions, sounds, pages and slideshow read back, the
// computer player's rules use every kind of condition, and the font sets follow the
// language.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/DataFile.h"
#include "engine/core/Displayable.h"
#include "engine/core/Localization.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/LinkPromptScreen.h"
#include "engine/ui/TextTable.h"
#include "game/core/Util.h"
#include "game/core/ai/AggregateCondition.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/ai/Rule.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/Projectile.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Sound.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/Page.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "game/core/pages/PageStyle.h"
#include "game/core/pages/SlideshowScreen.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/Timeline.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/PlaceholderScreen.h"
#include "tests/game/core/GameDataFixture.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace {

using ovix_bundle::gameDataLayout;

// The tests' placeholder screen opens the demo's page list and slideshow by these entries.
static_assert(ovix_test::PlaceholderScreen::kPageListEntry == ovix_bundlegen::kDemoPageListEntry);
static_assert(ovix_test::PlaceholderScreen::kSlideshowEntry == ovix_bundlegen::kSlideshowEntry);

// Each test loads the demo bundle's data in the game's order through load(), after SetUp has
// loaded the sprite sheets. TearDown puts back the language code and the localization language
// that load() overwrites.
class DemoGameDataTest : public ovix_test::DemoBundleTest {
 protected:
  void SetUp() override {
    DemoBundleTest::SetUp();
    ovix_SpriteSheet::loadAll();
  }
  void TearDown() override {
    ovix_System::languageCode = savedCode;
    ovix_Localization::language = savedLanguage;
    DemoBundleTest::TearDown();
  }

  // Loads in the game's order: fonts, image atlas, animation bank, game data.
  void load(const char16_t* language) {
    // Both language settings are set before anything loads; the last test shows that the font sets
    // chosen during the load follow the language.
    ovix_System::languageCode = jstr(language);
    ovix_Localization::language = jstr(language);
    // The ScopedGameFactory lives until the end of load, so it covers the font, atlas, animation
    // bank and game data reads.
    ovix_test::ScopedGameFactory factory;
    ovix_Font::loadFonts(false);
    // The pages take their images from the atlas as they are read.
    ovix_Image::loadAtlas(true);
    ovix_Animation::load(false);
    // The game data comes last because its pages and picture nodes take images and fonts that are
    // already loaded.
    ovix_Loadable::loadObjects(strings::gameDataResourceName);
  }

  // Fetches object e and records a failure when it is not a T. It then returns null instead of
  // casting, so a caller can guard against a wrong class.
  template <class T>
  static typename T::ref entry(jint e) {
    ovix_Loadable__ref o = ovix_Loadable::get(e);
    EXPECT_TRUE(isInstanceOf<T>(o)) << "entry " << e;
    return isInstanceOf<T>(o) ? ref_cast<typename T::ref>(o) : nullptr;
  }

  // Saved when the fixture is constructed, before SetUp or any load() changes the language
  // settings.
  java_lang_String__ref savedCode = ovix_System::languageCode.ref();
  java_lang_String__ref savedLanguage = ovix_Localization::language.ref();
};

// Walks every range that the bundle's layout fixes and checks each entry's class. Entries marked
// as later must hold the filler, an empty weight table.
TEST_F(DemoGameDataTest, EveryFixedEntryHoldsItsClassOrAFiller) {
  load(u"en");
  for (const ovix_bundle::FixedEntry& f : gameDataLayout()) {
    for (jint e = f.first; e <= f.last; ++e) {
      SCOPED_TRACE(std::string(f.what) + " at " + std::to_string(e));
      if (f.later) {
        // A filler: an empty weight table.
        auto filler = entry<game_WeightTable>(e);
        if (filler) {
          EXPECT_EQ(filler->values->length, 0);
        }
      } else if (f.typeId == ovix_bundle::kSkillDefTypeId) {
        entry<game_SkillDef>(e);
      } else if (f.typeId == ovix_bundle::kKindDefTypeId) {
        entry<game_KindDef>(e);
      } else if (f.typeId == ovix_bundle::kCurveTypeId) {
        entry<ovix_AnimCurve>(e);
      } else if (f.typeId == ovix_bundle::kSoundTypeId) {
        entry<game_Sound>(e);
      } else if (f.typeId == ovix_bundle::kPictureNodeTypeId) {
        entry<game_PictureNode>(e);
      } else if (f.typeId == ovix_bundle::kTimelineClassTypeId) {
        entry<game_Timeline>(e);
      } else if (f.typeId == ovix_bundle::kPageListTypeId) {
        if (auto list = entry<game_PageList>(e)) {
          EXPECT_GE(list->getPageCount(), 1);
        }
      } else if (f.typeId == ovix_bundle::kWeightTableTypeId) {
        // A real weight table must carry a positive total.
        EXPECT_GT(entry<game_WeightTable>(e)->total, 0);
      } else if (f.typeId == ovix_bundle::kAnimStateSetTypeId) {
        entry<game_AnimStateSet>(e);
      } else if (f.typeId == ovix_bundle::kUnitTypeId) {
        entry<game_Unit>(e);
      } else if (f.typeId == ovix_bundle::kProjectileTypeId) {
        entry<game_Projectile>(e);
      } else if (f.typeId == ovix_bundle::kComputerPlayerTypeId) {
        if (auto ai = entry<game_AiDecision>(e)) {
          EXPECT_GE(ai->rules->length, 1);
        }
      } else if (f.typeId == ovix_bundle::kUpgradeTypeId) {
        // The campaign's notice records: the tag is a notice id.
        if (auto notice = entry<game_Upgrade>(e)) {
          // Notice ids run from 0 to 5, and each notice has a title.
          EXPECT_GE(notice->tag, 0);
          EXPECT_LE(notice->tag, 5);
          EXPECT_TRUE(notice->title);
        }
      } else if (f.typeId == ovix_bundle::kCampaignScreenTypeId) {
        // The front-end's screen; the core only sees a screen.
        entry<ovix_Displayable>(e);
      } else {
        // A type id with no branch here fails the test, so a new class in the layout needs a check
        // added.
        ADD_FAILURE() << "no check for class " << f.typeId;
      }
    }
  }
}

// The codes of the node and every node below it.
void collectCodes(const game_Condition__ref& node, std::set<jint>& codes) {
  // Records this node's code, then recurses: a logic condition into each child, an aggregate into
  // its single child. Other nodes are leaves.
  codes.insert(node->code);
  if (isInstanceOf<game_LogicCondition>(node)) {
    const auto& children = ref_cast<game_LogicCondition__ref>(node)->children;
    for (jint i = 0; i < children->length; ++i) collectCodes(children->data[i], codes);
  } else if (isInstanceOf<game_AggregateCondition>(node)) {
    collectCodes(ref_cast<game_AggregateCondition__ref>(node)->child, codes);
  }
}

TEST_F(DemoGameDataTest, TheComputerPlayersRulesUseEveryKindOfCondition) {
  load(u"en");
  // Entry 0 holds the computer player, whose rules' condition trees are searched for every code
  // they use.
  auto ai = entry<game_AiDecision>(0);
  ASSERT_TRUE(ai);
  std::set<jint> codes;
  for (jint r = 0; r < ai->rules->length; ++r) {
    const game_Rule__ref& rule = ai->rules->data[r];
    EXPECT_GE(rule->choice, 1);
    EXPECT_LE(rule->choice, 9);
    for (jint c = 0; c < rule->conditions->length; ++c) {
      collectCodes(rule->conditions->data[c], codes);
    }
  }
  // The expected set is 29 to 48 without 38 and 45, which is eighteen codes. EXPECT_EQ on sets
  // fails both for a missing code and for an extra one.
  std::set<jint> all;
  for (jint code = 29; code <= 48; ++code) {
    if (code != 38 && code != 45) all.insert(code);
  }
  EXPECT_EQ(codes, all);
}

TEST_F(DemoGameDataTest, DefinitionsFitTheBattlesTables) {
  load(u"en");
  // Kind codes by entry: items 10-14, three combos of each symbol action 4-9, the
  // leader, four ranks of each unit code 1-3.
  for (jint e = 16; e <= 51; ++e) {
    // Traced: e=16 gives 10 and e=20 gives 14; e=21..23 give 4, and e=38 gives 4 + 17/3 = 9; e=39
    // is the leader with 0; e=40..43 give 1, and e=51 gives 1 + 11/4 = 3.
    const jint expected = e <= 20   ? 10 + e - 16
                          : e <= 38 ? 4 + (e - 21) / 3
                          : e == 39 ? 0
                                    : 1 + (e - 40) / 4;
    EXPECT_EQ(entry<game_KindDef>(e)->kind, expected) << e;
  }
  // Every skill is registered with a rate for each level 0-10; entries 7-15 hold 1-9.
  std::set<jint> rows;
  // Entries 7 to 15 must carry the indices 1 to 9. The registry must then answer all ten indices
  // from 0 to 9, each with at least eleven rates, one for each level from 0 to 10.
  for (jint e = 7; e <= 15; ++e) rows.insert(entry<game_SkillDef>(e)->index);
  EXPECT_EQ(rows, (std::set<jint>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (jint i = 0; i < 10; ++i) {
    game_SkillDef__ref s = game_SkillDef::get(i);
    ASSERT_TRUE(s) << i;
    EXPECT_GE(s->rates->length, 11) << i;
  }
  // The symbol action of kind 4 shows its value once upgraded.
  auto copy = make<game_KindDef>();
  // Entry 21 is the first symbol-action kind, code 4. It is copied before formatting, and no {n}
  // placeholder may remain in the copy's description.
  copy->copyFrom(entry<game_KindDef>(21));
  game_Upgrade::formatDescription(copy);
  EXPECT_EQ(javaStringToPlatformString(copy->description).find("{n}"), std::string::npos);

  // The upgrades, the levels and the skill spread at their free entries and at 98.
  int upgrades = 0, levels = 0;
  // Counts the upgrades and the picture nodes over the whole object table. Entry 60 is a picture
  // node but not a level, so it is left out here and checked on its own below.
  for (jint e = 0; e < ovix_Loadable::objectTable->length; ++e) {
    ovix_Loadable__ref o = ovix_Loadable::get(e);
    upgrades += isInstanceOf<game_Upgrade>(o) ? 1 : 0;
    if (isInstanceOf<game_PictureNode>(o) && e != 60) {
      ++levels;
      auto level = ref_cast<game_PictureNode__ref>(o);
      EXPECT_TRUE(level->getImage()) << e;
      EXPECT_TRUE(isInstanceOf<game_Timeline>(level->scene)) << e;
      EXPECT_EQ(level->layouts->length, 2);
    }
  }
  EXPECT_GE(upgrades, 3);
  EXPECT_EQ(levels, 3);
  auto levelsOf = newByteArray(10);
  // Spreads 30 points over ten skill slots with the table at entry 98: all 30 must be placed, and
  // slot 0 gets none.
  entry<game_WeightTable>(98)->distribute(30, levelsOf);
  int sum = 0;
  for (jint i = 0; i < 10; ++i) sum += levelsOf->data[i];
  EXPECT_EQ(sum, 30);
  EXPECT_EQ(levelsOf->data[0], 0);
  EXPECT_TRUE(entry<game_PictureNode>(60)->getImage());

  // Each item's slot finds its icon of six quads in the demo bank.
  auto slot = make<game_ItemSlot>();
  // Entries 16 to 20 are the five items, codes 10 to 14; binding each one must find an icon built
  // of six quads.
  for (jint e = 16; e <= 20; ++e) {
    slot->bind(entry<game_KindDef>(e), 1);
    ASSERT_TRUE(slot->icon) << e;
    EXPECT_EQ(slot->icon->getPartCount(), 6) << e;
  }
}

// For every page list in the layout, each page's view must have one child per element. Both style
// colours must have 0xFF as their top byte, so 0xFF336699 passes and 0x80336699 does not.
TEST_F(DemoGameDataTest, PagesBuildTheirViewsAndTheSlideshowNamesItsPictures) {
  load(u"en");
  int images = 0;
  for (const ovix_bundle::FixedEntry& f : gameDataLayout()) {
    if (f.typeId != ovix_bundle::kPageListTypeId) continue;
    for (jint e = f.first; e <= f.last; ++e) {
      auto list = entry<game_PageList>(e);
      ASSERT_TRUE(list);
      for (jint i = 0; i < list->getPageCount(); ++i) {
        const game_Page__ref& page = list->pages->data[i];
        ovix_Container__ref view = list->getPageView(i);
        ASSERT_TRUE(view) << e << " page " << i;
        EXPECT_EQ(view->getChildCount(), page->elements->length) << e << " page " << i;
        // Every font and colour of the styles is usable: the colours are opaque.
        EXPECT_EQ(static_cast<uint32_t>(page->style->colour1) >> 24, 0xFFu);
        EXPECT_EQ(static_cast<uint32_t>(page->style->colour2) >> 24, 0xFFu);
        for (jint k = 0; k < page->elements->length; ++k) {
          // Counts the image elements across all pages so that the test proves at least one page
          // shows a picture.
          images += page->elements->data[k]->kind == game_PageElement::kImage ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(images, 0);
  EXPECT_EQ(entry<game_PageList>(ovix_bundlegen::kDemoPageListEntry)->getPageCount(), 3);
  // The popup's frame image comes from the atlas and must have the width that the bundle generator
  // gives it.
  ASSERT_TRUE(ovix_Image::get(game_InfoPopup::kFrameImage));
  EXPECT_EQ(ovix_Image::get(game_InfoPopup::kFrameImage)->getWidth(),
            ovix_bundlegen::kPopupFrameWidth);

  auto slideshow = entry<game_SlideshowScreen>(ovix_bundlegen::kSlideshowEntry);
  ASSERT_TRUE(slideshow);
  // The slideshow names three pictures, and their data-file names must match the generator's list
  // in order.
  ASSERT_EQ(slideshow->imageIds->length, 3);
  for (jint i = 0; i < 3; ++i) {
    EXPECT_EQ(javaStringToPlatformString(ovix_DataFile::getName(slideshow->imageIds->data[i])),
              ovix_bundlegen::kSlideshowPictures[i]);
  }
}

TEST_F(DemoGameDataTest, TheToolkitsScreensReadTheirLinksAndPictures) {
  // Each lastRead is a static left by whichever screen of that kind was read last. All three are
  // cleared first so the checks show that this load sets them, and they are cleared again at the
  // end.
  ovix_LinkListScreen::lastRead = nullptr;
  ovix_LinkPromptScreen::lastRead = nullptr;
  ovix_CarouselScreen::lastRead = nullptr;
  load(u"en");
  ASSERT_TRUE(ovix_LinkListScreen::lastRead);
  ASSERT_TRUE(ovix_LinkPromptScreen::lastRead);
  // The link list reads three items with flags 0b101, and the prompt keeps its heading.
  EXPECT_EQ(ovix_LinkListScreen::lastRead->itemCount(), 3);
  EXPECT_EQ(ovix_LinkListScreen::lastRead->itemFlags, 0b101);
  EXPECT_TRUE(ovix_LinkPromptScreen::lastRead->title) << "the prompt's fixed heading";
  const ovix_CarouselScreen__ref carousel = ovix_CarouselScreen::lastRead.ref();
  ASSERT_TRUE(carousel);
  // The carousel holds one picture per generator entry, in the same order, and starts at position
  // 65536.
  ASSERT_EQ(carousel->itemCount(), static_cast<jint>(std::size(ovix_bundlegen::kCarouselPictures)));
  EXPECT_EQ(carousel->position, 1 << 16) << "opens on its current key";
  for (jint i = 0; i < carousel->itemCount(); ++i) {
    EXPECT_EQ(javaStringToPlatformString(ovix_DataFile::getName(carousel->imageIds->data[i])),
              ovix_bundlegen::kCarouselPictures[i].file);
  }
  ovix_LinkListScreen::lastRead = nullptr;
  ovix_LinkPromptScreen::lastRead = nullptr;
  ovix_CarouselScreen::lastRead = nullptr;
}

// The program runs with a mouse: no text it shows says "tap" (the program's own texts,
// the demo's pages, level cards and text groups, the slot machine's prompt).
TEST_F(DemoGameDataTest, TheTextsSayClickNotTap) {
  load(u"en");
  ovix_TextTable::load();
  // Splits a text into words at every non-letter, lowercasing the letters, and matches only whole
  // words: "Tap here" and "TAPPING" count, "tapestry" does not. The appended space flushes the
  // last word.
  const auto saysTap = [](const std::string& text) {
    std::string word;
    for (const char c : text + " ") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      if (word == "tap" || word == "taps" || word == "tapped" || word == "tapping") return true;
      word.clear();
    }
    return false;
  };
  // Gathers the program's string constants, the text of every page element and tagged text node
  // that has one, every line of every text group, and the stop prompt.
  std::vector<std::string> texts;
  for (size_t i = 0; i < ovix_rt::stringConstantCount(); ++i) {
    texts.push_back(javaStringToPlatformString(ovix_rt::stringConstant(i)));
  }
  for (jint e = 0; e < ovix_Loadable::objectTable->length; ++e) {
    const ovix_Loadable__ref& o = ovix_Loadable::objectTable->data[e];
    if (isInstanceOf<game_PageElement>(o) && static_cast<game_PageElement*>(o.get())->text) {
      texts.push_back(javaStringToPlatformString(static_cast<game_PageElement*>(o.get())->text));
    } else if (isInstanceOf<game_TaggedTextNode>(o) && static_cast<game_TaggedTextNode*>(o.get())->text) {
      texts.push_back(javaStringToPlatformString(static_cast<game_TaggedTextNode*>(o.get())->text));
    }
  }
  for (jint g = 0; g < ovix_TextTable::groupCount(); ++g) {
    const java_lang_String__array__ref group = ovix_TextTable::getGroup(g);
    for (jint i = 0; i < group->length; ++i) texts.push_back(javaStringToPlatformString(group->data[i]));
  }
  texts.push_back(ovix_bundlegen::kStopPromptText);
  int clicks = 0;
  for (const std::string& text : texts) {
    EXPECT_FALSE(saysTap(text)) << text;
    // Any text containing "lick" counts toward the click total, which catches both "Click" and
    // "click"; at least five are required.
    clicks += text.find("lick") != std::string::npos ? 1 : 0;
  }
  EXPECT_GE(clicks, 5) << "the texts that told the player to tap now say click";
}

TEST_F(DemoGameDataTest, SoundsNameTheDemosFilesAndTheClicksDiffer) {
  load(u"en");
  std::set<std::string> clicks;
  // Entries 137 to 189 must all be sounds, each naming an .ogg file and holding an ovix_Sound
  // clip. The first four, 137 to 140, are the clicks and must name four different files.
  for (jint e = 137; e <= 189; ++e) {
    auto sound = entry<game_Sound>(e);
    ASSERT_TRUE(sound);
    const std::string file = javaStringToPlatformString(ovix_DataFile::getName(sound->soundId));
    EXPECT_EQ(file.substr(file.size() - 4), ".ogg") << e;
    EXPECT_TRUE(isInstanceOf<ovix_Sound>(sound->clip)) << e;
    if (e <= 140) clicks.insert(file);
  }
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(DemoGameDataTest, TheFontSetsFollowTheLanguage) {
  // Font-set slots 3 and 4 are the text and title fonts, and slot 7 must hold no font. Korean,
  // Japanese and both Chinese variants use font 2 for both slots; English uses fonts 0 and 1.
  constexpr jint kText = 3, kTitle = 4, kUnused = 7;
  const struct {
    const char16_t* language;
    jint textFont, titleFont;
  } cases[] = {{u"ko", 2, 2}, {u"ja", 2, 2}, {u"zh_Hant", 2, 2}, {u"zh", 2, 2}, {u"en", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(javaStringToPlatformString(jstr(c.language)));
    load(c.language);
    // Checks that the font-set table entry holds its class before the table is queried.
    entry<ovix_FontSetTable>(ovix_bundlegen::kFontSetTableEntry);
    EXPECT_EQ(ovix_FontSetTable::getFont(kText).get(), ovix_Font::get(c.textFont).get());
    EXPECT_EQ(ovix_FontSetTable::getFont(kTitle).get(), ovix_Font::get(c.titleFont).get());
    EXPECT_FALSE(ovix_FontSetTable::getFont(kUnused));
    // Clears the animation bank and reloads the sprite sheets so that the next language's load
    // starts from the state SetUp left.
    ovix_test::clearAnimationBank();
    ovix_SpriteSheet::loadAll();
  }
}

}  // namespace
