// A list of pages that the info popup shows one at a time: the level introductions and
// notices of the campaign map, the battle's messages, the versus screen's notices. An
// entry of the game data's object table (type id 19); its pages are read inline.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/ui/Forward.h"
#include "game/core/pages/Forward.h"

struct game_PageList : ovix_Loadable {
  OVIX_CLASS(game_PageList, ovix_Loadable)

  // A presence bit, the achievement (s8) when it is set, the page count (s16) and the
  // page bodies. A count below 0 is refused (IllegalArgumentException naming it).
  void read(const ovix_DataReader__ref& reader) override;

  jint getPageCount() const noexcept;
  // The view of page i (built on first use); null for an index outside the list.
  ovix_Container__ref getPageView(jint index);

  // The Game Center achievement the campaign reports for this list; -1 for none.
  jint achievementId = -1;
  game_Page__array__ref pages;
};
