// The versus screen singleton: made at class initialisation, its profile built when the
// settings load, the experience credited frame by frame after a result.
#include "game/frontend/VersusScreen.h"

#include "game/core/battle/HotspotList.h"

StaticRef<game_VersusScreen__ref> game_VersusScreen::instance;

void game_VersusScreen::clinit() { make<game_VersusScreen>(); }

game_VersusScreen::game_VersusScreen() : hotspots(make<game_HotspotList>(16)) {
  instance = game_VersusScreen__ref(this);
}

void game_VersusScreen::update() { creditExperience(); }

// The result and notice panels come with their own screens; until then the screen keeps
// the result in its fields and the taps walk the same steps.
void game_VersusScreen::showResult() {}
void game_VersusScreen::showLevelUpNotice() {}
// The error pages come with the info popup; until then the overlay says the search ended.
void game_VersusScreen::showSessionError() {}
