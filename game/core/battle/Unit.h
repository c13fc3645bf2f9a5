// A combatant standing on a board position of a battle: a side's leader or one of its
// troops. The game data holds unit templates; the battle makes pooled copies of them,
// places them on its board layouts and drives them through a small state machine (idle,
// hurt, attacking, a timed action, dead, entering, leaving). A unit owns its hit points,
// its level earned by experience, its body and rank-badge sprites, the projectile it
// fires, and the effects, sounds and floating texts of what happens to it. Every random
// choice here is cosmetic and uses the engine's generator, never the battle's. Main
// thread only.
#pragma once

#include "engine/graphics/PointFP.h"
#include "engine/graphics/RectFP.h"
#include "game/core/Forward.h"
#include "game/core/battle/Behaviour.h"
#include "game/core/scene/AnimSprite.h"


struct game_Unit : game_Behaviour {
  OVIX_CLASS(game_Unit, game_Behaviour)

  // States.
  static constexpr jint kIdle = 1;
  static constexpr jint kHurt = 2;
  static constexpr jint kAttacking = 3;
  static constexpr jint kTimedAction = 4;
  static constexpr jint kDead = 5;
  static constexpr jint kEntering = 6;
  static constexpr jint kLeaving = 7;

  // Kinds.
  static constexpr jint kLeader = 0;
  static constexpr jint kSpecial = 6;

  static constexpr jint kOne = 1 << 16;
  // Growth and shrink per frame (0.1), the smallest scale (1/32), and the frames a new
  // unit stays hidden.
  static constexpr jint kScaleStep = 6553;
  static constexpr jint kEnterEnd = 58982;
  static constexpr jint kLeaveEnd = 8601;
  static constexpr jint kSmallest = 2048;
  static constexpr jint kEnterDelay = 18;
  static constexpr jint kIdleVariantPercent = 20;
  static constexpr jint kLevels = 4;
  // Every effect of a unit is drawn in this layer.
  static constexpr jint kEffectLayer = 7;
  static constexpr jint kTextFrames = 20;
  // 2 pi in 16.16.
  static constexpr jint kFullTurn = 0x64880;

  // Effects, sounds (object-table entries) and colours.
  static constexpr jint kLevelEffect = 31;
  static constexpr jint kTimedEffect = 34;
  static constexpr jint kHealEffect = 37;
  static constexpr jint kDistressEffect = 39;
  static constexpr jint kArrivalEffect = 42;
  static constexpr jint kDeathSounds = 144;  // 144-146
  static constexpr jint kSpecialDeathSound = 160;
  static constexpr jint kSpecialHurtSound = 161;
  static constexpr jint kSpecialArrivalSound = 162;
  static constexpr jint kHurtSounds = 166;  // 166-170
  static constexpr jint kLevelSound = 175;
  static constexpr jint kActionEndSound = 177;
  static constexpr jint kHealSound = 181;
  static constexpr jint kDamagedSounds = 182;  // 182-183
  static constexpr jint kMoveSounds = 188;     // 188-189
  static constexpr jint kDamageColour = 0xFF0000;
  static constexpr jint kHealColour = 0x00FF00;
  static constexpr jint kGainColour = 0xC8F0FF;

  // Makes `badgeAnimations` and the prototype whose pool supplies unit copies.
  static void clinit();

  // Every runtime field 0 or null; the two sprites exist.
  game_Unit();

  // ---- The object's slots -----------------------------------------------------------
  // The template's fields. A side other than 0 or 1, or a weapon that is not a
  // projectile, is refused with IllegalArgumentException.
  void read(const ovix_DataReader__ref& reader) override;
  // A unit from the prototype's pool, initialised from this one.
  ovix_Loadable__ref clone() override;
  // Back in its pool, the unit stands nowhere.
  void release() override;
  ovix_Loadable__ref newInstance() override;
  // The template's fields (animation lists shared), then the base part.
  void initFrom(const ovix_Loadable__ref& prototype) override;
  // Level 0, full hit points, no flags, idle.
  void start() override;
  void update() override;
  void draw() override;
  // The position (rescaled by the layout) gives the unit its place again.
  void sizeChanged(jint oldWidth, jint oldHeight, jint newWidth, jint newHeight) override;

  // ---- What the battle tells a unit -------------------------------------------------
  // Stands on the position (its occupant becomes this unit) and starts the arrival; a
  // null position changes nothing.
  void placeAt(const game_LayoutPosition__ref& position, jint facing);
  // Starts the departure; the position's occupant is cleared, the unit keeps it.
  void leave();
  void resetToIdle();
  void playIdle();
  // The body sprite switches to the animation unless it shows it already.
  void setAnimation(jint id);
  void startAttack();
  void playHurt();
  void startTimedAction(jint frames);
  void setDamaged();
  void startPeriodicEffect(jint effect);
  void stopPeriodicEffect();
  // True when this hit killed the unit.
  bool takeDamage(jint amount);
  void heal(jint amount);
  void addGain(jint amount);
  void flushGainText();
  // True when the level changed.
  bool updateLevel(bool showEffect);
  // The index of the highest level threshold not above the value.
  static jint levelForXp(jint value);
  // A copy of the weapon aimed at the target, added to the battle.
  game_Projectile__ref fireWeapon(const game_Unit__ref& target, jint damage, jint delay);
  game_Effect__ref spawnEffectAtBody(jint effect, jint rotation);
  void spawnRandomEffect();
  // The text being built in the shared builder, or the string, at the head for 20 frames.
  game_FloatingText__ref showFloatingText(const ovix_StringBuilder__ref& text, jint colour);
  game_FloatingText__ref showFloatingText2(const java_lang_String__ref& text, jint colour);

  // ---- Frame geometry (16.16 screen coordinates) ------------------------------------
  // The part (by its sheet frame) of the animation in the frame the body shows, placed at
  // the unit and mirrored about x when it faces -1. A part the animation lacks gives an
  // empty rectangle at the unit.
  ovix_RectFP__ref getFrameRect(jint animation, jint part) const;
  ovix_PointFP__ref getFramePoint(jint animation, jint part) const;
  ovix_PointFP__ref getAttachPoint() const { return getFramePoint(baseAnimation, headPart); }
  ovix_RectFP__ref getHitRect() const { return getFrameRect(baseAnimation, headPart); }
  ovix_RectFP__ref getBodyRect() const { return getFrameRect(baseAnimation, bodyPart); }

  // Takes the looks (animations, effects, parts) of the unit template at the entry, then
  // plays idle. An entry that is not a unit leaves the looks as they are.
  void initFromType(jint entry);
  void copyLooks(const game_Unit& t);

  bool isIdle() const noexcept { return state == kIdle; }
  bool isDead() const noexcept { return state == kDead; }
  bool isTypeZero() const noexcept { return type == kLeader; }
  bool isSpecialType() const noexcept { return type == kSpecial; }
  // Paints the body at once (a unit shown outside a battle).
  void paintSprite();

  // The maximum hit points of the level statistics; 0 without them.
  jint maxHp() const noexcept;

  // ---- Fields read from the data ------------------------------------------------------
  jint type = 0;
  jint side = 0;
  jint baseAnimation = 0;
  short__array__ref idleAnimations;
  short__array__ref hurtAnimations;
  short__array__ref attackAnimations;
  jint distressAnimation = 0;
  jint deathAnimation = 0;
  jint burstEffect = 0;
  // 16.16.
  jint effectScale = 0;
  jint headPart = 0;
  jint bodyPart = 0;
  game_Projectile__ref weapon;

  // ---- Runtime fields -----------------------------------------------------------------
  jint state = 0;
  // 16.16.
  jint x = 0;
  jint y = 0;
  // The object-table entry the unit was copied from (`template` in the battle's words).
  ovix_Loadable__ref template_;
  game_LayoutPosition__ref position;
  jint creationTurn = 0;
  // 16.16.
  jint scale = 0;
  jint enterDelay = 0;
  jint hp = 0;
  jint pendingDamage = 0;
  jint attackBonus = 0;
  jint facing = 0;
  bool hasBadge = false;
  bool damaged = false;
  bool doomed = false;
  game_KindDef__ref stats;
  jint baseLevel = 0;
  jint level = 0;
  jint xp = 0;
  jint pendingGain = 0;
  game_AnimSprite__ref sprite;
  game_AnimSprite__ref badgeSprite;
  jint nextPeriodicTick = 0;
  jint periodicEffect = 0;
  jint actionEndTick = 0;
  game_Effect__ref actionEffect;
  jint sortKey = 0;

  // Levels 1-3 of side 0, then of side 1.
  static StaticRef<int__array__ref> badgeAnimations;
  static StaticRef<game_Unit__ref> prototype;

 private:
  // Plays `id` once from frame 0 to its last-frame header value.
  void playOnce(jint id);
  // A random id of the list; -1 for an empty or missing one.
  static jint randomOf(const short__array__ref& list);
  // The level statistics of the side's kind at that level.
  game_KindDef__ref statsAt(jint lvl) const;
  // A side leader or a unit of type 1-3 died.
  void reportDeath();
};
