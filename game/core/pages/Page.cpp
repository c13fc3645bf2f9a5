/*
 * Reads a page's style and element references and builds its widget column once, caching it in
 * view.
 */
#include "game/core/pages/Page.h"

#include "engine/core/DataReader.h"
#include "engine/ui/Container.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageStyle.h"

void game_Page::read(const ovix_DataReader__ref& reader) {
  style = game_fields::refTo<game_PageStyle>(reader, strings::pageStyleOfOtherClass);
  const jint n = game_fields::count(reader->readShort(), strings::pageElementCountNegative);
  elements = make<game_PageElement__array>(n);
  for (jint i = 0; i < n; ++i) {
    elements->data[i] =
        game_fields::refTo<game_PageElement>(reader, strings::pageElementOfOtherClass);
  }
}

ovix_Container__ref game_Page::getView() {
  if (view) return view;
  ovix_Container__ref container = make<ovix_Container>();
  container->setLayout(make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical));
  container->setStyle(ovix_Style::FILL);
  // Each element adds its own widget with the page's style, in stored order; elements changed
  // after the first call do not show in the cached view.
  for (jint i = 0; i < elements->length; ++i) elements->data[i]->addTo(container, style);
  view = container;
  return view;
}
