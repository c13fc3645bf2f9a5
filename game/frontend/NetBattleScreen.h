// The set-up of a custom battle against a player on another device, over one session:
// the online one (players paired by the rendezvous server, with a game number the two
// choose alike) or the local-network one. The start button searches; once matched, both
// sides send their strength, side 0 fixes seed, level and board and sends them, and both
// start the same network battle. Everything the peer sends is checked before use: a
// malformed or out-of-turn message drops the link and the screen searches again. Made
// by the multiplayer menu, one per session kind, for the whole run. Main thread only;
// session and peer events arrive inside the session's tick.
//
// Messages, big-endian: 0 set-up [0, strength 1-10, badge flag - 1 (0 or 0xFF)];
// 1 start [1, seed s64, level 0-30, board], sent by side 0 only.
#pragma once

#include "engine/net/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_NetBattleScreen : ovix_UIScreen {
  OVIX_CLASS(game_NetBattleScreen, ovix_UIScreen)

  // Action ids (back, start and the strength slider as on the custom set-up).
  static constexpr jint kGameNumberSpinner = 4;
  static constexpr jint kArrowImage = 51;
  static constexpr jint kMaxGameNumber = 100;

  static constexpr jint kSetupMessage = 0;
  static constexpr jint kStartMessage = 1;
  static constexpr jint kSetupLength = 3;
  static constexpr jint kStartLength = 11;

  game_NetBattleScreen(const ovix_net_Session__ref& session, bool online);

  // Routed by source: the overlay, the session, the peer, then the widgets.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The saved tree back, the server and network checks, the records once, listening to
  // the session.
  void activate() override;
  // Stops listening to the session and the peer and drops the peer; the session goes on.
  void deactivate() override;
  // Fire searches from anywhere; other keys as any menu screen.
  void keyPressed(jint key) override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  // The searching overlay, then the session started with this screen's game id. Nothing
  // while the checks of the last activation failed.
  void startSearch();
  void onControl(jint id, jint value);
  void onSessionEvent(jint code, const java_lang_Object__ref& arg);
  void onPeerEvent(jint code);
  void onMatched(const ovix_net_Peer__ref& matched);
  void sendSetup();
  // Each takes a message checked by the caller.
  void receiveSetup(const ovix_PacketBuffer__ref& message);
  // Fills the match setup with a fresh seed, the level and the board, and sends it.
  void sendStart(jint level, jint board);
  void receiveStart(const ovix_PacketBuffer__ref& message);
  // The network battle over the peer, made current with the main menu as its parent; a
  // battle that does not start drops the link and searches again.
  void startBattle();
  ovix_NumberSpinner__ref addSpinner(const ovix_Container__ref& parent, jint id, jint minimum,
                                     jint maximum, jint value, const ovix_Drawable__ref& arrow,
                                     const ovix_Font__ref& font, jint color);

  // The game id searched for: the game number above the low byte, 1 in it.
  static jint gameIdOf(jint gameNumber) { return gameNumber * 256 + 1; }
  // The level both sides play at, from the two strengths.
  static jint levelOf(jint ownStrength, jint otherStrength);
  // Why the peer's message cannot be taken now (a log text), or null when it can.
  const StaticRef<java_lang_String__ref>* refusalOf(const ovix_PacketBuffer__ref& message) const;
  // A message refused: logged, the link dropped, the search again.
  void refuse(const StaticRef<java_lang_String__ref>& why);
  // Stops hearing the peer and forgets it.
  void releasePeer();

  bool online;
  ovix_WidgetRoot__ref savedRoot;
  jint gameNumber = 0;
  jint strength = 0;
  // The strength row's caption, which shows this player's strength.
  ovix_Label__ref strengthCaption;
  ovix_net_Session__ref session;
  ovix_net_Peer__ref peer;
  ovix_net_GameInfo__ref gameInfo;
  game_MatchSetup__ref matchSetup;
  game_Player__ref ownPlayer;
  game_Player__ref opponent;
  // Whether the last activation found the session's server set and the network usable.
  bool networkUsable = false;
  // Whether the matched player's message 0 arrived.
  bool setupReceived = false;
};
