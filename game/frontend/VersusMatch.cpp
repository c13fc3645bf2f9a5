// A versus match up to its battle: the search through the online session, the two
// profile messages, the start message of side 0 and the switch to the battle. Every
// byte a peer sends is checked before it is used: a message that breaks the exchange
// drops the peer and the search goes on, as after a lost link.
#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/net/GameInfo.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/data/Player.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/Strings.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"

namespace {

// Peer counters pass when zero or above, and a peer's level passes anywhere from 0 to the player's
// top level, 0 included.
bool isVersusCounter(jint v) { return v >= 0; }
bool isVersusLevel(jint v) { return v >= 0 && v <= game_Player::kMaxLevel; }

// Why the account cannot be reached: no service set, or no network.
java_lang_String__ref noAccountText() {
  // With a service of the player's own set up, the failure is put down to the network; without
  // one, to the missing service.
  return ovix_Object::translate(serviceSettings().hasOwnService()
                                    ? strings::versusStatusNoNetwork.ref()
                                    : strings::versusStatusNoService.ref());
}

}  // namespace

// ---- Search ---------------------------------------------------------------------------------

void game_VersusScreen::startSearch() {
  // No search starts while the last result's experience is still being counted up by
  // creditExperience; the search hotspot in onCommand makes the same check.
  if (pendingXp != 0) return;
  // The session, the game info and the match setup are made together on the first search and kept
  // for every later one; when the system gives no session, none of them is made and the next
  // search asks again.
  if (!session) {
    session = ovix_System::getSession(strings::onlineSessionKind.ref(), strings::versusSessionName.ref());
    if (!session) {
      showStatus(translate(strings::versusStatusNoSession.ref()));
      return;
    }
    gameInfo = make<ovix_net_GameInfo>();
    matchSetup = make<game_MatchSetup>();
  }
  // As at sign-in: without a server nothing is tried, network or not.
  if (!session->isServerSet()) {
    showStatus(translate(strings::versusStatusNoMatchServer.ref()));
    return;
  }
  if (!nativeIsNetworkReachable()) {
    showStatus(translate(strings::versusStatusNoNetwork.ref()));
    return;
  }
  if (session->isAvailable()) {
    beginSearch();
  } else {
    // A session that exists but is not available only shows the status: no listener is added and
    // nothing starts.
    showStatus(translate(strings::versusStatusNoSession.ref()));
  }
}

// Also the restart after a dropped or lost peer, so the listener is removed before it is added
// again, keeping repeated restarts from stacking registrations.
void game_VersusScreen::beginSearch() {
  if (!session) return;
  const ovix_EventListener__ref self(this);
  session->removeListener(self);
  session->addListener(self);
  // The closing line comes from the setup strings, and a tap on this status stops the running
  // search through the kHotStatus command.
  showStatus(translate(strings::versusStatusSearching.ref()),
             translate(strings::setupSearchingClosing.ref()));
  gameInfo->param1 = kVersusGameId;
  gameInfo->param2 = kVersusGameId;
  gameInfo->gameId = kVersusGameId;
  // getRating unmasks the stored value, so the session is given the plain rating.
  gameInfo->rating = getRating();
  session->start(gameInfo);
}

// A new link replaces any earlier peer. Both flags are cleared so each match takes exactly one
// profile and, on side 1, one start, and both sides send their own profile straight away.
void game_VersusScreen::onMatched(const ovix_net_Peer__ref& link) {
  if (!link) return;
  if (peer) peer->removeListener(ovix_EventListener__ref(this));
  peer = link;
  profileReceived = startReceived = false;
  showStatus(translate(strings::versusStatusConnecting.ref()));
  peer->addListener(ovix_EventListener__ref(this));
  sendProfile();
}

// ---- Messages ---------------------------------------------------------------------------------

void game_VersusScreen::sendProfile() {
  // The peer's send buffer is reused: it is cleared, filled and flipped before it is sent.
  ovix_PacketBuffer__ref out = peer->getSendBuffer();
  out->clear();
  out->put(kProfileMessage);
  out->putUTF(ownPlayer->name);
  out->put(ownPlayer->level);
  // Packs the look and the badge into one byte, which receiveProfile splits with ((look + 1) >> 1)
  // & 3 and (look & 1) == 0. Example: item 2 with a badge sends 4, read back as item 2 with a
  // badge; item 2 without one sends 3, read back as item 2 without one.
  out->put(2 * ownPlayer->selectedItem + (ownBadge ? 1 : 0) - 1);
  out->putByteArray(ownPlayer->skillLevels);
  out->putInt(getRating());
  out->putShort(wins);
  out->putShort(losses);
  out->putShort(unfinished);
  out->putShort(streak);
  out->flip();
  peer->send(out);
}

// Only side 0 calls this, after the peer's profile has arrived. The battle level comes from both
// players' levels, so side 1 can recompute it in receiveStart and refuse any other.
bool game_VersusScreen::sendStart() {
  // No start goes out for a battle this device cannot set up.
  const jint board = game_BattleScreen::drawPeerBoard();
  if (board < 0) return false;
  matchSetup->seed = java_lang_System::currentTimeMillis();
  matchSetup->level = battleLevel(ownPlayer->level, opponentPlayer->level);
  matchSetup->levelIndex = board;
  ovix_PacketBuffer__ref out = peer->getSendBuffer();
  out->clear();
  out->put(kStartMessage);
  out->putLong(matchSetup->seed);
  out->put(matchSetup->level);
  out->put(matchSetup->levelIndex);
  out->flip();
  peer->send(out);
  return true;
}

// Any read that fails throws, and receiveMessage reports that as a short message. The range checks
// come only after the last read.
bool game_VersusScreen::receiveProfile(ovix_PacketBuffer& in) {
  // Every field is read, the two the screen does not use included: a short message is
  // refused whole.
  java_lang_String__ref name = in.getUTF();
  const jint level = in.getUnsignedByte();
  const jint look = in.get();
  byte__array__ref skills = in.getByteArray();
  const jint rating = in.getInt();
  const jint peerWins = in.getShort();
  const jint peerLosses = in.getShort();
  const jint peerUnfinished = in.getShort();
  const jint peerStreak = in.getShort();
  // There must be exactly kSkills skill levels, each from 0 to kMaxSkillLevel.
  if (!isVersusLevel(level) || skills->length != game_Player::kSkills) return false;
  for (jint i = 0; i < skills->length; ++i) {
    if (skills->data[i] < 0 || skills->data[i] > kMaxSkillLevel) return false;
  }
  if (!isVersusCounter(peerWins) || !isVersusCounter(peerLosses) ||
      !isVersusCounter(peerUnfinished) || !isVersusCounter(peerStreak)) {
    return false;
  }
  // The rating picks the band of the result's change: only what a profile can hold.
  if (rating < kLeastRating || rating > kGreatestRating) return false;
  // The peer's name is shown only after drawablePeerName has passed over it.
  opponentPlayer->name = game_BattleScreen::drawablePeerName(name);
  opponentPlayer->level = level;
  opponentPlayer->selectedItem = ((look + 1) >> 1) & 3;
  opponentBadge = (look & 1) == 0;
  opponentPlayer->setSkillLevels(skills);
  opponentRating = rating;
  // The opponent's summary (level, rating, wins, losses) is kept as its picture text for the
  // battle.
  opponentPlayer->picture = summaryText(level, rating, peerWins, peerLosses);
  return true;
}

bool game_VersusScreen::receiveStart(ovix_PacketBuffer& in) {
  const jlong seed = in.getLong();
  const jint level = in.getUnsignedByte();
  // Read unsigned, so the board index is never negative; only its upper end is checked against the
  // loaded levels.
  const jint board = in.getUnsignedByte();
  const game_PictureNode__array__ref& boards = game_BattleScreen::levels.ref();
  // Both players know both levels: any other battle level is a lie.
  if (level != battleLevel(ownPlayer->level, opponentPlayer->level) || !boards ||
      board >= boards->length) {
    return false;
  }
  matchSetup->seed = seed;
  matchSetup->level = level;
  matchSetup->levelIndex = board;
  return true;
}

// Takes one message per message event. fault names the reason for a refusal; type stays -1 for an
// empty message. A type that is neither profile nor start passes without a fault and is ignored.
void game_VersusScreen::receiveMessage() {
  if (!peer) return;
  ovix_PacketBuffer__ref in = peer->takeMessage();
  if (!in) return;
  const StaticRef<java_lang_String__ref>* fault = nullptr;
  jint type = -1;
  try {
    if (in->remaining() == 0) {
      fault = &strings::versusMessageEmpty;
    } else {
      type = in->getUnsignedByte();
      // Side 1 takes the start only after the profile, side 0 never; each once a match.
      if (type == kProfileMessage) {
        if (profileReceived) fault = &strings::versusMessageOutOfTurn;
        else if (!receiveProfile(*in)) fault = &strings::versusMessageRange;
      } else if (type == kStartMessage) {
        // Side 0 sends the start and never takes one; side 1 takes it only after the profile and
        // only once.
        if (peer->getSide() == 0 || !profileReceived || startReceived) {
          fault = &strings::versusMessageOutOfTurn;
        } else if (!receiveStart(*in)) {
          fault = &strings::versusMessageRange;
        }
      }
    }
  } catch (const java_lang_RuntimeException__ref&) {
    fault = &strings::versusMessageShort;
  }
  // Any refusal, whether empty, short, out of range or out of turn, drops this peer with the
  // reason logged, and the search goes on.
  if (fault) {
    dropMatch(peer, strings::versusPeerRefused->concat(fault->ref()));
    return;
  }
  if (type == kProfileMessage) {
    profileReceived = true;
    // Side 0 answers the profile with the start and goes into battle at once; side 1 waits for the
    // start.
    if (peer->getSide() == 0) {
      if (sendStart()) {
        startBattle();
      } else {
        dropMatch(peer, strings::versusNoBattle.ref());
      }
    }
  } else if (type == kStartMessage) {
    startReceived = true;
    startBattle();
  }
}

// ---- The battle ------------------------------------------------------------------------------

void game_VersusScreen::stopListening() {
  const ovix_EventListener__ref self(this);
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance) service->removeListener(self);
  if (session) session->removeListener(self);
  if (peer) peer->removeListener(self);
  // Clearing peer makes handleEvent ignore anything that link still sends.
  peer = nullptr;
}

// link is held by value, so it outlives the clearing of peer. Unlike the lost-link path in
// handleEvent, this one also disconnects before the search restarts.
void game_VersusScreen::dropMatch(ovix_net_Peer__ref link, const java_lang_String__ref& why) {
  nativeLog(why);
  link->removeListener(ovix_EventListener__ref(this));
  if (peer.get() == link.get()) peer = nullptr;
  link->disconnect();
  beginSearch();
}

void game_VersusScreen::startBattle() {
  // Copied before stopListening clears peer.
  ovix_net_Peer__ref link = peer;
  ownPlayer->side = link->getSide();
  opponentPlayer->side = 1 - ownPlayer->side;
  // The battle shows it as the own leader's description.
  ownPlayer->picture = summaryText(ownPlayer->level, getRating(), wins, losses);
  // The penalty (one more unfinished game and a lower rating) is saved before the battle begins,
  // so leaving mid-battle keeps it; battleFinished takes it back in every other case.
  applyStartPenalty();
  // The battle hears the peer from here on: nothing it sends may be taken here.
  stopListening();
  hideStatus();
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance;
  if (!battle || !display || !battle->startVersusBattle(link, matchSetup, ownPlayer, opponentPlayer)) {
    // A match that never began counts nothing, as the campaign refunds its fee.
    refundStartPenalty();
    dropMatch(link, strings::versusNoBattle.ref());
    return;
  }
  // Leaving the battle returns to the main menu, not here.
  battle->parent = ovix_Displayable__ref(game_MainMenuScreen::instance.ref());
  display->setCurrent(battle);
}

// ---- Events ---------------------------------------------------------------------------------

void game_VersusScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                    const java_lang_Object__ref& arg) {
  // Events are sorted by the identity of their source. Events from a peer that is no longer
  // current match no branch and are ignored.
  if (peer && source.get() == peer.get()) {
    if (id == ovix_net_Peer::kEventMessage) {
      receiveMessage();
    } else if (id == ovix_net_Peer::kEventLost || id == ovix_net_Peer::kEventClosed) {
      // A lost or closed link only stops being heard; the search restarts without a disconnect
      // call.
      peer->removeListener(ovix_EventListener__ref(this));
      peer = nullptr;
      beginSearch();
    }
    return;
  }
  if (session && source.get() == session.get()) {
    // A match counts only when its argument really is a peer.
    if (id == ovix_net_Session::kEventMatched && isInstanceOf<ovix_net_Peer>(arg)) {
      onMatched(ref_cast<ovix_net_Peer__ref>(arg));
    } else if (id == ovix_net_Session::kEventError) {
      hideStatus();
      showSessionError();
    }
    return;
  }
  if (isInstanceOf<ovix_OnlineService>(source)) {
    // After a sign-in the account is checked again, which fills in the name and the statistics
    // panel.
    if (id == ovix_OnlineService::kLoggedIn) {
      hideStatus();
      checkAccount();
    } else if (id == ovix_OnlineService::kLoginFailed) {
      showStatus(noAccountText());
    }
  }
}

// With a valid session the screen gets the account name, the badge, the statistics and the
// leaderboard hotspot. Otherwise it shows why, or starts a sign-in that reports back through
// handleEvent.
void game_VersusScreen::checkAccount() {
  ovix_OnlineService__ref service = ovix_OnlineService::instance;
  if (service && service->isSessionValid()) {
    ownPlayer->name = service->getUserName();
    ownBadge = true;
    if (!statsPanel) statsPanel = make<game_StatsPanel>();
    statsPanel->setData(ownPlayer->name, ownPlayer->level, wins, losses, unfinished, streak,
                        getRating(), highestRating);
    if (hotspots) {
      hotspots->put(kHotLeaderboard, (width - game_StatsPanel::kWidth) / 2,
                    (height - statsPanel->getHeight()) / 2, game_StatsPanel::kWidth,
                    statsPanel->getHeight(), 1);
    }
    // Leaving kFresh is what lets the statistics panel paint and Return start a search.
    if (state == kFresh) state = kReady;
  } else if (!serviceSettings().hasOwnService()) {
    // Nothing is tried without a service of the player's own, so a network would not
    // help: that none is set is what the player can change.
    showStatus(translate(strings::versusStatusNoService.ref()));
  } else if (service && nativeIsNetworkReachable()) {
    const ovix_EventListener__ref self(this);
    service->removeListener(self);
    service->addListener(self);
    showStatus(translate(strings::versusStatusConnecting.ref()));
    // The outcome arrives as kLoggedIn or kLoginFailed in handleEvent.
    service->login();
  } else {
    showStatus(translate(strings::versusStatusNoNetwork.ref()));
  }
}

// A null closing line falls back to the popup's closing line.
void game_VersusScreen::showStatus(const java_lang_String__ref& text,
                                   const java_lang_String__ref& closing) {
  statusMessage = text;
  // A tap or Return closes every status: it stops a search, or leaves before a sign-in.
  statusClosingLine = closing ? closing : translate(strings::popupClosingLine.ref());
  statusShown = true;
  if (statusText) statusText->setCharsFromString(text, ovix_Drawable::kHCenter);
  if (statusClosing) statusClosing->setCharsFromString(statusClosingLine, ovix_Drawable::kHCenter);
  if (hotspots) {
    // Removed before it is inserted, so only one status record exists; it covers the whole screen
    // at the front of the list.
    hotspots->remove(kHotStatus);
    hotspots->insertFirst(kHotStatus, 0, 0, width, height);
  }
}

void game_VersusScreen::statusFrame(jint& x, jint& y, jint& w, jint& h) const {
  const jint textWidth = statusText ? statusText->getWidth() : 0;
  const jint textHeight = statusText ? statusText->getHeight() : 0;
  const jint closingWidth = statusClosing ? statusClosing->getWidth() : 0;
  const jint closingHeight = statusClosing ? statusClosing->getHeight() : 0;
  w = std::max(textWidth, closingWidth) + 2 * kStatusFramePadding;
  y = (height - textHeight) / 2 - kStatusFramePadding;
  h = ovix_MessageOverlay::closingLineTop(textHeight) + closingHeight + kStatusFramePadding - y;
  x = (width - w) / 2;
}

void game_VersusScreen::hideStatus() {
  statusShown = false;
  // Dropping the focus means the next arrow key starts again from the first control.
  if (keyFocusId == kHotStatus) keyFocusId = 0;
  if (hotspots) hotspots->remove(kHotStatus);
}
