// Which fixed number holds what in the demo bundle: the numbers the game's code names
// (atlas images, name-table entries, animation ids, text groups), and where the demo's
// own pictures and animations sit, at numbers no part of the game names. The object
// table's fixed entries are the game's layout (tools/bundle/GameTable.h). A part of the
// game that names a new number adds its row here.
#pragma once

#include <cstdint>

namespace ovix_bundlegen {

// --- Image atlas --------------------------------------------------------------------
// Images the battle and the front-end draw by number (hit-point bars, panels, icons,
// buttons); kept free for their content, as plain fillers until then.
inline constexpr int kAtlasNamedImages[] = {1,  2,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                            19, 20, 21, 22, 23, 24, 25, 29, 30, 31, 32, 33, 34,
                                            35, 36, 37, 41, 42, 43, 44, 45, 46, 47, 48, 51, 62, 63,
                                            64, 65, 66, 67, 68, 69, 70, 71, 72, 73};

// Named images the demo draws: the info popup's frame, stretched vertically to the
// page's height (at least 256 pixels); the page is 20 pixels narrower.
inline constexpr int kImagePopupFrame = 24;
inline constexpr int kPopupFrameWidth = 520;
inline constexpr int kPopupFrameHeight = 256;
// Its rim, its border and its card, black: the result panel writes its rows on it in
// light colours and a blue that reads only on black or white, the notices their light
// titles and bodies, the battle's card lines their names and descriptions in the tier
// colours, and the pages their light inks.
inline constexpr unsigned kPopupFrameRim = 0xFF8C7450;
inline constexpr unsigned kPopupFrameBorder = 0xFF2A2218;
inline constexpr unsigned kPopupFrameCard = 0xFF000000;

// The battle's pictures the demo draws, with flat centres that a screenshot can probe:
// the hit-point bars (frame and fill of each side), the card line's band with its rank
// icons and number frames, the menu icon and the end banner's two pictures.
struct NamedPicture {
  int number;
  int width;
  int height;
  unsigned centre;             // ARGB of the flat centre
  unsigned rim = 0xFFE8E8E8;  // ARGB of the 2-pixel rim
};
// The bars are light where they are empty and bright where full, so that the black
// numbers drawn over them read on both parts, and tall enough to hold font 1's digits.
inline constexpr NamedPicture kBarFrameSide1{8, 240, 40, 0xFFD8D4CC, 0xFF302010};
inline constexpr NamedPicture kBarFillSide1{9, 228, 30, 0xFFF06048};
inline constexpr NamedPicture kBarFrameSide0{10, 240, 40, 0xFFCCD4D8, 0xFF102030};
inline constexpr NamedPicture kBarFillSide0{11, 228, 30, 0xFF48D068};
// The card line's band is black inside its rim: the names and values drawn on it in the
// battle's fixed red and pink read only on black.
inline constexpr NamedPicture kCardBand{12, 480, 40, 0xFF000000};
// The count's and value's frames stand right against their numbers: each is drawn with
// a clear strip at its right (kFrameGap) so that a number stands on the band, not on it.
inline constexpr int kFrameGap = 4;
inline constexpr NamedPicture kValueFrameItems{13, 20, 20, 0xFF00C080};
inline constexpr NamedPicture kValueFrame{14, 20, 20, 0xFFC04020};
inline constexpr NamedPicture kRankIcons[] = {{15, 24, 24, 0xFFC0C0C0},
                                              {16, 24, 24, 0xFFE0C060},
                                              {17, 24, 24, 0xFF60C0E0},
                                              {18, 24, 24, 0xFFE060E0}};
inline constexpr NamedPicture kCountFrame{19, 20, 20, 0xFF40A040};
inline constexpr NamedPicture kMenuIcon{48, 56, 56, 0xFF3060A0};
inline constexpr NamedPicture kWinSide1{64, 420, 120, 0xFFA02828};
inline constexpr NamedPicture kWinSide0{65, 420, 120, 0xFF2850A0};
// Those two carry an emblem at each end, this far from the edge, and keep their flat
// colour between the emblems (where the end banner and the result panel write their
// titles) and near the top edge.
inline constexpr int kResultEmblemInset = 16;
// The menu skin's icons: the back button, the Game Center button, the link mark of link
// and news rows, and the news button while news waits and once it is read.
inline constexpr NamedPicture kBackIcon{41, 56, 56, 0xFF3080E0};
inline constexpr NamedPicture kGameCenterIcon{43, 56, 56, 0xFF239048};
inline constexpr NamedPicture kLinkIcon{44, 32, 32, 0xFFB8741C};
inline constexpr NamedPicture kNewsIcon{45, 56, 56, 0xFFE04040};
inline constexpr NamedPicture kNewsReadIcon{46, 56, 56, 0xFF909090};

// The buttons and switches carry a glyph that says what they do (an arrow, a trophy, a
// magnifier, a speaker, a check mark...) in kGlyphInk, kGlyphMargin pixels inside their
// edge, so that a point kFlatInset pixels inside a corner keeps the flat centre colour.
inline constexpr unsigned kGlyphInk = 0xFFFFFFFF;
inline constexpr int kGlyphMargin = 8;
inline constexpr int kFlatInset = 4;

// The campaign map's buttons and markers: the upgrade button with and without unspent
// points, the completed and the open level markers (white centres, which the markers'
// colours tint), the page-list button, the back button, the XP panel and its bar, and
// the zoom buttons.
inline constexpr NamedPicture kUpgradePointsPicture{1, 48, 48, 0xFFC07A10};
inline constexpr NamedPicture kUpgradePicture{2, 48, 48, 0xFF8090A0};
inline constexpr NamedPicture kDoneMarkerPicture{25, 28, 28, 0xFF40C060, 0xFF104020};
inline constexpr NamedPicture kOpenMarkerPicture{37, 28, 28, 0xFFFFFFFF, 0xFF202020};
inline constexpr NamedPicture kPageInfoPicture{36, 56, 56, 0xFF3090D0};
inline constexpr NamedPicture kMapBackPicture{42, 56, 56, 0xFF3080E0};
inline constexpr NamedPicture kXpPanelPicture{70, 220, 36, 0xFFE8E0C8, 0xFF403020};
inline constexpr NamedPicture kXpBarPicture{71, 220, 36, 0xFF40B0F0, 0xFF403020};
inline constexpr NamedPicture kZoomInPicture{72, 56, 56, 0xFF2F8F3A};
inline constexpr NamedPicture kZoomOutPicture{73, 56, 56, 0xFFC05050};

// The unlock list's icons of upgrade kinds 0-5 (35, 31, 34, 29, 32, 30), of differing
// sizes so that the list's equal icon cells show, in the kinds' description colours; and
// its lock.
// Each is at most as tall as a row's two lines of font 0.
inline constexpr NamedPicture kKindIcons[] = {{35, 32, 36, 0xFFC80000}, {31, 32, 32, 0xFFFF6400},
                                              {34, 36, 30, 0xFF0064C8}, {29, 34, 34, 0xFFB400C8},
                                              {32, 28, 28, 0xFF00AF6E}, {30, 28, 28, 0xFF0064C8}};
inline constexpr NamedPicture kLockPicture{33, 28, 28, 0xFF707070, 0xFF202020};
// The settings screen's reset button, option off and on, slider track and fill, mute and
// full buttons.
inline constexpr NamedPicture kResetPicture{47, 120, 56, 0xFFD04040};
inline constexpr NamedPicture kOptionOffPicture{62, 56, 56, 0xFF606060};
inline constexpr NamedPicture kOptionOnPicture{63, 56, 56, 0xFF2E9A36};
inline constexpr NamedPicture kSliderTrackPicture{66, 300, 24, 0xFF404040};
inline constexpr NamedPicture kSliderThumbPicture{67, 300, 24, 0xFFE0C040};
inline constexpr NamedPicture kMutePicture{68, 48, 48, 0xFF8040C0};
inline constexpr NamedPicture kFullPicture{69, 48, 48, 0xFF2A8A8A};
// The battle set-up screens show the same controls: the game-number spinner's arrow, and
// the settings' slider and option pictures as the strength slider and check box.
inline constexpr NamedPicture kSpinnerArrowPicture{51, 28, 56, 0xFF9A7A20, 0xFF403010};
inline constexpr NamedPicture kBoxOnPicture = kOptionOnPicture;
inline constexpr NamedPicture kBoxOffPicture = kOptionOffPicture;
// The campaign's panels: the coin beside costs and coins won, and the level tiers of the
// info box (levels below 10, below 20, above).
inline constexpr NamedPicture kCoinPicture{20, 28, 28, 0xFFF0C030, 0xFF806010};
inline constexpr NamedPicture kTierPictures[] = {{21, 28, 28, 0xFF60A0E0},
                                                 {22, 28, 28, 0xFFE0A040},
                                                 {23, 28, 28, 0xFFE04040}};
// Images 29-35 by number: a notice shows its id's kind icon (33 is the lock).
inline constexpr NamedPicture kNoticeIcons[] = {kKindIcons[3], kKindIcons[5], kKindIcons[1],
                                                kKindIcons[4], kLockPicture,  kKindIcons[2],
                                                kKindIcons[0]};

// The demo's own pictures, after every number the game names.
enum DemoImage : int {
  kImageCherry = 80,
  kImageBar,
  kImageDiamond,
  kImageStar,
  kImageButton,
  kImagePanel,
  kImageCoin,
  kImageWhite,
  kImageCount  // the atlas's size: every lower number holds a picture or a filler
};

// --- Master data file's name table --------------------------------------------------
struct PinnedName {
  int index;
  const char* what;
  const char* file;
};
// The menu music, which the application plays by this entry.
inline constexpr int kMenuMusicName = 3;
// Entries the game loads by number: pictures, and the menu music. The pictures part names
// the first five in order.
inline constexpr PinnedName kPinnedNames[] = {
    {57, "scrolling background 0", "images/background-0.png"},
    {58, "scrolling background 1", "images/background-1.png"},
    {59, "scrolling background 2", "images/background-2.png"},
    {60, "scrolling background 3", "images/background-3.png"},
    {61, "the menu's bottom picture", "images/menu-bottom.png"},
    {75, "scrolling band, opaque layer", "images/band-opaque.png"},
    {76, "scrolling band, additive layer", "images/band-additive.png"},
    {77, "splash screen, first picture", "images/splash-first.png"},
    {78, "the rate notice's picture", "images/rate-notice.png"},
    {79, "splash screen, last picture", "images/splash-last.png"},
    {kMenuMusicName, "menu music", "music/theme.ogg"},
};

// The slideshow's pictures, in showing order.
inline constexpr const char* kSlideshowPictures[] = {"images/slide-0.png", "images/slide-1.png",
                                                     "images/slide-2.png"};

// The carousel's pictures, flat colours that a screenshot can probe, in item order.
struct CarouselPicture {
  const char* file;
  unsigned colour;  // ARGB, opaque
};
inline constexpr int kCarouselPictureWidth = 240;
inline constexpr int kCarouselPictureHeight = 180;
inline constexpr CarouselPicture kCarouselPictures[] = {
    {"images/carousel-0.png", 0xFFC03030},
    {"images/carousel-1.png", 0xFF30A040},
    {"images/carousel-2.png", 0xFF3050C0},
};
// The link page shows this carousel picture.
inline constexpr int kLinkPagePicture = 1;
// The help page the bundle ships beside its content, opened by the link list's Help.
inline constexpr const char* kHelpPage = "help.html";
// Where the demo's web links point: the game has no pages on the web, and addresses
// under .invalid are reported to the player as leading nowhere yet.
inline constexpr const char* kGameWebHost = "https://ovix-game.invalid/";

// --- Animation bank -----------------------------------------------------------------
// The item slots' icons, by item kind 10-14: six quads in frame 0 (unavailable,
// available, selected, for side 0 and then side 1).
inline constexpr int kItemIconAnimations[] = {0, 1, 4, 5, 3};
// Each item slot's picture: a dark square plate kItemSlotPicture pixels across, centred
// on the slot, with a light rim, the item's picture above and its price ("8 pts") in the
// caption band below. The listing slot (kind 10) says "points" there and leaves its
// middle to the battle's count of item points. A state's tint, light on the dark plate,
// keeps the caption readable in every state of both sides.
inline constexpr int kItemSlotPicture = 54;
inline constexpr int kItemCaptionTop = 38;  // the caption band, from the picture's top
inline constexpr int kItemCaptionHeight = 14;
inline constexpr float kItemCaptionTextHeight = 13.0f;
inline constexpr unsigned kItemPlateColour = 0xFF242030;
inline constexpr const char* kItemPointsCaption = "points";
inline constexpr unsigned kItemSlotTints[] = {0xFF9A9A9A, 0xFFFFFFFF, 0xFFFFE040,
                                              0xFFA0A0B4, 0xFFD0DCFF, 0xFFFFA060};
// Animation ids the battle, its effects and the slot machine name; kept free for their
// content (empty fillers where the bank reaches them). The demo draws the avatar's
// frame, whose frame 0 sets the avatars' corner cells (a square of kAvatarFrameSize
// pixels centred on its origin), the turn timer's icon and the slot machine's.
inline constexpr int kNamedAnimations[] = {10,  18,  19,  20,  31,  32,  33,  34,  36,
                                           37,  39,  42,  60,  141, 176, 177, 178, 179,
                                           180, 181, 182, 183, 184, 185, 186, 187};

// Effect animations the battle's reel actions spawn on the field (attack changes 10-13,
// the take-over's failure, success and marker 18-20, the strike's marker 33 and the
// double shot's marker 36). Each plays a bounded number of times, so that its effect
// leaves the battle by itself; the generator refuses an endless one.
inline constexpr int kFiniteEffectAnimations[] = {10, 11, 12, 13, 18, 19, 20, 33, 36};

inline constexpr int kAvatarFrameAnimation = 60;
inline constexpr int kAvatarFrameSize = 96;
inline constexpr int kTimerAnimation = 179;
// The campaign map's HUD and selection mark.
inline constexpr int kCampaignHudAnimation = 186;
inline constexpr int kCampaignSelectionAnimation = 187;

// The slot machine's animations: the prompts at its overlay anchor (the computer's or the
// peer's spin, "pull", "stop"), the reel symbols 0-11 with the win lamps of groups 0-2,
// the machine's parts, its glass and its body of each group.
inline constexpr int kPromptAnimations[] = {176, 177, 178};
inline constexpr int kReelSymbolAnimation = 180;
inline constexpr int kMachinePartsAnimation = 181;
inline constexpr int kMachineGlassAnimation = 182;
inline constexpr int kMachineBodyAnimation = 183;  // + the group
inline constexpr int kReelSymbols = 12;
inline constexpr int kReelSymbolParts = kReelSymbols + 3;
inline constexpr int kMachineParts = 13;
// The machine in its own pixels, its top-left corner at the origin: a cabinet with three
// reel windows in a row (kReelPitch apart, the game's reel spacing), the lever at the
// right, a group button under each window and the overlay anchor below them.
struct MachineBox {
  int x, y, width, height;
};
inline constexpr MachineBox kMachineCabinet{0, 0, 360, 240};
inline constexpr MachineBox kReelWindow{30, 30, 92, 120};  // reel 1's; the others follow
inline constexpr int kReelPitch = 99;
// The lever's part reaches from the knob's top to the shaft's foot, so that its touch
// area, the part's bounds, takes a press on either; the knob is drawn over it.
inline constexpr MachineBox kLeverKnob{324, 14, 32, 32};
inline constexpr MachineBox kLever{324, 14, 32, 136};
inline constexpr int kLeverShaftWidth = 20;
inline constexpr MachineBox kGroupButton{36, 164, 80, 28};  // under reel 1; the others follow
inline constexpr MachineBox kOverlayAnchor{168, 204, 24, 24};
// The prompts' words, centred on the overlay anchor, in pixels high: what the player does
// next, with the pull prompt's arrow after them. The campaign map's start button shows
// the pull prompt too, so its words fit both. They stand on a dark plate, which reads on
// every cabinet colour and on the map's HUD, kPromptPlatePadding pixels around them.
inline constexpr const char* kPullPromptText = "GO";
inline constexpr const char* kStopPromptText = "STOP";
inline constexpr float kPromptTextHeight = 20.0f;
inline constexpr unsigned kPromptPlateColour = 0xFF201818;
inline constexpr unsigned kStopPromptColour = 0xFFFF9080;
inline constexpr int kPromptPlatePadding = 8;
// The glass's shine, a band across the top of the reels inside the reel window.
inline constexpr MachineBox kGlassShine{40, 44, 274, 10};
inline constexpr unsigned kGlassColour = 0x50FFFFFF;
// The cabinet's colour by group, the reels' backing, the buttons unlit and lit.
inline constexpr unsigned kMachineColours[] = {0xFFB04848, 0xFF4870C0, 0xFF48A060};
inline constexpr unsigned kReelBackingColour = 0xFFF4ECD8;
inline constexpr unsigned kButtonUnlitColour = 0xFF505050;
inline constexpr unsigned kButtonLitColour = 0xFFFFE040;
// Each group button names the kind of its group's symbols, light on the unlit button and
// dark on the lit one: the side's own units, the tactics of symbols 0-2 (take-over,
// attack change, the second unit) and the attacks of symbols 3-5.
inline constexpr const char* kGroupCaptions[] = {"UNITS", "TACTICS", "ATTACKS"};
inline constexpr float kGroupCaptionHeight = 14.0f;
inline constexpr unsigned kButtonUnlitTextColour = 0xFFFFFFFF;
inline constexpr unsigned kButtonLitTextColour = 0xFF202020;
// The win lamps by group: rings kLampSize across around the symbol on the line.
inline constexpr unsigned kLampColours[] = {0xFFFF4040, 0xFF40E0FF, 0xFF60FF60};
inline constexpr int kLampSize = 84;
inline constexpr int kLampRing = 6;
// Reel symbol s shows the atlas's reel symbol s mod 4 tinted by s / 4; the symbols are
// kSymbolSize pixels square, drawn centred on their origin.
inline constexpr int kSymbolSize = 64;
inline constexpr unsigned kSymbolTints[] = {0xFFFFFFFF, 0xFFA0FFA0, 0xFFFFB0FF};
// A flat point of each of the four symbol pictures, from the picture's centre, and its
// colour there before the tint.
struct SymbolProbe {
  int dx, dy;
  unsigned colour;
};
inline constexpr SymbolProbe kSymbolProbes[] = {
    {-10, 12, 0xFFD01E2E}, {0, -8, 0xFFE8B830}, {0, 10, 0xFF2A6CE0}, {0, 2, 0xFFF2D422}};

// The demo's own animations. The spark, the ring and the dust puff sit where the battle
// looks for its attack-change effects 11-13 and serve as them; the rest are at ids no
// part of the game names.
enum DemoAnimation : int {
  kAnimKnightIdle = 6,
  kAnimKnightWalk = 7,
  kAnimKnightStrike = 8,
  kAnimMageIdle = 9,
  kAnimHitSpark = 11,
  kAnimRingBurst = 12,
  kAnimDustPuff = 13,
  // The avatars' faces, one colour each, drawn centred on their origin.
  kAnimAvatarCalm = 14,
  kAnimAvatarHappy,
  kAnimAvatarAngry,
  kAnimAvatarSad,
  // The units' figures, after every id the game names: kFigureSets sets of
  // kFigureAnimations each (figureAnimation gives the id).
  kAnimFigureFirst = 188,
  // A missile, a beam 256 pixels long at scale 1.0, and the glow at a beam's ends.
  kAnimMissile = 278,
  kAnimBeam,
  kAnimBeamGlow,
  kAnimationCount  // the bank's size: every lower id holds an animation or a filler
};

// --- Unit figures -------------------------------------------------------------------
// Eight designs, each a body (a tinted box) and a head that are root parts of every one
// of its animations, with limbs and a weapon hanging from the body: the four leader
// looks, the troops of types 1-3 and the second unit. Side 0's figures face right,
// side 1's left (the battle places every unit facing +1); the second unit, which the
// battle mirrors on side 0, faces left.
inline constexpr int kFigureDesigns = 8;
inline constexpr int kSecondUnitDesign = 7;
// The body colour of each design: its flat centre, which a screenshot can probe.
inline constexpr unsigned kFigureColours[kFigureDesigns] = {
    0xFFE0B030, 0xFFC03030, 0xFF30A050, 0xFF8040C0,  // leader looks 0-3
    0xFF4070D0, 0xFF70A040, 0xFF3050A0,              // troops of types 1-3
    0xFFE07020};                                     // the second unit
// A figure's animations, in this order within its set.
enum FigureAnimation : int {
  kFigureIdle,
  kFigureIdleVariant,
  kFigureHurt,
  kFigureAttack,
  kFigureDistress,
  kFigureDeath,
  kFigureAnimations
};
// Designs 0-6 for side 0, then for side 1, then the second unit's.
inline constexpr int kFigureSets = 2 * (kFigureDesigns - 1) + 1;
static_assert(kAnimFigureFirst + kFigureSets * kFigureAnimations == kAnimMissile);
constexpr int figureSet(int design, int side) {
  return design == kSecondUnitDesign ? kFigureSets - 1 : side * (kFigureDesigns - 1) + design;
}
constexpr int figureAnimation(int design, int side, int which) {
  return kAnimFigureFirst + figureSet(design, side) * kFigureAnimations + which;
}
// The body's and the head's centres above the point a figure stands on, in pixels; the
// head leans forward by kFigureHeadX.
inline constexpr int kFigureBodyCentreY = 34;
inline constexpr int kFigureHeadCentreY = 55;
inline constexpr int kFigureHeadX = 3;
// The strike's animation: frames it plays once.
inline constexpr int kStrikeFrames = 90;
// The face colours, by face from kAnimAvatarCalm; a face is a disc kAvatarFaceSize
// pixels across.
inline constexpr unsigned kAvatarFaceColours[] = {0xFF40B0E0, 0xFFE0D040, 0xFFE04030,
                                                  0xFF8060C0};
inline constexpr int kAvatarFaceSize = 72;

// --- Font table ---------------------------------------------------------------------
// Positions in the font table; the page styles name fonts by these numbers.
enum DemoFont : int {
  kFontBody = 0,
  kFontTitle = 1,
  kFontNative = 2,
  kFontBanner = 3,  // the battle's opening and end banners
  kFontSpare = 4,   // the body font again: a position no screen names yet
  kFontHeading = 5,  // the title font with the body's rim, for the unlock list's header lines
  kFontCount  // the table's size
};

// --- Text table ---------------------------------------------------------------------
// Groups the battle and the front-end read by number: the battle menu (0), the pause
// screen (1) and the front-end's groups 2-4.
inline constexpr int kNamedTextGroups[] = {0, 1, 2, 3, 4};

}  // namespace ovix_bundlegen

namespace ovix_bundlegen {

// --- Object table ---------------------------------------------------------------------
// The font-set table, at an entry that the game's layout leaves free.
inline constexpr int kFontSetTableEntry = 1;
// The menu scene's timeline, at the entry the game's layout fixes for it.
inline constexpr int kMenuSceneEntry = 97;
// The versus screen's scene: its timeline's first child is a scrolling background, of
// this picture: a night sky, dark enough for the upgrade screen's words in the skills'
// colours, which it draws as its backdrop.
inline constexpr int kVersusSceneEntry = 60;
inline constexpr int kVersusBackgroundPicture = 59;
// The demo's slideshow, after the last entry the game's layout fixes.
inline constexpr int kSlideshowEntry = 243;
// The page list the placeholder first screen shows in the info popup: the campaign
// introduction, three pages.
inline constexpr int kDemoPageListEntry = 208;

// --- Game Center catalogue ------------------------------------------------------------
// The campaign submits its score to leaderboard 0 and reports, for each achievement a
// page list names, the percent of its levels completed: the targets are 100.
inline constexpr int kCampaignScoreLeaderboard = 0;
inline constexpr const char* kCampaignScoreIdentifier = "ovix.demo.campaign.score";
inline constexpr int kAchievementTarget = 100;
struct DemoAchievement {
  int id;
  const char* identifier;
  const char* title;
};
inline constexpr DemoAchievement kDemoAchievements[] = {
    {0, "ovix.demo.campaign.first", "The first lands"},
    {1, "ovix.demo.campaign.last", "The last lands"},
};
// The beginner's hint, which levels 1 and 2 hold, names achievement 0: winning one of
// the two reports 50 percent of it.
inline constexpr int kBeginnersHintEntry = 203;
inline constexpr int kBeginnersHintAchievement = 0;

// --- The menu scene ---------------------------------------------------------------------
// A radial effect at (kRingX, kRingY) of the design screen whose six elements sit
// kRingRadius from it, the first straight to the right (the dust puff's middle part,
// centred on its element), adding kRingColour's light.
inline constexpr int kRingX = 880;
inline constexpr int kRingY = 280;
inline constexpr int kRingRadius = 70;
inline constexpr uint32_t kRingColour = 0xFF403020;
// The picture the menu scene scrolls behind everything.
inline constexpr int kMenuBackgroundPicture = 57;
// The menu scene is a calm backdrop behind the menus' controls: its squares, near the
// sky's colours, keep to the left of the design screen, where no menu puts a control;
// the square slides a little way, the light adds onto it, one square fades to half and
// one blinks out; the game's title stands centred across the bottom, its top at
// kTitleY. Places are of the design screen (1024 x 600), top-left corners.
inline constexpr int kSlideFromX = 110;
inline constexpr int kSlideToX = 150;
inline constexpr int kSlideY = 150;
inline constexpr int kSlidSize = 64;
inline constexpr uint32_t kSlidColour = 0xFF304C7C;
inline constexpr int kLightX = 166;
inline constexpr int kLightY = 166;
inline constexpr uint32_t kLightColour = 0xFF202020;
inline constexpr int kFadedX = 96;
inline constexpr int kFadedY = 250;
inline constexpr uint32_t kFadedColour = 0xFF6080B0;
inline constexpr int kBlinkX = 60;
inline constexpr int kBlinkY = 340;
inline constexpr uint32_t kBlinkColour = 0xFF4060A0;
inline constexpr const char* kTitleText = "OVIX";
inline constexpr int kTitleY = 506;
inline constexpr uint32_t kTitleColour = 0xFFF0C850;

// --- Campaign map ------------------------------------------------------------------------
// The campaign screen (entry 93) scrolls background 58, a black night that the unlock
// list's and the upgrades' coloured words read on, behind a map picture of its own: flat
// tiles of two dark greens, which the screen adds onto the background: dark enough for
// the map's light labels, light enough for the markers of levels not yet open.
inline constexpr int kCampaignBackgroundPicture = 58;
inline constexpr const char* kCampaignMapPicture = "images/campaign-map.png";
inline constexpr int kCampaignMapWidth = 1600;
inline constexpr int kCampaignMapHeight = 1000;
inline constexpr int kCampaignMapTile = 200;
inline constexpr unsigned kCampaignMapColours[2] = {0xFF2A5424, 0xFF1C4018};
// The HUD (animation 186): its frame (part 0) with the money plate (part 2) and the
// start button's place (part 3) drawn into it; the selection mark is part 2 of
// animation 187. The money plate is dark: the coin count stands on it in white.
inline constexpr int kHudWidth = 300;
inline constexpr int kHudHeight = 84;
inline constexpr unsigned kHudColour = 0xFF283850;
struct HudBox {
  int x, y, width, height;
  unsigned colour;
};
inline constexpr HudBox kHudMoneyPlate{16, 24, 120, 36, 0xFF302410};
inline constexpr HudBox kHudStartButton{170, 10, 116, 64, 0xFF405870};
// The levels in the map's order: all regular but one bonus level (cost 0) and the two
// finals, which are the group's last two children. Level 0, the army's starting camp,
// counts as done from the start; levels 1 and 2 face a level-0 opponent, so a new player
// may start either, and their costs leave the 50 coins of a new game five losses. The
// bonus level costs nothing and can always be started: a player who has lost every coin
// wins coins there.
// Levels 1 and 2 hold the beginner's hint. The levels zigzag so that a level's card,
// dark glass beside its marker, lies over no other marker in the views the map opens at:
// markers less than a card's width apart stand more than half a card's height apart.
// Those views stop at the picture's edges, where the HUD, the experience panel and the
// buttons would hide a level or a label near them: the levels and labels keep away from
// the edges and from what lies under the controls in those views, on screens from 4:3
// (960 x 720) to 19.5:9; and the labels from under the cards.
struct CampaignLevel {
  int number;
  int cost;
  int board;
  int x;
  int y;
  bool hint;
};
inline constexpr CampaignLevel kCampaignLevels[] = {
    {0, 10, 0, 106, 267, false},   {0, 10, 1, 195, 374, true},    {0, 10, 2, 679, 378, true},
    {1, 15, 0, 618, 255, false},   {0, 0, 1, 121, 149, false},    {2, 20, 2, 1181, 238, false},
    {5, 30, 0, 1249, 378, false},  {8, 40, 1, 1261, 815, false},  {10, 50, 2, 1443, 696, false},
    {12, 60, 0, 710, 752, false},
};
// The battle's numbers, tuned so that a beginner who never changes the machine's first
// reel group (the troops), buys no item and stops the reels at random wins the practice
// and the first battles, while the computer of the top levels, which aims at what its
// rules weigh most (ComputerPlayer.cpp), still beats that beginner.
// The troops of types 1-3 (soldier, archer, knight): hit points and attack of the first
// rank, and what each further rank adds. The knight is what the computer aims for once
// its level's base weights no longer drown its rules; below level 20 it misses now and
// then and calls a weaker troop of the same group.
struct UnitNumbers {
  int hitPoints;
  int hitPointsPerRank;
  int attack;
  int attackPerRank;
};
inline constexpr UnitNumbers kUnitNumbers[] = {{30, 15, 8, 4}, {60, 15, 16, 5}, {200, 30, 60, 8}};
// The damage of the attack group's reel actions (symbols 3-5) by combo: each missile's,
// the chain bolts' in all and the quake's to every unit and the leader. A young computer
// picks its group at random: its actions must not outweigh the troops a beginner calls,
// nor a lucky quake decide the battle.
inline constexpr int kAttackDamage[3][3] = {{15, 30, 45}, {20, 70, 100}, {50, 70, 90}};
// The rally (symbol 1) by combo: the percent of attack the moving side's units gain and
// the other side's lose until the turn passes.
inline constexpr int kRallyPercent[3] = {20, 40, 60};
// What the heal item gives back to the leader and each unit, and the strike item's
// damage to the other leader and each of its units.
inline constexpr int kHealItemAmount = 40;
inline constexpr int kStrikeItemDamage = 30;
// The item prices in item points (a side gains one a turn), by item kind 10-14: the
// listing, summon, double shot, heal and strike. The computer buys whenever it can.
inline constexpr int kItemPrices[] = {1, 8, 5, 4, 9};
struct CampaignLabel {
  const char* name;
  int x;
  int y;
};
inline constexpr CampaignLabel kCampaignLabels[] = {{"The Low Fields", 475, 464},
                                                    {"Iron Ridge", 1258, 221}};

}  // namespace ovix_bundlegen
