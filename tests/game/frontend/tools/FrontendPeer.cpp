// ovix_test_frontend_peer: one player of a two-process game, the WHOLE game booted
// headless (the platform host, real GLES) over its own documents folder, and so its own
// device id. It walks the menus by touches injected where the widgets are, as a person
// would, plays the battle with a scripted person, and prints what happened. The tests
// that need two players on loopback run two of it.
//
//   ovix_test_frontend_peer --script lan|online|versus [peer options] [game options]
//
// Scripts (each starts at the main menu; a new player's first-Play battle is skipped, as
// for a player who has played before):
//   lan     play menu -> multiplayer -> local-network battle -> strength -> start ->
//           matched -> the network battle played to its result -> tap -> play menu
//   online  the same through the online entry, with the game number set on its spinner
//   versus  play menu -> versus -> signed in at the web service -> (with --leaderboard:
//           the rating leaderboard from the statistics panel, and back) -> search ->
//           matched -> the versus battle played to its result -> tap -> the result and
//           notices tapped through -> the experience credited, at the versus screen
//   profile prints the versus profile it loaded, at the main menu
//
// Peer options:
//   --script NAME        the walk above
//   --strength N         the strength set on the slider, 1 to 10 (default 5)
//   --game-number N      the online game number set on the spinner, 0 to 100 (default 0)
//   --person-seed P      the scripted person's generator (default 1)
//   --frame-ms M         wall-clock milliseconds per frame of the battle, 1 to 100
//                        (default 20), quicker than the game's own (the search runs at
//                        the game's 30 a second, as the rendezvous server's and the
//                        session's timing expect). Battle frames draw no picture, which
//                        keeps them short.
//   --pair FILE          the frame gate shared with the other player (the same FILE for
//                        both): from the match to the tap that leaves the battle, the
//                        two count their frames together, neither running far ahead of
//                        the other, so that a player a busy machine holds up is not
//                        taken for a lost one (tests/support/FrameGate.h)
//   --frames N           frames of the whole run before it gives up (default 30000)
//   --wall-ms M          wall-clock milliseconds before it gives up, a guard against a
//                        hang (default 900000)
//   --grace-ms G         after the result, the link is served this long before the tap
//                        that leaves the battle (default 1500)
//   --vendor-id TEXT     what the device id is made from in a new documents folder
//                        (default: one of this process's own; the machine's would be
//                        the same for both players)
//   --pictures NAME      writes NAME-setup.png (the set-up screen before the search),
//                        NAME-battle.png (the battle at its first lever) and NAME-end.png
//                        (its end banner) to the build's screenshot folder; versus:
//                        NAME-ready.png (signed in),
//                        NAME-searching.png, NAME-leaderboard.png and NAME-result.png
//   --leaderboard        versus: opens the leaderboard before the search
// Game options: every option of ovix-game (--interface, --broadcast, --rendezvous,
// --service-url, --service-key, --documents, --seed, ...), read by the game's own parser.
// Without --documents the folder is a new temporary one.
//
// Output, one fact a line, "name values":
//   device ID                      the device id the game loaded
//   screen W H                     the virtual screen's size (pictures are read with it)
//   slider X Y W H                 the strength slider on the virtual screen
//   setup strength S game-number N what the set-up screen took from the touches
//   picture PATH                   each picture written
//   battle side S level L board B  the network battle as it started
//   machine X Y GROUP              a point of the slot machine's cabinet in the battle
//                                  picture, on the virtual screen, and its reel group
//   result winner W turns T hash H link kept|lost
//                                  the battle's result, the hash of its trace (hex)
//                                  and whether it ended on the link's loss
//   banner picture P text T        the end banner as this player sees it: its atlas
//                                  image and its text (lan and online)
//   frames N                       the frames the battle took on this device
//   pace P longest L frame F waited W
//                                  the battle's pace in milliseconds a frame, its
//                                  longest frame of this player's own (L ms, frame F)
//                                  and the W ms it waited for the other player
//   versus loaded|profile rating R highest H lowest L wins W losses L unfinished U
//          streak S xp X level V   the versus profile as loaded at the start, and at
//                                  the end of the versus script
//   versus account NAME            the name the web service signed the player in under
//   leaderboard row RANK VALUE own O NAME   each row the leaderboard shows
//   leaderboard pixels OWN OTHER   pixels of the own row's name and of the others' names
//                                  in their colours
//   end SCREEN                     where the run ended: main-menu, play-menu,
//                                  multiplayer, setup, battle, versus, leaderboard or other
// Errors go to the error output. Exit status 0 when the script reached its end (the play
// menu; versus: the versus screen; profile: the main menu), 1 when a step failed or a
// bound ran out, 2 for a refused option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "engine/online/RankingEntry.h"
#include "engine/ui/Container.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "engine/graphics/Image.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/BattleTrace.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/MatchSetup.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/VersusScreen.h"
#include "platform/linux/Libraries.h"
#include "platform/linux/Options.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FrameGate.h"
#include "tests/support/TestProcess.h"
#include "tests/support/net/SessionLog.h"
#include "tests/tools/battlesim/peer/FramePacer.h"
#include "tests/tools/battlesim/peer/ScriptedPerson.h"
#include "tools/battlesim/BattleSim.h"

namespace {

using ovix_test::GameHost;

// The game's own frame period, in milliseconds.
constexpr int kGameFrameMs = 33;
// A point of the slot machine's cabinet, from its corner, in its group's colour.
constexpr std::pair<jint, jint> kCabinetPoint{15, 120};

struct PeerOptions {
  std::string script;
  int strength = 5;
  int gameNumber = 0;
  uint64_t personSeed = 1;
  int frameMs = 20;
  int frames = 30'000;
  int wallMs = 900'000;
  int graceMs = 1500;
  std::string pictures;
  std::string pair;
  bool leaderboard = false;
  std::string vendorId = "frontend-peer-" + std::to_string(getpid());
};

// Takes the peer's own options out of argv; the rest (the program's name first) are
// left for the game's parser. False, with the reason printed, for a refused one.
bool takePeerOptions(int argc, char** argv, PeerOptions& o, std::vector<const char*>& rest) {
  rest.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    struct Number {
      const char* name;
      int64_t min, max;
      int* out;
    };
    const Number numbers[] = {
        {"--strength", 1, 10, &o.strength},     {"--game-number", 0, 100, &o.gameNumber},
        {"--frame-ms", 1, 100, &o.frameMs},     {"--frames", 1, 10'000'000, &o.frames},
        {"--wall-ms", 1, 3'600'000, &o.wallMs}, {"--grace-ms", 0, 60'000, &o.graceMs},
    };
    if (name == "--leaderboard") {
      o.leaderboard = true;
      continue;
    }
    const Number* number = nullptr;
    for (const Number& n : numbers) {
      if (name == n.name) number = &n;
    }
    const bool own = number || name == "--script" || name == "--pictures" || name == "--person-seed" ||
                     name == "--vendor-id" || name == "--pair";
    if (!own) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 == argc) {
      std::fprintf(stderr, "ovix_test_frontend_peer: %s: needs a value\n", name.c_str());
      return false;
    }
    const char* value = argv[++i];
    std::string why;
    int64_t n = 0;
    if (number) {
      why = ovix_battlesim::readNumber(value, number->min, number->max, n);
      *number->out = static_cast<int>(n);
    } else if (name == "--person-seed") {
      why = ovix_battlesim::readNumber(value, 0, INT64_MAX, n);
      o.personSeed = static_cast<uint64_t>(n);
    } else if (name == "--script") {
      o.script = value;
      if (o.script != "lan" && o.script != "online" && o.script != "versus" && o.script != "profile") {
        why = "not lan, online, versus or profile";
      }
    } else if (!*value) {
      why = "an empty text";
    } else {
      (name == "--pictures" ? o.pictures : name == "--pair" ? o.pair : o.vendorId) = value;
    }
    if (!why.empty()) {
      std::fprintf(stderr, "ovix_test_frontend_peer: %s %s: %s\n", name.c_str(), value, why.c_str());
      return false;
    }
  }
  if (o.script.empty()) {
    std::fprintf(stderr, "ovix_test_frontend_peer: --script is required\n");
    return false;
  }
  return true;
}

// The name printed for the screen shown.
const char* screenName() {
  if (GameHost::showing<game_MainMenuScreen>()) return "main-menu";
  if (GameHost::showing<game_PlayMenuScreen>()) return "play-menu";
  if (GameHost::showing<game_OnlineMenuScreen>()) return "multiplayer";
  if (GameHost::showing<game_NetBattleScreen>()) return "setup";
  if (GameHost::showing<game_BattleScreen>()) return "battle";
  if (GameHost::showing<game_VersusScreen>()) return "versus";
  if (GameHost::showing<ovix_LeaderboardScreen>()) return "leaderboard";
  return "other";
}

// One line of output, at once.
__attribute__((format(printf, 1, 2))) void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

// A step that did not hold: why, on the error output.
bool failed(const char* why) {
  std::fprintf(stderr, "ovix_test_frontend_peer: %s (on %s)\n", why, screenName());
  return false;
}

class Walk {
 public:
  Walk(GameHost& game, const PeerOptions& o) : game_(game), o_(o), person_({.seed = o.personSeed}) {}

  bool run() {
    std::string error;
    if (!o_.pair.empty() && !gate_.open(o_.pair, error)) return failed(error.c_str());
    if (!game_.bootToMainMenu()) return failed("no main menu");
    say("device %s", javaStringToPlatformString(ovix_System::deviceId.ref()).c_str());
    say("screen %d %d", ovix_Display::virtualWidth, ovix_Display::virtualHeight);
    GameHost::app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    sayProfile("loaded");
    if (o_.script == "profile") return true;
    if (o_.script == "versus") {
      return toVersus() && (!o_.leaderboard || visitLeaderboard()) && searchVersus() &&
             playBattle() && leaveVersus();
    }
    return toSetup() && setUp() && search() && playBattle() && leave();
  }

  // Whether the screen shown is where the script ends.
  bool atEnd() const {
    if (o_.script == "profile") return GameHost::showing<game_MainMenuScreen>();
    if (o_.script == "versus") return GameHost::showing<game_VersusScreen>();
    return GameHost::showing<game_PlayMenuScreen>();
  }

  // Whether a bound ran out.
  bool outOfTime() const {
    return frames_ >= o_.frames ||
           std::chrono::steady_clock::now() - started_ > std::chrono::milliseconds(o_.wallMs);
  }

 private:
  void tap(const ovix_Widget__ref& widget) {
    game_.tap(widget);
    frames_ += 2;
  }
  template <class Screen>
  bool settleOn() {
    return game_.settleOn<Screen>() && !outOfTime();
  }
  void picture(const char* what) {
    if (o_.pictures.empty()) return;
    // Paced frames draw no picture (see frame()): one more frame draws this one.
    if (!game_.host.view().pictureCurrent) frame(true);
    const std::string name = o_.pictures + "-" + what;
    game_.screenshot(name);
    say("picture %s/%s.png", ovix_build::screenshotDir, name.c_str());
  }

  bool toPlayMenu() {
    tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                              game_MainMenuScreen::kPlay));
    return settleOn<game_PlayMenuScreen>() || failed("no play menu");
  }

  // Main menu -> play menu -> multiplayer -> the set-up screen of the script's kind.
  bool toSetup() {
    if (!toPlayMenu()) return false;
    tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList,
                              game_PlayMenuScreen::kMultiplayer));
    if (!settleOn<game_OnlineMenuScreen>()) return failed("no multiplayer menu");
    const jint entry = o_.script == "lan" ? game_OnlineMenuScreen::kLocalBattle
                                          : game_OnlineMenuScreen::kOnlineBattle;
    ovix_Widget__ref widget =
        GameHost::childWithId(GameHost::current<game_OnlineMenuScreen>()->itemContainer, entry);
    if (!widget) return failed("the multiplayer menu has no entry for this session kind");
    tap(widget);
    if (!settleOn<game_NetBattleScreen>()) return failed("no set-up screen");
    setup_ = GameHost::current<game_NetBattleScreen>();
    if (setup_->isPopupShown()) return failed("the set-up screen finds no usable network");
    return true;
  }

  // The strength by a touch on the slider, the game number by taps on the spinner's
  // upper half.
  bool setUp() {
    ovix_Widget__ref slider =
        GameHost::findWithId(setup_->getRoot(), game_CustomBattleScreen::kStrengthSlider);
    if (!slider) return failed("no strength slider");
    say("slider %d %d %d %d", slider->getX(), slider->getY(), slider->getWidth(), slider->getHeight());
    // The slider's value is 1 + 10 x / width right of its left end: the middle of the
    // strength's step.
    const jint x = slider->getX() + (2 * o_.strength - 1) * slider->getWidth() / 20;
    game_.host.tap(x, slider->getY() + slider->getHeight() / 2);
    frames_ += 2;
    if (setup_->online) {
      ovix_Widget__ref spinner =
          GameHost::findWithId(setup_->getRoot(), game_NetBattleScreen::kGameNumberSpinner);
      if (!spinner) return failed("no game number spinner");
      for (int i = 0; i < o_.gameNumber; ++i) {
        game_.host.tap(spinner->getX() + spinner->getWidth() / 2, spinner->getY() + spinner->getHeight() / 4);
        frames_ += 2;
      }
    }
    game_.frames(2);
    frames_ += 2;
    say("setup strength %d game-number %d", setup_->strength, setup_->gameNumber);
    if (setup_->strength != o_.strength || setup_->gameNumber != (setup_->online ? o_.gameNumber : 0)) {
      return failed("the touches did not set the strength and game number");
    }
    picture("setup");
    return true;
  }

  // One frame at the pacer's rate. It draws no picture unless asked: none is read
  // between them, and rasterising is most of a headless frame.
  void frame(bool withPicture = false) {
    pacer_.next();
    if (withPicture) {
      game_.frames(1);
    } else {
      game_.host.framesWithoutPictures(1);
    }
    ++frames_;
    const bool matched = (session_ && session_->state == ovix_net_Session::kMatched) ||
                         GameHost::showing<game_BattleScreen>();
    if (matched && !gate_.started() && !left_) gate_.start();
  }
  // Frames at this pace from now on, with the other player once both are matched.
  void pace(int frameMs) {
    pacer_ = ovix_peerbattle::FramePacer(frameMs, gate_.isOpen() ? &gate_ : nullptr,
                                         [this] { return outOfTime(); });
  }
  // The battle's fade, run out in paced frames: they tick the link as every other does.
  bool settleBattle() {
    return until([] { return !GameHost::showing<ovix_ScreenTransition>(); }) || failed("the battle did not settle");
  }
  // After the battle and its grace: the other player waits for this one no more.
  void leaveBattle() {
    left_ = true;
    gate_.release();
  }

  // The start button, then frames until the battle shows.
  bool search() {
    ovix_Widget__ref start = GameHost::findWithId(setup_->getRoot(), game_CustomBattleScreen::kStart);
    if (!start) return failed("no start button");
    sessionLog_ = ovix_test::SessionLog::attach(*setup_->session);
    session_ = setup_->session;
    tap(start);
    pace(kGameFrameMs);
    while (!GameHost::showing<game_BattleScreen>()) {
      if (outOfTime()) return failed("no match within the bounds");
      frame();
      // A session error ends the search: the screen shows it and waits for the player.
      if (setup_->session->state == ovix_net_Session::kIdle) {
        const auto errors = sessionLog_->sessionEvents(ovix_net_Session::kEventError);
        const std::string why = "the search ended: " + (errors.empty() ? std::string("no error") : errors.back().text);
        return failed(why.c_str());
      }
    }
    pace(o_.frameMs);
    return settleBattle();
  }

  bool playBattle() {
    game_BattleScreen& battle = *game_BattleScreen::instance.get();
    if (!battle.networked) return failed("not a network battle");
    say("battle side %d level %d board %d", battle.peer ? battle.peer->getSide() : -1,
        battle.side0->level, (setup_ ? setup_->matchSetup : versus_->matchSetup)->levelIndex);
    bool pictured = false;
    int battleFrames = 0;
    while (battle.state != game_BattleScreen::kOver && !outOfTime()) {
      const game_SlotMachine& machine = *battle.slotMachine;
      if (!pictured && battle.state == game_BattleScreen::kLeverWait && !machine.isBusy()) {
        picture("battle");
        say("machine %d %d %d", (machine.machineTransform->tx >> 16) + kCabinetPoint.first,
            (machine.machineTransform->ty >> 16) + kCabinetPoint.second, machine.getMode());
        pictured = true;
      }
      person_.act(battle);
      frame();
      ++battleFrames;
    }
    say("pace %d longest %" PRId64 " frame %ld waited %" PRId64, pacer_.periodMs(), pacer_.longestMs(),
        pacer_.longestFrame(), pacer_.waitedMs());
    if (battle.state != game_BattleScreen::kOver) return failed("the battle did not end within the bounds");
    say("result winner %d turns %d hash %016" PRIx64 " link %s", battle.result, battle.turnCount,
        game_BattleTrace::current().hash, battle.endedOnLinkLoss ? "lost" : "kept");
    say("frames %d", battleFrames);
    return true;
  }

  // The end banner this player is shown: its atlas picture and the text laid out in it.
  static void sayBanner() {
    const game_BattleScreen& battle = *game_BattleScreen::instance.get();
    if (!battle.endBanner->visible) return;
    const auto shows = [&](jint number) { return battle.endBanner->image.get() == ovix_Image::get(number).get(); };
    const jint won = game_BattleEndBanner::kVictoryImage;
    const jint lost = game_BattleEndBanner::kDefeatImage;
    const java_lang_String__ref& text = battle.endBanner->shownText;
    say("banner picture %d text %s", shows(won) ? won : shows(lost) ? lost : -1,
        text ? javaStringToPlatformString(text).c_str() : "-");
  }

  // The peer may still be playing the last turn: its messages are acknowledged a while
  // before the tap that leaves.
  bool leave() {
    for (int i = 0; i < o_.graceMs / o_.frameMs; ++i) frame();
    sayBanner();
    picture("end");
    leaveBattle();
    game_.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    frames_ += 2;
    return settleOn<game_PlayMenuScreen>() || failed("the battle did not lead to the play menu");
  }

  // ---- Versus ----

  static void sayProfile(const char* when) {
    const game_VersusScreen__ref& v = game_VersusScreen::instance.ref();
    if (!v || !v->ownPlayer) return;
    say("versus %s rating %d highest %d lowest %d wins %d losses %d unfinished %d streak %d xp %d level %d",
        when, v->getRating(), v->highestRating, v->lowestRating, v->wins, v->losses, v->unfinished,
        v->streak, v->ownPlayer->xp, v->ownPlayer->level);
  }
  // A tap at the centre of one of the versus screen's hot spots; false when it has none.
  bool tapHotspot(jint id) {
    const game_HotspotList& h = *versus_->hotspots;
    const jint i = h.indexOf(id);
    if (i < 0) return false;
    const jshort* r = h.records->data + i * game_HotspotList::kFields;
    game_.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
    frames_ += 2;
    return true;
  }
  // Frames until done; false when a bound ran out first.
  bool until(const std::function<bool()>& done) {
    while (!done()) {
      if (outOfTime()) return false;
      frame();
    }
    return true;
  }
  bool signedIn() const { return versus_->state == game_VersusScreen::kReady && !versus_->statusShown; }

  // Main menu -> play menu -> versus, signed in at the web service.
  bool toVersus() {
    if (!toPlayMenu()) return false;
    tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList,
                              game_PlayMenuScreen::kVersus));
    if (!settleOn<game_VersusScreen>()) return failed("no versus screen");
    versus_ = GameHost::current<game_VersusScreen>();
    if (!until([&] { return signedIn(); })) return failed("not signed in");
    say("versus account %s", javaStringToPlatformString(versus_->ownPlayer->name).c_str());
    game_.frames(3);
    frames_ += 3;
    picture("ready");
    return true;
  }

  // The statistics panel opens the rating leaderboard: its rows, their colours, back.
  bool visitLeaderboard() {
    if (!tapHotspot(game_VersusScreen::kHotLeaderboard)) return failed("no leaderboard hot spot");
    if (!settleOn<ovix_LeaderboardScreen>()) return failed("no leaderboard");
    auto board = GameHost::current<ovix_LeaderboardScreen>();
    if (!until([&] { return board->scrollView && !board->isPopupShown(); })) return failed("no rows");
    game_.frames(8);
    frames_ += 8;
    picture("leaderboard");
    if (!game_.host.capture()) return failed("no picture");
    const ovix_RankingEntry__array__ref& rows = board->tableStyle->rows;
    int own = 0;
    int other = 0;
    for (jint i = 0; rows && i < rows->length; ++i) {
      const ovix_RankingEntry& e = *rows->data[i];
      say("leaderboard row %d %d own %d %s", e.rank, e.value, e.own,
          javaStringToPlatformString(e.name).c_str());
      // Each row is followed by its rule; the name is the second cell's text.
      auto row = ref_cast<ovix_Container__ref>(board->scrollView->getChild(2 * i));
      auto name = ref_cast<ovix_Container__ref>(row->getChild(1))->getChild(0);
      (e.own ? own : other) += game_.pixelsNear(name, e.own ? kOwnRowColour : kRowColour, 30);
    }
    say("leaderboard pixels %d %d", own, other);
    game_.tapBack();
    frames_ += 2;
    if (!settleOn<game_VersusScreen>()) return failed("the leaderboard did not lead back");
    return until([&] { return signedIn(); }) || failed("not signed in after the leaderboard");
  }
  // The skin's colours of the own and the other ranking rows' names.
  static constexpr unsigned kOwnRowColour = 0xFF808080;
  static constexpr unsigned kRowColour = 0xFFFFF6D7;

  // The search hot spot, then frames until the battle shows.
  bool searchVersus() {
    if (!tapHotspot(game_VersusScreen::kHotSearch)) return failed("no search hot spot");
    if (!versus_->statusShown) return failed("the search shows no overlay");
    picture("searching");
    session_ = versus_->session;
    pace(o_.frameMs);
    if (!until([] { return GameHost::showing<game_BattleScreen>(); })) {
      std::fprintf(stderr, "ovix_test_frontend_peer: the session in state %d, %s\n", versus_->session->state,
                   versus_->peer ? "with a peer" : "without a peer");
      return failed("no match within the bounds");
    }
    return settleBattle();
  }

  // After the grace, the tap that leaves the battle; the result and its notices tapped
  // through, the experience credited.
  bool leaveVersus() {
    for (int i = 0; i < o_.graceMs / o_.frameMs; ++i) frame();
    leaveBattle();
    game_.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    frames_ += 2;
    if (!settleOn<game_VersusScreen>()) return failed("the battle did not lead to the versus screen");
    if (versus_->state == game_VersusScreen::kResult) {
      game_.frames(3);
      frames_ += 3;
      picture("result");
    }
    for (int taps = 0; taps < 8 && versus_->state == game_VersusScreen::kResult; ++taps) {
      game_.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
      game_.frames(2);
      frames_ += 4;
    }
    if (versus_->state != game_VersusScreen::kReady) return failed("the result was not tapped through");
    if (!until([&] { return versus_->pendingXp == 0; })) return failed("the experience was not credited");
    sayProfile("profile");
    return true;
  }

  GameHost& game_;
  const PeerOptions& o_;
  ovix_peerbattle::ScriptedPerson person_;
  ovix_test::FrameGate gate_;
  ovix_peerbattle::FramePacer pacer_{1};
  // The session whose match starts the count with the other player, and whether this
  // player has left its battle since.
  ovix_net_Session__ref session_;
  bool left_ = false;
  game_NetBattleScreen__ref setup_;
  ovix_test::SessionLog__ref sessionLog_;
  game_VersusScreen__ref versus_;
  int frames_ = 0;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace

int main(int argc, char** argv) {
  ovix_test::prepareTestProcess();
  PeerOptions peer;
  std::vector<const char*> gameArgs;
  if (!takePeerOptions(argc, argv, peer, gameArgs)) return 2;
  // The game host reports a failed step as a test failure: the framework prints it.
  int gtestArgc = 1;
  testing::InitGoogleTest(&gtestArgc, argv);
  ovix_platform::registerLibraries();
  initStringConstants();
  initClassRegistry();

  int status = 1;
  {
    GameHost game("", GameHost::Network::kOnline);
    ovix_platform::PlatformConfig& config = game.host.config;
    const bool headless = config.headless;
    config.headless = false;  // keeps the game's parser from its headless frame count
    std::string error;
    switch (ovix_platform::parseOptions(static_cast<int>(gameArgs.size()), gameArgs.data(), config, error)) {
      case ovix_platform::OptionsOutcome::kHelp:
        std::fputs(ovix_platform::optionsHelp().c_str(), stdout);
        return 0;
      case ovix_platform::OptionsOutcome::kRefused:
        std::fprintf(stderr, "ovix_test_frontend_peer: %s\n", error.c_str());
        return 2;
      case ovix_platform::OptionsOutcome::kRun:
        break;
    }
    config.headless = headless;
    ovix_platform::filesConfig().vendorIdentifier = peer.vendorId;
    if (config.seedGiven) game_App::useSeed(config.seed);
    Walk walk(game, peer);
    const bool done = walk.run();
    std::printf("end %s\n", screenName());
    std::fflush(stdout);
    status = done && walk.atEnd() ? 0 : 1;
  }
  if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) status = 1;
  return status;
}
