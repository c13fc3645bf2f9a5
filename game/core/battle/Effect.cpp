/*
 * Pooled one-shot animations: spawn takes an effect from the prototype's pool, sets up its sprite
 * and hands it to the battle's entity table. Each update ticks the sprite and removes the effect
 * once it stops playing; draw hands the sprite to the layer kept in its tag. clinit must run
 * before spawn or clone, since both use the prototype.
 */
#include "game/core/battle/Effect.h"

#include "engine/core/DataReader.h"
#include "game/core/battle/BattleScreen.h"

StaticRef<game_Effect__ref> game_Effect::prototype;

void game_Effect::clinit() { prototype = make<game_Effect>(); }

game_Effect::game_Effect() : sprite(make<game_AnimSprite>()) {}

game_Effect__ref game_Effect::spawn(jint animation, jint x, jint y, jint layer,
                                    jint rotation) {
  game_Effect__ref effect =
      ref_cast<game_Effect__ref>(ovix_Loadable::obtainFrom(prototype.ref()));
  effect->setup(animation, x, y, layer, rotation);
  // Without a battle instance the effect is still set up and returned, only not added.
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->addEntity(effect);
  return effect;
}

void game_Effect::setup(jint animation, jint x, jint y, jint layer, jint rotation) {
  sprite->setSpriteSetById(animation);
  sprite->setTag(layer);
  sprite->setScale(1 << 16);
  sprite->setRotation(rotation);
  sprite->setPosition(x, y);
  sprite->playDefault();
}

void game_Effect::read(const ovix_DataReader__ref& reader) {
  sprite->setSpriteSetById(reader->readShort());
}

ovix_Loadable__ref game_Effect::clone() {
  // Cloning draws from the prototype's pool rather than this effect's, so all effects share one
  // pool.
  return ovix_Loadable::obtain(prototype.ref(), ovix_Loadable__ref(this));
}

ovix_Loadable__ref game_Effect::newInstance() { return make<game_Effect>(); }

void game_Effect::initFrom(const ovix_Loadable__ref& p) {
  // Only the base fields are copied; the sprite keeps whatever animation it last had.
  copyFrom(*static_cast<game_Effect*>(p.get()));
}

void game_Effect::update() {
  sprite->tick();
  if (!sprite->isPlaying()) {
    if (game_BattleScreen__ref battle = game_BattleScreen::instance) {
      // The effect removes itself from inside its own update; nothing after this touches it.
      battle->removeEntity(game_Behaviour__ref(this));
    }
  }
}

// The tag that setup filled from the layer argument chooses the draw layer.
void game_Effect::draw() { game_BattleScreen::addToLayer(sprite, sprite->getTag()); }

void game_Effect::sizeChanged(jint oldWidth, jint oldHeight, jint newWidth, jint newHeight) {
  // Each axis scales on its own: x of 100.0 going from width 320 to 480 becomes 150.0.
  sprite->setPosition(rescaleCoordinate(sprite->x, oldWidth, newWidth),
                      rescaleCoordinate(sprite->y, oldHeight, newHeight));
}
