/*
 * Times one strike with a counter that launch() sets below zero by the delay and update() raises
 * by one each frame. The flash rises until frame 20, where the sound plays and the sprite starts,
 * fades out by frame 70, and the damage is dealt once at frame 100. The effect leaves the battle
 * only when the damage is dealt and the sprite has stopped, and draw() adds to layer 7 only what
 * is visible.
 */
#include "game/core/battle/StrikeEffect.h"

#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"

game_StrikeEffect::game_StrikeEffect()
    : flash(make<game_ScreenDim>()), sprite(make<game_AnimSprite>()) {}

void game_StrikeEffect::launch(jint side, jint x, jint y, jint delay, jint n) {
  targetSide = side;
  amount = n;
  sprite->setSpriteSetById(kAnimation);
  sprite->setScale(1 << 16);
  sprite->setRotation(0);
  sprite->setPosition(x << 16, y << 16);
  sprite->playDefault();
  // An endless strike animation plays once through, or the battle would wait for ever.
  if (const ovix_Animation__ref& a = sprite->getSpriteSet(); a && a->getAttribute3() <= 0) {
    sprite->play(a->getAttribute1(), a->getAttribute2(), 1, false);
  }
  flash->colour = 0;
  phase = 0;
  // Example: a delay of 5 gives five updates that only count up before the flash begins.
  counter = -delay;
  dealt = false;
}

void game_StrikeEffect::start() { update(); }

void game_StrikeEffect::update() {
  const jint n = counter;
  if (n < 0) {
    counter += 1;
    return;
  }
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  if (n == kDamageFrame && !dealt) {
    dealt = true;
    if (battle) battle->damageSide(targetSide, amount);
  }
  if (n == kSoundFrame) game_Util::playSound(kSound);
  if (n >= kSoundFrame) {
    sprite->tick();
    // Removed only once the damage is dealt, however short the animation: a strike
    // that left early would do no damage at all.
    if (dealt && !sprite->isPlaying() && battle && isAdded()) {
      battle->removeEntity(game_Behaviour__ref(this));
    }
  }
  jint grey = 0;
  if (phase == 0) {
    // Example: rising at n = 10 gives 200 * 10 / 20 = 100; falling at n = 45 gives 200 - 200 * 25
    // / 50 = 100.
    grey = kPeakGrey * n / kSoundFrame;
    if (n >= kSoundFrame) phase = 1;
  }
  if (phase == 1) {
    grey = kPeakGrey - kPeakGrey * (n - kSoundFrame) / (kFadeEndFrame - kSoundFrame);
    if (n >= kFadeEndFrame) phase = 2;
  }
  if (phase != 2) flash->colour = (grey << 16) | (grey << 8) | grey;
  else flash->colour = 0;
  counter += 1;
}

void game_StrikeEffect::draw() {
  if (flash->colour != 0) game_BattleScreen::addToLayer(flash, kLayer);
  if (counter >= kSoundFrame && sprite->isPlaying()) game_BattleScreen::addToLayer(sprite, kLayer);
}
