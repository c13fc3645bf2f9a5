/*
 * Plays battles without a window for a command-line simulator. parseOptions turns the flags into
 * Options, boot loads a content bundle and runs the game app's loading steps once, and play drives
 * the shared battle screen frame by frame until the battle is over or the frame cap is reached.
 * play returns the seed, winner, turns, frames and trace hash. playPerson wraps play so that a
 * scripted PlainPerson acts before each frame. Until boot succeeds, play returns a result holding
 * only the seed.
 */
#include "tools/battlesim/BattleSim.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataFile.h"
#include "engine/core/MathUtil.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "game/core/App.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/battle/BattleTrace.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tools/battlesim/PlainPerson.h"

namespace ovix_battlesim {

namespace {

// The demo's design screen.
constexpr jint kScreenWidth = 1024;
// Set as the render size in boot, before the graphics are initialised.
constexpr jint kScreenHeight = 600;
// Loading steps 0-4: everything but the saved settings.
constexpr int kLoadingSteps = 5;

// Holds the booted app, and also tells boot whether it has already run.
StaticRef<game_App__ref> g_app;

// Adapts the trace's function-pointer listener to a std::function. The context must point to one
// that lives through the battle, and play passes the options' traceLine.
void traceToFunction(const game_BattleTrace::Record& record, void* context) {
  (*static_cast<const std::function<void(const std::string&)>*>(context))(
      game_BattleTrace::format(record));
}

}  // namespace

// Parses base 10 with strtoll. Empty text or trailing characters ("12x") give "not a number", and
// overflow or a value outside [min, max] gives the range message. The result is an empty string on
// success, and out is left untouched on failure.
std::string readNumber(const char* text, int64_t min, int64_t max, int64_t& out) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0') return "not a number";
  if (errno == ERANGE || v < min || v > max) {
    return "outside " + std::to_string(min) + " to " + std::to_string(max);
  }
  out = v;
  return {};
}

namespace {

// What the options ask of the start, once all are read.
OptionsOutcome startRefusal(const Options& options, bool levelGiven, std::string& error) {
  const StartKind kind = options.start.kind;
  // The first check that fails sets the message: a non-local start without --person, a non-local
  // start with --level, or a non-negative person level without --campaign.
  if (kind != StartKind::kLocal && !options.person) {
    error = "a start kind needs --person";
  } else if (kind != StartKind::kLocal && levelGiven) {
    error = "--level: the start kind chooses the board";
  } else if (options.start.personLevel >= 0 && kind != StartKind::kCampaign) {
    error = "--person-level: only with --campaign";
  } else {
    return OptionsOutcome::kRun;
  }
  return OptionsOutcome::kRefused;
}

}  // namespace

OptionsOutcome parseOptions(int argc, const char* const* argv, Options& options,
                            std::string& error) {
  bool levelGiven = false;
  // The span skips the program name, and an argc of 1 or less gives no arguments.
  std::span<const char* const> args(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i];
    if (name == "--help") return OptionsOutcome::kHelp;
    if (name == "--trace" || name == "--person") {
      (name == "--trace" ? options.trace : options.person) = true;
      continue;
    }
    const bool startKind = name == "--practice" || name == "--quick" || name == "--custom" ||
                           name == "--campaign";
    // A second start kind is refused: "--quick --custom 3" gives "--custom: one start kind at a
    // time".
    if (startKind && options.start.kind != StartKind::kLocal) {
      error = name + ": one start kind at a time";
      return OptionsOutcome::kRefused;
    }
    if (name == "--practice" || name == "--quick") {
      options.start.kind = name == "--practice" ? StartKind::kPractice : StartKind::kQuick;
      continue;
    }
    // Every name still accepted here takes a value.
    if (!startKind && name != "--bundle" && name != "--battles" && name != "--seed" &&
        name != "--level" && name != "--person-level") {
      error = name + ": not an option";
      return OptionsOutcome::kRefused;
    }
    if (i + 1 == args.size()) {
      error = name + ": needs a value";
      return OptionsOutcome::kRefused;
    }
    // The pre-increment consumes the value, so the loop does not read it again as a name.
    const char* value = args[++i];
    int64_t n = 0;
    std::string why;
    if (name == "--bundle") {
      if (!*value) why = "an empty name";
      options.bundle = value;
    } else if (name == "--battles") {
      why = readNumber(value, 1, 1'000'000, n);
      // If the number is refused, n stays 0 and so does battles, but the run is refused below
      // anyway.
      options.battles = static_cast<int>(n);
    } else if (name == "--seed") {
      // Battle i plays seed S + i: the last seed must not wrap.
      why = readNumber(value, INT64_MIN, INT64_MAX - 1'000'000, n);
      options.seed = n;
    } else if (name == "--custom") {
      why = readNumber(value, 1, 10, n);
      // Keeps a --person-level given before this flag, whichever comes first.
      options.start = {StartKind::kCustom, static_cast<int>(n), options.start.personLevel};
    } else if (name == "--campaign") {
      why = readNumber(value, 0, 1000, n);
      options.start = {StartKind::kCampaign, static_cast<int>(n), options.start.personLevel};
    } else if (name == "--person-level") {
      why = readNumber(value, 0, 30, n);
      options.start.personLevel = static_cast<int>(n);
    } else {
      // Only --level remains here.
      why = readNumber(value, 0, 1000, n);
      options.level = static_cast<int>(n);
      levelGiven = true;
    }
    if (!why.empty()) {
      error = name + " " + value + ": " + why;
      return OptionsOutcome::kRefused;
    }
  }
  // The checks across options run only after every flag is read, so their order on the command
  // line does not matter.
  return startRefusal(options, levelGiven, error);
}

std::string optionsHelp() {
  return "usage: ovix-battlesim [options]\n"
         "  --bundle DIR   the content folder (default: the demo bundle of the build)\n"
         "  --battles N    battles to play, 1 to 1000000 (default: 1)\n"
         "  --seed S       battle i seeds both generators with S + i (default: 0)\n"
         "  --level L      the level index the battles are played on (default: 0)\n"
         "  --trace        print every turn's trace record\n"
         "  --person       side 0 is played by a plain person: the group the machine\n"
         "                 shows, no items, a stop 0.3 to 1.2 s after full speed\n"
         "  --practice     with --person: the play menu's practice\n"
         "  --quick        with --person: a custom battle at the default strength 5\n"
         "  --custom N     with --person: a custom battle at opponent strength 1 to 10\n"
         "  --campaign L   with --person: the campaign level of index L on the map\n"
         "  --person-level P  with --campaign: the person's level, 0 to 30 (default:\n"
         "                 the lowest that may start the level), no skill points spent\n"
         "  --help         this text\n"
         "One line per battle: seed, winner, turns, frames and the trace's hash; with\n"
         "--person a last line: person wins W of N (P %). A battle not over after\n"
         "100000 frames fails the run (exit status 1).\n";
}

std::string describe(const BattleResult& r) {
  char line[160];
  // The winner is printed as "none" when the battle never ended.
  const std::string winner = r.over() ? std::to_string(r.winner) : "none";
  // The hash is printed as 16 zero-padded hex digits, and snprintf cuts the line at 159 characters
  // if it is longer.
  std::snprintf(line, sizeof line, "seed %" PRId64 " winner %s turns %d frames %d hash %016" PRIx64,
                r.seed, winner.c_str(), r.turns, r.frames, r.hash);
  return line;
}

std::string personSummary(int wins, int battles) {
  return "person wins " + std::to_string(wins) + " of " + std::to_string(battles) + " (" +
         std::to_string(battles > 0 ? wins * 100 / battles : 0) + " %)";
}

bool boot(const std::string& bundle, std::string& error) {
  // Boots only once; later calls return true whatever bundle they name.
  if (g_app) return true;
  try {
    installAuxReleaseHook();
    ovix_platform::filesConfig().resourcesFolder = bundle;
    ovix_System::languageCode = platformStringToJavaString("en");
    ovix_DataFile::load();
    ovix_System::renderWidth = kScreenWidth;
    ovix_System::renderHeight = kScreenHeight;
    ovix_GL::init();
    ovix_Graphics2D::init();
    game_App__ref app = make<game_App>();
    app->start();
    // The app must be started before its loading steps run.
    for (int step = 0; step < kLoadingSteps; ++step) app->loadStep();
    // The loading steps create the battle screen singleton, and a bundle that doesn't is refused.
    if (!game_BattleScreen::instance) {
      error = "the game data of " + bundle + " holds no battle screen";
      return false;
    }
    // g_app is set only after loading succeeds, so after a failed boot the app still counts as not
    // booted.
    g_app = app;
    return true;
  } catch (const java_lang_Throwable__ref& e) {
    error = javaStringToPlatformString(e->messageOrClassName());
    return false;
  }
}

game_BattleScreen* battleScreen() { return game_BattleScreen::instance.get(); }

std::string levelProblem(int level) {
  game_BattleScreen* battle = battleScreen();
  // No battle screen, or no level list, counts as zero levels.
  const int count = battle && battle->levels ? battle->levels->length : 0;
  if (level < count) return {};
  const std::string prefix = "--level " + std::to_string(level) + ": no such level ";
  if (count == 0) return prefix + "(the game data has none)";
  return prefix + "(the game data has levels 0 to " + std::to_string(count - 1) + ")";
}

BattleResult play(const PlayOptions& options) {
  BattleResult result;
  result.seed = options.seed;
  game_App__ref app = g_app;
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  // Without a boot, only the seed is filled in.
  if (!app || !battle) return result;

  game_BattleTrace& trace = game_BattleTrace::current();
  // The listener is installed only when traceLine is set, and the context points at that function
  // inside options.
  trace.listener = options.traceLine ? &traceToFunction : nullptr;
  trace.listenerContext = const_cast<std::function<void(const std::string&)>*>(&options.traceLine);

  // Both generators are seeded with the same value, so a seed replays the same battle.
  game_BattleScreen::randomSeed = options.seed;
  ovix_MathUtil::setSeed(options.seed);
  const bool started = options.start ? options.start(*battle)
                                     : battle->startLocalBattle(options.level, 0, true, true);
  // On a failed start the listener is cleared, so later traces do not call back into these
  // options.
  if (!started) {
    trace.listener = nullptr;
    return result;
  }
  app->setCurrentRaw(battle);
  int frame = 0;
  // Each frame runs the before hook, posted tasks, update, the optional paint, tick and then the
  // after hook, which is given the frame count starting at 1.
  while (battle->state != game_BattleScreen::kOver && frame < options.frameCap) {
    if (options.beforeFrame) options.beforeFrame();
    ovix_System::runPosted();
    app->updateCurrent();
    if (options.paint) app->paintCurrent();
    app->tick();
    ++frame;
    if (options.afterFrame) options.afterFrame(*battle, frame);
  }
  result.frames = frame;
  result.turns = battle->turnCount;
  // The winner is set only for a finished battle; otherwise the default stays and over() reports
  // false.
  if (battle->state == game_BattleScreen::kOver) result.winner = battle->result;
  result.hash = trace.hash;
  // Listener and context are detached because traceLine belongs to options, which ends with this
  // call.
  trace.listener = nullptr;
  trace.listenerContext = nullptr;
  // The next battle starts from a screen that is not current, as a menu's start does.
  app->setCurrentRaw(make<ovix_Displayable>());
  return result;
}

BattleResult playPerson(const PersonStart& start, int level, PlayOptions options) {
  // The person plays side 0, and its choices are seeded from the battle seed.
  PlainPerson person(0, static_cast<uint64_t>(options.seed));
  game_BattleScreen* battle = battleScreen();
  // start is captured by reference, which holds because play runs entirely within this call.
  options.start = [&start, level](game_BattleScreen& screen) {
    return startForPerson(screen, start, level);
  };
  // The caller's hook is moved out and chained, so it still runs first and then the person acts.
  std::function<void()> before = std::move(options.beforeFrame);
  // battle is null without a boot, but play then returns before any frame, so this lambda never
  // runs.
  options.beforeFrame = [&person, battle, before] {
    if (before) before();
    person.act(*battle);
  };
  return play(options);
}

}  // namespace ovix_battlesim
