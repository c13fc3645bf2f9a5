// Call-level contracts of the sound system on the recording OpenAL back end.
#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggBackend.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/Lock.h"
#include "engine/core/System.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/RecordingAL.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/WaitFor.h"

namespace {

using ovix_test::ALRecord;
using ovix_test::HeldAL;
using ovix_test::jpath;
using ovix_test::loadedSound;
using ovix_test::RecordingAL;
using ovix_test::ScopedALBackend;
using ovix_test::TempDir;
using ovix_test::waitForLoader;
using ovix_test::writeTone;

// The state value the test writes into a source so that the next poll sees it as finished.
constexpr int32_t kStopped = 0x1014;

// Each test runs on the recording OpenAL back end with a fresh ovix_Audio::init, a 2205-frame mono
// tone and a 3000-frame stereo tone.
struct SoundTest : testing::Test {
  RecordingAL al;
  ScopedALBackend scoped{&al};
  TempDir dir;
  std::string mono, stereo;

  void SetUp() override {
    ovix_Audio::init();
    mono = writeTone(dir, "mono.ogg", 1, 2205);
    stereo = writeTone(dir, "stereo.ogg", 2, 3000);
  }
  void TearDown() override { EXPECT_TRUE(waitForLoader()); }

  // Source names are kept in ovix_Audio::sources, indexed the same way as sourceIndex.
  uint32_t source(int i) const { return static_cast<uint32_t>(ovix_Audio::sources->data[i]); }
  // Marks source i as stopped on the recording back end, as if its sound had played out.
  void endSource(int i) { al.sourcei(source(i), ovix_Audio::kAlSourceState, kStopped); }
  // Returns the calls recorded after an earlier log size, so a check sees exactly what one play or
  // stop did.
  std::vector<ALRecord> callsSince(size_t from) const {
    auto log = al.log();
    return std::vector<ALRecord>(log.begin() + static_cast<long>(from), log.end());
  }
};

TEST_F(SoundTest, LoaderFillsMonoAndStereoBuffers) {
  auto m = loadedSound(mono);
  auto s = loadedSound(stereo);
  ASSERT_NE(m->getBuffer(), 0);
  ASSERT_NE(s->getBuffer(), 0);
  // Buffer bytes are frames times 2 per channel: 2205 mono frames give 4410 bytes, and 3000 stereo
  // frames give 12000.
  EXPECT_EQ(al.bufferSize(m->getBuffer()), 2205 * 2);
  EXPECT_EQ(al.bufferSize(s->getBuffer()), 3000 * 4) << "frames * 4 bytes";
  bool sawMono = false, sawStereo = false;
  // Finds each buffer's alBufferData call and checks that its format matches the channel count.
  for (const ALRecord& r : al.log()) {
    if (r.call != "alBufferData") continue;
    if (r.i[0] == m->getBuffer()) sawMono = r.i[1] == ovix_Audio::kAlFormatMono16;
    if (r.i[0] == s->getBuffer()) sawStereo = r.i[1] == ovix_Audio::kAlFormatStereo16;
  }
  EXPECT_TRUE(sawMono);
  EXPECT_TRUE(sawStereo);
}

TEST_F(SoundTest, UnreadableFilesStaySilent) {
  dir.write("bad.ogg", std::string(100, 'z'));
  writeTone(dir, "three.ogg", 3, 1000);
  for (std::string name : {"bad.ogg", "three.ogg", "missing.ogg"}) {
    // Damaged, three-channel and missing files all end with buffer 0, and playing them makes no
    // OpenAL call.
    auto s = loadedSound(dir.file(name));
    EXPECT_EQ(s->getBuffer(), 0) << name;
    size_t before = al.log().size();
    s->play();
    EXPECT_TRUE(callsSince(before).empty()) << name;
    EXPECT_EQ(ovix_Audio::busyMask, 0);
  }
}

TEST_F(SoundTest, NinePlaysFillSourcesInOrderAndDropTheNinth) {
  std::vector<ovix_Sound__ref> sounds;
  // Nine sounds of the same file; the test waits for the loader once, for all of them.
  for (int i = 0; i < 9; ++i) sounds.push_back(make<ovix_Sound>(jpath(mono)));
  ASSERT_TRUE(waitForLoader());
  for (int i = 0; i < 8; ++i) {
    sounds[i]->play();
    EXPECT_EQ(sounds[i]->sourceIndex, i);
    EXPECT_EQ(ovix_Audio::playing->data[i].get(), sounds[i].get());
    // Sound i takes source i, and its buffer is attached there.
    EXPECT_EQ(al.sourceParameter(source(i), ovix_Audio::kAlBuffer), sounds[i]->getBuffer());
  }
  // Eight sources with one bit each: all busy is 0xff.
  EXPECT_EQ(ovix_Audio::busyMask, 0xff);
  size_t before = al.log().size();
  sounds[8]->play();
  EXPECT_EQ(sounds[8]->sourceIndex, -1);
  // With every source busy, the ninth play is dropped: sourceIndex stays -1 and no call is made.
  EXPECT_TRUE(callsSince(before).empty()) << "no playing sound is cut off";
  EXPECT_EQ(ovix_Audio::busyMask, 0xff);
}

TEST_F(SoundTest, ReplayRestartsOnTheSameSource) {
  auto s = loadedSound(mono);
  s->play();
  ASSERT_EQ(s->sourceIndex, 0);
  endSource(0);  // finished, but not yet polled: it still holds the source
  size_t before = al.log().size();
  s->play(50);
  EXPECT_EQ(s->sourceIndex, 0);
  EXPECT_EQ(ovix_Audio::busyMask, 1);
  auto calls = callsSince(before);
  // A replay stops, repositions and plays again on its own source: exactly three calls, and no new
  // source is taken.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].call, "alSourceStop");
  EXPECT_EQ(calls[1].call, "alSource3f");
  // Pan 50 gives x = 0.5, as in the unit-circle test below.
  EXPECT_FLOAT_EQ(calls[1].f[0], 0.5f);
  EXPECT_EQ(calls[2].call, "alSourcePlay");
  EXPECT_EQ(calls[2].i[0], source(0));
}

TEST_F(SoundTest, UpdateFreesFinishedSourcesAndTheLowestIsReused) {
  std::vector<ovix_Sound__ref> sounds;
  for (int i = 0; i < 5; ++i) sounds.push_back(make<ovix_Sound>(jpath(mono)));
  ASSERT_TRUE(waitForLoader());
  for (int i = 0; i < 4; ++i) sounds[i]->play();
  // Sources 3 and 1 are marked finished out of order; update frees both, leaving bits 0 and 2 set,
  // which is 0b0101.
  endSource(3);
  endSource(1);
  ovix_Audio::update();
  EXPECT_EQ(ovix_Audio::busyMask, 0b0101);
  EXPECT_EQ(sounds[1]->sourceIndex, -1);
  EXPECT_EQ(sounds[3]->sourceIndex, -1);
  EXPECT_FALSE(ovix_Audio::playing->data[3]);
  sounds[4]->play();
  // With sources 1 and 3 free, the next play takes 1, the lowest, and sound 3 then gets 3.
  EXPECT_EQ(sounds[4]->sourceIndex, 1) << "lowest free first";
  sounds[3]->play();
  EXPECT_EQ(sounds[3]->sourceIndex, 3);
}

TEST_F(SoundTest, LoopingIsSetWhenASourceIsTaken) {
  auto s = loadedSound(mono);
  s->setLooping(true);
  s->play();
  // Looping is set on the source at play time, from the sound's own flag.
  EXPECT_EQ(al.sourceParameter(source(0), ovix_Audio::kAlLooping), 1);
  ovix_Audio::update();
  // update frees only sources that report stopped, and this loop's source was never marked so.
  EXPECT_EQ(s->sourceIndex, 0) << "a playing loop keeps its source";
}

TEST_F(SoundTest, PanPlacesTheSourceOnTheUnitCircle) {
  struct PanCase {
    int pan;
    float x, y;
  };
  auto s = loadedSound(mono);
  // The expected points fit x = pan/100, y = sqrt(1 - x*x) and z = 0: pan 50 gives (0.5, 0.866),
  // and pan 0 gives (0, 1).
  for (PanCase c : {PanCase{-100, -1.0f, 0.0f}, PanCase{0, 0.0f, 1.0f},
                    PanCase{50, 0.5f, 0.8660254f}, PanCase{100, 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.pan);
    // Stops first, so each play takes a source afresh and sets its position.
    s->stop();
    size_t before = al.log().size();
    s->play(c.pan);
    bool seen = false;
    for (const ALRecord& r : callsSince(before)) {
      if (r.call != "alSource3f") continue;
      seen = true;
      EXPECT_EQ(r.i[1], ovix_Audio::kAlPosition);
      EXPECT_NEAR(r.f[0], c.x, 1e-6);
      EXPECT_NEAR(r.f[1], c.y, 1e-6);
      EXPECT_EQ(r.f[2], 0.0f);
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(SoundTest, StopDetachesTheBufferAndIgnoresIdleSounds) {
  auto s = loadedSound(mono);
  size_t before = al.log().size();
  s->stop();
  // Stopping a sound that holds no source makes no OpenAL call.
  EXPECT_TRUE(callsSince(before).empty());
  s->play();
  s->stop();
  EXPECT_EQ(s->sourceIndex, -1);
  EXPECT_EQ(ovix_Audio::busyMask, 0);
  EXPECT_FALSE(ovix_Audio::playing->data[0]);
  // Stop detaches the buffer, leaving the source with buffer 0.
  EXPECT_EQ(al.sourceParameter(source(0), ovix_Audio::kAlBuffer), 0);
}

TEST_F(SoundTest, PlayBeforeLoadingIsSilentAndNotRemembered) {
  HeldAL gated(al);
  gated.gateOpen = false;  // the loader cannot finish before the first play
  ScopedALBackend scope(&gated);
  auto s = make<ovix_Sound>(jpath(mono));
  s->play();
  EXPECT_EQ(s->getBuffer(), 0);
  EXPECT_EQ(ovix_Audio::busyMask, 0);
  gated.gateOpen = true;
  ASSERT_TRUE(waitForLoader());
  EXPECT_NE(s->getBuffer(), 0);
  EXPECT_EQ(ovix_Audio::busyMask, 0) << "the early play is not replayed";
  s->play();
  EXPECT_EQ(s->sourceIndex, 0);
}

TEST_F(SoundTest, BufferThatCannotBeMadeIsLoadedAgainAtTheNextPlay) {
  HeldAL refusing(al);
  // With refuse set, HeldAL fails to make the buffer, so the load ends with buffer 0 and
  // reloadWanted set.
  refusing.refuse = true;
  ScopedALBackend refuse(&refusing);
  auto s = loadedSound(mono);
  EXPECT_EQ(s->getBuffer(), 0);
  EXPECT_TRUE(s->reloadWanted);
  // The loader waits at the gate until the refusal is lifted: it could otherwise take
  // the queued load first.
  refusing.gateOpen = false;
  s->play();  // queues it again; not heard this time
  EXPECT_EQ(ovix_Audio::busyMask, 0);
  refusing.refuse = false;
  refusing.gateOpen = true;
  ASSERT_TRUE(waitForLoader());
  // With the refusal lifted, the queued reload succeeds and the next play is heard.
  EXPECT_NE(s->getBuffer(), 0);
  s->play();
  EXPECT_EQ(s->sourceIndex, 0);
}

// The Ogg back end in use, but for files whose name holds "bad": their opening throws.
struct ThrowingOgg final : OggBackend {
  explicit ThrowingOgg(OggBackend& inner) : inner(inner) {}
  // Every other path goes to the wrapped back end unchanged.
  std::unique_ptr<Stream> open(const std::string& path) override {
    if (path.find("bad") != std::string::npos) throw std::runtime_error("decoder failure");
    return inner.open(path);
  }
  OggBackend& inner;
};

TEST_F(SoundTest, ASoundWhoseLoadThrowsStaysSilentAndTheLoaderServesTheNext) {
  // Wraps whichever Ogg back end is installed, which comes back when the scope ends.
  ThrowingOgg throwing(oggBackend());
  ovix_test::ScopedBackend<OggBackend, &setOggBackend> scope(&throwing);
  const std::string bad = writeTone(dir, "bad.ogg", 1, 2205);
  // stderr is captured to check that the loader reports the failed sound.
  testing::internal::CaptureStderr();
  ovix_Sound__ref failed = make<ovix_Sound>(jpath(bad));
  ovix_Sound__ref next = make<ovix_Sound>(jpath(stereo));
  const bool served = waitForLoader();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("a sound could not be loaded"),
            std::string::npos);
  ASSERT_TRUE(served);
  EXPECT_EQ(failed->getBuffer(), 0);
  // A throwing load is not retried: unlike a refused buffer, it leaves reloadWanted false.
  EXPECT_FALSE(failed->reloadWanted);
  // The loader carries on after the exception and loads the next queued sound.
  EXPECT_NE(next->getBuffer(), 0);
  failed->play();
  EXPECT_EQ(ovix_Audio::busyMask, 0);
}

TEST_F(SoundTest, ShutdownWaitsForTheLoadUnderWayAndDropsTheQueueUntilInit) {
  HeldAL gated(al);
  gated.gateOpen = false;
  ScopedALBackend scope(&gated);
  ovix_Sound__ref first = make<ovix_Sound>(jpath(mono));
  ovix_Sound__ref second = make<ovix_Sound>(jpath(stereo));
  // The test reads the loader's fields under its monitor to see where the loader thread is.
  ovix_SoundLoader& loader = *ovix_Audio::loader.get();
  // Waits until the loader has taken the first sound and is blocked inside the gated back end.
  ASSERT_TRUE(ovix_test::waitFor([&] {
    LockHold hold(loader.monitor.get());
    return loader.loading;  // the first is taken, its buffer held at the gate
  }));
  // The gate opens once the shutdown has begun and waits for the load under way.
  std::thread opener([&] {
    ovix_test::waitFor([&] {
      LockHold hold(loader.monitor.get());
      return loader.stopping;
    });
    gated.gateOpen = true;
  });
  // shutdown must wait for the load under way; the opener thread opens the gate only after
  // stopping is set, so a return before that load ended would leave gateOpen false.
  ovix_Audio::shutdown();
  EXPECT_TRUE(gated.gateOpen) << "returned before the load under way was done";
  opener.join();
  EXPECT_NE(first->getBuffer(), 0);
  EXPECT_TRUE(second->reloadWanted) << "dropped, to be loaded when next played";
  {
    // The thread is parked with nothing queued, so nothing can load after the shutdown.
    LockHold hold(loader.monitor.get());
    EXPECT_TRUE(loader.queue.empty());
    EXPECT_TRUE(loader.stopping);
    EXPECT_FALSE(loader.loading);
  }
  EXPECT_EQ(second->getBuffer(), 0) << "nothing is loaded after the shutdown";
  // After a new init, the next play queues the dropped sound again, and it loads.
  ovix_Audio::init();
  second->play();
  ASSERT_TRUE(waitForLoader());
  EXPECT_NE(second->getBuffer(), 0);
}

OVIX_REF(WatchedSound, ovix_Sound);
// A sound that records which thread destroyed it: 1 for the main thread, 2 for any other.
struct WatchedSound : ovix_Sound {
  using ref = WatchedSound__ref;
  WatchedSound(const java_lang_String__ref& name, std::atomic<int>* died)
      : ovix_Sound(name), died(died) {}
  ~WatchedSound() override { *died = ovix_System::isMainThread() ? 1 : 2; }
  std::atomic<int>* died;
};

TEST_F(SoundTest, QueuedSoundsLiveUntilLoadedAndDieOnTheMainThread) {
  HeldAL gated(al);
  gated.gateOpen = false;
  ScopedALBackend scope(&gated);
  std::atomic<int> died{0};
  // The returned reference is dropped at once, so only the loader's queue keeps the sound alive.
  make<WatchedSound>(jpath(stereo), &died);  // the caller drops its count at once
  EXPECT_EQ(died, 0) << "kept alive while queued";
  gated.gateOpen = true;
  ASSERT_TRUE(waitForLoader());
  EXPECT_EQ(died, 1) << "released by the main thread once loaded";
}

}  // namespace
