/*
 * Reads a page list record and hands out its pages' views by index. getPageView depends on the
 * array that read builds, and before read the list counts as empty.
 */
#include "game/core/pages/PageList.h"

#include "engine/core/DataReader.h"
#include "engine/ui/Container.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/pages/Page.h"

void game_PageList::read(const ovix_DataReader__ref& reader) {
  // The presence bit comes first. When it is clear, no byte is read and the achievement stays -1.
  achievementId = reader->readBit() ? reader->readByte() : -1;
  const jint n = game_fields::count(reader->readShort(), strings::pageCountNegative);
  pages = make<game_Page__array>(n);
  for (jint i = 0; i < n; ++i) {
    game_Page__ref page = make<game_Page>();
    page->read(reader);
    pages->data[i] = page;
  }
}

jint game_PageList::getPageCount() const noexcept { return pages ? pages->length : 0; }

ovix_Container__ref game_PageList::getPageView(jint index) {
  if (index < 0 || index >= getPageCount()) return nullptr;
  return pages->data[index]->getView();
}
