// The online screens and their faults as a player meets them, on the headless host with
// real GLES against the web-service stand-in on loopback, from an empty documents folder
// by injected touches, bounded in frames and time: the account renamed, the news
// arriving, a campaign level won and its Game Center achievement reported and kept
// across a new process, the leaderboard (the news and leaderboard pictures with the
// service up are the menu journey's); then the service gone (stopped, or dropped in the
// middle of a reply), each screen ending its wait with its own error (the news listed
// without the picture it could not fetch) while the game goes on; and a save that meets a full documents folder, which keeps the old record readable
// and is made good by the next pause.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DataBuffer.h"
#include "engine/core/Display.h"
#include "engine/online/OnlineService.h"
#include "engine/ui/AccountScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Strings.h"
#include "engine/ui/TextFormField.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/RecordStore.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "platform/linux/InputDialog.h"
#include "platform/linux/gamecenter/LinuxGameCenter.h"
#include "platform/linux/gamecenter/PlayerRecord.h"
#include "runtime/Natives.h"
#include "runtime/System.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// A screen's wait for the service ends within this many frames (a refused or cut
// connection is noticed at once; the bound leaves room for a loaded machine).
constexpr int kServiceFrames = 600;

jlong newsDayClock() { return 1'750'000'000'000; }

// The wall clock reads newsDayClock() while it lives.
struct ScopedWallClock {
  ScopedWallClock() { java_lang_System::setClock(&newsDayClock); }
  ~ScopedWallClock() { java_lang_System::setClock(nullptr); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

const std::string kFirstAchievement = ovix_bundlegen::kDemoAchievements[0].identifier;

std::string popupText(const ovix_UIScreen__ref& screen) {
  if (!screen->isPopupShown()) return "";
  std::string text = javaStringToPlatformString(screen->popup->message);
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

std::string textOf(const StaticRef<java_lang_String__ref>& constant) {
  return javaStringToPlatformString(ovix_Object::translate(constant.ref()));
}

// A popup the player can tap away (not the busy one) is up on the screen.
bool errorShown(const ovix_UIScreen__ref& screen) {
  return screen->isPopupShown() && !popupText(screen).empty() &&
         popupText(screen) != textOf(strings::onlineLoading) &&
         popupText(screen) != textOf(strings::onlineLoggingIn);
}

// The error popup as the player sees it: its message in white across the middle of
// the screen, the screen behind it dimmed (the strip at the bottom is light when lit).
void expectErrorPopupDrawn(GameHost& game) {
  ASSERT_TRUE(game.host.capture());
  const jint w = ovix_Display::virtualWidth, h = ovix_Display::virtualHeight;
  int white = 0;
  for (jint y = h / 2 - h / 36; y < h / 2 + h / 36; ++y) {
    for (jint x = w / 4; x < w * 3 / 4; ++x) {
      const Rgba c = game.host.virtualPixel(x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++white;
    }
  }
  EXPECT_GT(white, 30) << "the message";
  const Rgba strip = game.host.virtualPixel(w / 2, h - h / 50);
  EXPECT_LT(strip.r + strip.g + strip.b, 300) << "dimmed: " << toString(strip);
}

// The money of record 0 as stored (behind the five option bytes, the score and the
// streak); -1 when the record does not load.
jint storedMoney() {
  auto store = make<game_RecordStore>(1024);
  ovix_DataBuffer__ref in = store->load(0);
  if (!in) return -1;
  for (int i = 0; i < 5; ++i) in->readByte();
  in->readInt();
  in->readByte();
  return in->readInt();
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The percents the Game Center stand-in keeps for the player in the documents folder.
std::map<std::string, int> heldPercents(const std::string& documents) {
  std::ifstream in(documents + "/" + ovix_platform::PlayerRecord::kFileName);
  nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, int> percents;
  if (record.is_object() && record.contains("achievements")) {
    for (const auto& [id, percent] : record["achievements"].items()) percents[id] = percent.get<int>();
  }
  return percents;
}

std::vector<std::string> achievementsSent() {
  std::vector<std::string> sent;
  if (const ovix_platform::GameCenterClient* client = ovix_platform::linuxGameCenter().client()) {
    for (const std::string& line : client->sent) {
      if (line.starts_with("achievement ")) sent.push_back(line);
    }
  }
  return sent;
}

void tapHotspot(GameHost& game, const game_HotspotList& list, jint id) {
  const jint i = list.indexOf(id);
  ASSERT_GE(i, 0) << id;
  const jshort* r = list.records->data + i * game_HotspotList::kFields;
  game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
}

// From the main menu, the settings' account entry: the account form, once its log-in
// (if any) is over.
ovix_AccountScreen__ref openAccount(GameHost& game) {
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kSettings));
  if (!game.settleOn<game_SettingsScreen>()) return nullptr;
  game.tap(GameHost::findWithId(GameHost::current<game_SettingsScreen>()->getRoot(),
                                game_SettingsScreen::kAccount));
  if (!game.settleOn<ovix_AccountScreen>()) return nullptr;
  ovix_AccountScreen__ref account = GameHost::current<ovix_AccountScreen>();
  EXPECT_GE(game.framesUntil([&] { return !account->isPopupShown(); }, kServiceFrames), 0)
      << popupText(account);
  return account;
}

// The name row pressed, the platform's text dialog cleared and given `name`, accepted.
void enterName(GameHost& game, const ovix_AccountScreen__ref& account, std::u16string_view name) {
  game.tap(account->nameField->getRow());
  game.frames(2);
  const ovix_platform::InputDialogState* dialog = ovix_platform::openInputDialog();
  ASSERT_TRUE(dialog) << "the name row opens the text dialog";
  while (!dialog->text.empty()) ovix_platform::inputDialogDelete();
  ASSERT_TRUE(ovix_platform::inputDialogType(name));
  ovix_platform::inputDialogAccept();
  game.frames(2);
}

// Back from the account form through the settings to the main menu.
void accountToMainMenu(GameHost& game) {
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

ovix_LeaderboardScreen__ref openLeaderboard(GameHost& game) {
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kLeaderboard));
  if (!game.settleOn<ovix_LeaderboardScreen>()) return nullptr;
  return GameHost::current<ovix_LeaderboardScreen>();
}

// The map from the main menu, its introduction tapped through, level 1 selected.
game_CampaignScreen__ref mapAtLevel1(GameHost& game) {
  GameHost::app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  game_CampaignScreen__ref map = game.openMap();
  if (!map) return nullptr;
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
    game.host.tap(480, 300);
    game.frames(10);
  }
  EXPECT_FALSE(map->infoPopup->active);
  EXPECT_EQ(map->selected, 1);
  return map;
}

// Level 1's marker tapped, then the info box's start: the battle, settled.
bool startLevel1(GameHost& game, const game_CampaignScreen__ref& map) {
  const auto [x, y] = GameHost::levelPoint(*map, 1);
  game.host.tap(x, y);
  game.frames(5);
  if (!map->infoBoxVisible || !map->selectedPlayable) return false;
  tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
  return game.settleOn<game_BattleScreen>();
}

TEST(OnlineJourneyTest, AccountRenamedLevelWonAchievementKeptThenTheServiceDown) {
  TempDir documents;
  WebServiceStandIn standIn(sharedTestKey());
  standIn.setRanking(nlohmann::json::array({
      {{"name", "Ann"}, {"rank", 0}, {"value", 950}},
      {{"name", "Zed 7"}, {"rank", 1}, {"value", 100}, {"own", 1}},
  }));
  // News whose picture is downloaded: the list arrives while the service is up, the
  // picture is only fetched when the news opens.
  std::vector<uint8_t> rgb(16 * 16 * 3, 0x80);
  const std::vector<uint8_t> picture = encodePng(rgb, 16, 16, 3);
  standIn.server().server().Get("/pictures/news.png", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(picture.begin(), picture.end()), "image/png");
  });
  ASSERT_TRUE(standIn.start());
  standIn.setNews(nlohmann::json::array({
      {{"age", 300}, {"title", "Downloaded"}, {"text", "A picture"},
       {"image", standIn.baseUrl() + "/pictures/news.png"}},
      {{"age", 200}, {"title", "Bundled"}, {"text", "Another"},
       {"image", ovix_bundlegen::kCarouselPictures[1].file}},
  }));
  {
    GameHost game(documents.path(), GameHost::Network::kOnline);
    game.host.config.serviceUrl = standIn.baseUrl();
    game.host.config.serviceKeyText = sharedTestKey().publicText();
    ASSERT_TRUE(game.bootToMainMenu());
    auto main = GameHost::current<game_MainMenuScreen>();
    ASSERT_GE(game.framesUntil([&] { return bool(main->gameCenterButton); }, 60), 0)
        << "the Game Center stand-in signs the player in";
    // The host's wall clock starts near the epoch, where no news check is due; from
    // here on it reads a day of this century, so the menu's next activation checks.
    const ScopedWallClock newsDay;

    // The account: the service's name, then a new one typed into the platform's dialog.
    ovix_AccountScreen__ref account = openAccount(game);
    ASSERT_TRUE(account);
    ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
    ASSERT_TRUE(service && service->isSessionValid());
    EXPECT_EQ(javaStringToPlatformString(account->nameField->displayText), "player");
    enterName(game, account, u"Zed 7");
    ASSERT_GE(game.framesUntil([&] { return !standIn.renames().empty() && !account->isPopupShown(); },
                               kServiceFrames),
              0);
    EXPECT_EQ(standIn.renames(), std::vector<std::string>{"Zed 7"});
    EXPECT_EQ(javaStringToPlatformString(service->getUserName()), "Zed 7");
    EXPECT_EQ(javaStringToPlatformString(account->nameField->displayText), "Zed 7");
    game.frames(3);
    game.screenshot("online-account-renamed");
    ASSERT_TRUE(game.host.capture());
    EXPECT_GT(game.pixelsNear(account->nameField->valueLabel, ovix_UITheme::formValueColor, 40), 8)
        << "the new name in the value's colour";
    EXPECT_EQ(game.labelContrastFaults(account->getRoot()), "") << "the form's words read";
    accountToMainMenu(game);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(game.framesUntil([&] { return bool(main->newsButton); }, kServiceFrames), 0)
        << "the news arrived on the menu's return";

    // Level 1 started from the map and won: back on the map its achievement (half of
    // the two levels holding the beginner's hint) reaches Game Center once.
    game_CampaignScreen__ref map = mapAtLevel1(game);
    ASSERT_TRUE(map);
    EXPECT_TRUE(achievementsSent().empty()) << "nothing is done yet";
    ASSERT_TRUE(startLevel1(game, map));
    game_BattleScreen& battle = *game_BattleScreen::instance.get();
    ASSERT_EQ(battle.mode, game_BattleScreen::kCampaignBattle);
    // The battle's own end (a campaign battle is played to its end by touches in the
    // campaign's journey): side 0 won.
    battle.result = 0;
    battle.state = game_BattleScreen::kOver;
    battle.leaveAfterEnd();
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    const std::vector<std::string> expectedSent = {"achievement " + kFirstAchievement + " 50"};
    EXPECT_EQ(achievementsSent(), expectedSent);
    EXPECT_EQ(heldPercents(documents.path()), (std::map<std::string, int>{{kFirstAchievement, 50}}));
    for (int tap = 0; tap < 8 && map->state == game_CampaignScreen::kResult; ++tap) {
      game.host.tap(480, 270);
      game.frames(3);
    }
    ASSERT_EQ(map->state, game_CampaignScreen::kIdle);
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
      game.host.tap(480, 270);
      game.frames(3);
    }
    ASSERT_TRUE(map->isCompleted(1));
    ovix_Display::instance->current->onBack();
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    EXPECT_EQ(achievementsSent(), expectedSent) << "a percent the player holds is not sent again";

    // The leaderboard: the won score submitted on the way, the rows shown.
    ovix_LeaderboardScreen__ref board = openLeaderboard(game);
    ASSERT_TRUE(board);
    ASSERT_GE(game.framesUntil([&] { return board->scrollView && !board->isPopupShown(); }, kServiceFrames), 0)
        << popupText(board);
    ASSERT_EQ(board->scrollView->getChildCount(), 4) << "two rows and their separators";
    game.frames(5);
    game.screenshot("online-leaderboard");
    // The renamed player's row is the own one, in its colour.
    ASSERT_TRUE(game.host.capture());
    auto ownRow = ref_cast<ovix_Container__ref>(board->scrollView->getChild(2));
    auto ownName = ref_cast<ovix_Container__ref>(ownRow->getChild(1))->getChild(0);
    EXPECT_GT(game.pixelsNear(ownName, ovix_UITheme::rankingOwnRowColor, 30), 10);
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    for (const ServiceRequest& r : standIn.requests()) {
      EXPECT_TRUE(r.problem.empty()) << r.path << ": " << r.problem;
    }

    // The service goes away. The leaderboard says so in its own words and a tap leaves it.
    standIn.server().stop();
    board = openLeaderboard(game);
    ASSERT_TRUE(board);
    ASSERT_GE(game.framesUntil([&] { return errorShown(board); }, kServiceFrames), 0) << popupText(board);
    EXPECT_EQ(popupText(board), textOf(strings::onlineConnectionError));
    game.frames(3);
    game.screenshot("online-leaderboard-down");
    expectErrorPopupDrawn(game);
    game.host.tap(480, 270);
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // A rename with the service gone: its error, and the name the service last gave.
    account = openAccount(game);
    ASSERT_TRUE(account);
    enterName(game, account, u"Ann 2");
    ASSERT_GE(game.framesUntil([&] { return errorShown(account); }, kServiceFrames), 0) << popupText(account);
    EXPECT_EQ(popupText(account), textOf(strings::accountRenameFailed));
    EXPECT_EQ(javaStringToPlatformString(account->nameField->displayText), "Zed 7");
    game.frames(3);
    game.screenshot("online-account-down");
    expectErrorPopupDrawn(game);
    game.host.tap(480, 270);
    game.frames(2);
    EXPECT_FALSE(account->isPopupShown());
    accountToMainMenu(game);
    ASSERT_FALSE(HasFatalFailure());

    // The news, whose downloaded picture cannot be fetched now: both items listed, that
    // one without its picture, and no error; back leaves the screen.
    game.tap(main->newsButton);
    ASSERT_TRUE(game.settleOn<ovix_NewsScreen>());
    ovix_NewsScreen__ref news = GameHost::current<ovix_NewsScreen>();
    ASSERT_GE(game.framesUntil([&] { return news->state == ovix_NewsScreen::kLoaded; }, kServiceFrames), 0)
        << popupText(news);
    EXPECT_FALSE(news->isPopupShown()) << popupText(news);
    game.frames(12);  // the texts are laid out in the frames after the list is built
    game.screenshot("online-news-down");
    ASSERT_TRUE(game.host.capture());
    auto newsList = ref_cast<ovix_Container__ref>(news->content->getChild(0));
    ASSERT_EQ(newsList->getChildCount(), 3) << "two rows and a separator";
    auto bundledRow = ref_cast<ovix_Container__ref>(newsList->getChild(0));
    auto downloadedRow = ref_cast<ovix_Container__ref>(newsList->getChild(2));
    ASSERT_EQ(bundledRow->getChildCount(), 2) << "the bundle's picture and the text";
    EXPECT_EQ(downloadedRow->getChildCount(), 1) << "the text alone";
    EXPECT_GT(game.pixelsNear(bundledRow->getChild(0), ovix_bundlegen::kCarouselPictures[1].colour, 4), 100);
    auto downloadedTitle = ref_cast<ovix_Container__ref>(
        ref_cast<ovix_Container__ref>(downloadedRow->getChild(0))->getChild(0))->getChild(0);
    EXPECT_GT(game.pixelsNear(downloadedTitle, static_cast<unsigned>(ovix_UITheme::newsTitleColor), 30), 10)
        << "the title of the item without its picture";
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // The game goes on without the service.
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
  }

  // A new process over the folder: the level done on the map, the achievement held, so
  // the map's report of every achievement sends nothing.
  ChildProcess restart(ovix_build::campaignRestartProgram, {documents.path(), "online-journey-after-restart"},
                       ChildProcess::Errors::kIntoOutput);
  ASSERT_TRUE(restart.started());
  const int status = restart.finish(kLongHangGuardMs);
  std::string output;
  std::map<std::string, std::string> shown;
  for (const std::string& line : restart.lines) {
    output += line + "\n";
    const size_t space = line.find(' ');
    if (space != std::string::npos) shown[line.substr(0, space)] = line.substr(space + 1);
  }
  ASSERT_EQ(status, 0) << output;
  EXPECT_EQ(shown["done1"], "1") << output;
  EXPECT_EQ(shown["signed_in"], "1") << output;
  EXPECT_EQ(shown["achievement_mask"], "0") << "the map reported its achievements\n" << output;
  EXPECT_EQ(shown["achievements_sent"], "0") << output;
  EXPECT_EQ(heldPercents(documents.path()), (std::map<std::string, int>{{kFirstAchievement, 50}}));
}

// No service address given, the network up: the leaderboard asks the built-in address,
// where no service is deployed, and says that none is set; a tap leaves it.
TEST(OnlineJourneyTest, WithoutAServiceTheLeaderboardSaysNoneIsSet) {
  GameHost game("", GameHost::Network::kOnline);
  ASSERT_TRUE(game.bootToMainMenu());
  ovix_LeaderboardScreen__ref board = openLeaderboard(game);
  ASSERT_TRUE(board);
  ASSERT_GE(game.framesUntil([&] { return errorShown(board); }, kServiceFrames), 0) << popupText(board);
  std::string notSet = textOf(strings::onlineServiceNotSet);
  std::replace(notSet.begin(), notSet.end(), '\n', ' ');
  EXPECT_EQ(popupText(board), notSet);
  game.frames(3);
  game.screenshot("leaderboard-no-service");
  expectErrorPopupDrawn(game);
  // Both lines of the message, and the line under them that says how to close it, each
  // within the screen.
  const std::vector<GameHost::WhiteBand> lines = game.whiteBands();
  EXPECT_EQ(lines.size(), 3u) << "the two lines of the message and how to close it";
  for (const GameHost::WhiteBand& line : lines) {
    EXPECT_TRUE(line.left > 0 && line.right < ovix_Display::virtualWidth - 1)
        << "the message runs off the screen at rows " << line.top << "-" << line.bottom;
  }
  game.host.tap(480, 270);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// A service on loopback, signed in at through the account form, back on the main menu.
struct SignedInGame {
  SignedInGame() {
    EXPECT_TRUE(standIn.start());
    game.host.config.serviceUrl = standIn.baseUrl();
    game.host.config.serviceKeyText = sharedTestKey().publicText();
  }
  bool signIn() {
    if (!game.bootToMainMenu() || !openAccount(game)) return false;
    accountToMainMenu(game);
    return GameHost::showing<game_MainMenuScreen>();
  }
  WebServiceStandIn standIn{sharedTestKey()};
  GameHost game{"", GameHost::Network::kOnline};
};

// A ranking reply the game cannot read: the leaderboard says that the server's reply
// could not be read, not that the server could not be reached, and how it closes.
TEST(OnlineJourneyTest, AnUnreadableRankingReplyIsNamedAsSuch) {
  SignedInGame signedIn;
  GameHost& game = signedIn.game;
  ASSERT_TRUE(signedIn.signIn());
  const size_t before = signedIn.standIn.requestCount();
  signedIn.standIn.queueFault(ServiceFault::kNonObjectElement);
  ovix_LeaderboardScreen__ref board = openLeaderboard(game);
  ASSERT_TRUE(board);
  ASSERT_GE(game.framesUntil([&] { return errorShown(board); }, kServiceFrames), 0) << popupText(board);
  ASSERT_EQ(signedIn.standIn.requestCount(), before + 1);
  EXPECT_EQ(signedIn.standIn.requests().back().path, "/stats") << "the ranking list";
  EXPECT_EQ(popupText(board), textOf(strings::onlineReplyUnreadable));
  ASSERT_TRUE(board->popup->closingLine);
  EXPECT_EQ(javaStringToPlatformString(board->popup->closingLine), textOf(strings::popupClosingLine));
  game.frames(3);
  game.screenshot("online-leaderboard-unreadable");
  expectErrorPopupDrawn(game);
  for (const GameHost::WhiteBand& line : game.whiteBands()) {
    EXPECT_TRUE(line.left > 0 && line.right < ovix_Display::virtualWidth - 1)
        << "rows " << line.top << "-" << line.bottom << " run off the screen";
  }
  game.host.tap(480, 270);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// A name of a million characters in the ranking: the list arrives, and its row shows the
// start of the name within its column, the value beside it whole.
TEST(OnlineJourneyTest, AMillionCharacterNameStaysWithinItsColumn) {
  SignedInGame signedIn;
  GameHost& game = signedIn.game;
  signedIn.standIn.setRanking(nlohmann::json::array({
      {{"name", "Ann"}, {"rank", 0}, {"value", 950}},
      {{"name", std::string(1'000'000, 'W')}, {"rank", 1}, {"value", 123456}},
      {{"name", "Zed"}, {"rank", 2}, {"value", 100}, {"own", 1}},
  }));
  ASSERT_TRUE(signedIn.signIn());
  ovix_LeaderboardScreen__ref board = openLeaderboard(game);
  ASSERT_TRUE(board);
  ASSERT_GE(game.framesUntil([&] { return board->scrollView && !board->isPopupShown(); }, kServiceFrames), 0)
      << popupText(board);
  ASSERT_EQ(board->scrollView->getChildCount(), 6) << "three rows and their separators";
  game.frames(5);
  game.screenshot("online-leaderboard-long-name");
  auto row = ref_cast<ovix_Container__ref>(board->scrollView->getChild(2));
  auto cell = ref_cast<ovix_Container__ref>(row->getChild(1));
  auto name = ref_cast<ovix_Label__ref>(cell->getChild(0));
  auto value = ref_cast<ovix_Label__ref>(row->getChild(2));
  const std::string shown = javaStringToPlatformString(name->getText());
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown, std::string(shown.size(), 'W')) << "the name's start";
  EXPECT_EQ(javaStringToPlatformString(value->getText()), "123456");
  const jint cellRight = cell->getX() + cell->getWidth();
  EXPECT_LE(name->getX() + name->getWidth(), cellRight) << "the name within its column";
  EXPECT_LE(cellRight, value->getX());
  // At pixels: the name's letters inside its column, the value's digits drawn, and
  // nothing past the value, where a name running on would reach the screen's edge.
  const unsigned ink = static_cast<unsigned>(ovix_UITheme::rankingRowColor);
  const jint top = row->getY(), bottom = row->getY() + row->getHeight();
  const jint valueRight = value->getX() + value->getWidth();
  EXPECT_GT(game.pixelsNear(ink, 40, cell->getX(), top, cellRight, bottom), 50) << "the name";
  EXPECT_GT(game.pixelsNear(ink, 40, value->getX(), top, valueRight, bottom), 20) << "the value";
  EXPECT_EQ(game.pixelsNear(ink, 40, valueRight + 1, top, ovix_Display::virtualWidth, bottom), 0)
      << "past the value";
  game.tapBack();
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// The service cut off in the middle of a reply: the leaderboard's wait ends with its
// error, and the game goes on. Then a save into a documents folder that is full: the
// write fails part-way, the old record stays whole, and the next pause saves the change.
TEST(OnlineJourneyTest, TheServiceDroppedMidReplyAndAFullFolderMidSave) {
  TempDir documents;
  WebServiceStandIn standIn(sharedTestKey());
  ASSERT_TRUE(standIn.start());
  GameHost game(documents.path(), GameHost::Network::kOnline);
  game.host.config.serviceUrl = standIn.baseUrl();
  game.host.config.serviceKeyText = sharedTestKey().publicText();
  ASSERT_TRUE(game.bootToMainMenu());

  // The next reply trickles, a byte at a time, until the service goes away under it.
  const size_t before = standIn.requestCount();
  standIn.queueFault(ServiceFault::kTrickle, 20);
  ovix_LeaderboardScreen__ref board = openLeaderboard(game);
  ASSERT_TRUE(board);
  ASSERT_GE(game.framesUntil([&] { return standIn.requestCount() > before; }, kServiceFrames), 0);
  game.frames(5);
  EXPECT_TRUE(board->isPopupShown()) << "the screen is still waiting";
  EXPECT_FALSE(errorShown(board)) << popupText(board);
  standIn.server().stop();
  ASSERT_GE(game.framesUntil([&] { return errorShown(board); }, kServiceFrames), 0) << popupText(board);
  EXPECT_EQ(popupText(board), textOf(strings::onlineConnectionError));
  game.frames(3);
  game.screenshot("online-leaderboard-dropped");
  expectErrorPopupDrawn(game);
  game.host.tap(480, 270);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // The map, and record 0 as the pause leaves it.
  game_CampaignScreen__ref map = mapAtLevel1(game);
  ASSERT_TRUE(map);
  GameHost::app()->setSettingsDirty();
  game.host.delegate().applicationWillResignActive();
  game.host.delegate().applicationDidBecomeActive();
  const std::string record0 = documents.path() + "/RMS0";
  const std::vector<uint8_t> old = fileBytes(record0);
  ASSERT_FALSE(old.empty());
  const jint oldMoney = storedMoney();
  ASSERT_GT(oldMoney, 0);

  // The folder fills up: no file may grow past 512 bytes (record 0 takes 1024), and the
  // signal that the limit raises is ignored, so the write itself fails part-way. The
  // level's start pays its fee and saves.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit full = saved;
  full.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  const bool started = startLevel1(game, map);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_TRUE(started) << "the battle starts though its save failed";
  const jint fee = ovix_bundlegen::kCampaignLevels[1].cost;
  EXPECT_EQ(map->money, oldMoney - fee);

  // The old record is whole and readable, and no partial file is left beside it.
  EXPECT_EQ(fileBytes(record0), old);
  EXPECT_EQ(storedMoney(), oldMoney);
  for (const auto& entry : std::filesystem::directory_iterator(documents.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".RMS")) << "a temporary left: " << name;
  }

  // Space again: the battle goes on, and the next pause saves what the failed save held.
  game.frames(10);
  EXPECT_TRUE(GameHost::showing<game_BattleScreen>());
  EXPECT_TRUE(GameHost::app()->settingsDirty) << "the failed save leaves the change to the next pause";
  game.host.delegate().applicationWillResignActive();
  EXPECT_EQ(storedMoney(), oldMoney - fee);
  game.host.delegate().applicationDidBecomeActive();
  game.frames(2);
}

}  // namespace
}  // namespace ovix_test
