// The demo bundle: each part of the content writes its files into the bundle folder and
// adds the names and sprite sheets it uses; the master data file (with the name table)
// and the sprite atlas are written last, from what the parts added. A new part is a
// function here and a line in the table in Main.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundle/AnimationBank.h"
#include "tools/bundle/Bitmap.h"
#include "tools/bundle/FontTable.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundle/SpriteSheetTable.h"
#include "tools/bundle/TextTable.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_bundlegen {

// 1.0 in the 16.16 fixed point of the game's numbers.
inline constexpr int32_t kOne = 0x10000;

struct Content {
  explicit Content(std::string bundleFolder);

  // Adds a file name to the master data file's name table at the next entry that no
  // pinned name keeps, and returns its index.
  int addName(const std::string& name);
  // Names a pinned entry (kPinnedNames) with its file.
  void setPinnedName(int index, const std::string& name);
  // Writes the pages as premultiplied PNG files images/<name>-<page>.png, names them one
  // after the other and adds the sheet's record to the atlas.
  void addSheet(const std::string& name, const ovix_bundle::PackedSheet& sheet);

  std::string folder;
  // Entry 0 is the master data file itself; entries skipped for pinned names hold ""
  // until they are named.
  std::vector<std::string> names{"data"};
  std::vector<ovix_bundle::SheetRecord> sheets;

 private:
  bool isPinned(int index) const;
  // Pads the table with "" up to the first of `count` consecutive unpinned entries.
  int nextFree(int count);
};

// The index of a file in the name table; std::invalid_argument when it is not there.
int nameIndex(const std::vector<std::string>& names, const std::string& file);

// Writes bytes to folder/relative, making the folders it needs.
void writeBundleFile(const Content& content, const std::string& relative,
                     const std::vector<uint8_t>& bytes);

// The shader program resource (shaders.prg) with the four standard programs.
void addPrograms(Content& content);
// Sound effects (sounds/*.ogg) and the music track (music/theme.ogg).
void addSounds(Content& content);
// The pictures of the pinned name-table entries (kPinnedNames), of the battle levels and
// of the versus screen.
inline constexpr int kLevels = 3;
extern const char* const kLevelPictures[kLevels];
extern const char* const kVersusPicture;
void addPictures(Content& content);
// The picture written for a pinned name-table entry; std::invalid_argument for an entry
// that is not pinned.
ovix_bundle::Bitmap pinnedPicture(int index);
// The image atlas: the sheet of pictures the interface draws by number.
void addImages(Content& content);
// The animation bank (animations.rsc) and its sheet of pictures.
void addAnimations(Content& content);
// The bank's animations as written, and the part count of each.
ovix_bundle::AnimationBankContent demoAnimationBank();
std::vector<int> demoAnimationPartCounts();
// Empty when the slot machine can use the bank's symbols (180) and parts (181): a frame,
// enough parts, each drawn as the frame's quad of its number where its own position puts
// it; else what is wrong.
std::string machineAnimationFault(const ovix_bundle::AnimationBankContent& bank);
// The image atlas's four reel symbols, which the bank's reel symbols show too.
std::vector<ovix_bundle::Bitmap> reelSymbolPictures();
// Each animation's frames, loops and parts, for the game data's unit checks.
std::vector<ovix_bundle::GameTableLimits::AnimationFacts> demoAnimationFacts();
// The sheet frames of a unit figure's head and body: the keys of its two root parts.
int figureHeadPart();
int figureBodyPart();
// The unit and projectile templates at their entries, and the weapons they fire.
void addUnits(ovix_bundle::GameTable& table);
// The typeface the bitmap fonts and the pictures with words are drawn from, installed by
// the set-up script (fonts-dejavu-core).
inline constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBoldFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The bitmap fonts and the native font (fonts.rsc) and the glyph sheet.
void addFonts(Content& content);
// The font sets of the game data: one for Chinese, Japanese and Korean with the native
// font, a last one with the bitmap fonts for every other language.
std::vector<ovix_bundle::FontSetRecord> fontSets();
// The game data's object table (game.rsc), laid out by the game's fixed entries and
// checked by the game-data validator before it is written.
void addGameData(Content& content);
// The demo's game data over a name table that holds the demo's files.
ovix_bundle::GameTable demoGameTable(const std::vector<std::string>& names);
// What the demo's game data may name: those files, the demo's atlas and animation bank.
ovix_bundle::GameTableLimits demoGameTableLimits(const std::vector<std::string>& names);
// The picture a resource widget of the menu scene decodes by name: the game's title
// (kTitleText), light letters with a dark rim on a clear ground.
inline constexpr const char* kTitlePicture = "images/title.png";
ovix_bundle::Bitmap titlePicture();
void addScenePictures(Content& content);
// The scene's records of the game data: curves, the menu scene's timeline (at its fixed
// entry) over one child of each kind, and a group of named nodes.
void addSceneData(ovix_bundle::GameTable& table, const std::vector<std::string>& names);
// The info pages of the game data: page styles over the demo fonts, their elements, the
// page lists at the entries the battle and the front-end open, and the slideshow of the
// demo's pictures (kSlideshowEntry).
void addPages(ovix_bundle::GameTable& table, const std::vector<std::string>& names);
// The campaign map's picture (kCampaignMapPicture), and the campaign screen at entry 93
// over its map group.
void addCampaignPicture(Content& content);
void addCampaign(ovix_bundle::GameTable& table, const std::vector<std::string>& names);
// The computer player at entry 0: a few rules over conditions of every kind.
void addComputerPlayer(ovix_bundle::GameTable& table);
// The Game Center catalogue (demoGameCenter) at a free entry; returns the entry.
ovix_bundle::GameCenterRecord demoGameCenter();
int addGameCenter(ovix_bundle::GameTable& table);
// A link list, a link prompt and a carousel of the carousel pictures, at free entries.
void addMenuScreens(ovix_bundle::GameTable& table, const std::vector<std::string>& names);
// The help page (kHelpPage) beside the content, which the link list opens.
void addHelpPage(Content& content);

// The text table (texts.rsc). The game asks for groups 0 to 4: the leave-battle
// question, the pause menu, the first-start question, the rating request's title and
// text, the reset question.
constexpr size_t kTextGroupsUsed = 5;
ovix_bundle::TextGroups demoTexts();
// Throws std::invalid_argument when a group the game asks for is missing, empty or
// holds an empty line.
void checkDemoTexts(const ovix_bundle::TextGroups& groups);
void addTexts(Content& content);

// The splash's pictures at the pinned entries 77 (a logo: two flat halves) and 79 (a
// full-screen picture: four flat quadrants).
constexpr int kSplashLogoEntry = 77;
constexpr int kSplashPictureEntry = 79;
constexpr int kLogoWidth = 192;
constexpr int kLogoHeight = 96;
constexpr uint32_t kLogoLeftColor = 0xFF2050C0u;
constexpr uint32_t kLogoRightColor = 0xFFF0B020u;
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 270;
constexpr uint32_t kPictureColors[4] = {0xFFC03030u, 0xFF30A040u, 0xFF3040C0u, 0xFF808080u};

// The menu's bottom picture at entry 61, added onto the menu scene across the screen's
// width: a flat strip, faint, as the footer's captions stand on it. The rate notice's
// picture at entry 78: a flat square.
constexpr int kBottomPictureEntry = 61;
constexpr int kBottomPictureWidth = 256;
constexpr int kBottomPictureHeight = 24;
constexpr uint32_t kBottomPictureColor = 0xFF201C14u;
constexpr int kRateNoticePictureEntry = 78;
constexpr int kRateNoticePictureSize = 64;
constexpr uint32_t kRateNoticePictureColor = 0xFFF0C040u;

// Written last: the sprite atlas resource, then the master data file.
void writeAtlas(const Content& content);
void writeMasterData(const Content& content);

}  // namespace ovix_bundlegen
