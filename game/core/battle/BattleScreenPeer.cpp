// The battle screen's messages between peers: what this device sends of its own side's
// turn and avatar, how the peer's messages are taken from the link's queue in the frame
// update, and the link's events. Peer bytes are checked before use: a message too short
// or holding a value the battle cannot use is taken off the queue, the link is dropped
// and the computer plays the peer's side to the end, so that no peer can stop the
// battle. A peer's name is cut to what the battle can show.
#include "engine/core/StringUtil.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/text/Font.h"
#include "game/core/battle/AnimState.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

// ---- Sending ------------------------------------------------------------------------------

namespace {

// The message buffer cleared for a message of `type`; null without a peer.
ovix_PacketBuffer* beginMessage(game_BattleScreen& battle, jint type) {
  if (!battle.peer || !battle.message) return nullptr;
  ovix_PacketBuffer& m = *battle.message;
  m.clear();
  m.put(type);
  return &m;
}

void endMessage(game_BattleScreen& battle) {
  battle.message->flip();
  battle.peer->send(battle.message);
}

}  // namespace

void game_BattleScreen::sendSpin() {
  ovix_PacketBuffer* m = beginMessage(*this, kSpinMessage);
  if (!m) return;
  jint kind = kNoItemKind;
  if (selectedSlot && selectedSlot->index >= 0 && selectedSlot->index < itemKindsBySlot->length) {
    kind = itemKindsBySlot->data[selectedSlot->index];
  }
  m->put(kind);
  m->put(slotMachine->getMode());
  endMessage(*this);
}

void game_BattleScreen::sendReelStops() {
  ovix_PacketBuffer* m = beginMessage(*this, kReelStopsMessage);
  if (!m) return;
  for (jint i = 0; i < 3; ++i) m->put(slotMachine->reel(i)->stopSymbol());
  endMessage(*this);
}

void game_BattleScreen::sendTurnEnd() {
  if (!beginMessage(*this, kTurnEndMessage)) return;
  endMessage(*this);
}

void game_BattleScreen::sendAvatarState(jint key) {
  ovix_PacketBuffer* m = beginMessage(*this, kAvatarStateMessage);
  if (!m) return;
  m->put(key);
  endMessage(*this);
}

void game_BattleScreen::onAvatarStateChanged(const game_AnimStateBehaviour__ref& avatar) {
  if (!networked || !avatar || avatar->side == remoteSide) return;
  sendAvatarState(avatar->currentStateKey());
}

// ---- Receiving --------------------------------------------------------------------------

void game_BattleScreen::pollNetwork() {
  const ovix_net_Peer__ref link = peer;
  if (!link) return;
  // Each turn of the loop takes one message off the finite queue or stops.
  for (;;) {
    const ovix_PacketBuffer__ref view = link->peekMessage();
    if (!view) return;
    // An empty message has no type: -1, which the handler refuses.
    const jint type = view->remaining() > 0 ? view->getUnsignedByte() : -1;
    if (!handleMessage(type, view)) return;
    link->takeMessage();
    // A refused message gave the peer up: what follows it is not used.
    if (peer != link) return;
  }
}

bool game_BattleScreen::handleMessage(jint type, const ovix_PacketBuffer__ref& buffer) {
  if (type == -1) {
    refusePeerMessage(type);
    return true;
  }
  if (type == kAvatarStateMessage) {
    onPeerAvatarState(buffer);
    return true;
  }
  if (state == kPeerStop) {
    if (type != kReelStopsMessage || !slotMachine->isAtFullSpeed()) return false;
    onPeerReelStops(buffer);
    return true;
  }
  if (state == kPeerLever) {
    if (type == kTurnEndMessage) {
      slotMachine->retract();
      state = 6;
      return true;
    }
    if (type == kSpinMessage) {
      onPeerSpin(buffer);
      return true;
    }
  }
  return false;
}

void game_BattleScreen::onPeerSpin(const ovix_PacketBuffer__ref& buffer) {
  if (buffer->remaining() < 2) {
    refusePeerMessage(kSpinMessage);
    return;
  }
  const jint kind = buffer->get();
  const jint group = buffer->get();
  const bool noItem = kind == static_cast<jbyte>(kNoItemKind);
  if ((!noItem && (kind < kListingKind || kind > kListingKind + 4)) || group < 0 || group > 2) {
    refusePeerMessage(kSpinMessage);
    return;
  }
  // Kind 10's slot only lists the items: it is never chosen for a spin.
  if (!noItem && kind != kListingKind) {
    jint slot = 0;
    for (jint i = 0; i < itemKindsBySlot->length; ++i) {
      if (itemKindsBySlot->data[i] == kind) slot = i;
    }
    selectItem(slot);
  }
  currentSide->reelGroup = group;
  slotMachine->setMode(group);
  spin();
  state = kPeerStop;
}

void game_BattleScreen::onPeerReelStops(const ovix_PacketBuffer__ref& buffer) {
  if (buffer->remaining() < 3) {
    refusePeerMessage(kReelStopsMessage);
    return;
  }
  const jint s1 = buffer->get();
  const jint s2 = buffer->get();
  const jint s3 = buffer->get();
  // The machine refuses a symbol that is not on its reel's strip of this group.
  if (!slotMachine->stopOn(s1, s2, s3)) {
    refusePeerMessage(kReelStopsMessage);
    return;
  }
  state = kSpinning;
}

void game_BattleScreen::onPeerAvatarState(const ovix_PacketBuffer__ref& buffer) {
  if (buffer->remaining() < 1) {
    refusePeerMessage(kAvatarStateMessage);
    return;
  }
  const jint key = buffer->get();
  // An unknown key changes nothing: the avatar keeps its state.
  if (avatars && remoteSide >= 0 && remoteSide < avatars->length && avatars->data[remoteSide]) {
    avatars->data[remoteSide]->setState(key);
  }
}

void game_BattleScreen::refusePeerMessage(jint type) {
  nativeLog("battle: malformed message of type " + std::to_string(type) +
            " from the peer; the computer plays its side to the end");
  dropPeerLink();
  // The devices may no longer agree on the battle, so it cannot count; but it goes on,
  // unlike after a lost link.
  if (networked) peerRefused = true;
  playRemoteSideLocally();
}

// ---- Names ---------------------------------------------------------------------------

namespace {

bool isControl(jchar c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
bool isHighSurrogate(jchar c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(jchar c) { return c >= 0xDC00 && c < 0xE000; }

// Whether every font that draws side names has the characters. A font not loaded draws
// nothing, so it refuses nothing.
bool nameFontsDraw(const char__array__ref& chars, jint start, jint length) {
  const jint fonts[] = {game_RewardLine::kFont, game_BattleScreen::kBannerFont, game_BattleEndBanner::kFont};
  for (jint entry : fonts) {
    ovix_Font__ref font = ovix_Font::get(entry);
    if (font && !font->canDisplay(chars, start, length)) return false;
  }
  return true;
}

}  // namespace

java_lang_String__ref game_BattleScreen::drawablePeerName(const java_lang_String__ref& name) {
  const char__array__ref chars = name ? name->toCharArray() : make<char__array>(0);
  char__array__ref kept = make<char__array>(chars->length);
  jint n = 0;
  for (jint i = 0; i < chars->length;) {
    const jchar c = chars->data[i];
    const bool pair =
        isHighSurrogate(c) && i + 1 < chars->length && isLowSurrogate(chars->data[i + 1]);
    const jint units = pair ? 2 : 1;
    const bool plain = !isControl(c) && !isHighSurrogate(c) && !isLowSurrogate(c);
    if ((pair || plain) && nameFontsDraw(chars, i, units)) {
      for (jint u = 0; u < units; ++u) kept->data[n++] = chars->data[i + u];
    }
    i += units;
  }
  return ovix_StringUtil::cutToUnits(make<java_lang_String>(kept, 0, n), kMaxPeerName);
}

// ---- The link's events ------------------------------------------------------------------

void game_BattleScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                    const java_lang_Object__ref& arg) {
  if (peer && source.get() == peer.get()) onLinkEvent(id, arg);
}

void game_BattleScreen::onLinkEvent(jint type, const java_lang_Object__ref& arg) {
  if (type == ovix_net_Peer::kEventLost) {
    if (networked && ovix_net_Peer::isUnreadable(arg)) peerUnreadable = true;
    takeOverRemoteSide();
  } else if (type == ovix_net_Peer::kEventClosed) {
    onPeerClosed();
  }
}

void game_BattleScreen::givePeerUp() {
  if (networked && peer && peer->peekMessage()) peerUnreadable = true;
  dropPeerLink();
  takeOverRemoteSide();
}

void game_BattleScreen::onPeerClosed() {
  if (!networked) return;
  takeOverRemoteSide();
  if (state == kOver) return;
  const game_Unit__ref& leader = remoteSide == 0 ? leader0 : leader1;
  if (!leader || !leader->isAdded() || leader->isDead()) return;
  // At least what it has left, whatever the leaders' strength.
  leader->takeDamage(leader->hp > kClosedLinkDamage ? leader->hp : kClosedLinkDamage);
}
