// The look and contents of one ranking table: title, board tabs, fonts and colours, the
// board and list parameter it was built for, and the rows shown.
#pragma once

#include "engine/online/RankingEntry.h"
#include "engine/ui/Forward.h"

struct ovix_RankingTableStyle : ovix_Object {
  OVIX_CLASS(ovix_RankingTableStyle, ovix_Object)

  java_lang_String__ref title;  // null: no title label
  int__array__ref boardIds;     // null or empty: no tabs
  java_lang_String__array__ref boardNames;
  ovix_Font__ref rowFont;
  ovix_Font__ref headerFont;
  jint ownRowColor = 0;
  jint rowColor = 0;
  jint titleColor = 0;
  jint tabColor = 0;
  jint board = 0;
  jint listParameter = 0;
  jint rowCount = 0;  // the rows the screen asked for: no more are shown
  ovix_RankingEntry__array__ref rows;  // null until the first list arrives
};
