// Shared set-up of the battle's tests: the demo bundle's content and game data on the
// recording renderer, fonts of fixed advances whose text sprites log what they draw, a
// display whose logical size a test chooses (its switches logged), a front-end of fakes
// behind the battle's hook slots that logs the results the battle reports, and battle
// objects that log their calls and draw a widget into a layer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/Widget.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"

namespace ovix_test {

using CallLog = std::vector<std::string>;

// The application of the battle's tests: the game's factory, and a logical screen of the
// size and wide flag the test sets, applied whenever the screen set-up runs.
OVIX_REF(BattleDisplay, ovix_Display);
struct BattleDisplay : ovix_Display {
  using ref = BattleDisplay__ref;
  ovix_Loadable__ref createObject(jint typeId) override;
  void setupScreen() override;

  jint width = 1024;
  jint height = 600;
  bool wide = false;
  int setups = 0;
};

// A widget that logs its paint under its owner's name.
OVIX_REF(LoggingWidget, game_Widget);
struct LoggingWidget : game_Widget {
  using ref = LoggingWidget__ref;
  void paint() override;
  std::string name;
  CallLog* log = nullptr;
};

// A battle object that logs "name.update", "name.draw", "name.stop" and
// "name.sizeChanged ow,oh>nw,nh", draws its widget into `layer`, and may run an action
// from its update.
OVIX_REF(LoggingObject, game_Behaviour);
struct LoggingObject : game_Behaviour {
  using ref = LoggingObject__ref;
  LoggingObject(std::string n, CallLog* l, jint drawLayer = 1);
  void start() override { log->push_back(name + ".start"); }
  void stop() override { log->push_back(name + ".stop"); }
  void update() override;
  void draw() override;
  void sizeChanged(jint ow, jint oh, jint nw, jint nh) override;

  std::string name;
  CallLog* log;
  jint layer;
  LoggingWidget__ref widget;
  std::function<void()> onUpdate;
};

class BattleTest : public SceneTest {
 public:
  // Where the display switched, and whether through the fade.
  struct Switch {
    ovix_Displayable* target;
    bool fade;
  };
  static std::vector<Switch> switches;
  // What the fake front-end was told: "campaign 1 1 2", "versus 0 0 1 1", "play menu".
  static CallLog results;
  // The screens the fake front-end answers with.
  static StaticRef<ovix_Displayable__ref> campaignScreen;
  static StaticRef<ovix_Displayable__ref> versusScreen;
  static StaticRef<ovix_Displayable__ref> playMenu;
  static jint bottomInset;

 protected:
  void SetUp() override;
  void TearDown() override;

  // The demo's battle screen started in the mode on the level; the side records keep
  // what the test gave them. Fails the test when the start is refused.
  void startBattle(jint mode, jint levelIndex = 0);
  // n frames as the display runs them: update, then paint.
  void frames(int n);
  // Frames until `done` holds: the frames run (0 when it held already), or -1 when it did
  // not hold within `limit`.
  int framesUntil(const std::function<bool()>& done, int limit = 2000);
  // The logical screen becomes w x h (wide or not) through the battle's size change.
  void resizeTo(jint w, jint h, bool wide);
  // Atlas image n becomes a recording image of that size, named "image n".
  RecordingImage__ref recordImage(jint n, jint w, jint h);
  // The drawables drawn since the recorder was last cleared, by name, in order.
  std::vector<std::string> drawnNames() const;
  // A text sprite's text.
  static std::string textOf(const ovix_TextSprite__ref& sprite);

  game_BattleScreen__ref battle;
  BattleDisplay__ref display;
  CallLog log;
  std::unique_ptr<DrawRecorder> draws;
};

}  // namespace ovix_test
