// The battle screen's entry points: the side records filled for each mode, then the
// start.
#include <algorithm>

#include "engine/core/Loadable.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Strings.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/PictureNode.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/core/data/WeightTable.h"
#include "runtime/String.h"

namespace {

// An earlier battle's peer is neither heard nor kept.
void leavePeer(game_BattleScreen& battle) {
  battle.dropPeerLink();
  battle.networked = false;
}

}  // namespace

void game_BattleScreen::setupSides(jint sideLevel, jint points) {
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  game_WeightTable__ref weights;
  if (table && kSkillWeightsEntry < table->length &&
      isInstanceOf<game_WeightTable>(table->data[kSkillWeightsEntry])) {
    weights = ref_cast<game_WeightTable__ref>(table->data[kSkillWeightsEntry]);
  }
  for (jint s = 0; s < 2; ++s) {
    game_Player& record = *sides->data[s];
    record.side = s;
    record.name = translate(s == 0 ? strings::localSideName0 : strings::localSideName1);
    record.picture = strings::emptyString;
    record.selectedItem = 0;
    record.avatar = 0;
    record.level = sideLevel;
    record.computer = false;
    record.remote = false;
    const byte__array__ref& levels = record.skillLevels;
    if (weights) {
      weights->distribute(points, levels);
    } else if (levels) {
      // Without the table no points can be spread: the side has none.
      std::fill_n(levels->data, levels->length, jbyte{0});
    }
  }
}

void game_BattleScreen::copySide(const game_Player__ref& destination,
                                 const game_Player__ref& source, jint sideLevel) {
  game_Player& to = *destination;
  const game_Player& from = *source;
  to.name = from.name;
  to.picture = from.picture;
  to.selectedItem = from.selectedItem;
  to.avatar = from.avatar;
  to.unlockMask = from.unlockMask;
  // A record received from a peer may hold more levels than ours: the rest is not used.
  if (from.skillLevels && to.skillLevels) {
    const jint n = std::min(from.skillLevels->length, to.skillLevels->length);
    std::copy_n(from.skillLevels->data, n, to.skillLevels->data);
  }
  to.money = from.money;
  to.level = sideLevel;
  to.computer = false;
  to.remote = false;
}

bool game_BattleScreen::startQuickBattle(jint levelIndex, jint sideLevel, bool computer) {
  leavePeer(*this);
  setupSides(sideLevel, 0);
  side1->computer = computer;
  const jint unlocked = game_Hooks::callCampaignUnlockMask() | game_Hooks::callVersusUnlockMask();
  side0->unlockMask = side1->unlockMask = unlocked;
  return start(kQuickBattle, levelIndex);
}

bool game_BattleScreen::startCampaignBattle(jint levelIndex, const game_Player__ref& record0,
                                            const game_Player__ref& record1) {
  // A screen whose read failed has no side records to copy into: it starts nothing.
  if (!sides || !record0 || !record1) return false;
  leavePeer(*this);
  copySide(side0, record0, record0->level);
  copySide(side1, record1, record1->level);
  side1->computer = true;
  return start(kCampaignBattle, levelIndex);
}

bool game_BattleScreen::startTutorialBattle() {
  leavePeer(*this);
  setupSides(0, 0);
  side0->level = 5;
  side1->computer = true;
  return start(kTutorialBattle, 0);
}

bool game_BattleScreen::startNetworkBattle(const ovix_net_Peer__ref& link,
                                           const game_MatchSetup__ref& setup,
                                           const game_Player__ref& local,
                                           const game_Player__ref& remote) {
  return startPeerBattle(kQuickBattle, link, setup, local, remote);
}

bool game_BattleScreen::startVersusBattle(const ovix_net_Peer__ref& link,
                                          const game_MatchSetup__ref& setup,
                                          const game_Player__ref& local,
                                          const game_Player__ref& remote) {
  return startPeerBattle(kVersusBattle, link, setup, local, remote);
}

bool game_BattleScreen::startPeerBattle(jint battleMode, const ovix_net_Peer__ref& link,
                                        const game_MatchSetup__ref& setup,
                                        const game_Player__ref& local,
                                        const game_Player__ref& remote) {
  // What the peer and the records bring is checked before anything changes: another side
  // index would leave both sides local, a level beyond 30 would wrap the leaders' 16.16
  // hit points, and a level the battle cannot set up would leave the link attached to
  // no battle.
  if (!sides || !link || !setup || !local || !remote || (remote->side != 0 && remote->side != 1) ||
      setup->level < 0 || setup->level > game_Player::kMaxLevel || !canStartOn(setup->levelIndex)) {
    return false;
  }
  // A new link replaces the old one; the same link is heard once.
  if (peer && peer.get() != link.get()) {
    dropPeerLink();
  } else if (peer) {
    peer->removeListener(ovix_EventListener__ref(this));
  }
  peer = link;
  networked = true;
  message = ovix_net_Peer::newBuffer();
  link->addListener(ovix_EventListener__ref(this));
  randomSeed = setup->seed;
  const jint sideLevel = setup->level;
  remoteSide = remote->side;
  const game_Player__ref& localSide = remoteSide == 1 ? side0 : side1;
  const game_Player__ref& peerSide = remoteSide == 1 ? side1 : side0;
  copySide(localSide, local, sideLevel);
  copySide(peerSide, remote, sideLevel);
  peerSide->remote = true;
  const bool started = start(battleMode, setup->levelIndex);
  game_Util::playSound(kPeerBattleSound);
  return started;
}

jint game_BattleScreen::drawPeerBoard() {
  const game_PictureNode__array__ref& list = levels;
  if (!list || list->length == 0) return -1;
  return ovix_MathUtil::random(std::min(kLastPeerBoard, list->length - 1));
}
