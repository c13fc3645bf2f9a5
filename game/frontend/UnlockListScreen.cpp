/*
 * Builds a scrolling list of level upgrades. buildUI prepares the styles and layout shared by
 * every row and sizes the icon cell to the largest kind icon. buildContent remembers the content
 * container. Each activate clears that container and calls buildList, which adds the optional
 * campaign lines, a heading, then one row and one separator per upgrade through buildRow. Unlock
 * state goes by position: the row at index i is unlocked when i is below the player's level, and
 * without a player every row shows locked.
 */
#include "game/frontend/UnlockListScreen.h"

#include <algorithm>

#include "engine/core/StringBuilder.h"
#include "engine/core/StringUtil.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Style.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Constants.h"
#include "game/core/data/Player.h"
#include "game/core/data/Upgrade.h"
#include "game/core/scene/Widget.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/String.h"

namespace {

constexpr jint kUnlockHeaderFont = 5;
constexpr jint kUnlockTextGap = 10;

jint unlockImageWidth(const ovix_Image__ref& image) { return image ? image->getWidth() : 0; }
jint unlockImageHeight(const ovix_Image__ref& image) { return image ? image->getHeight() : 0; }

}  // namespace

game_UnlockListScreen::game_UnlockListScreen(const game_Widget__ref& backdrop,
                                             const game_Player__ref& owner, jint mode)
    : mode(mode), background(backdrop), player(owner) {}

game_UnlockListScreen::~game_UnlockListScreen() = default;

jint game_UnlockListScreen::kindIndex(const game_Upgrade& upgrade) {
  const jint kinds = game_Constants::noticeIcons->length;
  // Tags outside the icon table fall back to 0; with five kinds, a tag of 7 or -1 uses kind 0's
  // icon and colours.
  return upgrade.tag >= 0 && upgrade.tag < kinds ? upgrade.tag : 0;
}

void game_UnlockListScreen::buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref& root) {
  // The root itself hosts the list; activate needs it and does nothing until it is set.
  setMargins3(root, 0, 70, 0);
  content = root;
}

void game_UnlockListScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
}

void game_UnlockListScreen::buildUI() {
  ovix_UIScreen::buildUI();
  font = ovix_Font::get(0);
  titleStyle = alignedStyle(ovix_Style::kLeft, ovix_Style::kTop);
  // One layout object and one style object serve every row that buildRow makes.
  rowLayout = make<ovix_LinearLayout>(0, ovix_LinearLayout::kHorizontal);
  rowStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  rowStyle->setWidth(100, ovix_Style::kPercent);
  // The icon cell is sized to the largest kind icon over all upgrades so the text columns line up;
  // the lock image is not measured.
  jint iconW = 0;
  jint iconH = 0;
  if (game_Upgrade__array__ref upgrades = game_BattleScreen::upgrades) {
    for (jint i = 0; i < upgrades->length; ++i) {
      if (!upgrades->data[i]) continue;
      ovix_Image__ref icon =
          ovix_Image::get(game_Constants::noticeIcons->data[kindIndex(*upgrades->data[i])]);
      iconW = std::max(iconW, unlockImageWidth(icon));
      iconH = std::max(iconH, unlockImageHeight(icon));
    }
  }
  iconCellStyle = ovix_Style::create(ovix_Style::kCenter, ovix_Style::kCenter);
  iconCellStyle->setWidth(iconW, ovix_Style::kFixed);
  iconCellStyle->setHeight(iconH, ovix_Style::kFixed);
  descriptionStyle = ovix_Style::create(ovix_Style::kLeft, ovix_Style::kTop);
  headerStyle = ovix_Style::create(ovix_Style::kCenter, ovix_Style::kTop);
  headerStyle->setMargins(16, 0, 0, 0);
}

void game_UnlockListScreen::deactivate() {
  ovix_UIScreen::deactivate();
  // The owner keeps this screen; a parent kept here would keep the owner in turn.
  parent = nullptr;
}

void game_UnlockListScreen::activate() {
  ovix_UIScreen::activate();
  if (!content) return;
  // The container is emptied first so each showing rebuilds the list rather than appending to it.
  content->removeAll();
  game_Upgrade__array__ref upgrades = game_BattleScreen::upgrades;
  // A null upgrade array gives a count of 0, so buildList never indexes it.
  buildList(upgrades, upgrades ? upgrades->length : 0, player ? player->level : 0);
  content->layout();
}

void game_UnlockListScreen::buildList(const game_Upgrade__array__ref& upgrades, jint count,
                                      jint level) {
  // The content's width bounds the wrapped text of every row.
  const jint width = content->getWidth();
  ovix_ScrollView__ref list = make<ovix_ScrollView>();
  list->setLayout(make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical));
  content->add(list);
  ovix_Font__ref headerFont = ovix_Font::get(kUnlockHeaderFont);
  game_CampaignScreen__ref campaign = game_CampaignScreen::instance;
  // The completion and score lines appear only in campaign mode and only while a campaign screen
  // exists.
  if (mode == kCampaignMode && campaign) {
    addLabel(list,
             ovix_StringUtil::replaceAll(translate(strings::unlockCompletionLine),
                                         translate(strings::unlockCompletionPlaceholder),
                                         campaign->completionText()),
             headerFont, kCompletionColour, headerStyle);
    // The shared builder holds the score just long enough to turn it into a string for the
    // placeholder.
    const ovix_StringBuilder__ref& score = game_Util::sharedText.ref();
    score->clear();
    score->appendInt(campaign->getScore());
    addLabel(list,
             ovix_StringUtil::replaceAll(translate(strings::unlockScoreLine),
                                         translate(strings::unlockScorePlaceholder), score->toString()),
             headerFont, kScoreColour, headerStyle);
  }
  addLabel(list, translate(strings::unlockHeading), headerFont, -1, headerStyle);
  // Example: at level 3, rows 0 to 2 are unlocked and row 3 names level 4. A null entry is skipped
  // but still uses its index, so later rows keep their unlock levels.
  for (jint i = 0; i < count; ++i) {
    if (!upgrades->data[i]) continue;
    buildRow(list, upgrades->data[i], width, i < level, i + 1);
    ovix_Separator__ref separator = make<ovix_Separator>();
    separator->setColor(kSeparatorColour);
    list->add(separator);
  }
}

void game_UnlockListScreen::buildRow(const ovix_Container__ref& list, const game_Upgrade__ref& upgrade,
                                     jint width, bool unlocked, jint unlockLevel) {
  ovix_Panel__ref row = make<ovix_Panel>();
  row->setLayout(rowLayout);
  row->setStyle(rowStyle);
  list->add(row);
  const jint kind = kindIndex(*upgrade);
  // Locked rows show the lock image but keep their kind's colours for the title and the note.
  ovix_Image__ref image =
      ovix_Image::get(unlocked ? game_Constants::noticeIcons->data[kind] : kLockImage);
  addImage(row, image, -1, iconCellStyle);
  // With a content width of 400 and a 48-wide image, the text wraps at 342.
  const jint textWidth = width - unlockImageWidth(image) - kUnlockTextGap;
  ovix_Container__ref column = make<ovix_Container>();
  column->setLayout(make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical));
  column->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  addLabel(column, ovix_Font::wrapText(font, textWidth, upgrade->title), font,
           game_Constants::noticeColoursA->data[kind], titleStyle);
  addLabel(column,
           unlocked ? ovix_Font::wrapText(font, textWidth, upgrade->description)
                    : ovix_StringUtil::replaceAll(translate(strings::unlockLockedNote),
                                                  translate(strings::unlockLockedPlaceholder),
                                                  java_lang_String::valueOfInt(unlockLevel)),
           font, game_Constants::noticeColoursB->data[kind], descriptionStyle);
  row->add(column);
}

void game_UnlockListScreen::onButton(jint id, const java_lang_Object__ref&) {
  // Only the low byte carries the button kind.
  if ((id & 0xFF) == kBack) onBack();
}

void game_UnlockListScreen::paintBackground() {
  // Draws the backdrop given at construction, when there is one.
  if (game_Widget__ref backdrop = background) backdrop->paint();
}
