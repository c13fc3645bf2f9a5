// One skill of the skill upgrade screen: its name, its icon and its level in columns
// that every row shares, drawn by the row itself over a dark fill (lighter and framed
// while selected). The columns and the selection frame are class data, set by
// computeLayout over all rows. Main thread only.
#pragma once

#include "engine/graphics/Animation.h"
#include "engine/graphics/Forward.h"
#include "engine/ui/Panel.h"
#include "game/core/Forward.h"
#include "game/frontend/Forward.h"

OVIX_REF_ARRAY(game_UpgradeRow);

struct game_UpgradeRow : ovix_Panel {
  OVIX_CLASS(game_UpgradeRow, ovix_Panel)

  // The animation whose frame 0 holds the skills' icons as parts.
  static constexpr jint kIconAnimation = 180;
  static constexpr jint kSelectedFill = static_cast<jint>(0x80000000);
  static constexpr jint kFill = static_cast<jint>(0xCC000000);

  ~game_UpgradeRow() override;

  // A row places nothing: it draws its parts itself.
  void layout() override {}
  // rowWidth x rowHeight, whatever the offer.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  void paint() override;

  // The skill's icon part, name and the no-level text, in the skill's colour.
  void setSkill(const game_SkillDef__ref& skill);
  // The level as a number, or the no-level text below 1.
  void setLevel(jint level);

  // The shared columns from the widest name, icon and level of the rows; the selection
  // frame is made by the first computation only.
  static void computeLayout(const game_UpgradeRow__array__ref& rows);
  // The columns from the widest icon (and tallest), name and level text.
  static void setColumns(jint iconW, jint iconH, jint nameW, jint levelW);

  game_SkillDef__ref skill;
  jint iconPart = -1;
  ovix_Animation__ref iconAnimation;
  ovix_TextSprite__ref nameText;
  ovix_TextSprite__ref levelText;

  static jint rowWidth;
  static jint rowHeight;
  static jint nameX;
  static jint iconX;
  static jint levelX;
  static StaticRef<ovix_FrameShape__ref> selectionFrame;
};
