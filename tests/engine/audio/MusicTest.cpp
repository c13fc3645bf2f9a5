// Music on a fake player back end: what becomes current, what plays, the volume curve and
// the end event.
#include "engine/audio/Music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioNatives.h"
#include "engine/audio/MusicBackend.h"
#include "engine/core/System.h"
#include "platform/linux/audio/AudioSession.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using ovix_test::EndCounter;
using ovix_test::jpath;

// Files whose name contains "missing" cannot be opened; every call is logged.
class FakeMusic final : public MusicBackend {
 public:
  // A name containing "missing" gets player 0, which FileThatCannotBeOpenedPlaysSilently expects
  // to do nothing; other names get ids counting up from 1, so a log line shows which open made
  // which player.
  int32_t open(const std::string& path) override {
    if (path.find("missing") != std::string::npos) return 0;
    log.push_back("open " + std::to_string(next) + " " + path);
    return next++;
  }
  void play(int32_t p, bool loop) override {
    log.push_back("play " + std::to_string(p) + (loop ? " loop" : " once"));
  }
  void stop(int32_t p) override { log.push_back("stop " + std::to_string(p)); }
  void pause(int32_t p) override { log.push_back("pause " + std::to_string(p)); }
  void resume(int32_t p) override { log.push_back("resume " + std::to_string(p)); }
  void release(int32_t p) override { log.push_back("release " + std::to_string(p)); }
  void setGain(float g) override { gain = g; }
  // Reports the end only once: the flag is cleared on read, so a single frame sees a finished
  // track.
  bool takeFinished() override {
    bool f = finished;
    finished = false;
    return f;
  }

  std::vector<std::string> log;
  int32_t next = 1;
  // -1 marks "never set", because every gain the tests expect lies between 0 and 1.
  float gain = -1.0f;
  bool finished = false;
};

struct MusicTest : testing::Test {
  FakeMusic fake;
  MusicBackend* previous = nullptr;

  // The fake is installed before audioInit, and the other-audio hint is cleared first, because
  // OtherAudioKeepsMusicFromPlaying shows that audioInit reads it.
  void SetUp() override {
    previous = setMusicBackend(&fake);
    ovix_platform::setAudioSessionOtherAudioHint(false);
    ASSERT_TRUE(audioInit(true));  // also drops any current music
    ovix_System::setVolume(0, 100);
  }
  void TearDown() override {
    // Clears the current track first, then restores the volume and the hint and runs the tasks
    // they post, before the previous back end goes back in.
    nativeMusicClear();
    ovix_platform::setAudioSessionOtherAudioHint(false);
    ovix_System::setVolume(0, 100);
    ovix_System::runPosted();
    setMusicBackend(previous);
  }
  // One frame as the frame loop runs it: audio first, then the posted tasks.
  void frame() {
    audioFrame();
    ovix_System::runPosted();
  }
  // Returns the log so far and empties it, so each check sees only the calls made since the last
  // take.
  std::vector<std::string> takeLog() { return std::exchange(fake.log, {}); }
};

TEST_F(MusicTest, PreparesAtConstructionAndPlaysOnceOrForEver) {
  auto once = make<ovix_Music>(jpath("/music/a.ogg"));
  auto loop = make<ovix_Music>(jpath("/music/b.ogg"));
  loop->setLooping(true);
  // Players are opened at construction, so they get ids 1 and 2 in construction order.
  EXPECT_EQ(once->player, 1);
  EXPECT_EQ(loop->player, 2);
  takeLog();
  once->play();
  EXPECT_EQ(currentMusic().get(), once.get());
  loop->play(-40);  // the pan is ignored
  // Playing b stops and releases a's player before b starts, and a's player field goes back to 0.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"play 1 once", "stop 1", "release 1",
                                                 "play 2 loop"}));
  EXPECT_EQ(once->player, 0);
}

TEST_F(MusicTest, PlayingTheCurrentTrackAgainDoesNotRestartIt) {
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  m->setLooping(true);
  m->play();
  m->play();
  m->play(10);
  // Only one open (at construction) and one play are logged: repeated plays of the current track
  // make no calls, with or without a pan.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"open 1 /music/a.ogg", "play 1 loop"}));
}

TEST_F(MusicTest, SwitchingTracksReleasesTheOldPlayerAndRecreatesItLater) {
  auto a = make<ovix_Music>(jpath("/music/a.ogg"));
  auto b = make<ovix_Music>(jpath("/music/b.ogg"));
  a->setLooping(true);
  b->setLooping(true);
  a->play();
  b->play();
  EXPECT_EQ(a->player, 0);
  EXPECT_EQ(currentMusic().get(), b.get());
  takeLog();
  a->play();
  // a's player was released when b took over, so playing a again opens a new player, number 3,
  // before playing it.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"stop 2", "release 2", "open 3 /music/a.ogg",
                                                 "play 3 loop"}));
  b->stop();  // not current: nothing
  EXPECT_TRUE(takeLog().empty());
  a->stop();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"stop 3", "release 3"}));
  EXPECT_FALSE(currentMusic());
}

TEST_F(MusicTest, VolumeFollowsTheCurveAtPlayAndAtOnce) {
  struct VolumeCase {
    int volume;
    float gain;
  };
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  ovix_System::setVolume(0, 50);
  m->play();
  // The gain is pushed when play starts, taken from the volume set just before: 50 gives about
  // 0.0562.
  EXPECT_NEAR(fake.gain, 0.0562f, 0.0005f) << "taken at the start";
  for (VolumeCase c : {VolumeCase{100, 1.0f}, VolumeCase{50, 0.0562f}, VolumeCase{0, 0.0f}}) {
    ovix_System::setVolume(0, c.volume);
    // Each later setVolume reaches the playing track at once.
    EXPECT_NEAR(fake.gain, c.gain, 0.0005f) << c.volume;
  }
  m->stop();
  fake.gain = -1.0f;
  ovix_System::setVolume(0, 80);
  EXPECT_EQ(fake.gain, -1.0f) << "no current music, no player to set";
}

TEST_F(MusicTest, SinglePlayFiresOneEndEventAndIsNoLongerCurrent) {
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  auto counter = make<EndCounter>();
  m->addListener(counter);
  m->play();
  frame();
  fake.finished = true;  // the player reached the end
  // Five frames after the end was reported still give only one event, because takeFinished clears
  // the flag.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(counter->ends, 1);
  EXPECT_EQ(counter->lastSource, m.get());
  EXPECT_FALSE(currentMusic());
  takeLog();
  audioSuspend();
  audioResume();
  // After a suspend and resume, the ended track makes no calls.
  EXPECT_TRUE(takeLog().empty()) << "a resume does not bring the ended track back";
  m->play();
  // The ended track's player was released, so playing it again opens player 2.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"open 2 /music/a.ogg", "play 2 once"}));
  m->removeAllListeners();
}

TEST_F(MusicTest, LoopingTrackNeverFiresTheEndEvent) {
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  m->setLooping(true);
  auto counter = make<EndCounter>();
  m->addListener(counter);
  m->play();
  fake.finished = true;
  // A looping track ignores the finished flag: it fires no event and stays current.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(counter->ends, 0);
  EXPECT_EQ(currentMusic().get(), m.get());
  m->removeAllListeners();
}

TEST_F(MusicTest, OtherAudioKeepsMusicFromPlaying) {
  ovix_platform::setAudioSessionOtherAudioHint(true);
  // audioInit runs again so that it picks up the hint set just above.
  ASSERT_TRUE(audioInit(true));
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  takeLog();
  m->play();
  EXPECT_TRUE(takeLog().empty());
  EXPECT_FALSE(currentMusic());
}

TEST_F(MusicTest, InterruptionPausesAndResumesOrDropsTheTrack) {
  auto m = make<ovix_Music>(jpath("/music/a.ogg"));
  m->setLooping(true);
  m->play();
  takeLog();
  ovix_platform::raiseAudioSessionInterruption(true);
  ovix_platform::raiseAudioSessionInterruption(false);
  // An interruption pauses the player, and its end resumes the same player.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"pause 1", "resume 1"}));
  EXPECT_EQ(currentMusic().get(), m.get());
  ovix_platform::raiseAudioSessionInterruption(true);
  ovix_platform::setAudioSessionOtherAudioHint(true);
  ovix_platform::raiseAudioSessionInterruption(false);
  // If other audio is playing when the interruption ends, the track is stopped and released
  // instead of resumed.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"pause 1", "stop 1", "release 1"}));
  EXPECT_FALSE(currentMusic());
}

TEST_F(MusicTest, FileThatCannotBeOpenedPlaysSilently) {
  auto m = make<ovix_Music>(jpath("/music/missing.ogg"));
  // The open was refused, so there is no player; play, volume and stop then log nothing.
  EXPECT_EQ(m->player, 0);
  m->play();
  ovix_System::setVolume(0, 30);
  m->stop();
  EXPECT_TRUE(takeLog().empty());
}

}  // namespace
