// The screen on which every battle is played: two sides on their board layouts, the slot
// machine that picks each turn's actions, the turn state machine, and everything drawn
// through eight draw layers, the heads-up display and the battle's panels. One screen is
// read from the game data and reused for every battle; every battle object reaches it
// through `instance`. Main thread only. Its operations are spread over files by concern:
// set-up and menus here, the frame update, drawing, turns, reel results, symbol actions,
// unit fire, units, touch input, start modes and peer messages in BattleScreen*.cpp and
// BattleStartModes.cpp.
#pragma once

#include "engine/core/Displayable.h"
#include "engine/graphics/Animation.h"
#include "engine/net/Forward.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/Forward.h"
#include "game/core/battle/Forward.h"
#include "game/core/pages/Forward.h"
#include "game/core/scene/Forward.h"

struct game_BattleScreen : ovix_Displayable {
  OVIX_CLASS(game_BattleScreen, ovix_Displayable)

  // Battle modes.
  static constexpr jint kQuickBattle = 1;
  static constexpr jint kCampaignBattle = 2;
  static constexpr jint kTutorialBattle = 3;
  static constexpr jint kVersusBattle = 4;

  // Turn states.
  static constexpr jint kPaused = 0;
  static constexpr jint kLeverWait = 1;
  static constexpr jint kSpinning = 2;
  static constexpr jint kComputerWait = 3;
  static constexpr jint kSlidingIn = 4;
  static constexpr jint kSlidingOut = 5;
  static constexpr jint kTimedOut = 6;
  static constexpr jint kResultDelay = 7;
  static constexpr jint kSweepDelay = 8;
  static constexpr jint kTakeoverDelay = 9;
  static constexpr jint kTakeoverMove = 10;
  static constexpr jint kResolutionDelay = 11;
  static constexpr jint kOver = 12;
  static constexpr jint kStrike = 13;
  // 14 and 15, the peer's lever and stop, are with the peer's messages.

  // The turn's frames: a network lever wait and stop wait, the peer's extra frames
  // before it is given up, the computer's longest wait for its symbol, and the delays
  // after a taken unit moved and after the strike.
  static constexpr jint kLeverFrames = 900;
  static constexpr jint kStopFrames = 150;
  static constexpr jint kPeerLeverGiveUp = -151;
  static constexpr jint kPeerStopGiveUp = -150;
  static constexpr jint kComputerWaitMax = 14;
  static constexpr jint kTakeoverSettle = 36;
  static constexpr jint kStrikeSettle = 20;

  // Keys of the turn: groups left and right, the lever (fire and select), and groups
  // 0-2 directly.
  static constexpr jint kLeftKey = 5;
  static constexpr jint kRightKey = 6;
  static constexpr jint kFireKey = 7;
  static constexpr jint kSelectKey = 0x10020;
  static constexpr jint kGroupKey0 = 0x10031;

  // Action ids beyond the hot-spots of the screen: the lever, the three group buttons
  // and the three reel lines of the machine.
  static constexpr jint kLeverAction = 10;
  static constexpr jint kGroupAction0 = 11;
  static constexpr jint kReelAction0 = 14;

  // Tutorial events and the messages of its steps.
  static constexpr jint kTurnBeginsEvent = 0;
  static constexpr jint kReelsStoppedEvent = 1;
  static constexpr jint kItemSelectedEvent = 3;
  static constexpr jint kHintFirstTurn = 242;
  static constexpr jint kHintReelsStopped = 238;
  static constexpr jint kHintItemPointsEntry = 241;
  static constexpr jint kHintAffordable = 233;
  static constexpr jint kHintItemSelected = 234;
  static constexpr jint kHintItemPoints = 6;
  static constexpr jint kTutorialEndMessage = 237;
  // The hints of mode 3 and its closing message, in the order of their bits in
  // game_App::extraFlags1: one the player has closed stays closed in later battles, so
  // that a quick battle does not teach again what the practice taught.
  static constexpr jint kPracticeHints[] = {kHintFirstTurn,  kHintReelsStopped,
                                            kHintItemPointsEntry, kHintAffordable,
                                            kHintItemSelected, kTutorialEndMessage};

  // Item choice: the two sounds, and the label's rise above the slot and its frames.
  static constexpr jint kItemDeselectedSound = 141;
  static constexpr jint kItemSelectedSound = 142;
  static constexpr jint kItemLabelRise = 37;
  static constexpr jint kItemLabelFrames = 15;

  static constexpr jint kLayers = 8;
  static constexpr jint kEntityCapacity = 256;
  static constexpr jint kHotspotCapacity = 16;
  static constexpr jint kScratchUnits = 15;
  static constexpr jint kFloatingTexts = 8;
  static constexpr jint kProjectiles = 64;
  static constexpr jint kInfoLines = 5;
  static constexpr jint kItemSlots = 5;

  // Hot-spot ids; item slot i is kItemHotspot + 256 i.
  static constexpr jint kMenuHotspot = 1;
  static constexpr jint kInfoHotspot = 2;
  static constexpr jint kContinueHotspot = 3;
  static constexpr jint kItemHotspot = 4;
  static constexpr jint kMessageHotspot = 5;
  static constexpr jint kAvatar0Hotspot = 6;
  static constexpr jint kAvatar1Hotspot = 7;

  // Object-table entries.
  static constexpr jint kComputerPlayerEntry = 0;
  static constexpr jint kAvatarStatesEntry = 55;
  static constexpr jint kLeaderEntry0 = 79;
  static constexpr jint kLeaderEntry1 = 86;
  static constexpr jint kSkillWeightsEntry = 98;
  static constexpr jint kPeerBattleSound = 187;
  // The highest board side 0 of a peer battle draws.
  static constexpr jint kLastPeerBoard = 2;
  static constexpr jint kCampaignWarningEntry = 199;
  static constexpr jint kConnectionLostEntry = 202;
  // What the battle shows instead when the peer sent what could not be read; game data
  // without it shows the connection-lost pages.
  static constexpr jint kPeerUnreadableEntry = 200;
  // The looping battle sounds, in the order hide stops them.
  static constexpr jint kLoopingSounds[] = {186, 151, 152, 153, 154};

  // Atlas images, animations and fonts.
  static constexpr jint kMenuIconImage = 48;
  static constexpr jint kBarFrame0 = 10;
  static constexpr jint kBarFill0 = 11;
  static constexpr jint kBarFrame1 = 8;
  static constexpr jint kBarFill1 = 9;
  static constexpr jint kInfoPanelImage = 24;
  static constexpr jint kAvatarFrameAnimation = 60;
  static constexpr jint kTimerAnimation = 179;
  static constexpr jint kHudFont = 0;
  static constexpr jint kHitPointFont = 1;
  static constexpr jint kBannerFont = 3;
  static constexpr jint kPointsColour = static_cast<jint>(0xFF00FF96u);
  static constexpr jint kHitPointColour = static_cast<jint>(0xFF000000u);

  // The avatars' first state, and the opening banner's frames.
  static constexpr jint kAvatarStartKey = 7;
  static constexpr jint kBannerFrames = 80;
  // The turn timer's last frames, in which its seconds blink.
  static constexpr jint kTimerBlinkFrames = 150;

  // The statics' tables, layer heads and side names.
  static void clinit();

  game_BattleScreen();
  // Units standing on the board and their positions hold each other: the screen's end
  // clears its layouts' occupants.
  ~game_BattleScreen() override;

  // ---- Reading and the screen's slots -------------------------------------------------
  // The levels, upgrades and kinds (s16 count, then u16 table references each; a
  // negative count or an entry of another class is refused with IllegalArgumentException);
  // each element's index becomes its position. The screen is `instance` before reading;
  // afterwards the two side records exist and the battle generator is seeded from the
  // clock.
  void read(const ovix_DataReader__ref& reader) override;
  // `instance` = this.
  void activate() override;
  // The saved state comes back while the state is 0 (the return from the menu).
  void showNotify() override;
  // The looping sounds stop; a network battle is left: the remote side goes to
  // the computer and the peer link is dropped.
  void hideNotify() override;
  // The frame update (frozen while the state is 0 or a message shows).
  void update() override;
  // Scene, background, layers, machine, HUD, texts, panels.
  void paint() override;
  // The screen set-up again, the battle laid out, every object told the old and
  // new size.
  void resize(jint width, jint height) override;
  // After the end the battle is left; otherwise the menu.
  void onBack() override;

  // ---- Starting -----------------------------------------------------------------------
  // Starts a battle of the mode on level `levelIndex` over the side records, which the
  // start operations filled. A level index outside the levels (peers and records supply
  // it), or a level without two board layouts, is refused: false, and nothing changed.
  bool start(jint mode, jint levelIndex);
  // Whether start would take level `levelIndex`.
  bool canStartOn(jint levelIndex) const;
  // A quick battle without a peer on level `levelIndex`, both sides at `sideLevel` with
  // their default names and no skill points, each played by the computer when asked
  // (the flags are set before the start, whose first turn reads them). False when the
  // start is refused.
  bool startLocalBattle(jint levelIndex, jint sideLevel, bool computer0, bool computer1);
  // The entry points of the battles without a peer. Each drops any earlier peer, fills
  // the side records and starts; false when the start is refused (a level index outside
  // the levels). Mode 1: default sides at `sideLevel`, side 1 played by the computer
  // when asked, both with the unlocked looks of the campaign and versus progress.
  bool startQuickBattle(jint levelIndex, jint sideLevel, bool computer);
  // Mode 2: copies of the two records, each at its own level; side 1 the computer's.
  bool startCampaignBattle(jint levelIndex, const game_Player__ref& record0,
                           const game_Player__ref& record1);
  // Mode 3 on level 0: default sides at level 0, side 0 then at level 5, side 1 the
  // computer's.
  bool startTutorialBattle();
  // The entry points of the battles against a peer: mode 1 (online) and mode 4 (versus).
  // The match setup gives the shared seed, the level both sides play at and the level
  // index; the remote record's side index says which side the peer plays. A side index
  // other than 0 or 1, a level outside 0-30, a level index start would not take or a
  // missing argument is refused: false, and nothing changed (the link is not heard).
  bool startNetworkBattle(const ovix_net_Peer__ref& link, const game_MatchSetup__ref& setup,
                          const game_Player__ref& local, const game_Player__ref& remote);
  bool startVersusBattle(const ovix_net_Peer__ref& link, const game_MatchSetup__ref& setup,
                         const game_Player__ref& local, const game_Player__ref& remote);
  bool startPeerBattle(jint battleMode, const ovix_net_Peer__ref& link,
                       const game_MatchSetup__ref& setup, const game_Player__ref& local,
                       const game_Player__ref& remote);
  // The board side 0 of a peer battle draws from the engine's generator: 0 to
  // kLastPeerBoard, but never past the levels loaded; -1 when none is loaded.
  static jint drawPeerBoard();
  // Both side records as default sides at `sideLevel`, with `points` skill points spread
  // by the weight table at entry 98 from the battle generator; unlock masks stay.
  void setupSides(jint sideLevel, jint points);
  // The destination takes the source's name, looks, unlock mask, skill levels (as many as
  // both hold) and money, at `sideLevel`, played on this device by a person.
  static void copySide(const game_Player__ref& destination, const game_Player__ref& source,
                       jint sideLevel);
  // Everything of one battle made or reset (resetBattleState first), the first turn
  // prepared.
  void setupBattle();
  // Every field that lives for one battle back where a battle begins, the last battle's
  // objects back in their pools and the trace restarted: a battle left in any state, a
  // peer battle or a simulator run leaves nothing to the next.
  void resetBattleState();
  // The page list at the entry in the message popup, whose whole-screen hot-spot goes in
  // front; the battle is frozen until it is paged through.
  void showMessage(jint entry);
  // showMessage for a hint of kPracticeHints, unless the player has closed it before.
  void showHint(jint entry);
  // The message on the popup was closed: a hint of kPracticeHints is noted as closed,
  // and the settings are to be saved.
  void noteMessageClosed();
  // The popup started with the page list at the entry (closed when there is none);
  // true when it shows.
  bool showPages(jint entry);
  // The side's copy of the kind at `kindEntry`[code] + offset, or of the symbol's kind at
  // `symbolKindEntry`[symbol] + combo; null when the tables or the data do not lead to one.
  game_KindDef__ref sideItem(jint side, jint code, jint offset) const;
  game_KindDef__ref sideAction(jint side, jint symbol, jint combo) const;
  // The reel symbol of a kind code for a side: `kindSymbol`[code], plus 3 for side 1's
  // unit codes; -1 for a code outside 0-14.
  static jint symbolOfKind(jint side, jint code);
  // The battle generator: -1 gives the raw 31-bit draw, otherwise 0..n by remainder.
  static jint random(jint n) noexcept;

  // ---- Menus and leaving --------------------------------------------------------------
  // Network and versus battles: the pause screen at once, the battle running behind it.
  // The others: the battle menu as a child, the state saved and set to 0.
  void openMenu();
  void openPauseScreen();
  // After the end (the continue area, the confirm key or back in state 12): the result
  // is told and the screen its mode returns to becomes current.
  void leaveAfterEnd();
  // The menu's confirmed leave: a forfeit.
  void leaveBattle();

  // ---- The frame update -----------------------------------------------------------------
  void updateFloatingTexts();
  // The hit-point and item-point texts, laid out again only when their numbers change.
  void refreshHud();
  // The ratio and its text for one leader: hp x 65536 / max in 64 bits (0 for a maximum
  // of 0); the text "hp/max" when the ratio changed.
  void showHitPoints(jint& shown, const ovix_TextSprite__ref& text, jint hp, jint max);
  static jint hitPointRatio(jint hp, jint max) noexcept;
  // The collision pass, then every object still in the battle, oldest first.
  void updateEntities();
  // The peer's queued messages, oldest first, each taken off the queue once handled; one
  // the battle cannot take yet stays at the head, and polling stops for this frame.
  void pollNetwork();
  // ---- The turn state machine -----------------------------------------------------------
  // One step of the state.
  void stepState();
  // The turn of `currentSide` once the machine is in place: a person waits at the lever,
  // the computer spins and waits for its symbol, a peer's move is awaited.
  void beginTurn();
  // The lever of the side to move.
  void spin();
  // A person's stop; true when it was taken: at once at full speed, or kept while the
  // reels spin up and taken on the frame they reach it.
  bool stopLever();
  // The turn passes without a spin.
  void turnTimedOut();
  // The connection-lost popup, or the peer-unreadable one when that is why the link
  // ended; a tap leaves the battle.
  void connectionLost();
  // While networked: the computer takes the remote side, and a pending peer turn or
  // spin goes on under its control; the battle ends on the lost link when a turn next
  // begins.
  void takeOverRemoteSide();
  // The take-over itself, without that end.
  void playRemoteSideLocally();
  // Hot-spots 6 and 7 removed, and both avatars out of the battle.
  void removeAvatars();
  // The reels' stops for the peer.
  void sendReelStops();
  // The turn's keys.
  void keyPressed(jint key) override;
  // The machine's group (any number, taken modulo 3), only at the lever.
  void selectReelGroup(jint group);
  // Closes the info lines, else pages the message popup; false when neither showed.
  bool dismissPanels();
  void closeInfoLines();
  void enableAvatarHotspots(bool on0, bool on1);
  // Tutorial battles: the hint of the event at the current step.
  void tutorialHint(jint event);
  // The action in the low byte of the id (an item slot's index in the next byte).
  void onAction(jint id);
  // Chooses or clears item slot `index` (clamped to 0-4) of the side to move.
  void selectItem(jint index);

  // ---- Touches and units -------------------------------------------------------------
  // The id `pressedHotspot` holds for a press that stopped the reels.
  static constexpr jint kStopPress = 8;
  // Hit points shown on a tap on empty ground: their colour and frames.
  static constexpr jint kHitPointsColour = 0x00FF00;
  static constexpr jint kHitPointsFrames = 20;

  // A press and release on one hot-spot performs its action; a tap on a unit
  // shows its card; a tap on empty ground shows the hit points.
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;
  // The front-most unit at the point, those of the side to move first; null for none.
  game_Unit__ref unitAtPoint(jint x, jint y);
  // The first of `count` units whose body (for type 6 its hit rectangle) holds the 16.16
  // point, edges included.
  static game_Unit__ref unitAt(const java_lang_Object__array__ref& units, jint x, jint y,
                               jint count);
  // A local leader changes its look; any other unit shows its card.
  void onUnitTapped(const game_Unit__ref& unit);
  // Every unit's hit points, the side to move first.
  void showAllHitPoints();
  void showHitPoints(const java_lang_Object__array__ref& units, jint count);

  // ---- What the info lines show ------------------------------------------------------
  // The items of the side to move with their costs (the listing slot left out).
  void showItemInfo();
  // The symbol's three combos for the side to move.
  void showSymbolInfo(jint symbol);
  // The avatar state chooser for the side's avatar, at once, without a fade.
  void showAvatarStates(jint side);
  // The info lines' close area, first, over the panel's picture where it is drawn; the
  // card keeps above the item row.
  void placeInfoLines();
  // The slot machine's callback once its reels have stopped: the notice goes.
  void reelsStopped();
  // The numbers the match chance depends on, for the side to move ("me") and the other.
  struct MatchInputs {
    bool meRemote = false;
    bool meComputer = false;
    bool otherComputer = false;
    jint mode = 0;
    jint jackpotLead = 0;
    jint turnCount = 0;
    jint repeatTurns = 0;
    jint meLevel = 0;
    jint otherLevel = 0;
    jint meHp = 0, meMaxHp = 0;
    jint otherHp = 0, otherMaxHp = 0;
  };
  // -1 asks the machine to avoid a match, 0 leaves the reels alone, a positive value is the
  // percent chance of steering the later reels onto reel 1's symbol.
  static jint matchChanceFor(const MatchInputs& in) noexcept;
  // For `currentSide`, with the leaders' hit points from the layouts' leader positions.
  jint matchChance() const;
  // Prepares the turn of `currentSide` (the computer's choice of group, target and item)
  // and slides the machine in: state 4.
  void prepareTurn();
  // One tick of the turn timer; true when it has run out. The text shows whole seconds.
  bool tickTurnTimer();
  // In a network battle, the new state of an avatar the peer does not play goes to it.
  void onAvatarStateChanged(const game_AnimStateBehaviour__ref& avatar);
  // Stops listening to the peer, closes the link and forgets it.
  void dropPeerLink();

  // ---- Messages between peers ----------------------------------------------------------
  // Message types; every value is one byte, the type first.
  static constexpr jint kSpinMessage = 2;
  static constexpr jint kReelStopsMessage = 3;
  static constexpr jint kTurnEndMessage = 4;
  static constexpr jint kAvatarStateMessage = 5;
  // The spin's kind code when no item is selected.
  static constexpr jint kNoItemKind = 0xFF;
  // What the remote leader takes at least when the peer closes the link.
  static constexpr jint kClosedLinkDamage = 1000;
  // The item kind whose slot only lists the items: a spin never selects it.
  static constexpr jint kListingKind = 10;
  // Turn states of a peer's turn.
  static constexpr jint kPeerLever = 14;
  static constexpr jint kPeerStop = 15;
  // Each composes its message in `message` and hands it to the peer; nothing without one.
  void sendSpin();
  void sendTurnEnd();
  void sendAvatarState(jint key);
  // True when the message was used (or refused as malformed): it then leaves the queue.
  // An avatar state is used in any state; reel stops in state 15 once the reels run at
  // full speed; a spin or a turn end in state 14; anything else waits.
  bool handleMessage(jint type, const ovix_PacketBuffer__ref& buffer);
  // Each reads its bytes behind the type; a message too short or with a value the battle
  // cannot use is refused.
  void onPeerSpin(const ovix_PacketBuffer__ref& buffer);
  void onPeerReelStops(const ovix_PacketBuffer__ref& buffer);
  void onPeerAvatarState(const ovix_PacketBuffer__ref& buffer);
  // The screen's event slot: only the peer's events, by onLinkEvent.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // 2 (lost): the computer takes over the remote side, the link's end noted as
  // unreadable when the argument says so; 3 (closed): onPeerClosed.
  void onLinkEvent(jint type, const java_lang_Object__ref& arg);
  // A peer's turn that ran out: the link dropped and the computer takes the remote side.
  // A message still waiting then is one the battle could never take: the link's end is
  // noted as unreadable, not as silence.
  void givePeerUp();
  // In a network battle: the computer takes over the remote side, and before the end the
  // remote leader, while in the battle and alive, takes 1000 damage or its hit points if
  // more, so the local player wins.
  void onPeerClosed();
  // A malformed message: logged, the link dropped, and the computer plays the peer's
  // side to the battle's end, which then counts as one on a lost link.
  void refusePeerMessage(jint type);
  // The most characters of a peer's name the battle shows.
  static constexpr jint kMaxPeerName = 20;
  // A name from a peer as the battle can show it: without control characters, unpaired
  // surrogates and what a font drawing side names lacks, at most kMaxPeerName UTF-16
  // units (a pair never cut).
  static java_lang_String__ref drawablePeerName(const java_lang_String__ref& name);

  // ---- Entities and drawing -----------------------------------------------------------
  // Into the entity table (its draw id becomes its handle), then registerEntity.
  void addEntity(const game_Behaviour__ref& object);
  // Started, told it was added, and into the collision grid.
  void registerEntity(const game_Behaviour__ref& object);
  // Out of the table (draw id 0), stopped, out of the grid, back to its pool. An object
  // that is not in the battle is left alone.
  void removeEntity(const game_Behaviour__ref& object);
  // The side's leader and every unit at its list positions take the damage.
  void damageSide(jint side, jint amount);
  // A leader, or a unit of type 1-3, has died.
  void onLeaderKilled(const game_Unit__ref& leader);
  void onUnitKilled(const game_Unit__ref& unit);
  // Every object out as removeEntity does, and the table emptied.
  void clearEntities();
  // The snapshot follows the table when it changed.
  void refreshSnapshot();
  // Pushes the widget in front of layer 0-7 (any other layer takes nothing). A widget
  // goes in at most once between two paints.
  static void addToLayer(const game_Widget__ref& widget, jint layer);
  // The layers emptied and unlinked.
  static void clearLayers();
  // Layers 0 to 7 in order, each from its head: within a layer the widget pushed last
  // paints first.
  static void paintLayerLists();
  // Objects draw newest first into the emptied layers; layers 0 to 7 are painted.
  void paintLayers();
  void paintHud();
  void paintFloatingTexts();
  // The frame image at (x, y), and over it the left part of the fill image that the
  // fraction (16.16, clamped to 0..1.0) gives, centred in the frame.
  static void drawBar(jint frameImage, jint fillImage, jint fraction, jint x, jint y);
  // The timer icon at (x, y - its height) and the seconds beside it, blinking in the
  // last 150 frames; nothing while the timer is negative.
  void drawTurnTimer(jint x, jint y);
  // The battle for the logical screen size: background fit, scene, avatars, item slots,
  // notice, machine, board layouts, popup and the touch areas that exist.
  void layoutBattle();
  void placeAvatars();
  void placeItemSlots();
  // The top of the item slots' touch areas.
  static jint itemRowTop();
  // Battles against a peer, first turn, for 80 frames over the board: which side the
  // player of this device plays, under the two names in versus battles.
  void showOpeningBanner();
  // The opening banner, while it lasts, on a dark plate at the centre.
  void paintOpeningBanner();
  // Against a peer, "You" above the bar of the side played on this device, whose top-left
  // corner is at (x, y) and which is `width` wide.
  void paintPlayerLabel(jint x, jint y, jint width);
  // The side played on this device against a peer (the one whose record is not the
  // peer's); -1 when no peer plays, where a person plays side 0 and maybe side 1 too.
  jint playerSide() const;
  // The winner as the player of this device sees it: 0 when the side played here won,
  // 1 when the other did; without a peer, the winning side's index.
  jint resultForPlayer(jint winner) const;
  // The end banner's text for the winning side: in versus battles the winner's name,
  // otherwise the result as the player of this device sees it.
  java_lang_String__ref resultText(jint winner) const;

  // ---- Floating texts and the notice --------------------------------------------------
  // A text from the prototype's pool, set and added; returned also when it was dropped.
  game_FloatingText__ref showFloatingText(jint x, jint y, const ovix_StringBuilder__ref& text,
                                          jint colour, jint time);
  game_FloatingText__ref showFloatingString(jint x, jint y, const java_lang_String__ref& text,
                                            jint colour, jint time);
  // Started and kept while fewer than 8 live; otherwise dropped.
  void addFloatingText(const game_FloatingText__ref& text);
  // The notice line in white at the bottom centre; a new notice replaces the running one.
  void showNotice(const java_lang_String__ref& text, jint time);
  void showNoticeText(const ovix_StringBuilder__ref& text, jint time);

  // ---- Items ----------------------------------------------------------------------------
  // The moving side's slots: available when its item points cover a positive cost; no
  // slot stays selected.
  void refreshAffordableItems();
  bool hasAffordableItem(jint side) const;

  // ---- Reel results and turn order ------------------------------------------------------
  // The state step from the machine's slide-out to the next turn (states 5-9, 11, 13).
  void stepResults();
  // The next reel result of the spin (with the later reels of its symbol as its combo),
  // then the pending item, then the resolution; a winner ends the battle first.
  void playNextReelResult();
  // Ends the turn: again keeps the side (three equal symbols), else the other side moves.
  void nextTurn(bool again);
  bool isJackpot() const;
  // -1 while both leaders stand; else the winner (side 0 when both are gone).
  jint winner() const;
  // The end of a sweep: the other side takes the sweep's damage; skill 9 may repeat it.
  void finishSweep();
  // The take-over's roll from the battle generator.
  void resolveTakeover();

  // ---- Reel symbol actions and items ------------------------------------------------------
  // The action of symbol 0-11 at the combo; false when it did nothing.
  bool performSymbol(jint symbol, jint combo);
  bool symbolTakeOver(jint combo);
  bool symbolAttack(jint combo);
  bool symbolSecond(jint combo);
  bool symbolMissiles(jint combo);
  bool symbolChain(jint combo);
  bool symbolSweep(jint combo, bool repeat);
  bool symbolUnit(jint symbol, jint combo);
  // Uses the slot's item (kinds 11-14) for the side to move.
  void useItem(const game_ItemSlot__ref& slot);
  void itemSummon();
  void itemDoubleShot();
  void itemHeal();
  void itemStrike();
  // A copy of the unit prototype at the object-table entry, added to the battle; null
  // when the entry holds no unit.
  static game_Unit__ref createUnit(jint index);
  // A new unit of the prototype on the side's first free position of its type; null, and
  // no unit made, when there is no such position.
  game_Unit__ref summonUnit(jint index, jint side);
  static game_Unit__ref findUnitOfPrototype(jint index, const java_lang_Object__array__ref& units,
                                            jint count);
  void upgradeUnit(const game_Unit__ref& unit, const game_KindDef__ref& definition, jint combo);
  // A level change shows the level-up notice; otherwise the unit is repaired by stat 3 of
  // the definition and the repair notice shows.
  void levelUpOrRepair(const game_Unit__ref& unit, const game_KindDef__ref& definition);
  // Adds percent of each unit's attack to its bonus where that is a whole point or more,
  // with a floating text of the change and the label and the effect on the unit.
  void changeAttack(const java_lang_Object__array__ref& units, jint count, jint percent,
                    const java_lang_String__ref& label, jint effect);

  // ---- Unit fire and turn resolution --------------------------------------------------------
  // Both sides' volleys, the moving side's first; state 11 with the longest flight.
  void resolveTurn();
  void unitsFire(jint side, jint targetSide, jint extra);
  static game_Unit__ref chooseTarget(const game_Unit__ref& leader, const game_Unit__ref& second,
                                     const java_lang_Object__array__ref& units, jint count);
  void endTurnReset(bool again);
  static void resetUnits(const java_lang_Object__array__ref& units, jint count, bool keep);
  void cheerSide(jint side);
  // Orders units by ascending sort key; other objects by the default order.
  jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) override;
  // A 64-bit product or quotient saturated to the int range.
  static jint saturate(int64_t v) noexcept;
  // A unit that is there, in the battle and not dead.
  static bool isStanding(const game_Unit__ref& unit);
  // Entry i of a scratch array of units.
  static game_Unit& unitIn(const java_lang_Object__array__ref& units, jint i);
  // Frames between the shots of one volley, and between the reel action's missiles.
  static constexpr jint kShotSpacing = 20;

  // ---- Fields, in the order the battle keeps them -----------------------------------------
  ovix_HandleTable__ref entities;
  bool entitiesChanged = false;
  jint snapshotCount = 0;
  java_lang_Object__array__ref snapshot;
  game_CollisionGrid__ref collision;
  game_HotspotList__ref hotspots;
  jint pressedHotspot = 0;
  game_Unit__ref pressedUnit;
  jint mode = 0;
  jint state = 0;
  jint savedState = 0;
  game_PictureNode__ref level;
  game_BattleLayout__array__ref layouts;
  game_Timeline__ref scene;
  ovix_Image__ref background;
  ovix_AffineFP__ref backgroundTransform;
  game_Unit__ref leader0;
  game_Unit__ref leader1;
  game_SlotMachine__ref slotMachine;
  jint firstSide = 0;
  jint sideToMove = 0;
  jint turnCount = 0;
  jint repeatTurns = 0;
  jint delay = 0;
  jint takeoverChance = 0;
  game_Unit__ref takeoverUnit;
  game_Effect__ref takeoverEffect;
  game_LayoutPosition__ref takeoverPosition;
  jint sweepDamage = 0;
  bool sweepRepeat = false;
  game_Player__array__ref sides;
  game_Player__ref side0;
  game_Player__ref side1;
  game_Player__ref currentSide;
  java_lang_Object__array__ref actingUnits;
  java_lang_Object__array__ref otherUnits;
  ovix_Image__ref menuIcon;
  game_StrikeEffect__ref strikeEffect;
  jint result = 0;
  game_BattleEndBanner__ref endBanner;
  game_InfoPopup__ref infoPopup;
  game_AiDecision__ref ai;
  jint bannerUntil = 0;
  ovix_TextSprite__ref bannerText;
  // "You" of a battle against a peer (font 0, made on first use).
  ovix_TextSprite__ref playerLabel;
  jint turnTimer = 0;
  bool timerShown = false;
  ovix_TextSprite__ref timerText;
  ovix_Animation__ref timerIcon;
  jint timerIconWidth = 0;
  jint timerIconHeight = 0;
  bool localLever = false;
  // A person's stop pressed while the reels spin up, taken once they are at full speed.
  bool stopKept = false;
  game_BattleMenuScreen__ref menuScreen;
  ovix_DialogScreen__ref menuPanel;
  game_PauseScreen__ref pauseScreen;
  jint hp0Shown = 0;
  ovix_TextSprite__ref hp0Text;
  jint hp1Shown = 0;
  ovix_TextSprite__ref hp1Text;
  jint pointsShown = 0;
  ovix_TextSprite__ref pointsText;
  game_ItemSlot__array__array__ref itemSlots;
  game_ItemSlot__ref selectedSlot;
  jint floatingCount = 0;
  game_FloatingText__array__ref floatingTexts;
  game_FloatingText__ref floatingPrototype;
  game_FloatingText__ref notice;
  game_InfoLinesPanel__ref infoLines;
  jint reelIndex = 0;
  jint usedSymbols = 0;
  game_ItemSlot__ref pendingSlot;
  jint doubleShot = 0;
  jint projectileCount = 0;
  java_lang_Object__array__ref projectiles;
  jint tutorialStep = 0;
  game_KindDef__array__array__ref sideKinds;
  game_AnimStateBehaviour__array__ref avatars;
  game_AvatarStateScreen__ref avatarScreen;
  ovix_net_Peer__ref peer;
  ovix_PacketBuffer__ref message;
  jint remoteSide = 0;
  bool networked = false;
  bool linkLost = false;
  // The link ended because the peer sent what could not be read.
  bool peerUnreadable = false;
  bool endedOnLinkLoss = false;
  // The peer was given up for a malformed message: the computer played its side on.
  bool peerRefused = false;
  bool leftBattle = false;

  // ---- Class statics ------------------------------------------------------------------
  static StaticRef<game_BattleScreen__ref> instance;
  static StaticRef<game_PictureNode__array__ref> levels;
  static StaticRef<game_Upgrade__array__ref> upgrades;
  static StaticRef<game_KindDef__array__ref> kinds;
  static jint screenWidth;
  static jint screenHeight;
  static jint frameCounter;
  static StaticRef<game_Widget__array__ref> layerHeads;
  static StaticRef<int__array__ref> itemKindsBySlot;
  static StaticRef<int__array__ref> symbolKindEntry;
  static StaticRef<int__array__ref> kindEntry;
  static StaticRef<int__array__ref> kindSymbol;
  static StaticRef<java_lang_String__array__ref> bannerNames;
  static jlong randomSeed;
  static StaticRef<game_DepthComparator__ref> depthComparator;

 private:
  // Set-up's parts.
  void setupSideKinds();
  void setupItemSlots();
  void createInfoLines();
  void createFloatingTexts();
  void createHudTexts();
  void setupAvatars();
  game_Unit__ref createLeader(jint entry, jint side);
  // The leader takes the looks of the side record's selected look above 0; a look outside
  // the table (a damaged record or a peer can hold one) keeps the base look.
  static void dressLeader(const game_Unit__ref& leader, const game_Player__ref& record,
                          const short__array__ref& looks);
  // The side's slots (null before the first set-up).
  game_ItemSlot__array__ref slotsOf(jint side) const;
  // Makes the screen current through the display's fade; nothing for a null screen.
  static void switchTo(const ovix_Displayable__ref& screen);
};
