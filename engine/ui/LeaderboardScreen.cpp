/*
 * Drives the leaderboard through the online service. refresh takes one step (login, pending
 * statistic or list), and onServiceEvent answers each step's result. After a login or a sent
 * statistic it calls refresh again, so the steps chain until the list arrives. The screen listens
 * to the service only between activate and deactivate. accountOpened and pendingName carry state
 * across a visit to the account screen, so coming back renames the player's own rows instead of
 * requesting again. The custom subclass fixes its board, parameter and row count in buildUI.
 */
#include "engine/ui/LeaderboardScreen.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/net/HttpBackend.h"
#include "engine/online/OnlineService.h"
#include "engine/online/RankingEntry.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/OnlineFailure.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UITheme.h"

StaticRef<ovix_LeaderboardScreen__ref> ovix_LeaderboardScreen::instance;

void ovix_LeaderboardScreen::clinit() { instance = make<ovix_LeaderboardScreen>(); }

void ovix_LeaderboardScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                         const java_lang_Object__ref& arg) {
  if (handleTableEvent(id, source, arg)) return;
  if (isInstanceOf<ovix_OnlineService>(source)) {
    onServiceEvent(id, arg);
    return;
  }
  ovix_UIScreen::handleEvent(id, source, arg);
}

void ovix_LeaderboardScreen::activate() {
  ovix_UIScreen::activate();
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  if (!service || !nativeIsNetworkReachable()) {
    // Cleared so that the next visit with a reachable network makes a full refresh rather than a
    // rename.
    accountOpened = false;
    showPopup(onlineFailureText(), false);
    return;
  }
  service->addListener(listener());
  // Coming back from the account form: the list on show is kept and only renamed.
  if (accountOpened) {
    accountOpened = false;
    applyNameChange();
    pendingName = nullptr;
  } else {
    refresh();
  }
}

void ovix_LeaderboardScreen::deactivate() {
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance.ref()) {
    service->removeListener(listener());
  }
  ovix_UIScreen::deactivate();
}

void ovix_LeaderboardScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                         const ovix_Container__ref& parent) {
  makeButton(parent, kButtonBack);
  addButtonRight(parent, kButtonAccount, translate(strings::leaderboardChangeName), nullptr, -1);
}

void ovix_LeaderboardScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id == kButtonAccount) {
    playClick();
    ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
    // The name before the form, compared with the service's name when the screen is shown again.
    pendingName = service ? service->getUserName() : nullptr;
    accountOpened = true;
    pushScreen(ovix_AccountScreen::instance.ref());
  } else if (id == kButtonBack) {
    onBack();
  }
}

void ovix_LeaderboardScreen::selectBoard(jint boardId) {
  // Choosing the board already shown does nothing: no click and no request.
  if (boardId == board) return;
  board = boardId;
  playClick();
  refresh();
  ovix_System::runDisposals();
}

void ovix_LeaderboardScreen::refresh() {
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  if (!service) {
    showPopup(onlineFailureText(), false);
  } else if (!service->isSessionValid()) {
    showPopup(translate(strings::onlineLoggingIn), true);
    service->login();
  } else if (ovix_Display::instance->getSetting(ovix_UITheme::rankingSubmitSetting) &&
             service->hasPendingStatistic(board)) {
    // The statistic goes first, and only when the application's setting allows it. Its
    // kStatisticSubmitted event brings refresh back for the next step.
    showPopup(translate(strings::onlineSending), true);
    service->sendPendingStatistic(board);
  } else {
    showPopup(translate(strings::onlineLoading), true);
    service->requestList(board, listParameter, rowCount);
  }
}

void ovix_LeaderboardScreen::onServiceEvent(jint id, const java_lang_Object__ref& arg) {
  switch (id) {
    case ovix_OnlineService::kLoginFailed:
    case ovix_OnlineService::kStatisticFailed:
    case ovix_OnlineService::kListFailed:
      showPopup(onlineFailureText(arg), false);
      break;
    case ovix_OnlineService::kLoggedIn:
    case ovix_OnlineService::kStatisticSubmitted:
      refresh();
      break;
    case ovix_OnlineService::kListReceived:
      hidePopup();
      // Arrays carry no class object: the event's argument is told by its C++ type.
      setContent(ovix_RankingEntry__array__ref(
          dynamic_cast<ovix_RankingEntry__array*>(arg.object)));
      break;
    default:
      break;
  }
}

void ovix_LeaderboardScreen::applyNameChange() {
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  // There is nothing to rename before the table exists or without a service.
  if (!service || !tableStyle) return;
  java_lang_String__ref name = service->getUserName();
  if (ovix_System::equals(name, pendingName)) return;
  const ovix_RankingEntry__array__ref rows = tableStyle->rows;
  bool renamed = false;
  for (jint i = 0; rows && i < rows->length; ++i) {
    // Only rows marked as the player's own are renamed; null entries are skipped.
    if (rows->data[i] && rows->data[i]->own) {
      rows->data[i]->name = name;
      renamed = true;
    }
  }
  if (renamed) setContent(rows);
}

void ovix_CustomLeaderboardScreen::setSource(const java_lang_String__ref& t, jint b, jint p,
                                             jint rows) {
  title = t;
  fixedBoard = b;
  fixedListParameter = p;
  fixedRowCount = rows;
}

void ovix_CustomLeaderboardScreen::buildUI() {
  ovix_RankingScreen::buildUI();
  board = fixedBoard;
  listParameter = fixedListParameter;
  rowCount = fixedRowCount;
  // This runs after the base build, so the fixed values replace whatever the base set; null board
  // ids leave the table without tabs.
  tableStyle->title = title;
  tableStyle->boardIds = nullptr;
}
