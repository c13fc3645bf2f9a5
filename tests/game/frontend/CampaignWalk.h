// What a person does on the campaign map and in its battles, by injected touches and
// keys on a GameHost: touch areas tapped, the map dragged, a level brought into view,
// selected and started, the panels after a result tapped through, a battle left through
// its menu. The journeys share them.
#pragma once

#include <functional>

#include "game/core/battle/Forward.h"
#include "game/frontend/Forward.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {

// The middle of a touch area of the list, tapped.
void tapHotspot(GameHost& game, const game_HotspotList& list, jint id);
// One finger pressed at a point of the virtual screen, moved to another in four frames
// and lifted: at once, so that the map glides on, or held still first, so that it stops
// where the finger left it. `beforeLetGo` runs while the finger is still down.
void dragMap(GameHost& game, jint fromX, jint fromY, jint toX, jint toY, bool hold = false,
             const std::function<void()>& beforeLetGo = {});
// Level i's marker dragged in from beyond the screen's right edge, then tapped.
void tapLevel(GameHost& game, const game_CampaignScreen& map, jint i);
// Taps until the map's pop-up pages and its after-battle panels are gone, and the won
// experience has flowed in.
void tapThroughPanels(GameHost& game, const game_CampaignScreen& map);
// The battle's menu opened by the back key and its Leave entry tapped, the question
// after it answered yes; false (after ADD_FAILURE) when the menu did not come.
bool leaveBattleThroughMenu(GameHost& game);

}  // namespace ovix_test
