// The campaign map's view: scroll limits, markers and their colours, the hot spots,
// drags with and without inertia, taps and their pick radius, double taps, pinches and
// the zoom animation, also when the screen missed frames; the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FP.h"
#include "engine/ui/UIScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/data/Player.h"
#include "game/core/scene/SpriteBatch.h"
#include "runtime/Array.h"
#include "tests/game/frontend/CampaignFixture.h"

namespace ovix_test {
namespace {

constexpr jint kOne = game_CampaignScreen::kOne;

class CampaignViewTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    savedFrame_ = ovix_Display::frameCount;
    savedScaleX_ = ovix_Display::touchScaleX;
    savedScaleY_ = ovix_Display::touchScaleY;
    ovix_Display::touchScaleX = kOne;
    ovix_Display::touchScaleY = kOne;
  }
  void TearDown() override {
    ovix_Display::frameCount = savedFrame_;
    ovix_Display::touchScaleX = savedScaleX_;
    ovix_Display::touchScaleY = savedScaleY_;
    CampaignTest::TearDown();
  }
  // A screen over a 2000 x 1000 map whose view sits at the map's origin.
  void makeWideMap(const std::vector<LevelSpec>& levels) {
    makeCampaign(levels);
    campaign->mapWidth = 2000 << 16;
    campaign->mapHeight = 1000 << 16;
    campaign->updateViewLimits();
    campaign->scrollX = campaign->scrollY = 0;
    campaign->applyTransform();
    campaign->selectLevel(-1);
  }
  // One frame of the display and of the screen.
  void frame() {
    ++ovix_Display::frameCount;
    campaign->update();
  }
  void tap(jint x, jint y) {
    campaign->pointerPressed(x, y);
    campaign->pointerReleased(x, y);
  }
  jint touches(jint oldMask, jint newMask, std::vector<jint> xs, std::vector<jint> ys) {
    int__array__ref ax = newIntArray(2);
    int__array__ref ay = newIntArray(2);
    for (size_t i = 0; i < xs.size(); ++i) {
      ax->data[i] = xs[i];
      ay->data[i] = ys[i];
    }
    return campaign->handleTouches(oldMask, newMask, ax, ay);
  }

 private:
  jint savedFrame_ = 0;
  jint savedScaleX_ = 0;
  jint savedScaleY_ = 0;
};

TEST_F(CampaignViewTest, TheViewMayBePulledPastTheMapEdges) {
  makeWideMap(diagonalLevels(4));
  EXPECT_EQ(campaign->minScrollX, -64 << 16);
  EXPECT_EQ(campaign->maxScrollX, 1340 << 16);
  EXPECT_EQ(campaign->minScrollY, -256 << 16);
  EXPECT_EQ(campaign->maxScrollY, 528 << 16);
  // A map smaller than the screen never scrolls past its origin to the right.
  campaign->mapWidth = 100 << 16;
  campaign->updateViewLimits();
  EXPECT_EQ(campaign->maxScrollX, 0);
}

// A view the game scrolls to, to show a selected level, keeps within the map picture:
// the level at the screen's centre where the picture reaches that far, else the view at
// the picture's edge; a picture smaller than the view in its middle (no farther off than
// a drag may pull it). For levels at the corners, the edges and the middle, on screens
// from 4:3 to 19.5:9 and over the zooms.
TEST_F(CampaignViewTest, TheViewScrolledToALevelStaysWithinThePicture) {
  const std::vector<LevelSpec> levels = {{0, 10, 0, 0},       {0, 10, 1990, 10},  {0, 10, 1999, 999},
                                         {0, 10, 5, 995},     {0, 10, 1000, 500}, {0, 10, 1250, 140},
                                         {0, 10, 1500, 670},  {0, 10, 60, 900}};
  const jint savedWidth = ovix_Display::virtualWidth;
  for (jint width : {800, 960, 1300}) {
    for (jint zoom : {game_CampaignScreen::kMinZoom, kOne, kOne * 3 / 2, game_CampaignScreen::kMaxZoom}) {
      for (jint mapWidth : {2000, 500}) {
        SCOPED_TRACE(testing::Message() << "width " << width << ", zoom " << zoom << ", map " << mapWidth);
        ovix_Display::virtualWidth = width;
        makeWideMap(levels);
        campaign->mapWidth = mapWidth << 16;
        campaign->zoom = zoom;
        campaign->layout();
        for (jint i = 0; i < campaign->levelCount(); ++i) {
          SCOPED_TRACE(testing::Message() << "level " << i);
          campaign->setSelected(i);
          campaign->scrollToSelected();
          const auto within = [](jint scroll, jint view, jint map, jint level, jint lowest) {
            if (map <= view) {
              EXPECT_EQ(scroll, std::max((map - view) / 2, lowest)) << "a small picture in the middle";
              return;
            }
            EXPECT_GE(scroll, 0) << "a band before the picture";
            EXPECT_LE(scroll, map - view) << "a band after the picture";
            if (level >= view / 2 && level <= map - view / 2) {
              EXPECT_LE(std::abs(scroll + view / 2 - level), 1) << "the level off the screen's centre";
            }
          };
          within(campaign->scrollX, campaign->viewWidth, campaign->mapWidth, campaign->levelX->data[i],
                 campaign->minScrollX);
          within(campaign->scrollY, campaign->viewHeight, campaign->mapHeight, campaign->levelY->data[i],
                 campaign->minScrollY);
          EXPECT_EQ(campaign->mapTransform->tx, ovix_FP::mul(-campaign->scrollX, zoom));
          EXPECT_EQ(campaign->mapTransform->ty, ovix_FP::mul(-campaign->scrollY, zoom));
        }
      }
    }
  }
  ovix_Display::virtualWidth = savedWidth;
}

TEST_F(CampaignViewTest, MarkersTellTheDistanceToThePlayerLevel) {
  // Numbers 0, 1, 3, 0 (bonus), then a regular level, then two finals.
  makeCampaign({{0, 10}, {0, 10}, {3, 10}, {0, 0}, {1, 10}, {2, 10}, {2, 10}});
  campaign->player->level = 1;
  campaign->rebuildMarkers();
  const auto colourOf = [&](jint i) {
    const game_SpriteBatch& batch = campaign->isCompleted(i) ? *campaign->doneMarkers : *campaign->openMarkers;
    const jint handle = campaign->levels->data[i]->marker;
    return handle < 0 ? 0 : batch.slotColour->data[batch.slotOfHandle->data[handle]];
  };
  const jint white = ovix_Drawable::premultiply(-1, 0);
  EXPECT_EQ(campaign->levelCap, 3);
  EXPECT_EQ(colourOf(0), white) << "done";
  EXPECT_EQ(colourOf(1), ovix_Drawable::premultiply(static_cast<jint>(0xFFFFFA00), 0))
      << "below the player level: distance 0";
  EXPECT_EQ(colourOf(2), ovix_Drawable::premultiply(static_cast<jint>(0xFF000060), 0))
      << "beyond the cap";
  EXPECT_EQ(colourOf(3), white) << "bonus";
  EXPECT_EQ(colourOf(4), ovix_Drawable::premultiply(static_cast<jint>(0xFFFFFA00), 0));
  EXPECT_EQ(campaign->levels->data[5]->marker, -1) << "finals wait for the campaign's end";
  EXPECT_EQ(campaign->levels->data[6]->marker, -1);
  EXPECT_EQ(campaign->doneMarkers->getCount(), 1);
  EXPECT_EQ(campaign->openMarkers->getCount(), 4);

  campaign->player->level = 2;
  campaign->recolourMarkers();
  EXPECT_EQ(colourOf(2), ovix_Drawable::premultiply(static_cast<jint>(0xFFFFE100), 0))
      << "cap 13 now: distance 1";

  campaign->revealFinalLevels();
  EXPECT_EQ(colourOf(5), ovix_Drawable::premultiply(static_cast<jint>(0xFFFFFA00), 0));
  EXPECT_GE(campaign->levels->data[6]->marker, 0);
  EXPECT_EQ(campaign->openMarkers->getCount(), 6);
}

TEST_F(CampaignViewTest, HotSpotsStartInTheirOrderAndTheUpgradesWaitForALevel) {
  makeCampaign(diagonalLevels(4));
  const game_HotspotList& list = *campaign->hotspots;
  std::vector<jint> ids;
  std::vector<bool> enabled;
  for (jint i = 0; i < list.count; ++i) {
    ids.push_back(list.records->data[i * game_HotspotList::kFields]);
    enabled.push_back(list.records->data[i * game_HotspotList::kFields + 5] & 1);
  }
  EXPECT_EQ(ids, (std::vector<jint>{1, 3, 4, 2, 5, 6}));
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true, true, false}));
  campaign->activate();
  EXPECT_FALSE(list.isEnabled(game_CampaignScreen::kHotUpgrades)) << "level 0, no points";
  campaign->player->points = 1;
  campaign->activate();
  EXPECT_TRUE(list.isEnabled(game_CampaignScreen::kHotUpgrades));
}

TEST_F(CampaignViewTest, DragsScrollAndOnlyAFreshReleaseFlings) {
  makeWideMap(diagonalLevels(4));
  campaign->scrollX = 500 << 16;
  campaign->dragThreshold = 6;
  // A vertical move stays a press, and its release is a tap that picks level 1.
  campaign->pointerPressed(300, 300);
  campaign->pointerDragged(302, 200);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kPressed);
  campaign->scrollX = 0;
  campaign->applyTransform();
  campaign->pointerReleased(210, 190);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->selected, 1);

  // Past the threshold sideways: a drag; the scroll catches up at the next move.
  ovix_Display::frameCount += 20;
  campaign->scrollX = 500 << 16;
  campaign->pointerPressed(300, 300);
  campaign->pointerDragged(310, 300);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kDragging);
  EXPECT_EQ(campaign->scrollX, 500 << 16);
  campaign->pointerDragged(322, 300);
  EXPECT_EQ(campaign->scrollX, 478 << 16);
  frame();
  campaign->pointerReleased(322, 300);
  EXPECT_EQ(campaign->velocityX, 22 * 21845) << "a third of the last step";
  const jint before = campaign->scrollX;
  frame();
  EXPECT_EQ(campaign->scrollX, before - 22 * 21845);
  EXPECT_EQ(campaign->velocityX, 22 * 21845 - 0x8000);

  // Released two frames after the last move: no inertia.
  campaign->velocityX = 0;
  campaign->pointerPressed(300, 300);
  campaign->pointerDragged(310, 300);
  campaign->pointerDragged(330, 300);
  frame();
  frame();
  campaign->pointerReleased(330, 300);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->velocityX, 0);
}

// A drag may pull the view past the picture's edge while the finger is down; let go, the
// view glides back within the picture over ten frames. A touch takes over from the glide,
// and its release glides on from there.
TEST_F(CampaignViewTest, LetGoTheViewGlidesBackWithinThePictureAndATouchTakesOver) {
  makeWideMap(diagonalLevels(4));
  campaign->dragThreshold = 6;
  campaign->pointerPressed(300, 300);
  campaign->pointerDragged(310, 300);
  campaign->pointerDragged(400, 300);
  EXPECT_EQ(campaign->scrollX, -64 << 16) << "held at the drag's limit";
  frame();
  frame();
  campaign->pointerReleased(400, 300);
  EXPECT_EQ(campaign->velocityX, 0) << "no fling";
  EXPECT_EQ(campaign->state, game_CampaignScreen::kZooming);
  EXPECT_EQ(campaign->zoomTo, kOne);
  frame();
  frame();
  const jint partWay = campaign->scrollX;
  EXPECT_GT(partWay, -64 << 16);
  EXPECT_LT(partWay, 0);
  ovix_Display::frameCount += 20;  // no double tap
  campaign->pointerPressed(700, 100);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kPressed) << "the touch takes over";
  frame();
  EXPECT_EQ(campaign->scrollX, partWay) << "and the glide stops";
  campaign->pointerReleased(700, 100);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->scrollX, 0);
  EXPECT_EQ(campaign->scrollY, 0);

  // A tap on a view at rest leaves it where it is.
  campaign->scrollX = -30 << 16;
  campaign->applyTransform();
  ovix_Display::frameCount += 20;
  tap(700, 100);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->scrollX, -30 << 16);
}

TEST_F(CampaignViewTest, TapsPickTheNearestVisibleMarkerWithin40TimesTheZoom) {
  // Level 3 lies just beyond the screen's right edge; levels 4 and 5 are finals.
  makeWideMap({{0, 10, 100, 100}, {0, 10, 200, 200}, {0, 10, 260, 200}, {0, 10, 975, 300},
               {1, 10, 400, 400}, {1, 10, 420, 420}});
  struct Case {
    jint zoom;
    jint x, y;
    jint picked;
  } cases[] = {
      {kOne, 220, 220, 1},     {kOne, 230, 200, 1} /* a tie: the first */,
      {kOne, 200, 240, 1},     {kOne, 200, 241, -1},
      {kOne, 410, 410, -1} /* finals have no marker yet */,
      {kOne, 950, 300, -1} /* off the screen */,
      {2 * kOne, 200, 200, 0}, {2 * kOne, 400, 480, 1}, {2 * kOne, 400, 481, -1},
  };
  for (const Case& c : cases) {
    campaign->zoom = c.zoom;
    campaign->updateViewLimits();
    EXPECT_EQ(campaign->pickLevel(c.x, c.y), c.picked) << c.x << "," << c.y << " zoom " << c.zoom;
  }
  campaign->zoom = kOne;
  campaign->scrollX = 100 << 16;
  EXPECT_EQ(campaign->pickLevel(880, 300), 3) << "on the screen once scrolled there";

  campaign->scrollX = 0;
  campaign->selectLevel(1);
  EXPECT_TRUE(campaign->infoBoxVisible);
  ovix_Display::frameCount += 20;
  tap(700, 100);
  EXPECT_EQ(campaign->selected, -1);
  EXPECT_FALSE(campaign->infoBoxVisible);
}

TEST_F(CampaignViewTest, ADoubleTapZoomsInAndOutOverTenFrames) {
  makeWideMap(diagonalLevels(4));
  campaign->scrollX = 100 << 16;
  ovix_Display::frameCount = 1000;
  tap(100, 200);
  EXPECT_EQ(campaign->selected, 1);
  ovix_Display::frameCount += 9;
  tap(100, 200);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kZooming);
  std::vector<jint> zooms;
  for (int i = 0; i < 10; ++i) {
    frame();
    zooms.push_back(campaign->zoom);
  }
  EXPECT_EQ(zooms.front(), kOne + (0x28000 - kOne) / 10);
  EXPECT_EQ(zooms.back(), 0x28000);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  // The tapped map point (200, 200) stays under the finger.
  EXPECT_EQ(campaign->scrollX, 160 << 16);
  EXPECT_EQ(campaign->scrollY, 120 << 16);

  ovix_Display::frameCount += 30;
  tap(480, 300);
  ovix_Display::frameCount += 5;
  tap(480, 300);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(campaign->zoom, kOne) << "at 2.5 it zooms back";

  ovix_Display::frameCount += 30;
  tap(480, 300);
  ovix_Display::frameCount += 10;
  tap(480, 300);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle) << "ten frames apart: two taps";
}

TEST_F(CampaignViewTest, MissedFramesEndTheZoomAnimationAtItsTarget) {
  makeWideMap(diagonalLevels(4));
  campaign->zoomInAt(480, 300);
  frame();
  ovix_Display::frameCount += 12;  // the screen was not updated for these
  frame();
  EXPECT_EQ(campaign->zoom, 0x28000);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
}

TEST_F(CampaignViewTest, APinchZoomsAroundItsCentreWithinTheLimits) {
  makeWideMap(diagonalLevels(4));
  campaign->scrollX = 300 << 16;
  campaign->scrollY = 100 << 16;
  // The first two-finger frame starts the pinch and lets the press through.
  EXPECT_EQ(touches(1, 3, {400, 500}, {300, 300}), 0);
  EXPECT_TRUE(campaign->pinchActive);
  const jint centreMapX = campaign->scrollX + (450 << 16);
  EXPECT_EQ(touches(3, 3, {350, 550}, {300, 300}), 1);
  EXPECT_EQ(campaign->zoom, 0x18000) << "twice the span: 1.5";
  EXPECT_EQ(campaign->scrollX + ovix_FP::div(450 << 16, campaign->zoom), centreMapX);
  EXPECT_EQ(touches(3, 3, {0, 960}, {300, 300}), 1);
  EXPECT_EQ(campaign->zoom, 0x28000) << "clamped to 2.5";
  EXPECT_EQ(touches(3, 3, {449, 451}, {300, 300}), 1);
  EXPECT_EQ(campaign->zoom, 0xB333) << "clamped to 0.7";
  EXPECT_EQ(touches(3, 1, {449, 451}, {300, 300}), 1) << "one finger left: unchanged";
  EXPECT_EQ(campaign->zoom, 0xB333);
  ASSERT_LT(campaign->scrollY, 0) << "the fingers left the view past the picture's top";
  const jint scrollX = campaign->scrollX;
  EXPECT_EQ(touches(1, 0, {449, 451}, {300, 300}), 1);
  EXPECT_FALSE(campaign->pinchActive);
  // The view glides back within the picture, at the same zoom, over ten frames.
  EXPECT_EQ(campaign->state, game_CampaignScreen::kZooming);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->zoom, 0xB333);
  EXPECT_EQ(campaign->scrollX, scrollX) << "within the picture across";
  EXPECT_EQ(campaign->scrollY, 0);
  EXPECT_EQ(touches(0, 1, {449}, {300}), 0) << "one finger is not a pinch";

  // A pinch that ends within the picture leaves the view where it is.
  EXPECT_EQ(touches(1, 3, {400, 500}, {300, 300}), 0);
  EXPECT_EQ(touches(3, 3, {380, 520}, {300, 300}), 1);
  const jint scrollY = campaign->scrollY;
  EXPECT_EQ(touches(3, 0, {380, 520}, {300, 300}), 1);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kIdle);
  EXPECT_EQ(campaign->scrollY, scrollY);
}

TEST_F(CampaignViewTest, GestureHooksStepTheZoomAndFling) {
  makeWideMap(diagonalLevels(4));
  campaign->onPinch(kOne + 1);
  EXPECT_EQ(campaign->zoomTo, 0x18000);
  for (int i = 0; i < 10; ++i) frame();
  campaign->onPinch(kOne);
  EXPECT_EQ(campaign->zoomTo, 0xC000);
  for (int i = 0; i < 10; ++i) frame();
  campaign->onPan(3, 0);
  EXPECT_EQ(campaign->velocityX, ovix_FP::div(3 * -21845, campaign->zoom));
}

// Keys on the map: the first shows them on the selected level, Tab walks the open levels
// (a marker, not yet won) and then the controls round to the levels again, Shift+Tab back,
// the arrows walk the levels alone; each level they reach is selected with its card, and
// Return presses the control they are on. A touch takes the frame away.
TEST_F(CampaignViewTest, TheKeysWalkTheOpenLevelsAndTheControls) {
  // Levels 0 (won at the start) to 3 open, 4 and 5 finals without markers yet.
  makeWideMap(diagonalLevels(6));
  campaign->selectLevel(1);
  constexpr jint kOnLevel = game_CampaignScreen::kKeysOnLevel;
  constexpr jint kTab = ovix_UIScreen::kKeyNext;
  constexpr jint kShiftTab = ovix_UIScreen::kKeyPrevious;
  struct Step {
    jint key;
    jint selected;
    jint keys;  // where they are: kOnLevel or a hot-spot id
  } steps[] = {
      {kTab, 1, kOnLevel},  // the first key only shows them
      {kTab, 2, kOnLevel},
      {kTab, 3, kOnLevel},
      {kTab, 3, game_CampaignScreen::kHotUnlocks},
      {kTab, 3, game_CampaignScreen::kHotZoom},
      {kTab, 3, game_CampaignScreen::kHotBack},
      {kTab, 1, kOnLevel},  // round
      {kShiftTab, 1, game_CampaignScreen::kHotBack},
      {ovix_Displayable::kKeyRight, 1, kOnLevel},  // an arrow comes back to the level
      {ovix_Displayable::kKeyRight, 2, kOnLevel},
      {ovix_Displayable::kKeyDown, 3, kOnLevel},
      {ovix_Displayable::kKeyDown, 1, kOnLevel},  // the arrows stay on the levels
      {ovix_Displayable::kKeyLeft, 3, kOnLevel},
      {ovix_Displayable::kKeyUp, 2, kOnLevel},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key << " to " << s.selected << "/" << s.keys);
    campaign->keyPressed(s.key);
    EXPECT_EQ(campaign->selected, s.selected);
    EXPECT_EQ(campaign->keyFocus, s.keys);
    EXPECT_TRUE(campaign->infoBoxVisible);
  }

  // Return on the zoom control zooms; on a level it starts only what the card shows.
  for (int i = 0; i < 10 && campaign->keyFocus != game_CampaignScreen::kHotZoom; ++i) campaign->keyPressed(kTab);
  ASSERT_EQ(campaign->keyFocus, game_CampaignScreen::kHotZoom);
  campaign->keyPressed(7);
  EXPECT_EQ(campaign->state, game_CampaignScreen::kZooming);
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_EQ(campaign->zoom, game_CampaignScreen::kMaxZoom);

  // A touch takes the keys away; from a won level the next key goes to the open one after it.
  ovix_Display::frameCount += 20;
  tap(700, 100);
  EXPECT_EQ(campaign->keyFocus, game_CampaignScreen::kKeysNowhere);
  campaign->selectLevel(0);
  campaign->keyPressed(ovix_Displayable::kKeyRight);
  EXPECT_EQ(campaign->selected, 1);
  campaign->selectLevel(0);
  campaign->keyPressed(ovix_Displayable::kKeyLeft);
  EXPECT_EQ(campaign->selected, 3);

  // Nothing moves while a result or a notice covers the map.
  campaign->state = game_CampaignScreen::kResult;
  campaign->keyPressed(kTab);
  EXPECT_EQ(campaign->selected, 3);
  campaign->state = game_CampaignScreen::kIdle;
  campaign->infoPopup->active = true;
  campaign->keyPressed(kTab);
  EXPECT_EQ(campaign->selected, 3);
  campaign->infoPopup->active = false;
}

// A level the keys reach near the screen's edge is scrolled into view.
TEST_F(CampaignViewTest, TheKeysBringTheirLevelIntoView) {
  makeWideMap({{0, 10, 100, 100}, {0, 10, 300, 300}, {0, 10, 1800, 900}, {5, 10, 1900, 950}, {6, 10, 1950, 960}});
  campaign->selectLevel(1);
  campaign->keyPressed(ovix_UIScreen::kKeyNext);
  campaign->keyPressed(ovix_UIScreen::kKeyNext);
  ASSERT_EQ(campaign->selected, 2);
  const jint x = ovix_FP::mul(campaign->levelX->data[2] - campaign->scrollX, kOne) >> 16;
  const jint y = ovix_FP::mul(campaign->levelY->data[2] - campaign->scrollY, kOne) >> 16;
  EXPECT_GE(x, game_CampaignScreen::kKeyViewMargin);
  EXPECT_LE(x, kScreenWidth - game_CampaignScreen::kKeyViewMargin);
  EXPECT_GE(y, game_CampaignScreen::kKeyViewMargin);
  EXPECT_LE(y, kScreenHeight - game_CampaignScreen::kKeyViewMargin);
}

}  // namespace
}  // namespace ovix_test
