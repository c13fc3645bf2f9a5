// The application's own behaviour: the virtual screen it chooses, its option bits, the
// first screen and the answer to the first-start question, and its six loading steps
// over the demo bundle, in order (the atlas step builds the sprite quads too).
#include "game/core/App.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/core/Loadable.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/text/Font.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/UITheme.h"
#include "game/core/Hooks.h"
#include "game/core/PendingScreen.h"
#include "game/core/RecordStore.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"

namespace {

using ovix_test::AppTest;
using Trace = std::vector<std::string>;

// Each case gives a physical screen size, the virtual size setupScreen must choose and whether the
// screen counts as wide. The trailing numbers are width×100/height, truncated: 2436×100/1125 =
// 216. The last two cases pin the threshold: 1200/600 gives exactly 200 and is wide, while
// 1198/600 truncates to 199 and is not.
TEST(AppScreenTest, SetupScreenFitsTheWidthAndFlagsWideScreens) {
  const struct {
    jint w, h, virtualW, virtualH;
    bool wide;
  } cases[] = {
      {2436, 1125, 1560, 720, true},   // ratio 216
      {2048, 1536, 1560, 1170, false}, // 133
      {1136, 640, 1136, 640, false},   // 177
      {480, 320, 960, 640, false},     // 150
      {1200, 600, 1200, 600, true},    // exactly 200
      {1198, 600, 1198, 600, false},   // 199
  };
  // This test has no fixture but changes the display's static screen size, so it saves that size
  // here and puts it back after the loop.
  const jint savedW = ovix_Display::screenWidth, savedH = ovix_Display::screenHeight;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ovix_Display::screenWidth = c.w;
    ovix_Display::screenHeight = c.h;
    // Each case starts from the opposite flag, which shows that setupScreen writes wideScreen both
    // ways rather than only setting it or only clearing it.
    game_App::wideScreen = !c.wide;
    make<game_App>()->setupScreen();
    EXPECT_EQ(ovix_Display::virtualWidth, c.virtualW);
    EXPECT_EQ(ovix_Display::virtualHeight, c.virtualH);
    EXPECT_EQ(game_App::wideScreen, c.wide);
  }
  ovix_Display::screenWidth = savedW;
  ovix_Display::screenHeight = savedH;
  // Clears the display instance so that later tests start with none.
  ovix_Display::instance = nullptr;
}

// The flags start at -1, with every bit set. Clearing kFirstStartAnswer gives -3, so that option
// is bit value 2. getSetting(3) still answers true because -3 & 3 = 1, so a mask reads true when
// any of its bits is set.
TEST_F(AppTest, SetSettingMarksDirtyEvenWhenNothingChanges) {
  game_App::settingsFlags = -1;
  app->setSetting(game_App::kFirstStartAnswer, false);
  EXPECT_EQ(game_App::settingsFlags, -3);
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_FALSE(app->getSetting(2));
  EXPECT_TRUE(app->getSetting(1));
  EXPECT_TRUE(app->getSetting(3));

  // Clearing a bit that is already clear leaves the flags at -3 but marks them dirty again: the
  // dirty flag follows the call, not a change.
  app->settingsDirty = false;
  app->setSetting(game_App::kFirstStartAnswer, false);
  EXPECT_EQ(game_App::settingsFlags, -3);
  EXPECT_TRUE(app->settingsDirty);
  // Setting bits that are already set leaves -3 unchanged.
  app->setSetting(0x30, true);
  EXPECT_EQ(game_App::settingsFlags, -3);
  // Clearing both options turns -3 into -4, so this mask also covers bit value 1.
  app->setSetting(game_App::kFirstStartAnswer | game_App::kRateOffer, false);
  EXPECT_EQ(game_App::settingsFlags, -4);
}

// The first screen and the answer to the first-start question, over the demo texts.
class FirstScreenTest : public AppTest {
 protected:
  // Points the resources at the built bundle and loads its data file and text table, so the
  // question dialog finds its texts. The main-screen hook only counts its calls and hands back a
  // bare displayable.
  void SetUp() override {
    AppTest::SetUp();
    ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
    ovix_DataFile::load();
    ovix_TextTable::load();
    game_Hooks::installed.createMainScreen = [] {
      ++mainScreens;
      return ovix_Displayable__ref(make<ovix_Displayable>());
    };
    mainScreens = 0;
    // The display's own start: the fade screen that setCurrent needs, without the splash.
    app->ovix_Display::start();
    app->loadSettings();
    // Cleared so that each test sees only the dirtying that its own calls cause.
    app->settingsDirty = false;
  }
  void TearDown() override {
    // Clears the resources folder and the theme instance before the base fixture tears down.
    ovix_platform::filesConfig().resourcesFolder.clear();
    ovix_UITheme::instance = nullptr;
    AppTest::TearDown();
  }
  // The screen a switch is heading for.
  ovix_Displayable__ref target() { return app->getCurrentScreen(); }

  // Static so that the hook lambda, which captures nothing, can count into it; SetUp zeroes it for
  // each test.
  static inline int mainScreens = 0;
};

TEST_F(FirstScreenTest, ANewPlayerIsAskedAndEitherAnswerLeadsToTheMainScreen) {
  // Each answer starts from the opposite flags, 0 for Yes and -1 for No, so the answer has to flip
  // bit value 2: Yes gives 0 | 2 = 2, and No gives -1 & ~2 = -3.
  for (jint answer : {ovix_DialogScreen::kYes, ovix_DialogScreen::kNo}) {
    SCOPED_TRACE(answer);
    game_App::newPlayer = true;
    game_App::settingsFlags = answer == ovix_DialogScreen::kYes ? 0 : -1;
    mainScreens = 0;
    app->createFirstScreen();
    ASSERT_TRUE(isInstanceOf<ovix_DialogScreen>(target()));
    auto question = ref_cast<ovix_DialogScreen__ref>(target());
    EXPECT_EQ(question->type, 2);
    // The dialog shows every line of the first-start text group, and its first line is the table's
    // text (2, 0).
    ASSERT_EQ(question->lineCount, ovix_TextTable::getGroup(game_App::kFirstStartTexts)->length);
    EXPECT_TRUE(question->texts->data[0]->equals(ovix_TextTable::get(2, 0)));
    EXPECT_EQ(mainScreens, 0);

    // Firing the answer sets the option, saves record 0 and starts the switch to the main screen;
    // until then no main screen is made.
    question->fireEvent(answer, nullptr);
    EXPECT_EQ(app->getSetting(game_App::kFirstStartAnswer), answer == ovix_DialogScreen::kYes);
    EXPECT_EQ(game_App::settingsFlags, answer == ovix_DialogScreen::kYes ? 2 : -3);
    // Saved as it is given: record 0 holds the answer, and nothing is left to save.
    EXPECT_FALSE(app->settingsDirty);
    {
      game_RecordStore__ref saved = make<game_RecordStore>(game_App::kRecordCapacity);
      ovix_DataBuffer__ref reader = saved->load(game_App::kSettingsRecord);
      ASSERT_TRUE(reader);
      // Skips the two volume bytes. The flags byte follows and is undone with kStoredInverted
      // before the answer bit is tested.
      reader->skip(2);
      EXPECT_EQ((reader->readByte() ^ game_App::kStoredInverted) & game_App::kFirstStartAnswer,
                answer == ovix_DialogScreen::kYes ? game_App::kFirstStartAnswer : 0);
    }
    EXPECT_EQ(mainScreens, 1);
    EXPECT_FALSE(isInstanceOf<ovix_DialogScreen>(target()));
    // A second event during the switch must not build another main screen, so the count stays at
    // 1.
    question->fireEvent(answer, nullptr);  // a second tap during the fade
    EXPECT_EQ(mainScreens, 1);
  }
}

// "Yes" sets the online option, under which the leaderboard sends the campaign's score:
// that is what the question asks about, not the practice battle that the first Play
// starts either way.
TEST_F(FirstScreenTest, TheQuestionAsksAboutWhatItsAnswerChanges) {
  // The group's lines are joined with spaces so that one line's last word never runs into the next
  // line's first.
  std::string question;
  const java_lang_String__array__ref lines = ovix_TextTable::getGroup(game_App::kFirstStartTexts);
  for (jint i = 0; i < lines->length; ++i) question += javaStringToPlatformString(lines->data[i]) + " ";
  for (const char* word : {"score", "leaderboard", "Settings"}) {
    EXPECT_NE(question.find(word), std::string::npos) << word << " in: " << question;
  }
  for (const char* word : {"practice", "battle", "basics"}) {
    EXPECT_EQ(question.find(word), std::string::npos) << word << " in: " << question;
  }
}

// With no question to ask, the main screen is made at once and nothing is marked dirty.
TEST_F(FirstScreenTest, AReturningPlayerGoesStraightToTheMainScreen) {
  game_App::newPlayer = false;
  app->createFirstScreen();
  EXPECT_EQ(mainScreens, 1);
  EXPECT_FALSE(app->settingsDirty);
}

TEST_F(FirstScreenTest, EventsFromOtherSourcesChangeNothing) {
  // Neither an event from an unrelated displayable nor one with a null source counts as an answer:
  // the flags, the dirty flag and the main-screen count stay unchanged.
  game_App::settingsFlags = -1;
  app->handleEvent(1, make<ovix_Displayable>(), nullptr);
  app->handleEvent(0, nullptr, nullptr);
  EXPECT_EQ(game_App::settingsFlags, -1);
  EXPECT_FALSE(app->settingsDirty);
  EXPECT_EQ(mainScreens, 0);
}

TEST_F(FirstScreenTest, TheDefaultMainScreenIsAStandInTitledWithTheGamesName) {
  // Without the hook, the app falls back to a game_PendingScreen titled with the game's name.
  game_Hooks::installed.createMainScreen = nullptr;
  game_App::newPlayer = false;
  app->createFirstScreen();
  ASSERT_TRUE(isInstanceOf<game_PendingScreen>(target()));
  EXPECT_EQ(javaStringToPlatformString(ref_cast<game_PendingScreen__ref>(target())->title), "Ovix");
}

// The six steps over the demo bundle, one call each: what each has loaded when it
// answers, and that a seventh call loads nothing again.
class LoadStepTest : public ovix_test::DemoBundleTest {
 protected:
  // Clears the texts, fonts, atlas, animation bank and object table so that loaded() reports only
  // what loadStep itself loads. The two hooks only log their names into steps.
  void SetUp() override {
    DemoBundleTest::SetUp();
    ovix_TextTable::groupIndex = nullptr;
    ovix_Font::fonts = nullptr;
    ovix_Image::atlas = nullptr;
    ovix_test::clearAnimationBank();
    ovix_Loadable::objectTable = nullptr;
    game_Hooks::installed.initTheme = [] { steps.push_back("initTheme"); };
    game_Hooks::installed.createOnlineService = [](const java_lang_String__ref&) {
      steps.push_back("createOnlineService");
    };
    steps.clear();
  }

  // What is loaded now, and whether textures were made since the last look.
  std::string loaded() {
    // Each part is named only once it is loaded. "+textures" is added when the live texture count
    // has risen since the previous call, and that count then becomes the new baseline.
    std::string s;
    if (ovix_TextTable::groupIndex) s += "texts ";
    if (ovix_Font::get(0)) s += "fonts ";
    if (ovix_Image::atlas) s += "atlas ";
    if (ovix_SpriteQuad::get(0)) s += "quads ";
    if (ovix_Animation::getCount() > 0) s += "bank ";
    if (ovix_Loadable::objectTable) s += "data ";
    if (game_App::settingsLoaded) s += "settings ";
    const size_t textures = gl.liveTextures();
    if (textures > textures_) s += "+textures";
    textures_ = textures;
    return s;
  }

  static inline Trace steps;
  size_t textures_ = 0;
  ovix_test::RecordFolder folder;
  ovix_test::FakeFrontEnd fakes;
};

TEST_F(LoadStepTest, SixStepsLoadInOrderAndTheSeventhLoadsNothing) {
  game_App::resetState();
  game_App__ref app = make<game_App>();
  // This first call only records the starting texture count, so step 1's "+textures" counts only
  // the textures that step made.
  loaded();
  Trace answers;
  // Seven calls against six steps: the answers show what each step loads, that the sixth is the
  // first to report done, and that one more call loads nothing and still reports done.
  for (int call = 1; call <= 7; ++call) {
    steps.clear();
    const bool done = app->loadStep();
    std::string line = std::to_string(call) + (done ? " done: " : ": ") + loaded();
    for (const std::string& s : steps) line += " [" + s + "]";
    answers.push_back(line);
  }
  // Step 3 loads the animation bank without a new texture, hence the trailing space. Step 4 then
  // makes textures without loading a new kind of data. initTheme runs with the data step, and
  // createOnlineService with the settings step.
  EXPECT_EQ(answers, (Trace{
                         "1: texts fonts +textures",
                         "2: texts fonts atlas quads +textures",
                         "3: texts fonts atlas quads bank ",
                         "4: texts fonts atlas quads bank +textures",
                         "5: texts fonts atlas quads bank data  [initTheme]",
                         "6 done: texts fonts atlas quads bank data settings  [createOnlineService]",
                         "7 done: texts fonts atlas quads bank data settings ",
                     }));
  EXPECT_EQ(app->loadingStep, game_App::kLoadingSteps);
  // No settings record is stored, so the settings step leaves a new player.
  EXPECT_TRUE(game_App::newPlayer);
  game_App::resetState();
  ovix_Display::instance = nullptr;
}

TEST_F(LoadStepTest, AFixedSeedReplacesTheClockSeedOnceTheDataIsRead) {
  constexpr jlong kSeed = -1234567890123;
  game_App::resetState();
  // useSeed is called before the app is made and before any step runs; the checks below show it
  // takes hold at the game data step.
  game_App::useSeed(kSeed);
  game_App__ref app = make<game_App>();
  for (int step = 0; step < 4; ++step) app->loadStep();
  // Seeds the math state with another value just before the data step, so the checks show that
  // this step writes kSeed into both the battle seed and the random state.
  ovix_MathUtil::setSeed(5);
  app->loadStep();  // the game data: the battle screen seeds itself from the clock
  EXPECT_EQ(game_BattleScreen::randomSeed, kSeed);
  EXPECT_EQ(ovix_MathUtil::randomState, kSeed);
  game_App::resetState();
  // resetState also drops the fixed seed.
  EXPECT_FALSE(game_App::seedFixed);
  ovix_Display::instance = nullptr;
}

TEST_F(LoadStepTest, AFailingStepThrowsAndStaysAtThatStep) {
  game_App::resetState();
  game_App__ref app = make<game_App>();
  // The record folder holds no bundle, so the first step finds no resources and throws.
  ovix_platform::filesConfig().resourcesFolder = folder.docs();
  EXPECT_THROW(app->loadStep(), java_lang_RuntimeException__ref);
  // The step counter does not move past the failed step, so a later call runs step 0 again.
  EXPECT_EQ(app->loadingStep, 0);
  EXPECT_FALSE(game_App::settingsLoaded);
  game_App::resetState();
  ovix_Display::instance = nullptr;
}

}  // namespace
