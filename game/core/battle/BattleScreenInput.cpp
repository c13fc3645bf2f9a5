// The battle screen's info lines: the items, a symbol's combos and the avatar state
// chooser, and the panel's close area.
#include "engine/core/Display.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/Image.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/AvatarStateScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/data/KindDef.h"

void game_BattleScreen::showItemInfo() {
  const game_ItemSlot__array__ref slots = slotsOf(sideToMove);
  if (!slots) return;
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  jint n = 0;
  for (jint i = 0; i < slots->length && n < kInfoLines; ++i) {
    const game_ItemSlot& slot = *slots->data[i];
    if (slot.kind == kListingKind || !slot.definition) continue;
    const game_RewardLine__ref line = infoLines->itemAt(n++);
    line->setLook(slot.definition->getTier(), slot.definition->name,
                  slot.definition->description, -1);
    text->clear();
    if (slot.cost == -1) {
      text->appendString(translate(strings::freeItemText));
    } else {
      text->appendInt(slot.cost);
    }
    line->setValueText(text);
  }
  infoLines->setCount(n);
  placeInfoLines();
}

void game_BattleScreen::showSymbolInfo(jint symbol) {
  for (jint combo = 0; combo < 3; ++combo) {
    const game_KindDef__ref d = sideAction(sideToMove, symbol, combo);
    // A symbol the data has no kinds for (the reels show none yet) shows nothing.
    if (!d) return;
    infoLines->itemAt(combo)->set(d->getTier(), d->name, d->description, combo, d->stat0,
                                  d->stat1, d->stat2);
  }
  infoLines->setCount(3);
  placeInfoLines();
}

void game_BattleScreen::showAvatarStates(jint side) {
  if (!avatars || side < 0 || side >= avatars->length) return;
  if (!avatarScreen) avatarScreen = make<game_AvatarStateScreen>();
  avatarScreen->setAvatar(avatars->data[side]);
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setCurrentRaw(avatarScreen);
}

void game_BattleScreen::placeInfoLines() {
  hotspots->remove(kInfoHotspot);
  ovix_Image__ref frame = ovix_Image::get(kInfoPanelImage);
  const jint w = frame ? frame->getWidth() : 0;
  const jint h = frame ? frame->getHeight() : 0;
  hotspots->insertFirst(kInfoHotspot, (ovix_Display::virtualWidth - w) / 2,
                        (ovix_Display::virtualHeight - h) / 2, w, h);
}
