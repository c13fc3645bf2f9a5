/*
 * Sets up each battle test and records what the battle reports. SetUp loads the demo content and
 * game data, installs fake fonts and a BattleDisplay, then points the hook slots and the display's
 * switch observer at free functions here. Those hooks are plain function pointers, so they reach
 * the test only through BattleTest's statics: the results log, the screens they answer with, and
 * the bottom inset. TearDown undoes all of this, so no reference or flag carries into the next
 * test. The helpers drive the started battle frame by frame, change its size, swap in recording
 * images, and read back what was drawn.
 */
#include "tests/game/core/battle/BattleFixture.h"

#include "engine/core/Strings.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/ui/TextTable.h"
#include "game/core/App.h"
#include "game/core/GameObjects.h"
#include "game/core/Hooks.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/Frames.h"

namespace ovix_test {

// These statics are shared by every test; SetUp resets each of them, and TearDown drops the screen
// references so those objects are freed between tests.
std::vector<BattleTest::Switch> BattleTest::switches;
CallLog BattleTest::results;
StaticRef<ovix_Displayable__ref> BattleTest::campaignScreen;
StaticRef<ovix_Displayable__ref> BattleTest::versusScreen;
StaticRef<ovix_Displayable__ref> BattleTest::playMenu;
jint BattleTest::bottomInset = 0;

// ---- The display and the logging objects ---------------------------------------------

ovix_Loadable__ref BattleDisplay::createObject(jint typeId) { return createGameObject(typeId); }

// Copies the size the test chose into the logical size and the wide flag into
// game_App::wideScreen; the counter lets a test see how often a set-up ran.
void BattleDisplay::setupScreen() {
  ++setups;
  virtualWidth = width;
  virtualHeight = height;
  game_App::wideScreen = wide;
}

void LoggingWidget::paint() {
  if (log) log->push_back(name + ".paint");
}

LoggingObject::LoggingObject(std::string n, CallLog* l, jint drawLayer)
    : name(std::move(n)), log(l), layer(drawLayer), widget(make<LoggingWidget>()) {
  widget->name = name;
  widget->log = l;
}

void LoggingObject::update() {
  log->push_back(name + ".update");
  if (onUpdate) onUpdate();
}

void LoggingObject::draw() {
  log->push_back(name + ".draw");
  // The widget goes into the battle's layer, so its ".paint" entry appears only when the battle
  // paints that layer, after this object's ".draw".
  game_BattleScreen::addToLayer(widget, layer);
}

void LoggingObject::sizeChanged(jint ow, jint oh, jint nw, jint nh) {
  log->push_back(name + ".sizeChanged " + std::to_string(ow) + "," + std::to_string(oh) + ">" +
                 std::to_string(nw) + "," + std::to_string(nh));
}

// ---- The fixture ------------------------------------------------------------------------

namespace {

// Only the raw pointer is kept; a test compares it with the screen it expects, such as
// battle.get().
void noteSwitch(const ovix_Displayable__ref& target, bool fade) {
  BattleTest::switches.push_back({target.get(), fade});
}

std::string flag(bool b) { return b ? "1" : "0"; }

// Logs the winner, forfeited flag and item as decimal text; winner 1, forfeited, item 2 gives
// "campaign 1 1 2".
ovix_Displayable__ref campaignFinished(jint winner, bool forfeited, jint item) {
  BattleTest::results.push_back("campaign " + std::to_string(winner) + " " + flag(forfeited) +
                                " " + std::to_string(item));
  return BattleTest::campaignScreen;
}

ovix_Displayable__ref versusFinished(jint winner, bool forfeited, bool left, bool lost) {
  BattleTest::results.push_back("versus " + std::to_string(winner) + " " + flag(forfeited) + " " +
                                flag(left) + " " + flag(lost));
  return BattleTest::versusScreen;
}

ovix_Displayable__ref playMenuScreen() {
  BattleTest::results.push_back("play menu");
  return BattleTest::playMenu;
}

// The inset hook returns whatever the test stored in bottomInset; SetUp starts it at 0.
jint inset() { return BattleTest::bottomInset; }

}  // namespace

// The order matters: content and the text table before the fonts, the four fake fonts before the
// display starts, and the game's factory reinstalled before the objects are read, so the demo's
// battle screen is built as a game object.
void BattleTest::SetUp() {
  SceneTest::SetUp();
  loadDemoContent();
  ovix_TextTable::load();
  auto fonts = make<ovix_Font__array>(4);
  for (jint i = 0; i < fonts->length; ++i) fonts->data[i] = make<FakeFont>();
  ovix_Font::fonts = fonts;
  display = make<BattleDisplay>();
  display->start();
  display->setupScreen();
  // The display's construction made it the data reader's factory; the game's is wanted.
  ovix_ObjectFactory::setCreator(&createGameObject);
  ovix_Loadable::loadObjects(strings::gameDataResourceName);
  battle = game_BattleScreen::instance.ref();
  // A fatal failure in SetUp skips the test body, so no test runs against a null battle.
  ASSERT_TRUE(battle) << "the demo data holds a battle screen";
  switches.clear();
  results.clear();
  campaignScreen = make<ovix_Displayable>();
  versusScreen = make<ovix_Displayable>();
  playMenu = make<ovix_Displayable>();
  bottomInset = 0;
  ovix_Display::switchObserver = &noteSwitch;
  game_Hooks::installed.campaignFinished = &campaignFinished;
  game_Hooks::installed.versusFinished = &versusFinished;
  game_Hooks::installed.playMenuScreen = &playMenuScreen;
  game_Hooks::installed.bottomInset = &inset;
  draws = std::make_unique<DrawRecorder>();
}

// TearDown runs roughly in reverse of SetUp, clearing the hook slots and the observer before the
// screens they return are released.
void BattleTest::TearDown() {
  draws.reset();
  game_Hooks::clear();
  ovix_Display::switchObserver = nullptr;
  campaignScreen = nullptr;
  versusScreen = nullptr;
  playMenu = nullptr;
  battle = nullptr;
  forgetGameData();
  game_BattleScreen::frameCounter = 0;
  game_App::wideScreen = false;
  // The hints a battle closed are kept there for later battles: not for the next test.
  game_App::extraFlags1 = 0;
  // The display's current screen is cleared before the display is dropped, so it no longer keeps
  // the battle referenced.
  if (display) display->current = nullptr;
  display = nullptr;
  ovix_Display::instance = nullptr;
  ovix_Font::fonts = nullptr;
  ovix_FontSetTable::current = nullptr;
  SceneTest::TearDown();
}

void BattleTest::startBattle(jint mode, jint levelIndex) {
  // ASSERT in a helper returns only from the helper; a caller that must stop has to check
  // HasFatalFailure or use its own ASSERT.
  ASSERT_TRUE(battle->start(mode, levelIndex)) << "mode " << mode << ", level " << levelIndex;
}

void BattleTest::frames(int n) {
  for (int i = 0; i < n; ++i) {
    battle->update();
    battle->paint();
  }
}

int BattleTest::framesUntil(const std::function<bool()>& done, int limit) {
  // Each step of the shared helper is one frame of update then paint; the return value follows
  // that helper's contract: frames run, or -1.
  return ovix_test::framesUntil([this] { frames(1); }, done, limit);
}

void BattleTest::resizeTo(jint w, jint h, bool wide) {
  display->width = w;
  display->height = h;
  display->wide = wide;
  // The display fields are set before the battle's resize, so a screen set-up that reads them sees
  // the new size and wide flag.
  battle->resize(w, h);
}

RecordingImage__ref BattleTest::recordImage(jint n, jint w, jint h) {
  auto image = make<RecordingImage>("image " + std::to_string(n), w, h);
  ovix_Image::atlas->getFrameImage(n);
  // Frame n is fetched once before its slot in frameImages is overwritten with the recording
  // image.
  ovix_Image::atlas->frameImages->data[n] = image;
  return image;
}

std::vector<std::string> BattleTest::drawnNames() const {
  std::vector<std::string> names;
  for (const DrawCall& c : draws->calls) {
    // Only kDrawable calls carry a name here; fills and other kinds are skipped.
    if (c.kind == DrawCall::kDrawable) names.push_back(c.what);
  }
  return names;
}

std::string BattleTest::textOf(const ovix_TextSprite__ref& sprite) {
  if (!sprite) return "(none)";
  // The cast relies on every text sprite coming from the FakeFonts that SetUp installs.
  return utf8(ref_cast<FakeTextSprite__ref>(sprite)->text);
}

}  // namespace ovix_test
