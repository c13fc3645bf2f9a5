// A save killed at any moment leaves record 0 whole: the old payload or the new one,
// never a refused file (which would be set aside) and no pile of temporary files. The
// saver is a program of its own, killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "game/core/RecordStore.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/game/core/tools/RecordSaver.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"

namespace {

using Clock = std::chrono::steady_clock;

// Which of the saver's payloads the reader holds, or -1 for neither.
int payloadOf(const ovix_DataBuffer__ref& reader) {
  if (reader->limit - reader->position != ovix_test::kSaverPayloadSize) return -1;
  const unsigned which = static_cast<uint8_t>(reader->readByte());
  if (which > 1) return -1;
  for (int j = 1; j < ovix_test::kSaverPayloadSize; ++j) {
    if (static_cast<uint8_t>(reader->readByte()) != ovix_test::saverPayloadByte(which, j)) return -1;
  }
  return static_cast<int>(which);
}

// The saver on the folder, once it has saved (within 10 s); null when it did not start
// or save.
std::unique_ptr<ovix_test::ChildProcess> startSaver(const std::string& docs) {
  const std::string deviceId = javaStringToPlatformString(jstr(ovix_test::kTestDeviceId));
  auto saver = std::make_unique<ovix_test::ChildProcess>(ovix_build::recordSaver,
                                                         std::vector<std::string>{docs, deviceId});
  if (!saver->started() || saver->readLine(ovix_test::kHangGuardMs) != "saved") return nullptr;
  return saver;
}

TEST(RecordKillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  ovix_test::RecordFolder folder;
  game_RecordStore__ref store = make<game_RecordStore>(1024);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  // Up to 200 kills in 30 s; on a busy machine, where the saver starts slowly, on until
  // the 20 the check needs, however long they take (within the guard against a hang).
  const auto start = Clock::now();
  const auto enough = [&](int kills) {
    const auto spent = Clock::now() - start;
    return kills >= 200 || (kills >= 20 && spent >= std::chrono::seconds(30)) ||
           spent >= ovix_test::kLongHangGuard;
  };
  int kills = 0;
  int temporariesLeft = 0;
  int seen[2] = {0, 0};
  while (!enough(kills)) {
    std::unique_ptr<ovix_test::ChildProcess> saver = startSaver(folder.docs());
    ASSERT_TRUE(saver) << "the saver did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    saver->signal(SIGKILL);
    const int status = saver->wait(ovix_test::kHangGuardMs);
    ASSERT_EQ(status, -1) << "the saver stopped by itself";
    ASSERT_FALSE(saver->timedOut) << "the saver outlived its kill";
    ++kills;

    std::vector<std::string> before = folder.files();
    temporariesLeft += static_cast<int>(before.size()) - 1;
    ovix_DataBuffer__ref reader = store->load(0);
    ASSERT_TRUE(reader) << "after kill " << kills;
    const int which = payloadOf(reader);
    ASSERT_NE(which, -1) << "after kill " << kills;
    ++seen[which];
    ASSERT_EQ(folder.files(), std::vector<std::string>{"RMS0"}) << "after kill " << kills;
  }
  std::printf("%d kills; payloads found %d and %d times; %d temporary files removed\n", kills,
              seen[0], seen[1], temporariesLeft);
  EXPECT_GE(kills, 20);
}

}  // namespace
