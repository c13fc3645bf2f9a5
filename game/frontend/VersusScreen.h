// The versus screen's singleton and the player's lasting versus profile: a rating (held
// masked in memory), its lowest and highest values, the win, loss, unfinished and streak
// counters and a progression record of its own used only in versus battles. The
// application saves the profile as a block of settings record 0; the battle screen
// reports the end of every versus battle through battleFinished; the rating goes to the
// online service as statistic 1. Main thread only.
//
// Files: VersusScreen.cpp (creation, frames, the screen), VersusProfile.cpp (the stored
// block, the rating, the experience credit, the summary text).
#pragma once

#include "engine/core/Displayable.h"
#include "engine/core/ServiceRefs.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Forward.h"
#include "engine/net/Forward.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/battle/Forward.h"
#include "game/core/pages/Forward.h"
#include "game/core/scene/Forward.h"
#include "game/frontend/Forward.h"

struct game_VersusScreen : ovix_Displayable {
  OVIX_CLASS(game_VersusScreen, ovix_Displayable)

  // States.
  static constexpr jint kFresh = 0;
  static constexpr jint kReady = 1;
  static constexpr jint kResult = 2;
  // Result steps.
  static constexpr jint kNoResult = 0;
  static constexpr jint kResultShown = 1;
  static constexpr jint kNoticeShown = 2;
  // Hot-spot ids.
  static constexpr jint kHotBack = 1;
  static constexpr jint kHotSearch = 2;
  static constexpr jint kHotUpgrade = 6;
  static constexpr jint kHotContinue = 7;
  static constexpr jint kHotPopup = 9;
  static constexpr jint kHotStatus = 10;
  static constexpr jint kHotLeaderboard = 11;
  static constexpr jint kHotOwnUnit = 12;
  static constexpr jint kHotOpponentUnit = 13;
  // Profile defaults and bounds.
  static constexpr jint kStartRating = 1000;
  static constexpr jint kLeastRating = 100;
  // No profile gets past this by playing: a win adds at most 45, and the profile counts
  // at most 32767 wins. A stored or announced rating beyond it is not one of ours.
  static constexpr jint kGreatestRating = kStartRating + 45 * 32767;
  static constexpr jint kStartPenalty = 40;
  // The record version from which the block holds the selected item.
  static constexpr jint kItemVersion = 5;
  static constexpr jint kMaxSkillLevel = 10;
  static constexpr jint kMaxItem = 3;
  // The statistic the rating is reported as.
  static constexpr jint kRatingStatistic = 1;
  // Sounds of a won and a lost battle, and of a level reached.
  static constexpr jint kSoundWon = 176;
  static constexpr jint kSoundLost = 174;
  static constexpr jint kSoundLevelUp = 179;
  // The game data's level-up notice.
  static constexpr jint kLevelUpNoticeEntry = 101;
  // A credit never takes fewer frames than this per level span.
  static constexpr jint kCreditFrames = 64;

  // Makes the singleton.
  static void clinit();

  // Becomes the instance; the profile is made by readProfile.
  game_VersusScreen();
  ~game_VersusScreen() override;

  // Hides the status overlay, checks the account and shows the experience.
  void activate() override;
  // Stops listening to the service, the session and the peer.
  void deactivate() override;
  void update() override;
  void paint() override;
  void resize(jint width, jint height) override;
  void keyPressed(jint keyCode) override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  // What a hot-spot or key asks for.
  void onCommand(jint id);
  // Whether the keys walk the controls: not while a panel, the popup or the status
  // covers the screen, since a tap anywhere is theirs then (the status itself is the
  // keys' one stop then).
  bool keysOnControls() const;
  // The control (hot-spot id) the keys reach from `from` one step forward (+1) or back
  // (-1), round the end: the enabled areas in the list's order but those over the whole
  // screen. From no control, forward starts at the first and back at the last; 0 when
  // there is none.
  jint nextKeyStop(jint from, jint step) const;
  // The scene, the images, texts and units of the screen, from the game data.
  void buildScreen();
  // Sizes and positions from the display's screen size.
  void layout();
  // Both units dressed for the own player's item.
  void dressUnits();
  // The experience bar and its texts, when the shown value changed.
  void refreshExperience();
  // Events of the online service, the session and the peer.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  // ---- The profile ----
  // A fresh own and opponent player and the default profile, in state 0.
  void resetProfile();
  // Appends the block to the settings record. A result not yet credited is written as
  // credited, so closing the program on the result panel loses nothing.
  void writeProfile(const ovix_DataBuffer__ref& writer);
  // resetProfile, then the block of that record version when a reader is given. A block
  // with a value no save holds throws and leaves the defaults.
  void readProfile(const ovix_DataBuffer__ref& reader, jint version);
  // The defaults, but the lowest and highest ratings stay; the skills are refunded.
  void resetProgress();
  // A versus battle ended: the start penalty taken back (unless the player left), the
  // counters, rating, statistic and result.
  void battleFinished(jint winnerSide, bool forfeit, bool leftDuringBattle, bool linkLost);
  // The start penalty, counted at once and saved, before the battle begins.
  void applyStartPenalty();
  // The penalty taken back: the match is no longer counted.
  void takeBackStartPenalty();
  // The penalty taken back and saved, for a battle that never began.
  void refundStartPenalty();
  // A tap or confirm on the result or notice panel.
  void continueResult();
  // Moves one frame's share of the pending experience into the own player, and shows it.
  void creditExperience();
  // The result panel filled from lastWon, lastXp and lastChange; the level-up notice of
  // the game data.
  void showResult();
  void showLevelUpNotice();
  // The player summary: level (when above 0), rating, and the record when there is one.
  static java_lang_String__ref summaryText(jint level, jint rating, jint wins, jint losses);

  // ---- The match ----
  // Message types on the peer link.
  static constexpr jint kProfileMessage = 0;
  static constexpr jint kStartMessage = 1;
  // What the game description tells the rendezvous server.
  static constexpr jint kVersusGameId = 2;

  // The session of the online kind, made once; then beginSearch when its server is set,
  // the network is there and the session is available, else the status says which lacks.
  void startSearch();
  // Listens to the session once and starts it with the own rating.
  void beginSearch();
  // Matched: keeps the peer, listens to it and sends the own profile.
  void onMatched(const ovix_net_Peer__ref& link);
  // Message 0 of the own player.
  void sendProfile();
  // Message 1 of a fresh match setup; false, and nothing sent, when no board is loaded.
  bool sendStart();
  // Takes the oldest queued message and acts on it; a message that breaks the exchange
  // drops the peer and searches again.
  void receiveMessage();
  // Reads message 0 (the type byte already taken) into the opponent, with its summary
  // text and its name as the battle can show it; false, and nothing changed, when a
  // field is missing or out of range (a rating no profile holds included).
  bool receiveProfile(ovix_PacketBuffer& in);
  // Reads message 1 into the match setup; false, and nothing changed, as above, or when
  // its level is not the one both players' levels give.
  bool receiveStart(ovix_PacketBuffer& in);
  // The battle level both players play at.
  static jint battleLevel(jint ownLevel, jint opponentLevel) { return (ownLevel + opponentLevel + 1) / 2; }
  // The own summary text, the penalty, then the versus battle on the peer, made current.
  // A battle that does not start refunds the penalty, drops the link and searches again.
  void startBattle();
  // The match given up: logged, the link unheard and closed, the search again.
  void dropMatch(ovix_net_Peer__ref link, const java_lang_String__ref& why);
  // Stops listening to the service, the session and the peer; the peer is forgotten.
  void stopListening();
  // Signed in: the own name and badge, the statistics panel, and state 1. Else signs in
  // when a service of the player's own is set and the network is there; the status says
  // which lacks, the service first.
  void checkAccount();
  // The game data's error pages in the popup, over everything.
  void showSessionError();
  // A page list in the popup, its whole-screen hot spot first.
  void showPopup(const game_PageList__ref& list);
  // The panels, the popup and the child screens, made once.
  void buildPanels();
  // The status over the screen, and under it the line that says how it closes: the one
  // given, or that a tap or Return goes on.
  void showStatus(const java_lang_String__ref& text, const java_lang_String__ref& closing = nullptr);
  void hideStatus();
  // The card under the status and the frame the keys show round it: its text and closing
  // line with room round them.
  void statusFrame(jint& x, jint& y, jint& w, jint& h) const;

  jint getRating() const;
  void setRating(jint plain);
  // Levels the own player gains from the pending experience.
  jint pendingLevels() const;

  // The game data the screen draws.
  static constexpr jint kSceneEntry = 60;
  static constexpr jint kErrorPagesEntry = 201;
  // The rating leaderboard: its board, list parameter and rows.
  static constexpr jint kLeaderboardBoard = 1;
  static constexpr jint kLeaderboardList = 4;
  static constexpr jint kLeaderboardRows = 50;
  static constexpr jint kOwnUnitEntry = 79;
  static constexpr jint kOpponentUnitEntry = 86;
  static constexpr jint kImageUpgradePoints = 1;
  static constexpr jint kImageUpgrade = 2;
  static constexpr jint kImageBack = 42;
  static constexpr jint kImageXpPanel = 70;
  static constexpr jint kImageXpBar = 71;
  static constexpr jint kSearchAnimation = 177;
  static constexpr jint kStatusColour = static_cast<jint>(0xA0000000);
  // Under the status's text and closing line, over the veil.
  static constexpr jint kStatusCardColour = static_cast<jint>(0xE0000000);
  static constexpr jint kLevelTextColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kXpTextColour = static_cast<jint>(0xFF000000);
  static constexpr jint kConfirmKey = 7;
  // The room between the status text and the frame the keys show round it.
  static constexpr jint kStatusFramePadding = 16;

  jint width = 0;
  jint height = 0;
  jint state = kFresh;
  game_HotspotList__ref hotspots;
  jint pressedId = 0;
  // The control the keys are on, framed; Return presses it. 0 until a key moves there;
  // kHotStatus while the status covers the screen.
  jint keyFocusId = 0;

  ovix_Image__ref backIcon;
  game_PictureNode__ref scene;
  game_Timeline__ref timeline;
  ovix_Image__ref background;
  ovix_AffineFP__ref backgroundTransform;
  jint searchIconX = 0;  // 16.16
  jint searchIconY = 0;
  ovix_Animation__ref searchIcon;
  jint statsX = 0;
  jint statsY = 0;
  jint xpFill = 0;
  ovix_TextSprite__ref levelText;
  ovix_TextSprite__ref xpText;
  jint shownXp = -1;
  game_Unit__ref ownUnit;
  game_Unit__ref opponentUnit;
  ovix_TextSprite__ref statusText;
  ovix_TextSprite__ref statusClosing;
  bool screenBuilt = false;

  jint maskedRating = 0;
  jint lowestRating = kStartRating;
  jint highestRating = kStartRating;
  jint wins = 0;
  jint losses = 0;
  jint unfinished = 0;
  jint streak = 0;
  jint resultStep = kNoResult;
  jint pendingXp = 0;
  game_Player__ref ownPlayer;
  game_Player__ref opponentPlayer;
  jint opponentRating = 0;
  ovix_net_Session__ref session;
  ovix_net_Peer__ref peer;
  ovix_net_GameInfo__ref gameInfo;
  game_MatchSetup__ref matchSetup;
  // The own and the opponent's badge flag (the own one set once signed in).
  bool ownBadge = false;
  game_StatsPanel__ref statsPanel;
  game_ResultPanel__ref resultPanel;
  game_NoticePanel__ref noticePanel;
  game_InfoPopup__ref popup;
  game_UpgradeScreen__ref upgradeScreen;
  ovix_CustomLeaderboardScreen__ref leaderboard;
  bool opponentBadge = false;
  // Which messages of the current match arrived.
  bool profileReceived = false;
  bool startReceived = false;
  bool statusShown = false;
  java_lang_String__ref statusMessage;
  java_lang_String__ref statusClosingLine;
  // The last result, for the result panel: won, experience, rating change.
  bool lastWon = false;
  jint lastXp = 0;
  jint lastChange = 0;

  static StaticRef<game_VersusScreen__ref> instance;
};
