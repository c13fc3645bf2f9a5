/*
 * Starts front-end peer processes, gathers what each printed into a PeerRun, and checks the
 * results of a two-player battle against each other. runPeers starts every player before it waits
 * on any, so they run at once, and all the waits share one deadline. Each output line is split at
 * its first space into a fact's name and value, which numbers, expectOneBattle, playerWon and
 * paceVerdict then read. The picture readers find a PNG path in a "picture" line of the output and
 * the virtual screen's size in the "screen" fact, and scale virtual points onto the decoded image.
 */
#include "tests/game/frontend/FrontendPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/linux/images/ImageDecoder.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"

namespace ovix_test {

// Splits the fact into words and keeps only those strtoll reads to their end: "12 x7 -3" gives
// {12, -3}, and an absent fact gives an empty vector.
std::vector<long long> PeerRun::numbers(const std::string& name) const {
  std::vector<long long> values;
  std::istringstream words(fact(name));
  for (std::string word; words >> word;) {
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (*end == '\0') values.push_back(v);
  }
  return values;
}

std::vector<PeerRun> runPeers(const std::vector<std::vector<std::string>>& options) {
  // One deadline for all players, taken before any is started, so each later wait gets only what
  // is left of it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPeerRunMs);
  std::vector<std::unique_ptr<ChildProcess>> players;
  for (const std::vector<std::string>& o : options) {
    players.push_back(std::make_unique<ChildProcess>(ovix_build::frontendPeerProgram, o,
                                                     ChildProcess::Errors::kIntoOutput));
  }
  std::vector<PeerRun> runs(players.size());
  for (size_t i = 0; i < players.size(); ++i) {
    // The time left to the shared deadline; finish is never passed less than 1 ms, even once the
    // deadline has gone by.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    PeerRun& run = runs[i];
    run.status = players[i]->finish(static_cast<int>(std::max<long long>(left.count(), 1)));
    for (const std::string& line : players[i]->lines) {
      run.output += line + "\n";
      const size_t space = line.find(' ');
      // A line without a space goes only into output; a later line with the same first word
      // overwrites the earlier fact.
      if (space != std::string::npos) run.facts[line.substr(0, space)] = line.substr(space + 1);
    }
  }
  return runs;
}

std::string paceVerdict(const std::string& paceA, const std::string& paceB) {
  // A link is given up after this many of one side's frames without a datagram.
  constexpr long long kSilentFrames = 180;
  std::string verdict;
  bool missed = false;
  int player = 0;
  // Players are numbered in the order of the arguments, so paceA is player 0.
  for (const std::string& pace : {paceA, paceB}) {
    long long period = 0, longest = 0, frame = 0, waited = 0;
    verdict += "player " + std::to_string(player++) + ": ";
    // Unless all four numbers parse, the player gets the no-pace line and does not count as
    // missed.
    if (std::sscanf(pace.c_str(), "%lld longest %lld frame %lld waited %lld", &period, &longest, &frame,
                    &waited) != 4) {
      verdict += "no pace (its battle did not run)\n";
      continue;
    }
    // Worked: at 16 ms a frame the limit is 180 × 16 = 2880 ms, so a longest frame of 3000 ms
    // missed it and one of 2880 ms kept it.
    const bool over = longest > kSilentFrames * period;
    missed = missed || over;
    verdict += "longest frame " + std::to_string(longest) + " ms (frame " + std::to_string(frame) +
               ") at " + std::to_string(period) + " ms a frame, " + std::to_string(waited) +
               " ms waiting for the other: " + (over ? "missed" : "kept") + " its pace within the link's " +
               std::to_string(kSilentFrames) + " silent frames (" + std::to_string(kSilentFrames * period) +
               " ms)\n";
  }
  return verdict + (missed ? "a player was held up longer than the link allows: a busy machine"
                           : "neither player was held up that long: a fault, not a busy machine");
}

void expectOneBattle(const PeerRun& a, const PeerRun& b, int level) {
  // Both traces go with every failure below: each player's whole output and the pace verdict.
  SCOPED_TRACE("the first player:\n" + a.output + "the second:\n" + b.output);
  SCOPED_TRACE(paceVerdict(a.fact("pace"), b.fact("pace")));
  for (const PeerRun* run : {&a, &b}) {
    EXPECT_EQ(run->status, 0);
    EXPECT_EQ(run->fact("end"), "play-menu");
    // An ASSERT in a void function returns from it, so a run without three battle numbers ends the
    // checks before any index below reads past the end.
    ASSERT_EQ(run->numbers("battle").size(), 3u);
    EXPECT_EQ(run->numbers("battle")[1], level);
    EXPECT_FALSE(run->fact("result").empty());
    EXPECT_TRUE(run->fact("result").ends_with(" link kept")) << run->fact("result");
  }
  // The battle numbers are read as side, level and board; the two sides add up to 1.
  EXPECT_EQ(a.numbers("battle")[0] + b.numbers("battle")[0], 1) << "sides 0 and 1";
  EXPECT_EQ(a.numbers("battle")[2], b.numbers("battle")[2]) << "one board";
  EXPECT_EQ(a.fact("result"), b.fact("result")) << "winner, turns and trace hash";
  EXPECT_NE(a.fact("device"), b.fact("device"));
  // Each is shown its own result: the winner the won picture (65), the other the lost.
  for (const PeerRun* run : {&a, &b}) {
    const bool won = playerWon(*run);
    EXPECT_EQ(run->fact("banner"), won ? "picture 65 text Victory!" : "picture 64 text Defeat!");
  }
}

bool playerWon(const PeerRun& run) {
  const std::vector<long long> battle = run.numbers("battle");
  const std::vector<long long> result = run.numbers("result");
  // An empty battle or result fact counts as not won; only the first number of each is compared.
  return !battle.empty() && !result.empty() && battle[0] == result[0];
}

namespace {

// The player's picture decoded, with the virtual screen's size; no image (after
// ADD_FAILURE) when it cannot be read.
struct Picture {
  ovix_platform::ImageDecoding png;
  // The virtual screen's size from the "screen" fact; it stays zero when readPicture finds no
  // picture.
  long long width = 0;
  long long height = 0;

  // The pixel at a point of the virtual screen; false outside the picture.
  bool at(int vx, int vy, Rgba& out) const {
    const ovix_platform::ImagePixels& image = *png.image;
    // Virtual coordinates are scaled onto the image by integer division: on a 640-wide virtual
    // screen and a 1280-wide image, x 10 reads image column 20.
    const long long x = vx * image.width / width;
    const long long y = vy * image.height / height;
    // An image with fewer than three channels reads as no pixel; alpha is never read, and the
    // pixel comes back opaque.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || image.channels < 3) return false;
    // Rows follow one another, with each pixel's channels side by side.
    const uint8_t* p = image.bytes.data() + (static_cast<size_t>(y) * image.width + x) * image.channels;
    out = Rgba{p[0], p[1], p[2], 255};
    return true;
  }
};

Picture readPicture(const PeerRun& run, const std::string& picture) {
  Picture out;
  const std::vector<long long> screen = run.numbers("screen");
  std::string path;
  std::istringstream pictures(run.output);
  for (std::string line; std::getline(pictures, line);) {
    const std::string ending = "-" + picture + ".png";
    // A line is taken when it starts with "picture " and ends with "-<picture>.png"; the path is
    // what follows those 8 characters, and the last such line wins.
    if (line.rfind("picture ", 0) == 0 && line.size() > ending.size() &&
        line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
      path = line.substr(8);
    }
  }
  // Without a positive size or a path, the Picture comes back with no image, which callers test
  // before they call at.
  if (screen.size() != 2 || screen[0] <= 0 || screen[1] <= 0 || path.empty()) {
    ADD_FAILURE() << "no " << picture << " picture:\n" << run.output;
    return out;
  }
  out.width = screen[0];
  out.height = screen[1];
  out.png = ovix_platform::decodeImageFileAt(path, ovix_platform::formatBit(ovix_platform::ImageFormat::kPng));
  if (!out.png.image) ADD_FAILURE() << path << ": " << out.png.error;
  return out;
}

}  // namespace

bool picturePixel(const PeerRun& run, const std::string& picture, int vx, int vy, Rgba& out) {
  const Picture p = readPicture(run, picture);
  // readPicture has already added the failure.
  if (!p.png.image) return false;
  if (!p.at(vx, vy, out)) {
    ADD_FAILURE() << picture << ": no pixel at " << vx << ", " << vy;
    return false;
  }
  return true;
}

int lightPixels(const PeerRun& run, const std::string& picture, int left, int top, int right, int bottom) {
  const Picture p = readPicture(run, picture);
  if (!p.png.image) return -1;
  int light = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      Rgba c{};
      // Near-white means every channel at 220 or more; points that fall outside the picture are
      // skipped, not counted.
      if (p.at(x, y, c) && c.r >= 220 && c.g >= 220 && c.b >= 220) ++light;
    }
  }
  return light;
}

}  // namespace ovix_test
