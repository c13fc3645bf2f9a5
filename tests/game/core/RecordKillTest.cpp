// A save killed at any moment leaves record 0 whole: the old payload or the new one,
// never a refused file (which would be set aside) and no pile of temporary files. The
// saver is a program of its own, killed with SIGKILL at random moments.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/DataBuffer.h"
#include "game/core/RecordStore.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/game/core/tools/RecordSaver.h"
#include "tests/support/BuildPaths.h"

extern char** environ;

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

// Starts the saver on the folder and waits (at most 10 s) until it has saved once; its
// process id, or -1.
pid_t startSaver(std::string docs) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string deviceId = javaStringToPlatformString(jstr(ovix_test::kTestDeviceId));
  char* argv[] = {const_cast<char*>(ovix_build::recordSaver), docs.data(), deviceId.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, ovix_build::recordSaver, &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  pollfd ready{out[0], POLLIN, 0};
  char line[8] = {};
  if (pid > 0 && (poll(&ready, 1, 10000) != 1 || read(out[0], line, sizeof line) < 5)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  close(out[0]);
  return pid;
}

TEST(RecordKillTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  ovix_test::RecordFolder folder;
  game_RecordStore__ref store = make<game_RecordStore>(1024);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  // Up to 200 kills in 30 s; on a loaded machine, where the saver starts slowly, on
  // until the 20 the check needs, for at most 90 s.
  const auto start = Clock::now();
  const auto enough = [&](int kills) {
    const auto spent = Clock::now() - start;
    return kills >= 200 || (kills >= 20 && spent >= std::chrono::seconds(30)) ||
           spent >= std::chrono::seconds(90);
  };
  int kills = 0;
  int temporariesLeft = 0;
  int seen[2] = {0, 0};
  while (!enough(kills)) {
    pid_t pid = startSaver(folder.docs());
    ASSERT_GT(pid, 0) << "the saver did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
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
