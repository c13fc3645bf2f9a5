/*
 * Runs a singleton menu in front of the platform's Game Center. open and buildContent both decide
 * what to offer through gameCenterChoices and the service's feature bits. Each item's id reaches
 * onButton, which calls the matching native view. While the screen is active it listens to the
 * service, whose events handleEvent then drops.
 */
#include "engine/ui/GameCenterScreen.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/ui/Container.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Strings.h"

StaticRef<ovix_GameCenterScreen__ref> ovix_GameCenterScreen::instance;

namespace {

// What the catalogue offers; no catalogue offers nothing.
struct GameCenterChoices {
  bool achievements = false;
  bool leaderboards = false;
};

// A choice needs both its feature bit and an entry in the catalogue; a null catalogue turns both
// off.
GameCenterChoices gameCenterChoices(const ovix_GameCenterService& service) {
  const ovix_GameCenterConfig__ref config = ovix_GameCenterService::getConfig();
  GameCenterChoices c;
  c.achievements = service.isFeatureEnabled(ovix_GameCenterScreen::kFeatureAchievements) &&
                   config && config->hasAchievements();
  c.leaderboards = service.isFeatureEnabled(ovix_GameCenterScreen::kFeatureLeaderboards) &&
                   config && config->hasLeaderboards();
  return c;
}

}  // namespace

void ovix_GameCenterScreen::clinit() { instance = make<ovix_GameCenterScreen>(); }

ovix_GameCenterService__ref ovix_GameCenterScreen::service() {
  ovix_EventSource__ref source = ovix_System::getGameCenter();
  // Any other kind of system game center, or none, counts as no service.
  if (!isInstanceOf<ovix_GameCenterService>(source)) return nullptr;
  return ref_cast<ovix_GameCenterService__ref>(source);
}

void ovix_GameCenterScreen::open(const ovix_Displayable__ref& from) {
  ovix_GameCenterService__ref gc = service();
  if (!gc) return;
  // When enabled, the dashboard replaces the menu entirely.
  if (gc->isFeatureEnabled(kFeatureDashboard)) {
    gc->nativeShowDashboard();
    return;
  }
  const GameCenterChoices c = gameCenterChoices(*gc);
  const bool extra = gc->isFeatureEnabled(kFeatureExtra);
  // The dashboard is not counted because it returned above. With fewer than two choices no menu
  // appears: achievements alone or leaderboards alone open directly, and extra alone, or nothing,
  // opens nothing.
  if (int{extra} + int{c.achievements} + int{c.leaderboards} < 2) {
    if (c.achievements) {
      gc->nativeShowAchievements();
    } else if (c.leaderboards) {
      gc->nativeShowLeaderboards();
    }
    return;
  }
  // The singleton is reused, so each open overwrites the screen it was opened from.
  instance->parent = from;
  ovix_Display::instance->setCurrent(instance.ref());
}

void ovix_GameCenterScreen::submitScore(jint leaderboardId, jint score) {
  ovix_GameCenterService__ref gc = service();
  if (!gc || !gc->isAuthenticated() || !gc->isFeatureEnabled(kFeatureLeaderboards)) return;
  // The int score is widened to the service's long.
  gc->submitScore(leaderboardId, static_cast<jlong>(score));
}

void ovix_GameCenterScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                        const java_lang_Object__ref& arg) {
  if (isPopup(source)) {
    goBack();
    return;
  }
  if (isInstanceOf<ovix_GameCenterService>(source)) return;
  ovix_UIScreen::handleEvent(id, source, arg);
}

void ovix_GameCenterScreen::activate() {
  ovix_UIScreen::activate();
  if (ovix_GameCenterService__ref gc = service()) gc->addListener(listener());
}

void ovix_GameCenterScreen::deactivate() {
  if (ovix_GameCenterService__ref gc = service()) gc->removeListener(listener());
  // Unregistered before the base deactivation, the reverse order of activate.
  ovix_UIScreen::deactivate();
}

void ovix_GameCenterScreen::buildContent(const ovix_WidgetRoot__ref&,
                                         const ovix_Container__ref& content) {
  ovix_GameCenterService__ref gc = service();
  if (gc) {
    // activate registers the screen with the service right after this build.
    const GameCenterChoices c = gameCenterChoices(*gc);
    if (gc->isFeatureEnabled(kFeatureDashboard)) {
      makeListItem(content, listener(), kDashboard, strings::gameCenterDashboardItem);
    }
    if (c.achievements) {
      makeListItem(content, listener(), kAchievements,
                   translate(strings::gameCenterAchievementsItem));
    }
    if (c.leaderboards) {
      const ovix_Leaderboard__array__ref& boards = ovix_GameCenterService::getConfig()->getLeaderboards();
      // A single board gets its own item, with the board id above the low byte. Board 5 gives 3 |
      // 5 << 8 = 1283, which onButton splits back into action 3 and board 5. Several boards get
      // the list item.
      const jint id = boards->length == 1 ? (kLeaderboard | boards->data[0]->id << 8) : kLeaderboards;
      makeListItem(content, listener(), id, translate(strings::gameCenterLeaderboardsItem));
    }
    if (gc->isFeatureEnabled(kFeatureExtra)) {
      makeListItem(content, listener(), kExtra, translate(strings::gameCenterExtraItem));
    }
  }
  // Called even without a service, when content has no items.
  setItemList(content);
}

void ovix_GameCenterScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                        const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
}

void ovix_GameCenterScreen::onButton(jint id, const java_lang_Object__ref&) {
  ovix_GameCenterService__ref gc = service();
  // The low byte chooses the action; the bits above carry a board id.
  const jint action = id & 0xFF;
  if (action == kBack) {
    onBack();
    return;
  }
  // Back works without a service; every other action needs one.
  if (!gc) return;
  switch (action) {
    case kDashboard:
      playClick();
      gc->nativeShowDashboard();
      break;
    case kLeaderboard:
      playClick();
      gc->showLeaderboard(id >> 8);
      break;
    case kLeaderboards:
      playClick();
      gc->nativeShowLeaderboards();
      break;
    case kAchievements:
      playClick();
      gc->nativeShowAchievements();
      break;
    case kExtra:
      // Unlike the other choices there is no click, and the screen goes back afterwards.
      gc->noop();
      onBack();
      break;
    default:
      break;
  }
}
