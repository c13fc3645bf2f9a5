/*
 * Joins a ranking table to the screen. buildUI copies the theme into a table style and makes a
 * RankingListener that reports to the screen's listener; buildContent stores the container;
 * setContent refills the style and rebuilds the table in it whenever rows arrive. So buildUI and
 * buildContent must both have run before setContent. Pans and stick input go to the scroll view
 * from the latest build.
 */
#include "engine/ui/RankingScreen.h"

#include "engine/core/System.h"
#include "engine/online/OnlineService.h"
#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/RankingListener.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/Boxed.h"

void ovix_RankingScreen::buildUI() {
  board = ovix_UITheme::rankingDefaultBoard;
  listParameter = ovix_UITheme::rankingListParameter;
  // Zero means unset and becomes 10; a count set earlier is kept.
  if (rowCount == 0) rowCount = 10;
  tableStyle = make<ovix_RankingTableStyle>();
  tableStyle->boardIds = ovix_UITheme::rankingBoardIds.ref();
  tableStyle->boardNames = ovix_UITheme::rankingBoardNames.ref();
  tableStyle->rowFont = ovix_UITheme::rankingFont.ref();
  tableStyle->headerFont = ovix_UITheme::rankingFont.ref();
  tableStyle->ownRowColor = ovix_UITheme::rankingOwnRowColor;
  tableStyle->rowColor = ovix_UITheme::rankingRowColor;
  tableStyle->titleColor = ovix_UITheme::rankingTitleColor;
  tableStyle->tabColor = ovix_UITheme::rankingTabColor;
  const java_lang_String__array__ref& names = ovix_UITheme::rankingBoardNames.ref();
  // With one board name or none the header uses the message font.
  if (!names || names->length <= 1) tableStyle->headerFont = ovix_UITheme::messageFont.ref();
  tableBuilder = make<ovix_RankingListener>();
  tableBuilder->setTableStyle(tableStyle);
  // Tab events from the builder go to whatever listener() returns.
  tableBuilder->addListener(listener());
  setRoot(createRoot());
}

void ovix_RankingScreen::buildContent(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& container) {
  setMargins3(container, ovix_UITheme::rankingMarginTop,
              percentOfWidth(ovix_UITheme::rankingMarginH), ovix_UITheme::rankingMarginBottom);
  content = container;
}

void ovix_RankingScreen::setContent(const ovix_RankingEntry__array__ref& rows) {
  tableStyle->rows = rows;
  tableStyle->board = board;
  tableStyle->listParameter = listParameter;
  tableStyle->rowCount = ovix_OnlineService::rowsAsked(rowCount);
  // The old table is removed first, so the rebuild does not stack on top of it.
  content->removeAll();
  tableBuilder->buildTable(ovix_UIScreen__ref(this), content);
  content->layout();
  // Read only after buildTable, which replaces the scroll view on every build.
  scrollView = tableBuilder->scrollView;
}

void ovix_RankingScreen::selectBoard(jint boardId) {
  // Choosing the current board again changes nothing and makes no click.
  if (boardId == board) return;
  board = boardId;
  playClick();
}

bool ovix_RankingScreen::handleTableEvent(jint id, const java_lang_Object__ref& source,
                                          const java_lang_Object__ref& arg) {
  // Any event from the builder counts as handled, even one that is not a tab choice.
  if (tableBuilder && source.object == tableBuilder.object) {
    if (id == ovix_RankingListener::kTabEvent && isInstanceOf<java_lang_Integer>(arg)) {
      selectBoard(static_cast<java_lang_Integer*>(arg.get())->value);
    }
    return true;
  }
  if (isPopup(source)) {
    goBack();
    return true;
  }
  return false;
}

void ovix_RankingScreen::onPan(jint dx, jint dy) {
  if (scrollView) scrollView->scroll(dx, dy);
}

void ovix_RankingScreen::controllerInput(jint unused, const int__array__ref& state,
                                         jint buttons) {
  // The base class handles the input first.
  ovix_Displayable::controllerInput(unused, state, buttons);
  // The second entry of the state drives the scroll; a missing or zero value does nothing.
  if (!scrollView || !state || state->length < 2 || state->data[1] == 0) return;
  const jint lineHeight = tableStyle->rowFont ? tableStyle->rowFont->getLineHeight() : 0;
  // A value of 0x8000 with 20-pixel lines gives (0x8000 * 40) >> 16 = 20, so fling(-20) glides at
  // 10 pixels per frame, against the value's sign.
  scrollView->fling(-((state->data[1] * lineHeight * 2) >> 16));
}
