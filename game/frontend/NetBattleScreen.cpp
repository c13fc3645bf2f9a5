/*
 * Runs the network battle set-up screen: it builds its rows, checks the server and the network on
 * activation, then drives a session search, the two-message exchange with the matched peer and the
 * hand-over to the battle screen. Events from the overlay, the session, the peer and the widgets
 * all enter through handleEvent and branch from there. The peer field, setupReceived and the
 * peer's listener make up the shared link state, and releasePeer clears them together. A refused
 * message or a battle that does not start drops the link and calls startSearch again, so the
 * screen keeps searching until the player leaves.
 */
#include "game/frontend/NetBattleScreen.h"

#include "engine/core/Display.h"
#include "engine/graphics/Image.h"
#include "engine/net/GameInfo.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/ui/Container.h"
#include "engine/ui/NumberSpinner.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"

namespace {

using Setup = game_CustomBattleScreen;

// A fresh side record carrying the translated name; activate makes one for each side on its first
// usable pass, and the screen keeps both from then on.
game_Player__ref newSideRecord(const StaticRef<java_lang_String__ref>& name) {
  game_Player__ref record = make<game_Player>();
  record->name = ovix_Object::translate(name.ref());
  record->picture = jstrLatin1("");
  return record;
}

}  // namespace

game_NetBattleScreen::game_NetBattleScreen(const ovix_net_Session__ref& session, bool online)
    : online(online), session(session) {}

// The integer mean of the two strengths, rounded down, is mapped to a level by the custom set-up:
// strengths 5 and 8 give levelOf(6).
jint game_NetBattleScreen::levelOf(jint ownStrength, jint otherStrength) {
  return Setup::levelOf((ownStrength + otherStrength) / 2);
}

void game_NetBattleScreen::buildContent(const ovix_WidgetRoot__ref& root,
                                        const ovix_Container__ref& content) {
  // Kept for activate, which sets this tree back as the root each time the screen is shown.
  savedRoot = root;
  // Every build starts the strength at 5, which is what sendSetup sends unless the slider moves.
  strength = 5;
  strengthCaption =
      Setup::buildStrengthRow(*this, content, strength, strings::setupOwnStrengthLabel);
  // Only the online session pairs players by game number, so the local-network screen has no
  // spinner.
  if (!online) return;
  ovix_Container__ref row = Setup::addRow(content);
  ovix_Style__ref labelStyle = ovix_Style::create(ovix_Style::kCenter, ovix_Style::kCenter);
  labelStyle->setMargins(8, 0, 8, 0);
  Setup::addCaption(row, labelStyle, strings::setupGameNumberLabel);
  // Range 0 to 100, starting at the current game number; its changes come back to onControl under
  // kGameNumberSpinner.
  addSpinner(row, kGameNumberSpinner, 0, kMaxGameNumber, gameNumber, ovix_Image::get(kArrowImage),
             ovix_UITheme::buttonFont.ref(), Setup::kLabelColor);
}

void game_NetBattleScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& parent) {
  Setup::buildSetupFooter(*this, parent);
}

ovix_NumberSpinner__ref game_NetBattleScreen::addSpinner(const ovix_Container__ref& parent,
                                                         jint id, jint minimum, jint maximum,
                                                         jint value,
                                                         const ovix_Drawable__ref& arrow,
                                                         const ovix_Font__ref& font, jint color) {
  ovix_NumberSpinner__ref spinner = make<ovix_NumberSpinner>();
  spinner->setId(id);
  spinner->setMinimum(minimum);
  spinner->setMaximum(maximum);
  spinner->setValue(value);
  spinner->setArrowImage(arrow);
  spinner->setFont(font, color);
  spinner->addListener(listener());
  parent->add(spinner);
  return spinner;
}

void game_NetBattleScreen::activate() {
  ovix_UIScreen::activate();
  setRoot(savedRoot);
  // Without a server nothing is tried, network or not: it would only fail, so that is
  // what the screen says first.
  const bool serverSet = session->isServerSet();
  // The server check comes first, so without a server neither reachability nor the session is
  // asked, and the popup names whichever check failed.
  networkUsable = serverSet && nativeIsNetworkReachable() && session->isAvailable();
  if (!networkUsable) {
    showPopup(translate(serverSet ? strings::setupNetworkUnavailable.ref()
                                  : strings::setupNoMatchServer.ref()),
              false);
    return;
  }
  // The description, the match setup and both records are made once, on the first activation that
  // passes the checks, and reused by every later search.
  if (!gameInfo) {
    gameInfo = make<ovix_net_GameInfo>();
    matchSetup = make<game_MatchSetup>();
    ownPlayer = newSideRecord(strings::localSideName0);
    opponent = newSideRecord(strings::localSideName1);
  }
  // Once per visit, however often the screen is activated in between.
  session->removeListener(listener());
  session->addListener(listener());
  // Reset on every activation, so sendSetup's badge byte is 1 - 1 = 0, a value refusalOf on the
  // other device accepts.
  ownPlayer->avatar = 1;
}

void game_NetBattleScreen::deactivate() {
  // Both listeners are removed before the base deactivation, so no session or peer event reaches
  // the screen while it is hidden; the session itself is not stopped.
  session->removeListener(listener());
  releasePeer();
  ovix_UIScreen::deactivate();
}

void game_NetBattleScreen::releasePeer() {
  if (!peer) return;
  peer->removeListener(listener());
  peer = nullptr;
  // Cleared with the peer, so a later peer's start message counts as out of turn until that peer's
  // own set-up arrives.
  setupReceived = false;
}

void game_NetBattleScreen::keyPressed(jint key) {
  // Over an overlay the key is the overlay's: its release closes it.
  if (key == Setup::kFireKey && !isPopupShown()) {
    startSearch();
    return;
  }
  ovix_UIScreen::keyPressed(key);
}

void game_NetBattleScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                       const java_lang_Object__ref& arg) {
  // The overlay is tested first, so closing any overlay (searching, waiting or an error) stops a
  // running search and leaves the screen.
  if (isPopup(source)) {
    if (session->isSearching()) session->stop();
    goBack();
  } else if (source.object == session.object) {
    onSessionEvent(id, arg);
  } else if (peer && source.object == peer.object) {
    onPeerEvent(id);
  } else if (isInstanceOf<ovix_Widget>(source)) {
    // The widget's id picks the control, and the event id carries its new value.
    onControl(static_cast<ovix_Widget*>(source.get())->getId(), id);
  }
}

void game_NetBattleScreen::onControl(jint id, jint value) {
  switch (id) {
    case Setup::kBack:
      onBack();
      break;
    case Setup::kStart:
      startSearch();
      break;
    case Setup::kStrengthSlider:
      // The slider position is turned into a strength by the custom set-up, and the caption is
      // redrawn to show it.
      strength = Setup::strengthOf(value);
      Setup::showStrength(strengthCaption, strings::setupOwnStrengthLabel, strength);
      break;
    case kGameNumberSpinner:
      gameNumber = value;
      break;
    default:
      break;
  }
}

void game_NetBattleScreen::startSearch() {
  // The description exists only after an activation that found the network usable.
  if (!networkUsable || !gameInfo) return;
  showPopup(translate(strings::setupSearching.ref()), false);
  popup->setClosingLine(translate(strings::setupSearchingClosing));
  // The game id packs the game number above the low byte: game number 3 searches for 3 * 256 + 1 =
  // 769.
  gameInfo->param1 = 2;
  gameInfo->param2 = 2;
  gameInfo->gameId = gameIdOf(gameNumber);
  session->start(gameInfo);
}

void game_NetBattleScreen::onSessionEvent(jint code, const java_lang_Object__ref& arg) {
  if (code == ovix_net_Session::kEventMatched) {
    // A matched event whose argument is not a peer is ignored.
    if (isInstanceOf<ovix_net_Peer>(arg)) onMatched(ref_cast<ovix_net_Peer__ref>(arg));
  } else if (code == ovix_net_Session::kEventError) {
    showPopup(translate(strings::setupSessionError.ref()), false);
  }
}

void game_NetBattleScreen::onMatched(const ovix_net_Peer__ref& matched) {
  // Any earlier peer stops being heard first; the new one gets this screen's listener before the
  // set-up goes out, so its reply comes back through handleEvent.
  releasePeer();
  peer = matched;
  showPopup(translate(strings::setupPleaseWait.ref()), true);
  peer->addListener(listener());
  sendSetup();
}

void game_NetBattleScreen::sendSetup() {
  ovix_PacketBuffer__ref buffer = peer->getSendBuffer();
  buffer->clear();
  // Three bytes, matching kSetupLength: type 0, strength (5 unless the slider moved) and avatar -
  // 1.
  buffer->put(kSetupMessage);
  buffer->put(strength);
  buffer->put(ownPlayer->avatar - 1);
  buffer->flip();
  peer->send(buffer);
}

const StaticRef<java_lang_String__ref>* game_NetBattleScreen::refusalOf(
    const ovix_PacketBuffer__ref& message) const {
  // The checks read bytes by index from current() without calling get, so onPeerEvent can still
  // take the type byte afterwards.
  const jint length = message->remaining();
  if (length == 0) return &strings::setupPeerEmpty;
  const jbyte* bytes = message->current();
  // A type other than 0 or 1 passes every check here and is then ignored by onPeerEvent.
  const jint type = bytes[0];
  if (type == kSetupMessage) {
    if (length != kSetupLength) return &strings::setupPeerBadLength;
    const jint other = bytes[1];
    const jint badge = static_cast<uint8_t>(bytes[2]);
    // Strength must be 1 to kMaxStrength, and the third byte, read as unsigned, must be exactly 0
    // or 0xFF (255).
    if (other < 1 || other > Setup::kMaxStrength || (badge != 0 && badge != 0xFF)) {
      return &strings::setupPeerBadValue;
    }
    return nullptr;
  }
  if (type == kStartMessage) {
    // Only side 0 sends starts, so this device refuses one when it is side 0; on the other side, a
    // start that comes before the peer's set-up is out of turn.
    if (peer->getSide() == 0 || !setupReceived) return &strings::setupPeerOutOfTurn;
    if (length != kStartLength) return &strings::setupPeerBadLength;
    // 1 + 8 + 1 + 1 = 11 bytes: type at 0, seed at 1 to 8, level at 9, board at 10.
    const jint level = bytes[9];
    const jint board = bytes[10];
    game_BattleScreen__ref battle = game_BattleScreen::instance;
    // The board must also exist among the battle screen's levels; with no battle screen or no
    // levels, boards is 0 and every board is refused.
    const jint boards = battle && battle->levels ? battle->levels->length : 0;
    if (level < 0 || level > game_Player::kMaxLevel || board < 0 ||
        board > Setup::kLastBoard || board >= boards) {
      return &strings::setupPeerBadValue;
    }
  }
  return nullptr;
}

void game_NetBattleScreen::refuse(const StaticRef<java_lang_String__ref>& why) {
  nativeLog(why);
  // releasePeer nulls the field, so this local reference keeps the peer for disconnect once its
  // listener is gone.
  ovix_net_Peer__ref dropped = peer;
  releasePeer();
  dropped->disconnect();
  startSearch();
}

void game_NetBattleScreen::onPeerEvent(jint code) {
  // A lost or closed link is not treated as a refusal: the peer is forgotten and the search starts
  // again without a log line.
  if (code == ovix_net_Peer::kEventLost || code == ovix_net_Peer::kEventClosed) {
    releasePeer();
    startSearch();
    return;
  }
  ovix_PacketBuffer__ref message = peer->takeMessage();
  if (!message) return;
  if (const StaticRef<java_lang_String__ref>* why = refusalOf(message)) {
    refuse(*why);
    return;
  }
  // The type byte is taken here, so receiveSetup and receiveStart begin reading at the byte after
  // it.
  const jint type = message->get();
  if (type == kSetupMessage) {
    receiveSetup(message);
  } else if (type == kStartMessage) {
    receiveStart(message);
    // The non-zero side starts as soon as the start arrives; side 0 starts in receiveSetup right
    // after sending it.
    startBattle();
  }
}

void game_NetBattleScreen::receiveSetup(const ovix_PacketBuffer__ref& message) {
  // Strength, then the badge byte, in sendSetup's order; the badge byte plus 1 becomes the
  // opponent's avatar.
  const jint other = message->get();
  opponent->avatar = message->get() + 1;
  setupReceived = true;
  // Only side 0 goes on to choose the board and send the start; the other side waits for message
  // 1.
  if (peer->getSide() != 0) return;
  // No start goes out for a battle this device cannot set up.
  const jint board = game_BattleScreen::drawPeerBoard();
  if (board < 0) {
    refuse(strings::setupPeerBattleRefused);
    return;
  }
  sendStart(levelOf(strength, other), board);
  startBattle();
}

void game_NetBattleScreen::sendStart(jint level, jint board) {
  // The seed travels in the start message, so both devices use the same value.
  matchSetup->seed = java_lang_System::currentTimeMillis();
  matchSetup->level = level;
  matchSetup->levelIndex = board;
  ovix_PacketBuffer__ref buffer = peer->getSendBuffer();
  buffer->clear();
  buffer->put(kStartMessage);
  buffer->putLong(matchSetup->seed);
  buffer->put(matchSetup->level);
  buffer->put(matchSetup->levelIndex);
  buffer->flip();
  peer->send(buffer);
}

void game_NetBattleScreen::receiveStart(const ovix_PacketBuffer__ref& message) {
  // Read in sendStart's order: the eight-byte seed, the level, then the board.
  matchSetup->seed = message->getLong();
  matchSetup->level = message->get();
  matchSetup->levelIndex = message->get();
}

void game_NetBattleScreen::startBattle() {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance.ref();
  const jint side = peer->getSide();
  ownPlayer->side = side;
  // Sides are 0 and 1, so the opponent takes the other one: side 1 gives the opponent side 0.
  opponent->side = side ^ 1;
  // A battle that does not start leaves the link to no one: it is dropped, as the other
  // player's battle cannot go on without this side.
  if (!battle || !display || !battle->startNetworkBattle(peer, matchSetup, ownPlayer, opponent)) {
    refuse(strings::setupPeerBattleRefused);
    return;
  }
  // The battle hears the peer from its start; session and peer events come only from the
  // session's tick, so none reached this screen in between.
  session->removeListener(listener());
  releasePeer();
  battle->parent = ovix_Displayable__ref(game_MainMenuScreen::instance.ref());
  display->setCurrent(battle);
}
