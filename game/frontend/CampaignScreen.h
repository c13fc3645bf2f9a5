// The campaign: a large map picture on which the levels sit as coloured markers, with a
// heads-up display of money, experience and buttons over it, scrolled by drags with
// inertia and zoomed by double taps, pinches and the zoom button. The single instance,
// made from the game data (type id 63), also owns the campaign's lasting progress, which
// the application saves and loads inside settings record 0. It draws itself and takes
// its touches through a hot-spot list. Main thread only.
//
// Files: CampaignScreen.cpp (reading, building, layout, painting, commands),
// CampaignProgress.cpp (the stored block, new game, completion, Game Center),
// CampaignView.cpp (scrolling, zooming, markers, touches), CampaignResults.cpp (starting
// battles, their results, the panels after them, the experience that follows).
#pragma once

#include "engine/core/Displayable.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Forward.h"
#include "engine/text/TextSprite.h"
#include "game/core/pages/Forward.h"
#include "game/core/scene/NamedNode.h"
#include "game/frontend/Forward.h"

OVIX_REF_ARRAY(game_TaggedTextNode);
OVIX_REF_ARRAY(game_TaggedNode);
OVIX_REF_ARRAY(ovix_TextSprite);

struct game_CampaignScreen : ovix_Displayable {
  OVIX_CLASS(game_CampaignScreen, ovix_Displayable)

  // Type ids of the map group's children.
  static constexpr jint kPictureNodeType = 67;
  static constexpr jint kLevelType = 65;
  static constexpr jint kLabelType = 66;
  // Ranks are stored as signed bytes.
  static constexpr jint kMaxLevels = 127;
  // Level kinds.
  static constexpr jint kRegular = 0;
  static constexpr jint kBonus = 1;
  static constexpr jint kFinal = 2;
  // Interaction states.
  static constexpr jint kIdle = 0;
  static constexpr jint kDragging = 2;
  static constexpr jint kPressed = 3;
  static constexpr jint kZooming = 4;
  static constexpr jint kResult = 5;
  // The result step while the shortfall notice stands in for a result's panels, and the
  // notice's look (one whose title and body colours both read on the panel's card).
  static constexpr jint kShortfallStep = -1;
  static constexpr jint kShortfallNotice = 1;
  // Hot-spot ids.
  static constexpr jint kHotBack = 1;
  static constexpr jint kHotStart = 2;
  static constexpr jint kHotZoom = 3;
  static constexpr jint kHotPageInfo = 4;
  static constexpr jint kHotUnlocks = 5;
  static constexpr jint kHotUpgrades = 6;
  static constexpr jint kHotResult = 7;
  static constexpr jint kHotPopup = 11;
  // 16.16 zooms.
  static constexpr jint kOne = 0x10000;
  static constexpr jint kMinZoom = 0xB333;
  static constexpr jint kMaxZoom = 0x28000;
  static constexpr jint kZoomFrames = 10;
  static constexpr jint kDoubleTapFrames = 9;
  // Where the keys are (keyFocus): nowhere until a key is used, on the selected level, or
  // else on the control of that hot-spot id.
  static constexpr jint kKeysNowhere = 0;
  static constexpr jint kKeysOnLevel = -1;
  // A level the keys bring closer than this to the screen's edge is scrolled into view,
  // clear of the buttons in the corners.
  static constexpr jint kKeyViewMargin = 100;
  // A notice that opens by itself while the player is busy on the map takes no tap or
  // key for this many frames, so that a click meant for the map does not close it unread.
  static constexpr jint kUnbiddenNoticeFrames = 8;
  // A third, 16.16: the share of the last drag step a fling keeps per frame.
  static constexpr jint kFlingShare = 21845;
  // Colours of markers that are not told by the distance table.
  static constexpr jint kBeyondCapColour = static_cast<jint>(0xFF000060);
  static constexpr jint kWhite = -1;
  // The stored block's version from which the selected item and item mask are there.
  static constexpr jint kItemVersion = 7;
  // The last of the leader's looks a selected item may name.
  static constexpr jint kMaxItem = 3;
  static constexpr jint kNewGameMoney = 50;
  // Game data the screen draws by number.
  static constexpr jint kImageUpgradePoints = 1;
  static constexpr jint kImageUpgrade = 2;
  static constexpr jint kImageDoneMarker = 25;
  static constexpr jint kImageInfo = 36;
  static constexpr jint kImageOpenMarker = 37;
  static constexpr jint kImageBack = 42;
  static constexpr jint kImageXpPanel = 70;
  static constexpr jint kImageXpBar = 71;
  static constexpr jint kImageZoomIn = 72;
  static constexpr jint kImageZoomOut = 73;
  static constexpr jint kAnimationStartIdle = 176;
  static constexpr jint kAnimationStartReady = 177;
  static constexpr jint kAnimationHud = 186;
  static constexpr jint kAnimationSelection = 187;
  static constexpr jint kPulseCurveEntry = 53;
  static constexpr jint kFinalNoticeEntry = 206;
  static constexpr jint kIntroNoticeEntry = 208;

  game_CampaignScreen();
  ~game_CampaignScreen() override;

  // ---- The screen (CampaignScreen.cpp) -----------------------------------------------
  // Becomes the single instance; an s16 background picture and the map group's
  // reference. A reference of another class, and a group already read that has no
  // picture node or not 1 to 127 levels, are refused (IllegalArgumentException).
  void read(const ovix_DataReader__ref& reader) override;
  void activate() override;
  void transitionDone() override;
  void update() override;
  void paint() override;
  void resize(jint width, jint height) override;
  // Return starts the level whose card is shown or presses the control the keys are on;
  // Tab and Shift+Tab walk the open levels and then the controls, the arrows the open
  // levels alone.
  void keyPressed(jint keyCode) override;
  jint handleTouches(jint oldMask, jint newMask, const int__array__ref& xs,
                     const int__array__ref& ys) override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  void pointerDragged(jint x, jint y) override;
  void onPinch(jint factor) override;
  void onPan(jint dx, jint dy) override;

  // The side records, panels and tables anew; the map picture once.
  void build();
  void loadMap();
  // The upgrade screen and the unlock list, shown over this build's player.
  void bindChildScreens();
  void initHotspots();
  void loadLevels();
  void layout();
  // Runs the command of a hot spot.
  void onCommand(jint id);
  void showInfoPopup(const game_PageList__ref& list);
  void showLevelInfo();
  void chooseStartAnimation();
  bool isObjectEarned(const ovix_Loadable__ref& pageList) const;
  // Why the selected level cannot start, for its card; null when nothing keeps it closed.
  java_lang_String__ref closedReason() const;
  // The player level from which a level of this number can be started.
  jint openingLevel(jint number) const;
  void refreshMoneyText();
  void refreshXpBar();
  // Hot spot 6 and the upgrade button: the player has a level or unspent points.
  bool hasUpgrades() const;

  // ---- Progress (CampaignProgress.cpp) ----------------------------------------------
  void saveProgress(const ovix_DataBuffer__ref& writer);
  // Builds, then takes the block whole or not at all. False, the built state left and the
  // reader behind the block, when it holds a value no save writes; a block cut short
  // throws, leaving the built state too.
  bool loadProgress(const ovix_DataBuffer__ref& reader, jint version);
  void newGame();
  void restoreCompletion();
  java_lang_String__ref completionText() const;
  jint getScore() const noexcept { return score; }
  jint getItemMask() const noexcept { return itemMask; }
  jint levelCapFor() const;
  bool isSelectedPlayable() const;
  // The coins the player lacks for the selected level when nothing else keeps it closed;
  // 0 otherwise.
  jint shortfall() const;
  // Achievements of the levels' page lists; true when Game Center could take them.
  bool reportAchievements(jint mask);
  jint achievementPercent(const ovix_Loadable__ref& pageList) const;
  void reportToGameCenter();
  jint levelCount() const;
  bool isCompleted(jint i) const;
  // An index that names no level becomes -1.
  void setSelected(jint i);

  // ---- Battles and results (CampaignResults.cpp) -------------------------------------
  // Pays for the selected level and starts its battle; a start the battle refuses gives
  // the fee back, saves nothing and stays on the map. A level that only the money keeps
  // closed shows the shortfall notice instead.
  void startBattle();
  // The notice of a start the player cannot pay, shown like a result's notices: a tap or
  // the fire key closes it.
  void showShortfall(jint missing);
  // Takes a campaign battle's result; answers this screen, which the battle makes current.
  ovix_Displayable__ref battleFinished(jint winnerSide, bool playerLeft, jint selectedItem);
  void takeResult(jint winnerSide, bool playerLeft, jint selectedItem);
  void applyWin(game_TaggedTextNode& level, jint& moneyChange, jint& xp, jint& scoreGain);
  // The experience a win of the level numbered `number` brings a player of `level`.
  static jint winXp(jint number, jint level);
  // The most experience any save holds: short of the last level, and one battle's worth.
  static jint mostStoredXp();
  // The next step of the panels after a result.
  void advanceResult();
  void grantLevelUpPoints();
  void showNotice(const game_Upgrade__ref& notice);
  void endResult();
  // Once a frame outside the result: a 64th of the level's span of the won experience.
  void addPendingXp();
  void onLevelUp();
  // Levels the player would gain with n more experience points.
  jint levelsGainedBy(jint n) const;
  // Skill points the shown result's level-ups will bring that are not granted yet.
  jint ungrantedPoints() const;
  void drawInfoBox();
  // The top-left corner of the selected level's card on the screen.
  void infoBoxPlace(jint& x, jint& y) const;

  // ---- The view (CampaignView.cpp) --------------------------------------------------
  void updateViewLimits();
  void applyTransform();
  void centreView();
  void scrollToSelected();
  // The view moved the least that brings it within the map picture, or centred on a
  // picture smaller than the view; at once, or over a zoom animation's frames.
  void keepViewWithinPicture();
  void glideWithinPicture();
  void rebuildMarkers();
  void recolourMarkers();
  void revealFinalLevels();
  jint markerColour(jint i) const;
  void drawMarkers();
  void drawLabel(jint i);
  jint pickLevel(jint x, jint y) const;
  void selectLevel(jint i);
  void zoomInAt(jint x, jint y);
  void startZoomTo(jint delta);
  // Starts the zoom animation to z around a screen point and the map point under it;
  // it ends with the view within the picture.
  void beginZoom(jint z, jint screenX, jint screenY, jint mapX, jint mapY);
  void stepZoomAnimation();
  void setZoomAround(jint z, jint screenX, jint screenY, jint mapX, jint mapY);
  jint clampScrollX(jint v) const;
  jint clampScrollY(jint v) const;
  // The keys: whether they act on the map now (nothing covers it), a level they stop at
  // (one with a marker, not yet won), one step along the stops, the view kept on the
  // selected level, and the frame that shows where they are.
  bool keysOnMap() const;
  bool isOpenLevel(jint i) const;
  void moveKeys(jint step, bool withControls);
  void keepSelectedInView();
  void drawKeyFocus();
  // After a level-up opened levels: the weakest of them selected and brought into view,
  // unless the player has a card open.
  void showOpenedLevel(jint capBefore);

  // ---- Fields -----------------------------------------------------------------------
  game_NamedGroup__ref map;
  ovix_Animation__ref selectionAnimation;
  game_TaggedTextNode__array__ref levels;
  int__array__ref levelX;
  int__array__ref levelY;
  game_SpriteBatch__ref openMarkers;
  game_SpriteBatch__ref doneMarkers;
  game_TaggedNode__array__ref labels;
  ovix_TextSprite__array__ref labelTexts;
  ovix_Image__ref mapImage;
  jint mapWidth = 0;
  jint mapHeight = 0;
  jint frameCounter = 0;
  jint screenWidth = 0;
  jint screenHeight = 0;
  jint state = kIdle;
  jint scrollX = 0;
  jint scrollY = 0;
  jint viewWidth = 0;
  jint viewHeight = 0;
  jint minScrollX = 0;
  jint maxScrollX = 0;
  jint minScrollY = 0;
  jint maxScrollY = 0;
  jint zoom = kOne;
  ovix_AffineFP__ref mapTransform;
  jint lastDragFrame = 0;
  jint velocityX = 0;
  jint velocityY = 0;
  jint lastPointerX = 0;
  jint lastPointerY = 0;
  jint flingX = 0;
  jint flingY = 0;
  // The press stopped the view moving (a fling or a glide back within the picture).
  bool glideOnRelease = false;
  jint dragThreshold = 4;
  jint zoomFocusScreenX = 0;
  jint zoomFocusScreenY = 0;
  jint zoomFrom = kOne;
  jint zoomFocusMapX = 0;
  jint zoomFocusMapY = 0;
  jint zoomTo = kOne;
  jint zoomStartFrame = 0;
  // The map point under the focus screen point when the zoom ends.
  jint zoomEndMapX = 0;
  jint zoomEndMapY = 0;
  jint selected = -1;
  ovix_AnimCurve__ref pulseCurve;
  jint moneyTextX = 0;
  jint moneyTextY = 0;
  ovix_TextSprite__ref moneyText;
  ovix_Image__ref zoomInImage;
  ovix_Image__ref zoomOutImage;
  ovix_Image__ref backImage;
  ovix_Image__ref infoImage;
  game_HotspotList__ref hotspots;
  jint pressedHotspot = 0;
  game_ScrollingBackground__ref background;
  ovix_Animation__ref hudAnimation;
  ovix_AffineFP__ref hudTransform;
  jint startButtonX = 0;
  jint startButtonY = 0;
  ovix_Animation__ref startButtonAnimation;
  bool infoBoxVisible = false;
  bool selectedPlayable = false;
  jint lastTapFrame = -1000;
  jint keyFocus = kKeysNowhere;
  // frameCounter before which the open notice ignores taps and keys.
  jint noticeHeldUntil = 0;

  // Progress.
  jint score = 0;
  jint streak = 0;
  jint money = 0;
  jlong carriedValue = 0;
  byte__array__ref completionOrder;
  jint completedCount = 0;
  jint wins = 0;
  jint winLevelSum = 0;
  jint quitLosses = 0;
  jint quitLossLevelSum = 0;
  jint losses = 0;
  jint lossLevelSum = 0;
  jint itemMask = -1;
  game_Player__ref player;
  game_Player__ref opponent;
  jint levelCap = 0;
  jint xpBarWidth = 0;
  ovix_TextSprite__ref xpLevelText;
  ovix_TextSprite__ref xpProgressText;
  jint lastShownXp = -1;
  jint resultStep = 0;
  jint shownMoney = 0;
  jint pendingXp = 0;
  jint hintCount = 0;
  game_PageList__ref pendingNotice;

  game_InfoBox__ref infoBox;
  game_ResultPanel__ref resultPanel;
  game_NoticePanel__ref noticePanel;
  game_InfoPopup__ref infoPopup;
  // The child screens of hot spots 6 and 5, made once and bound to each build's player.
  game_UpgradeScreen__ref upgradeScreen;
  game_UnlockListScreen__ref unlockScreen;
  bool introNotice = false;
  bool finalNotice = false;
  jint achievementMask = -1;
  bool pinchActive = false;
  jint pinchCentreX = 0;
  jint pinchCentreY = 0;
  jint pinchStartZoom = kOne;
  jint pinchStartSpan = 1;
  ovix_AffineFP__ref markerTransform;

  // The picture of the map group's picture node, read when the screen is built.
  jint backgroundPicture = 0;

  static StaticRef<game_CampaignScreen__ref> instance;
};
