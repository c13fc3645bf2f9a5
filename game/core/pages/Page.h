// One page of a page list: a style and a column of elements, turned into a widget view
// the first time it is shown and kept for the page's life. Read inline inside its page
// list's record; it has no type id of its own.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/ui/Forward.h"
#include "game/core/pages/Forward.h"

OVIX_REF_ARRAY(game_Page);
OVIX_REF_ARRAY(game_PageElement);

struct game_Page : ovix_Loadable {
  OVIX_CLASS(game_Page, ovix_Loadable)

  // The style reference, the element count (s16) and the element references. A count
  // below 0, or a reference to an object of another class, is refused
  // (IllegalArgumentException naming it).
  void read(const ovix_DataReader__ref& reader) override;

  // A container with a vertical linear layout and the fill style holding each element's
  // widget in order; built on the first call, the same one afterwards. Its size and
  // place are the caller's.
  ovix_Container__ref getView();

  game_PageStyle__ref style;
  game_PageElement__array__ref elements;
  ovix_Container__ref view;
};
