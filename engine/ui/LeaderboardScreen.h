// The online leaderboard: on each visit and board change it logs in when needed, sends
// the board's pending statistic first when the application allows it, then requests
// the list and shows it; a busy popup covers each request and a failure shows an error
// popup whose tap leaves. A second button opens the account form; back from it, the
// player's own rows take the new name without a new request. Without an online service
// it shows the error popup; without a service address of its own, one that says none is
// set.
#pragma once

#include "engine/online/Forward.h"
#include "engine/ui/RankingScreen.h"

struct ovix_LeaderboardScreen : ovix_RankingScreen {
  OVIX_CLASS(ovix_LeaderboardScreen, ovix_RankingScreen)

  static constexpr jint kButtonBack = 1;
  static constexpr jint kButtonAccount = 2;

  // The singleton.
  static void clinit();

  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  void activate() override;
  void deactivate() override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;
  // Another board: the whole conversation again.
  void selectBoard(jint boardId) override;

  // One step of the conversation: log in, send the pending statistic, or list.
  void refresh();
  void onServiceEvent(jint id, const java_lang_Object__ref& arg);
  // Back from the account form: own rows take the service's name when it changed.
  void applyNameChange();

  // The service's user name when the account form was opened from here.
  java_lang_String__ref pendingName;
  bool accountOpened = false;

  static StaticRef<ovix_LeaderboardScreen__ref> instance;
};

// A leaderboard of one board that game code sets up: its title, board, list parameter
// and row count, and no tabs.
struct ovix_CustomLeaderboardScreen : ovix_LeaderboardScreen {
  OVIX_CLASS(ovix_CustomLeaderboardScreen, ovix_LeaderboardScreen)

  // Before the screen is first shown.
  void setSource(const java_lang_String__ref& title, jint board, jint listParameter,
                 jint rowCount);
  void buildUI() override;
  // Its one board never changes from a tab.
  void selectBoard(jint boardId) override { ovix_RankingScreen::selectBoard(boardId); }

  java_lang_String__ref title;
  jint fixedBoard = 0;
  jint fixedListParameter = 0;
  jint fixedRowCount = 0;
};
