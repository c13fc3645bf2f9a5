/*
 * Turns the table style into a widget tree and relays tab presses as its own events. setTableStyle
 * must come before buildTable, because every builder reads tableStyle and addRow reuses the layout
 * and styles made there. Those objects are shared by every row of every table built. Each tab
 * carries its board id in its widget id, which handleEvent splits apart again before firing.
 */
#include "engine/ui/RankingListener.h"

#include <algorithm>

#include "engine/online/RankingEntry.h"
#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/FillLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "runtime/Boxed.h"
#include "runtime/String.h"

namespace {

constexpr jint kRankingSeparatorColour = static_cast<jint>(0x80808080u);
// Added to the header font's line height: a 20-pixel font gives a 48-pixel header.
constexpr jint kRankingHeaderExtra = 28;

}  // namespace

void ovix_RankingListener::handleEvent(jint, const java_lang_Object__ref& source,
                                       const java_lang_Object__ref&) {
  // Events whose source is not a widget are dropped.
  if (!isInstanceOf<ovix_Widget>(source)) return;
  const jint id = static_cast<ovix_Widget*>(source.get())->getId();
  // The low byte is the event and the rest is the board: addTab's id 0x501 for board 5 fires (1,
  // boxed 5).
  fireEvent(id & 0xFF, make<java_lang_Integer>(id >> 8));
}

void ovix_RankingListener::setTableStyle(const ovix_RankingTableStyle__ref& style) {
  tableStyle = style;
  // The layouts and styles are made only once, so later calls change the style but not the rank
  // column's width, which stays measured in the first style's row font.
  if (rowLayout) return;
  rowLayout = make<ovix_LinearLayout>(0, ovix_LinearLayout::kHorizontal);
  rowStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  rowStyle->setWidth(100, ovix_Style::kPercent);
  rankStyle = ovix_Style::create(ovix_Style::kRight, ovix_Style::kCenter);
  const ovix_Font__ref& font = style->rowFont;
  // The rank column is as wide as the sample place string in the row font, or 0 without a font.
  rankStyle->setWidth(font ? font->stringWidth(strings::rankingPlaceSample) : 0, ovix_Style::kFixed);
  nameStyle = ovix_Style::create(ovix_Style::kLeft, ovix_Style::kCenter);
  nameStyle->setWidth(1, ovix_Style::kWrapOrWeight);
  valueStyle = ovix_Style::create(ovix_Style::kRight, ovix_Style::kCenter);
  nameLayout = make<ovix_LinearLayout>(12, ovix_LinearLayout::kHorizontal);
}

void ovix_RankingListener::buildTable(const ovix_UIScreen__ref&,
                                      const ovix_Container__ref& container) {
  // The container's layout is replaced on every build.
  container->setLayout(make<ovix_LinearLayout>(4, ovix_LinearLayout::kVertical));
  buildHeader(container);
  // A new scroll view on every build; the screen reads this field back after each build.
  scrollView = make<ovix_ScrollView>();
  scrollView->setLayout(make<ovix_LinearLayout>(4, ovix_LinearLayout::kVertical));
  container->add(scrollView);
  // Widget positions are 16 bits wide: a table of thousands of rows would wrap them.
  const ovix_RankingEntry__array__ref& rows = tableStyle->rows;
  // A table of 25 entries with rowCount 10 shows 10 rows. Null rows give an empty table under the
  // header.
  const jint shown = rows ? std::min(rows->length, tableStyle->rowCount) : 0;
  for (jint i = 0; i < shown; ++i) {
    // A null entry gets no row and no separator.
    if (!rows->data[i]) continue;
    addRow(scrollView, rows->data[i]);
    auto line = make<ovix_Separator>();
    line->setColor(kRankingSeparatorColour);
    scrollView->add(line);
  }
}

void ovix_RankingListener::buildHeader(const ovix_Container__ref& container) {
  const ovix_RankingTableStyle& s = *tableStyle;
  auto header = make<ovix_Container>();
  header->setLayout(make<ovix_FillLayout>());
  if (s.title) {
    ovix_UIScreen::addLabel(header, s.title, s.headerFont, s.titleColor,
                            ovix_Style::create(ovix_Style::kLeft, ovix_Style::kCenter));
  }
  ovix_Label__ref selected;
  if (s.boardIds && s.boardIds->length > 0) {
    auto tabs = make<ovix_Container>();
    tabs->setLayout(make<ovix_LinearLayout>(20, ovix_LinearLayout::kHorizontal));
    tabs->setStyle(ovix_Style::create(ovix_Style::kLeft, ovix_Style::kStretch));
    for (jint i = 0; i < s.boardIds->length; ++i) {
      ovix_Label__ref tab = addTab(tabs, i);
      // With duplicate ids the last matching tab is the one chosen.
      if (s.boardIds->data[i] == s.board) selected = tab;
    }
    header->add(tabs);
  }
  ovix_Style__ref headerStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  headerStyle->setHeight((s.headerFont ? s.headerFont->getLineHeight() : 0) + kRankingHeaderExtra,
                         ovix_Style::kFixed);
  header->setStyle(headerStyle);
  container->add(header);
  // Focus is asked for only once the header is inside the container.
  if (selected) selected->requestFocus();
}

void ovix_RankingListener::addRow(const ovix_Container__ref& column,
                                  const ovix_RankingEntry__ref& entry) {
  const ovix_RankingTableStyle& s = *tableStyle;
  // The player's own entries use ownRowColor for all three columns.
  const jint colour = entry->own ? s.ownRowColor : s.rowColor;
  auto row = make<ovix_Container>();
  row->setLayout(rowLayout);
  row->setStyle(rowStyle);
  // A place the reply lacked (-1) shows as 0.
  ovix_UIScreen::addLabel(row, java_lang_String::valueOfInt(entry->rank + 1), s.rowFont, colour,
                          rankStyle);
  auto name = make<ovix_Container>();
  // The name gets its own container with the shared layout that has a 12-pixel gap.
  name->setLayout(nameLayout);
  name->setStyle(nameStyle);
  // A name wider than its column shows what fits: the value beside it stays whole.
  ovix_UIScreen::addLabel(name, entry->name, s.rowFont, colour, ovix_Style::DEFAULT.ref())->setCut(true);
  row->add(name);
  ovix_UIScreen::addLabel(row, java_lang_String::valueOfInt(entry->value), s.rowFont, colour,
                          valueStyle);
  column->add(row);
}

ovix_Label__ref ovix_RankingListener::addTab(const ovix_Container__ref& parent, jint index) {
  const ovix_RankingTableStyle& s = *tableStyle;
  const jint boardId = s.boardIds->data[index];
  java_lang_String__ref caption;
  // A missing or short names array leaves the caption null.
  if (s.boardNames && index < s.boardNames->length) caption = s.boardNames->data[index];
  ovix_Label__ref tab =
      ovix_UIScreen::addLabel(parent, caption, s.headerFont,
                              boardId == s.board ? s.titleColor : s.tabColor, ovix_Style::FILL.ref());
  tab->setAnchor(0x30);
  // Packs kTabEvent into the low byte and the board id above it, the form handleEvent unpacks.
  tab->setId(1 | boardId << 8);
  tab->setFocusable(true);
  // Each tab reports back to this builder, which is how tab presses reach handleEvent.
  tab->addListener(ovix_EventListener__ref(this));
  return tab;
}
