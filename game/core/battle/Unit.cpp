/*
 * Plays one battle unit, read as a template from data, obtained from a pool through the prototype
 * and advanced each battle frame by update() through its state: idle, hurt, attacking, timed
 * action, dead, entering or leaving. Its stats come from the battle by side, type and level, so
 * hp, level and badge follow the experience collected by addGain() and applied by flushGainText().
 * Damage, healing and gains show as floating texts built in the shared text builder, and effects
 * and badges are placed on parts of the frame now shown, mirrored by facing. The battle is reached
 * through its static instance, and calls into it are skipped when there is none.
 */
#include "game/core/battle/Unit.h"

#include "engine/core/DataReader.h"
#include "engine/core/Localization.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringBuilder.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/FloatingText.h"
#include "game/core/battle/Projectile.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

StaticRef<int__array__ref> game_Unit::badgeAnimations;
StaticRef<game_Unit__ref> game_Unit::prototype;

namespace {

ovix_Animation__ref animationOrNull(jint id) {
  return id >= 0 && id < ovix_Animation::getCount() ? ovix_Animation::get(id) : nullptr;
}

bool isRanked(jint type) { return type >= 1 && type <= 3; }

jint listLength(const short__array__ref& list) { return list ? list->length : 0; }

}  // namespace

void game_Unit::clinit() {
  badgeAnimations = make<int__array>(6);
  // Entry level + 3 * side - 1: levels 1 to 3 take 99 to 101 on side 0 and 140 to 142 on side 1.
  const jint ids[] = {99, 100, 101, 140, 141, 142};
  for (jint i = 0; i < 6; ++i) (*badgeAnimations.ref())[i] = ids[i];
  prototype = make<game_Unit>();
}

game_Unit::game_Unit()
    : sprite(make<game_AnimSprite>()), badgeSprite(make<game_AnimSprite>()) {}

// ---- Slots --------------------------------------------------------------------------

void game_Unit::read(const ovix_DataReader__ref& reader) {
  // Fields are read in this fixed order, which the data must follow.
  type = reader->readByte();
  side = reader->readByte();
  // The side indexes the badge table and the battle's side arrays.
  if (side != 0 && side != 1) {
    throwNew<java_lang_IllegalArgumentException>(
        strings::unitSideOutOfRange->concat(java_lang_String::valueOfInt(side)));
  }
  baseAnimation = reader->readShort();
  idleAnimations = reader->readShortArray();
  hurtAnimations = reader->readShortArray();
  attackAnimations = reader->readShortArray();
  distressAnimation = reader->readShort();
  deathAnimation = reader->readShort();
  burstEffect = reader->readShort();
  effectScale = reader->readInt();
  headPart = reader->readShort();
  bodyPart = reader->readShort();
  ovix_Loadable__ref w = reader->readRef();
  // The weapon must be a projectile, since fireWeapon() clones it and uses it as one.
  if (!isInstanceOf<game_Projectile>(w)) {
    throwNew<java_lang_IllegalArgumentException>(strings::unitWeaponClass.ref());
  }
  weapon = ref_cast<game_Projectile__ref>(w);
}

ovix_Loadable__ref game_Unit::clone() {
  return ovix_Loadable::obtain(prototype.ref(), ovix_Loadable__ref(this));
}

void game_Unit::release() {
  // Only a unit in use gives back its place, and only when the place still holds this unit, so a
  // place already taken by another is kept.
  if (pooledInUse) {
    if (position && position->occupant.get() == this) position->clear();
    position = nullptr;
    actionEffect = nullptr;
  }
  game_Behaviour::release();
}

ovix_Loadable__ref game_Unit::newInstance() { return make<game_Unit>(); }

void game_Unit::initFrom(const ovix_Loadable__ref& p) {
  const game_Unit& t = *static_cast<game_Unit*>(p.get());
  type = t.type;
  side = t.side;
  copyLooks(t);
  weapon = t.weapon;
  // A unit from the pool starts its looks afresh, whatever it showed before: the frame
  // it shows places its parts, and so where its shots leave and land.
  for (const game_AnimSprite__ref& s : {sprite, badgeSprite}) {
    s->setSpriteSet(nullptr);
    s->playDefault();
  }
  copyFrom(t);
}

void game_Unit::start() {
  // Starts at level 0 stats for its side and type, full hp, and no badge or damage mark.
  hasBadge = damaged = doomed = false;
  nextPeriodicTick = periodicEffect = -1;
  pendingDamage = attackBonus = baseLevel = level = xp = pendingGain = 0;
  stats = statsAt(0);
  hp = maxHp();
  resetToIdle();
}

void game_Unit::update() {
  const jint now = game_BattleScreen::frameCounter;
  // Periodic effects spawn every 20 to 30 frames; -1 and 0 both mean none.
  if (periodicEffect > 0 && now > nextPeriodicTick) {
    spawnRandomEffect();
    nextPeriodicTick = now + ovix_MathUtil::randomRange(20, 30);
  }
  switch (state) {
    case kIdle:
      if (!sprite->isPlaying()) {
        // When the idle animation ends, a random idle variant plays once kIdleVariantPercent
        // percent of the time; with no variants randomOf() gives -1 and the base animation plays.
        const jint variant = ovix_MathUtil::chance(kIdleVariantPercent)
                                 ? randomOf(idleAnimations)
                                 : -1;
        playOnce(variant >= 0 ? variant : baseAnimation);
      }
      sprite->tick();
      badgeSprite->tick();
      break;
    case kHurt:
      sprite->tick();
      if (!sprite->isPlaying()) {
        state = kIdle;
        playIdle();
      }
      break;
    case kAttacking:
      // Attack animations are chained at random until something else changes the state.
      if (!sprite->isPlaying()) {
        sprite->setSpriteSetById(randomOf(attackAnimations));
        sprite->playDefault();
      }
      sprite->tick();
      badgeSprite->tick();
      break;
    case kTimedAction:
      sprite->tick();
      // The action ends on the first frame after actionEndTick; its effect leaves the battle and
      // the burst effect, if any, spawns.
      if (now > actionEndTick) {
        state = kIdle;
        playIdle();
        if (actionEffect) {
          if (game_BattleScreen__ref battle = game_BattleScreen::instance) {
            battle->removeEntity(actionEffect);
          }
          actionEffect = nullptr;
        }
        if (burstEffect != -1) spawnEffectAtBody(burstEffect, 0);
        game_Util::playSound(kActionEndSound);
      }
      break;
    case kDead:
      sprite->tick();
      // The dead unit leaves the battle once its death animation has run out.
      if (!sprite->isPlaying()) {
        if (game_BattleScreen__ref battle = game_BattleScreen::instance) {
          battle->removeEntity(game_Behaviour__ref(this));
        }
      }
      break;
    case kEntering: {
      // Post-decrement: with enterDelay 3 the unit waits three frames, then grows by kScaleStep a
      // frame until past kEnterEnd, when it snaps to full size.
      const jint wait = enterDelay--;
      if (wait > 0) break;
      if (scale > kEnterEnd) {
        scale = kOne;
        state = kIdle;
      } else {
        scale += kScaleStep;
      }
      // The x scale carries facing, so a facing of -1 mirrors the sprite.
      sprite->setScale2(scale * facing, scale);
      break;
    }
    case kLeaving:
      // Shrinking ends at kSmallest in the idle state; the place was already given up in leave().
      if (scale <= kLeaveEnd) {
        scale = kSmallest;
        state = kIdle;
      } else {
        scale -= kScaleStep;
      }
      sprite->setScale2(scale * facing, scale);
      break;
    default:
      break;
  }
}

void game_Unit::draw() {
  // Not drawn while still waiting to enter.
  if (enterDelay >= 1) return;
  // One layer above its place's own layer, or layer 1 without a place.
  const jint layer = (position ? position->layer : 0) + 1;
  if (state != kEntering && hasBadge) {
    const ovix_Animation__ref& shown = sprite->getSpriteSet();
    // The badge follows the head part of the frame now shown.
    ovix_RectFP__ref head = getFrameRect(shown ? shown->index : baseAnimation, headPart);
    badgeSprite->setPosition(head->getCenterX(), head->getCenterY());
    game_BattleScreen::addToLayer(badgeSprite, layer);
  }
  game_BattleScreen::addToLayer(sprite, layer);
}

void game_Unit::sizeChanged(jint, jint, jint, jint) {
  if (!position) return;
  x = position->screenX;
  y = position->screenY;
  sprite->setPosition(x, y);
}

// ---- Arrival, departure and the idle look -------------------------------------------

void game_Unit::placeAt(const game_LayoutPosition__ref& at, jint face) {
  // A board without a free place of the kind gives no position: the unit stays put.
  if (!at) return;
  at->occupant = game_Unit__ref(this);
  x = at->screenX;
  y = at->screenY;
  position = at;
  facing = face;
  state = kEntering;
  scale = kSmallest;
  enterDelay = kEnterDelay;
  sprite->setScale2(kSmallest * facing, kSmallest);
  sprite->setPosition(x, y);
  // Ranked types 1 to 3 arrive with a move sound and an effect, the special type with its own
  // sound; other types arrive silently.
  if (isRanked(type)) {
    game_Util::playRandomSound(kMoveSounds, 2);
    game_Effect::spawn(kArrivalEffect, x, y, kEffectLayer, 0);
  } else if (type == kSpecial) {
    game_Util::playSound(kSpecialArrivalSound);
  }
}

void game_Unit::leave() {
  state = kLeaving;
  // The place is freed at once, so another unit can take it while this one shrinks.
  if (position && position->occupant.get() == this) position->clear();
  game_Util::playRandomSound(kMoveSounds, 2);
  game_Effect__ref effect = game_Effect::spawn(kArrivalEffect, x, y, kEffectLayer, 0);
  effect->getSprite()->playSet(true);
}

void game_Unit::resetToIdle() {
  damaged = false;
  nextPeriodicTick = periodicEffect = -1;
  scale = kOne;
  enterDelay = 0;
  sprite->setScale2(kOne * facing, kOne);
  state = kIdle;
  playIdle();
}

void game_Unit::playIdle() {
  if (!damaged) {
    const ovix_Animation__ref& shown = sprite->getSpriteSet();
    // An undamaged unit restarts its base animation only when another one is showing, so a loop in
    // progress is not cut.
    if (!shown || shown->index != baseAnimation) playOnce(baseAnimation);
    return;
  }
  // A damaged unit shows distress with the periodic effect, first within random(4) frames; a
  // special unit never does.
  if (type == kSpecial) return;
  if (periodicEffect != kDistressEffect) {
    periodicEffect = kDistressEffect;
    nextPeriodicTick = game_BattleScreen::frameCounter + ovix_MathUtil::random(4);
  }
  setAnimation(distressAnimation);
}

void game_Unit::setAnimation(jint id) {
  const ovix_Animation__ref& shown = sprite->getSpriteSet();
  // Asking for the animation already shown keeps it playing instead of restarting it.
  if (shown && shown->index == id) return;
  sprite->setSpriteSetById(id);
  sprite->playDefault();
}

void game_Unit::playOnce(jint id) {
  sprite->setSpriteSetById(id);
  const ovix_Animation__ref& a = sprite->getSpriteSet();
  if (a) sprite->play(0, a->getAttribute2(), 1, false);
  else sprite->playDefault();
}

jint game_Unit::randomOf(const short__array__ref& list) {
  const jint n = listLength(list);
  // -1 for a null or empty list; random(n - 1) serves as an index into n entries.
  return n > 0 ? (*list)[ovix_MathUtil::random(n - 1)] : -1;
}

// ---- Fighting -----------------------------------------------------------------------

void game_Unit::startAttack() {
  // A damaged unit, or one without attack animations, does not attack.
  if (damaged || listLength(attackAnimations) == 0) return;
  resetToIdle();
  state = kAttacking;
  sprite->setSpriteSetById(randomOf(attackAnimations));
  sprite->playDefault();
}

void game_Unit::playHurt() {
  const jint id = randomOf(hurtAnimations);
  if (id < 0) {
    // Nothing to react with: the unit stays idle on its stand.
    state = kIdle;
    playIdle();
  } else {
    state = kHurt;
    const ovix_Animation__ref& shown = sprite->getSpriteSet();
    if (!shown || shown->index != id) {
      sprite->setSpriteSetById(id);
      sprite->playDefault();
    }
  }
  // Special units have one hurt sound, the others one of five.
  if (type == kSpecial) game_Util::playSound(kSpecialHurtSound);
  else game_Util::playRandomSound(kHurtSounds, 5);
}

void game_Unit::startTimedAction(jint frames) {
  state = kTimedAction;
  setAnimation(distressAnimation);
  // Ends on the first update after frameCounter passes now + frames.
  actionEndTick = game_BattleScreen::frameCounter + frames;
  actionEffect = spawnEffectAtBody(kTimedEffect, 0);
}

void game_Unit::setDamaged() {
  // Leaders and the special type are never marked damaged, and a damaged unit is not marked twice.
  if (damaged || type == kLeader || type == kSpecial) return;
  damaged = true;
  startPeriodicEffect(kDistressEffect);
  game_Util::playRandomSound(kDamagedSounds, 2);
}

void game_Unit::startPeriodicEffect(jint effect) {
  if (type == kSpecial) return;
  if (periodicEffect != effect) {
    periodicEffect = effect;
    nextPeriodicTick = game_BattleScreen::frameCounter + ovix_MathUtil::random(4);
  }
  setAnimation(distressAnimation);
}

void game_Unit::stopPeriodicEffect() {
  if (periodicEffect == -1) return;
  periodicEffect = -1;
  playIdle();
}

bool game_Unit::takeDamage(jint amount) {
  // A dead unit takes no more damage and reports no second death.
  if (state == kDead) return false;
  // hp floors at 0. Example: 30 hp and 45 damage give 0, so the unit dies; 30 and 10 leave 20, and
  // it plays hurt.
  hp = hp - amount > 0 ? hp - amount : 0;
  // Zero damage shows no text but still plays the hurt reaction while alive.
  if (amount > 0) {
    const ovix_StringBuilder__ref& text = game_Util::sharedText;
    text->clear();
    text->appendChar(u'-');
    text->appendInt(amount);
    text->appendChar(u' ');
    text->appendString(ovix_Localization::translate(strings::hitPointsWord));
    showFloatingText(text, kDamageColour);
  }
  if (hp >= 1) {
    playHurt();
    return false;
  }
  state = kDead;
  // The place is freed at once; the unit stays in the battle until its death animation ends.
  if (position && position->occupant.get() == this) position->clear();
  if (type == kSpecial) game_Util::playSound(kSpecialDeathSound);
  else game_Util::playRandomSound(kDeathSounds, 3);
  damaged = false;
  periodicEffect = -1;
  sprite->setSpriteSetById(deathAnimation);
  sprite->playDefault();
  if (burstEffect != -1) spawnEffectAtBody(burstEffect, ovix_MathUtil::random(kFullTurn));
  // Only leaders and ranked types are reported to the battle.
  reportDeath();
  hasBadge = false;
  damaged = false;
  return true;
}

void game_Unit::reportDeath() {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  if (!battle) return;
  if (type == kLeader) battle->onLeaderKilled(game_Unit__ref(this));
  else if (isRanked(type)) battle->onUnitKilled(game_Unit__ref(this));
}

void game_Unit::heal(jint amount) {
  const jint most = maxHp();
  // Added in 64 bits and capped at max hp. Example: 40 of 50 hp healed by 20 gives 50 and shows
  // +10; a full unit shows no text but still gets the effect and sound.
  const jint healed = static_cast<jint>(int64_t{hp} + amount < most ? int64_t{hp} + amount : most);
  const jint gained = healed - hp;
  if (gained > 0) {
    hp = healed;
    const ovix_StringBuilder__ref& text = game_Util::sharedText;
    text->clear();
    text->appendChar(u'+');
    text->appendInt(gained);
    text->appendChar(u' ');
    text->appendString(ovix_Localization::translate(strings::hitPointsWord));
    // One line down, so that it does not cover a damage text at the same place.
    if (game_FloatingText__ref shown = showFloatingText(text, kHealColour)) shown->advance(1);
  }
  spawnEffectAtBody(kHealEffect, 0);
  game_Util::playSound(kHealSound);
}

// ---- Experience and level -----------------------------------------------------------

void game_Unit::addGain(jint amount) {
  if (type == kLeader) return;
  const jint bonus = stats ? stats->stat7 : 0;
  // stat7 adds a percent bonus, rounded down. Example: 10 with bonus 25 adds 10 + 250 / 100 = 12.
  pendingGain += amount + static_cast<jint>(int64_t{amount} * bonus / 100);
}

void game_Unit::flushGainText() {
  // Gains collect until flushed, so several in one step show as one text and one level check.
  if (state == kDead || pendingGain == 0) return;
  const jint g = pendingGain;
  pendingGain = 0;
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  text->clear();
  text->appendChar(u'+');
  text->appendInt(g);
  text->appendChar(u' ');
  text->appendString(ovix_Localization::translate(strings::experienceWord));
  showFloatingText(text, kGainColour);
  xp += g;
  updateLevel(true);
}

bool game_Unit::updateLevel(bool showEffect) {
  const int__array__ref& thresholds = game_Constants::unitLevelXp;
  // The base level comes from the battle's own choices; kept inside the table.
  const jint from = baseLevel < 0 ? 0 : baseLevel >= kLevels ? kLevels - 1 : baseLevel;
  // Experience counts on from the base level's threshold. Example: with thresholds 0, 100, 250 and
  // base level 1, xp 150 looks up 250 and gives level 2.
  const jint next = levelForXp(xp + (*thresholds)[from]);
  if (next == level) return false;
  level = next;
  stats = statsAt(level);
  // Any level change refills hp to the new maximum, a drop included.
  hp = maxHp();
  if (level == 0) {
    hasBadge = false;
  } else {
    // Only ranked types get a badge; the side check keeps the table index within 0 to 5.
    hasBadge = isRanked(type) && (side == 0 || side == 1);
    if (hasBadge) {
      badgeSprite->setSpriteSetById((*badgeAnimations.ref())[level + 3 * side - 1]);
      badgeSprite->playDefault();
    }
  }
  if (showEffect) {
    spawnEffectAtBody(kLevelEffect, 0);
    game_Util::playSound(kLevelSound);
  }
  return true;
}

jint game_Unit::levelForXp(jint value) {
  const int__array__ref& thresholds = game_Constants::unitLevelXp;
  jint i = 1;
  while (i < kLevels && value >= (*thresholds)[i]) ++i;
  return i - 1;
}

game_KindDef__ref game_Unit::statsAt(jint lvl) const {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  // Without a battle there are no stats, and maxHp() is 0.
  return battle ? battle->sideItem(side, type, lvl) : nullptr;
}

jint game_Unit::maxHp() const noexcept { return stats ? stats->stat0 : 0; }

// ---- Weapon, effects and texts ------------------------------------------------------

game_Projectile__ref game_Unit::fireWeapon(const game_Unit__ref& target, jint damage, jint delay) {
  if (!weapon) return nullptr;
  // Each shot is a fresh clone of the weapon template, added to the battle.
  auto shot = ref_cast<game_Projectile__ref>(weapon->clone());
  shot->apply(type, 0, game_Unit__ref(this), target, damage, delay);
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->addEntity(shot);
  return shot;
}

game_Effect__ref game_Unit::spawnEffectAtBody(jint effect, jint rotation) {
  ovix_RectFP__ref body = getBodyRect();
  game_Effect__ref e =
      game_Effect::spawn(effect, body->getCenterX(), body->getCenterY(), kEffectLayer, rotation);
  e->getSprite()->setScale2(effectScale, effectScale);
  return e;
}

void game_Unit::spawnRandomEffect() {
  ovix_RectFP__ref body = getBodyRect();
  // Effects scatter up to a quarter of the body's size from its centre either way, over the middle
  // half of the rectangle.
  const jint qw = body->getWidth() / 4;
  const jint qh = body->getHeight() / 4;
  game_Effect::spawn(periodicEffect, body->getCenterX() + ovix_MathUtil::randomRange(-qw, qw),
                     body->getCenterY() + ovix_MathUtil::randomRange(-qh, qh), kEffectLayer,
                     ovix_MathUtil::random(kFullTurn));
}

game_FloatingText__ref game_Unit::showFloatingText(const ovix_StringBuilder__ref& text,
                                                   jint colour) {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  if (!battle) return nullptr;
  ovix_RectFP__ref head = getHitRect();
  return battle->showFloatingText(head->getCenterX(), head->getCenterY(), text, colour,
                                  kTextFrames);
}

game_FloatingText__ref game_Unit::showFloatingText2(const java_lang_String__ref& text,
                                                    jint colour) {
  const ovix_StringBuilder__ref& buffer = game_Util::sharedText;
  // Overwrites whatever the shared builder held.
  buffer->clear();
  buffer->appendString(text);
  return showFloatingText(buffer, colour);
}

// ---- Frame geometry -----------------------------------------------------------------

ovix_RectFP__ref game_Unit::getFrameRect(jint animation, jint part) const {
  auto r = make<ovix_RectFP>();
  // With no animation, no frames or no such part, the rectangle is empty at the unit's point.
  r->left = r->right = x;
  r->top = r->bottom = y;
  ovix_Animation__ref a = animationOrNull(animation);
  if (!a || a->getFrameCount() < 1) return r;
  const jint p = a->findPart(part);
  if (p < 0) return r;
  const jint shown = sprite->currentFrame();
  // The sprite may show another animation, so its frame is clamped into this one's range.
  const jint frame = shown < 0 ? 0 : shown >= a->getFrameCount() ? a->getFrameCount() - 1 : shown;
  ovix_RectFP__ref bounds = a->getPartBounds(frame, p);
  const jint w = bounds->right - bounds->left;
  // Mirrors about x by facing. Example: a part spanning 10 to 30 gives x + 10 to x + 30 facing
  // right, and x - 30 to x - 10 facing left.
  r->left = x - w / 2 + (bounds->left + w / 2) * facing;
  r->right = r->left + w;
  r->top = bounds->top + y;
  r->bottom = bounds->bottom + y;
  return r;
}

ovix_PointFP__ref game_Unit::getFramePoint(jint animation, jint part) const {
  auto point = make<ovix_PointFP>();
  point->x = x;
  point->y = y;
  ovix_Animation__ref a = animationOrNull(animation);
  if (!a || a->getFrameCount() < 1) return point;
  const jint p = a->findPart(part);
  if (p < 0) return point;
  const jint shown = sprite->currentFrame();
  const jint frame = shown < 0 ? 0 : shown >= a->getFrameCount() ? a->getFrameCount() - 1 : shown;
  ovix_PointFP__ref at = a->getPartTranslation(frame, p);
  // The part's offset is mirrored in x by facing.
  point->x = x + at->x * facing;
  point->y = y + at->y;
  return point;
}

// ---- Looks --------------------------------------------------------------------------

// The animations and the parts that make a unit's looks, as a template has them.
void game_Unit::copyLooks(const game_Unit& t) {
  baseAnimation = t.baseAnimation;
  idleAnimations = t.idleAnimations;
  hurtAnimations = t.hurtAnimations;
  attackAnimations = t.attackAnimations;
  distressAnimation = t.distressAnimation;
  deathAnimation = t.deathAnimation;
  burstEffect = t.burstEffect;
  effectScale = t.effectScale;
  headPart = t.headPart;
  bodyPart = t.bodyPart;
}

void game_Unit::initFromType(jint entry) {
  ovix_Loadable__ref o = game_Util::objectAt(entry);
  // Entries that are not units are ignored.
  if (!isInstanceOf<game_Unit>(o)) return;
  copyLooks(*static_cast<game_Unit*>(o.get()));
  playIdle();
}

void game_Unit::paintSprite() { sprite->paint(); }
