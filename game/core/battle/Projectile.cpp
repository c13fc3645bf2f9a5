/*
 * Loads projectile templates, copies them into pooled shots and runs each shot from firing to
 * arrival. apply sets the shot's units, damage and timing. update counts down the delay, calls
 * launch on the frame the delay reaches 0, and moves a missile until flightFrames runs out. arrive
 * then applies damage and experience, spawns or removes effects, stops the sound and takes the
 * shot out of the battle. A beam reuses vx and vy as its end point, so isMoving (speed > 0)
 * decides every branch that reads them. sizeChanged rescales these coordinates when the screen
 * changes.
 */
#include "game/core/battle/Projectile.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/ArrayUtil.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/FP.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Effect.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Constants.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Sound.h"

StaticRef<game_Projectile__ref> game_Projectile::prototype;

// The prototype is the template that clone passes to ovix_Loadable::obtain.
void game_Projectile::clinit() { prototype = make<game_Projectile>(); }

game_Projectile::game_Projectile() : sprite(make<game_AnimSprite>()) {}

void game_Projectile::read(const ovix_DataReader__ref& reader) {
  flightAnimation = reader->readShort();
  launchEffect = reader->readShort();
  impactEffect = reader->readShort();
  // A presence bit comes before the optional blocked effect.
  blockedEffect = reader->readBit() != 0 ? reader->readShort() : impactEffect;
  speed = reader->readInt();
  // A missile's speed is given for the design width; a screen without a size yet keeps it.
  const jint width = ovix_Display::virtualWidth;
  if (speed > 0 && width > 0) {
    // Example: speed 4.0 (0x40000) on a screen 512 wide becomes 0x40000 * 512 / 1024 = 0x20000, or
    // 2.0. A beam's speed is 0 or below, so it is never scaled.
    const int64_t scaled = int64_t{speed} * width;
    speed = static_cast<jint>(scaled >= 0 ? scaled / kDesignWidth
                                          : -((-scaled + kDesignWidth - 1) / kDesignWidth));
  }
  beamScale = reader->readInt();
}

ovix_Loadable__ref game_Projectile::clone() {
  return ovix_Loadable::obtain(prototype.ref(), ovix_Loadable__ref(this));
}

void game_Projectile::release() {
  // Only a shot in use drops its units, sound and effects, so a pooled shot holds no references to
  // battle objects.
  if (pooledInUse) {
    shooter = target = nullptr;
    shotSound = nullptr;
    startEffect = endEffect = nullptr;
  }
  game_Behaviour::release();
}

ovix_Loadable__ref game_Projectile::newInstance() { return make<game_Projectile>(); }

void game_Projectile::initFrom(const ovix_Loadable__ref& p) {
  // Only the fields read from the data are copied; apply sets the runtime fields.
  const game_Projectile& t = *static_cast<game_Projectile*>(p.get());
  flightAnimation = t.flightAnimation;
  launchEffect = t.launchEffect;
  impactEffect = t.impactEffect;
  blockedEffect = t.blockedEffect;
  speed = t.speed;
  beamScale = t.beamScale;
  copyFrom(t);
}

void game_Projectile::start() { sprite->playDefault(); }

jint game_Projectile::apply(jint kind, jint combo, const game_Unit__ref& from,
                            const game_Unit__ref& to, jint amount, jint wait) {
  shooterType = kind;
  variant = combo;
  shooter = from;
  target = to;
  damage = amount;
  delay = wait;
  // A pooled copy may still hold values from its last shot, so every per-shot field is reset here.
  shotIndex = 0;
  shotSound = nullptr;
  startEffect = endEffect = nullptr;
  jint sx = 0, sy = 0, dx = 0, dy = 0;
  // apply measures only to work out the velocity and flight time; launch measures again.
  measure(sx, sy, dx, dy);
  x = sx;
  y = sy;
  sprite->setSpriteSetById(flightAnimation);
  if (speed < 0) {
    // For a beam, the integer part of -speed is its duration. Example: speed -0x140000 keeps the
    // beam for 20 frames.
    flightFrames = (-speed) >> 16;
    vx = vy = 0;
  } else {
    const jint ex = dx - sx;
    const jint ey = dy - sy;
    const jint len = ovix_FP::hypot(ex, ey);
    vx = ovix_FP::mul(speed, ovix_FP::div(ex, len));
    vy = ovix_FP::mul(speed, ovix_FP::div(ey, len));
    // Example: a distance of (300.0, 400.0) gives len 500.0. At speed 5.0 that makes vx 3.0, vy
    // 4.0 and 100 flight frames.
    flightFrames = ovix_FP::div(len, speed) >> 16;
  }
  return delay + flightFrames;
}

void game_Projectile::measure(jint& sx, jint& sy, jint& dx, jint& dy) const {
  if (target) {
    ovix_RectFP__ref body = target->getBodyRect();
    dx = body->getCenterX();
    dy = body->getCenterY();
  }
  if (shooter) {
    ovix_PointFP__ref at = shooter->getAttachPoint();
    sx = at->x;
    sy = at->y;
  } else {
    // Without a shooter, the shot starts at its destination. Without a target, the destination
    // stays (0, 0).
    sx = dx;
    sy = dy;
  }
}

jint game_Projectile::shotSoundEntry(jint kind, jint combo) {
  switch (kind) {
    case 1:
      return 148 + ovix_MathUtil::random(2);
    case 2:
      return 157 + ovix_MathUtil::random(2);
    case 3:
      return 151 + ovix_MathUtil::random(1);
    case 7:
      return 155 + ovix_MathUtil::random(1);
    case 8:
      // With combo above 1 this kind always gives 153; otherwise it chooses the same way as kind
      // 3.
      return combo > 1 ? 153 : 151 + ovix_MathUtil::random(1);
    case 9:
      return 154;
    default:
      return -1;
  }
}

void game_Projectile::update() {
  // The delay counts down past 0. Example: with delay 2 the shot waits on frames 1 and 2, launches
  // on frame 3, and moves from frame 4 on. draw shows it only once the delay is negative.
  const jint was = delay--;
  if (was > 0) return;
  if (was == 0) {
    launch();
    return;
  }
  sprite->tick();
  if (isMoving()) {
    x += vx;
    y += vy;
    sprite->setPosition(x, y);
  }
  // A missile arrives after its flight frames. A beam stays for its duration and then arrives. A
  // count of 0 or 1 arrives on the first frame after launch.
  if (--flightFrames > 0) return;
  arrive();
}

void game_Projectile::launch() {
  jint sx = 0, sy = 0, dx = 0, dy = 0;
  // The units may have moved during the delay, so the start and end points are measured again.
  measure(sx, sy, dx, dy);
  x = sx;
  y = sy;
  const jint entry = shotSoundEntry(shooterType, variant);
  game_Sound__ref sound = entry >= 0 ? game_Util::playSound(entry) : nullptr;
  // A missile: the sprite is turned along the velocity worked out in apply.
  if (speed >= 1) {
    sprite->setScale(kOne);
    sprite->setRotation(ovix_FP::atan2(vy, vx));
    sprite->setPosition(x, y);
    // A looping sound is kept so that the last shot playing it can stop it.
    if (sound && sound->clip && sound->clip->looping) shotSound = sound;
    if (launchEffect != -1) {
      game_Effect::spawn(launchEffect, x, y, kLayer, ovix_MathUtil::random(kFullTurn));
    }
    return;
  }
  // A beam: vx and vy now hold the end point, which stretchBeam and the end effect use.
  vx = dx;
  vy = dy;
  stretchBeam();
  sprite->setPosition(x, y);
  // A beam keeps its sound whether or not it loops.
  shotSound = sound;
  if (target && !target->isDead()) {
    // The target's periodic effect depends on the sign of damage: 0 starts the no-damage effect,
    // negative starts the damaged effect, positive passes 0.
    target->startPeriodicEffect(damage == 0  ? kBeamNoDamageEffect
                                : damage < 0 ? kBeamDamagedEffect
                                             : 0);
  }
  if (launchEffect != -1) {
    startEffect = game_Effect::spawn(launchEffect, x, y, kLayer, 0);
    startEffect->getSprite()->setScale(beamScale);
  }
  if (impactEffect != -1) {
    endEffect = game_Effect::spawn(impactEffect, vx, vy, kLayer, 0);
    endEffect->getSprite()->setScale(beamScale);
  }
}

void game_Projectile::stretchBeam() {
  const jint ex = vx - x;
  const jint ey = vy - y;
  const jint len = ovix_FP::hypot(ex, ey);
  // len is 16.16 and kBeamLength is a whole number, so the quotient is a 16.16 scale. Example: a
  // beam 512.0 long gives 0x20000, a stretch of 2.0.
  sprite->setScale2(len / kBeamLength, beamScale);
  sprite->setRotation(ovix_FP::atan2(ey, ex));
}

void game_Projectile::arrive() {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  if (target && !target->isDead()) {
    // Negative damage marks the target as damaged and deals its magnitude.
    if (damage < 0) {
      target->setDamaged();
      target->takeDamage(-damage);
    } else if (damage > 0) {
      target->takeDamage(damage);
    } else if (isMoving() && (target->type == 2 || target->type == 6)) {
      // The shot was blocked by the target's skill.
      game_SkillDef__ref skill = game_SkillDef::get(target->type);
      if (skill && battle) battle->showFloatingString(x, y, skill->text2, skill->colour, kTextFrames);
    }
  }
  if (target && shooter) {
    // Example: a leader hit for 7 gives the shooter 70 experience.
    if (target->type == game_Unit::kLeader && damage > 0) {
      shooter->addGain(static_cast<jint>(int64_t{damage} * kLeaderHitXp));
    }
    // Only the first shot (shotIndex 0) at a doomed non-leader pays the kill bonus. The target's
    // level must index killBonus.
    if (shotIndex == 0 && target->doomed && target->type != game_Unit::kLeader) {
      const int__array__ref& bonus = game_Constants::killBonus;
      const jint lvl = target->level;
      if (lvl >= 0 && lvl < bonus->length) shooter->addGain((*bonus)[lvl]);
    }
  }
  if (isMoving()) {
    // A missile spawns its impact effect where it lands, or its blocked effect when damage is 0. A
    // beam instead stops the target's periodic effect and removes the effects it spawned.
    const jint effect = damage != 0 ? impactEffect : blockedEffect;
    if (effect != -1) game_Effect::spawn(effect, x, y, kLayer, ovix_MathUtil::random(kHalfTurn));
  } else {
    if (target && !target->isDead()) target->stopPeriodicEffect();
    if (battle) {
      if (startEffect) battle->removeEntity(startEffect);
      if (endEffect) battle->removeEntity(endEffect);
    }
    startEffect = endEffect = nullptr;
  }
  if (shotSound) {
    // A sound shared with another shot still in the battle keeps playing; that shot stops it
    // later.
    if (!soundStillPlaying()) shotSound->stop();
    shotSound = nullptr;
  }
  // The shot takes itself out of the battle last, after the battle has used it for this frame.
  if (battle) battle->removeEntity(game_Behaviour__ref(this));
}

bool game_Projectile::soundStillPlaying() const {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  if (!battle) return false;
  // The frame's snapshot: a shot added since has not started, so holds no sound yet.
  const java_lang_Object__array__ref& all = battle->snapshot;
  for (jint i = 0; i < battle->snapshotCount; ++i) {
    java_lang_Object* o = (*all)[i].get();
    // Other projectiles are checked only while still added, so shots that have already left do not
    // keep the sound playing.
    if (o == this || !isInstanceOf<game_Projectile>(java_lang_Object__ref(o))) continue;
    const auto* other = static_cast<game_Projectile*>(o);
    if (other->isAdded() && other->shotSound.get() == shotSound.get()) return true;
  }
  return false;
}

void game_Projectile::draw() {
  // A shot stays invisible while it waits and on its launch frame.
  if (delay < 0) game_BattleScreen::addToLayer(sprite, kLayer);
}

void game_Projectile::sizeChanged(jint oldWidth, jint oldHeight, jint newWidth, jint newHeight) {
  x = rescaleCoordinate(x, oldWidth, newWidth);
  // vx and vy scale with width and height, which fits both a velocity and an end point.
  vx = rescaleCoordinate(vx, oldWidth, newWidth);
  y = rescaleCoordinate(y, oldHeight, newHeight);
  vy = rescaleCoordinate(vy, oldHeight, newHeight);
  sprite->setPosition(x, y);
  // A beam's end points have moved, so its stretch and angle are worked out again.
  if (!isMoving()) stretchBeam();
}
