// The base of the online ranking screens: a ranking table rebuilt from each list of
// rows that arrives, board tabs that reach the screen as selectBoard, and panning and
// the controller's stick scrolling the rows.
#pragma once

#include "engine/ui/UIScreen.h"

struct ovix_RankingScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_RankingScreen, ovix_UIScreen)

  void onPan(jint dx, jint dy) override;
  void controllerInput(jint unused, const int__array__ref& state, jint buttons) override;
  // Board, parameter and row count from the theme, the table style, the builder, then
  // the standard tree.
  void buildUI() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // A new board was chosen: clicks and takes it unless it is the current one.
  virtual void selectBoard(jint boardId);

  // Rebuilds the table with these rows.
  void setContent(const ovix_RankingEntry__array__ref& rows);
  // Tab choices (to selectBoard) and taps on the error popup (back); true when handled.
  bool handleTableEvent(jint id, const java_lang_Object__ref& source,
                        const java_lang_Object__ref& arg);

  jint board = 0;
  jint listParameter = 0;
  jint rowCount = 0;
  ovix_Container__ref content;
  ovix_RankingListener__ref tableBuilder;
  ovix_RankingTableStyle__ref tableStyle;
  ovix_ScrollView__ref scrollView;
};
