/*
 * Reads avatar animation states and plays them. A state set reads its states in place. The
 * behaviour looks up a state by key, hands it to its sprite, and forwards start, update and draw
 * to that sprite. The sprite turns the state's animation ids into bank animations and steps
 * through their frames. setAnimation resets frame and frameCount together, and advance relies on
 * that to detect the end of an animation.
 */
#include "game/core/battle/AnimState.h"

#include "engine/core/DataReader.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/FieldCheck.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"

namespace {

// The bank's animation of an id, or null outside the bank.
ovix_Animation__ref bankAnimation(jint id) {
  // Ids come from game data, so both ends of the bank are checked.
  if (id < 0 || id >= ovix_Animation::getCount()) return nullptr;
  return ovix_Animation::get(id);
}

}  // namespace

// ---- States -----------------------------------------------------------------------

void game_AnimState::read(const ovix_DataReader__ref& reader) {
  key = reader->readByte();
  animations = reader->readShortArray();
  // Refusing an empty list is what lets drawIcon and restartState read data[0] without checking.
  if (!animations || animations->length == 0) {
    throwNew<java_lang_IllegalArgumentException>(strings::fieldAnimStateAnimations.ref());
  }
}

void game_AnimState::drawIcon(jint x, jint y) {
  ovix_Animation__ref a = bankAnimation(animations->data[0]);
  if (!a) return;
  const ovix_AffineFP__ref& t = game_Util::sharedTransformA;
  t->setIdentity();
  // Whole pixels become 16.16 fixed point: x 10 becomes 655360.
  t->setTranslation(arith::shl(x, 16), arith::shl(y, 16));
  a->drawFrame(0, t);
}

void game_AnimStateSet::read(const ovix_DataReader__ref& reader) {
  const jint n = game_fields::count(reader->readShort(), strings::fieldAnimStateCount);
  states = make<game_AnimState__array>(n);
  for (jint i = 0; i < n; ++i) {
    // Each state is created here and read in place, so the set owns its states.
    states->data[i] = make<game_AnimState>();
    states->data[i]->read(reader);
  }
}

game_AnimState__ref game_AnimStateSet::find(jint key) const {
  if (!states) return nullptr;
  for (jint i = 0; i < states->length; ++i) {
    // On duplicate keys the earliest state wins.
    if (states->data[i]->key == key) return states->data[i];
  }
  return nullptr;
}

// ---- The sprite ---------------------------------------------------------------------

void game_AnimStateSprite::setAnimation(jint id) {
  animation = bankAnimation(id);
  frame = 0;
  // An id outside the bank leaves animation null and frameCount 0, so advance and paint do nothing
  // until the next setAnimation.
  frameCount = animation ? animation->getFrameCount() : 0;
}

void game_AnimStateSprite::restartState() {
  if (state) setAnimation(state->animations->data[0]);
}

void game_AnimStateSprite::advance() {
  if (!animation) return;
  ++frame;
  if (frame == frameCount && state) {
    const short__array__ref& ids = state->animations;
    // The next id is drawn from the state's own list through ovix_MathUtil::random with length -
    // 1, and the new animation starts again at frame 0.
    setAnimation(ids->data[ovix_MathUtil::random(ids->length - 1)]);
  }
}

void game_AnimStateSprite::paint() {
  if (animation) animation->drawFrame(frame, transform);
}

// ---- The avatar ---------------------------------------------------------------------

game_AnimStateBehaviour::game_AnimStateBehaviour() : sprite(make<game_AnimStateSprite>()) {}

void game_AnimStateBehaviour::start() { sprite->restartState(); }

void game_AnimStateBehaviour::update() { sprite->advance(); }

void game_AnimStateBehaviour::draw() { sprite->paint(); }

void game_AnimStateBehaviour::setSideAndFacing(jint s, jint facing) {
  side = s;
  // Facing becomes the 16.16 x scale with a y scale of 1.0 (0x10000): facing -1 gives -65536,
  // which mirrors the sprite.
  sprite->setScale2(arith::shl(facing, 16), 0x10000);
}

void game_AnimStateBehaviour::setPosition(jint x, jint y) {
  sprite->setPosition(arith::shl(x, 16), arith::shl(y, 16));
}

jint game_AnimStateBehaviour::currentStateKey() const {
  const game_AnimState__ref& s = sprite->getState();
  return s ? s->key : -1;
}

void game_AnimStateBehaviour::setState(jint key) {
  game_AnimState__ref s = stateSet ? stateSet->find(key) : nullptr;
  // The same state object is not set again, so sending the current key again does not restart its
  // animation.
  if (!s || s == sprite->getState()) return;
  sprite->setState(s);
  // Outside the battle the state is only stored; start() restarts it later.
  if (!isAdded()) return;
  sprite->restartState();
  if (game_BattleScreen__ref battle = game_BattleScreen::instance) {
    battle->onAvatarStateChanged(game_AnimStateBehaviour__ref(this));
  }
}
