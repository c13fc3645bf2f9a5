// Builds a ranking table (a header with the title and the board tabs over a scrolling
// column of rows, the player's own rows in their own colour) and turns a tab's press
// into its own event 1 with the board id.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/online/Forward.h"
#include "engine/ui/Forward.h"

struct ovix_RankingListener : ovix_EventSource {
  OVIX_CLASS(ovix_RankingListener, ovix_EventSource)

  static constexpr jint kTabEvent = 1;

  // Any event of a tab: fires (its id & 0xFF, a boxed id >> 8).
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  // Keeps the style; the shared row layouts are made on the first call.
  void setTableStyle(const ovix_RankingTableStyle__ref& style);
  // Into the container: the header, then a scroll view of rows each followed by a
  // separator. The screen is the owner the widgets belong to.
  void buildTable(const ovix_UIScreen__ref& screen, const ovix_Container__ref& container);
  void buildHeader(const ovix_Container__ref& container);
  void addRow(const ovix_Container__ref& column, const ovix_RankingEntry__ref& entry);
  ovix_Label__ref addTab(const ovix_Container__ref& parent, jint index);

  ovix_RankingTableStyle__ref tableStyle;
  ovix_ScrollView__ref scrollView;
  ovix_LinearLayout__ref rowLayout;
  ovix_Style__ref rowStyle;
  ovix_Style__ref rankStyle;
  ovix_Style__ref nameStyle;
  ovix_Style__ref valueStyle;
  ovix_LinearLayout__ref nameLayout;
};
