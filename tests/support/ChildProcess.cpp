/*
 * Starts a program with posix_spawn, with its input and output on pipes and its environment built
 * from the test's own. Output is read without blocking into a partial line and then into `lines`,
 * and readLine takes from there. poll, wait and finish reap the child, and wait kills it with
 * SIGKILL once its deadline passes. The destructor calls wait(0), so a child still running at that
 * point is killed and reaped.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

// The test's environment, which is copied for the child.
extern char** environ;

namespace ovix_test {
namespace {

using Clock = std::chrono::steady_clock;

// Returns the milliseconds left until the deadline, clamped at 0, because a negative timeout makes
// poll wait without limit.
int millisLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           Errors errors, const std::vector<std::string>& extra) {
  int in[2], out[2];
  // The pipe ends are close-on-exec, so the child keeps only the descriptors that dup2 puts at its
  // standard input and output. dup2's copies do not inherit that flag. If a pipe fails, pid_ and
  // the descriptors stay -1.
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The argv pointers point into `all`, which must live until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (errors == Errors::kIntoOutput) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  }
  // A child is none of its parent's Google Test shards: a test program started again
  // with a filter would otherwise find its one test in another shard and run nothing.
  std::vector<std::string> dropped{"GTEST_SHARD_INDEX=", "GTEST_TOTAL_SHARDS=",
                                   "GTEST_SHARD_STATUS_FILE="};
  std::vector<std::string> added = extra;
  // A sanitized child that is not a test program (the game itself) lacks the test
  // programs' sanitizer defaults: without this one its leak scan at exit can crash on a
  // stale record of the GL driver's thread storage (tests/support/TestProcess.cpp).
  if (std::none_of(added.begin(), added.end(),
                   [](const std::string& e) { return e.starts_with("ASAN_OPTIONS="); })) {
    const char* options = std::getenv("ASAN_OPTIONS");
    added.push_back(std::string("ASAN_OPTIONS=") + (options ? std::string(options) + ":" : "") +
                    "intercept_tls_get_addr=0");
  }
  // Each added entry's "NAME=" prefix is dropped from the inherited entries, so the added one
  // replaces them. "ASAN_OPTIONS=x" drops every inherited "ASAN_OPTIONS=" entry.
  for (const std::string& e : added) dropped.push_back(e.substr(0, e.find('=') + 1));
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (std::none_of(dropped.begin(), dropped.end(),
                     [entry](const std::string& name) { return entry.starts_with(name); })) {
      environment.push_back(*e);
    }
  }
  for (std::string& e : added) environment.push_back(e.data());
  environment.push_back(nullptr);
  // posix_spawn treats argv[0] as a path and does not search PATH.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0) {
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's pipe ends so that, once the child exits, no writer is left and
  // reading the output reaches its end.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  // A child that has gone must not end the test with a broken pipe.
  ::signal(SIGPIPE, SIG_IGN);
}

// wait(0) has no time left, so a running child is killed and reaped at once, and an exited one is
// only reaped.
ChildProcess::~ChildProcess() {
  if (pid_ > 0) wait(0);
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

bool ChildProcess::writeLine(const std::string& line) {
  if (input_ < 0) return false;
  const std::string bytes = line + "\n";
  // A short write counts as a failure and is not retried.
  return write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// Queued lines are taken first. Otherwise it waits for output for the time left, drains it, and
// looks again.
std::optional<std::string> ChildProcess::readLine(int millis) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(millis);
  while (true) {
    if (!lines.empty()) {
      std::string line = std::move(lines.front());
      lines.erase(lines.begin());
      return line;
    }
    if (outputEnded_ || output_ < 0) return std::nullopt;
    pollfd p{output_, POLLIN, 0};
    const int wait = millisLeft(end);
    if (::poll(&p, 1, wait) != 1) return std::nullopt;
    drain();
  }
}

// Reads while poll reports data ready at once. A read of 0 bytes, or an error other than EINTR,
// ends the output, and a last line with no newline is then kept. Returns false when no more is
// waiting for now.
bool ChildProcess::drain() {
  if (outputEnded_ || output_ < 0) return true;
  char buffer[4096];
  while (true) {
    pollfd p{output_, POLLIN, 0};
    if (::poll(&p, 1, 0) != 1) return false;
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      outputEnded_ = true;
      if (!partial_.empty()) lines.push_back(std::move(partial_));
      partial_.clear();
      return true;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        lines.push_back(std::move(partial_));
        partial_.clear();
      } else {
        partial_.push_back(buffer[i]);
      }
    }
  }
}

// WNOHANG checks without blocking. The status is the exit code, or -1 when a signal ended the
// child.
bool ChildProcess::poll() {
  if (exited_) return true;
  if (pid_ <= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
  exited_ = true;
  pid_ = -1;
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return true;
}

// Checks once a millisecond. At the deadline it kills with SIGKILL, then waits blocking for the
// reap and sets timedOut.
int ChildProcess::wait(int millis) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(millis);
  while (!poll()) {
    if (pid_ <= 0) return -1;
    if (millisLeft(end) == 0) {
      kill(pid_, SIGKILL);
      int raw = 0;
      waitpid(pid_, &raw, 0);
      pid_ = -1;
      exited_ = true;
      status = -1;
      timedOut = true;
      break;
    }
    usleep(1000);
  }
  return status;
}

// Drains before waiting so that the child is not left blocked on a full output pipe. Between
// drains it polls for the time left.
int ChildProcess::finish(int millis) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(millis);
  while (!drain() && millisLeft(end) > 0) {
    pollfd p{output_, POLLIN, 0};
    ::poll(&p, 1, millisLeft(end));
  }
  return wait(millisLeft(end));
}

// Signals only a child that has not been reaped, so a pid that was freed is never signalled.
void ChildProcess::signal(int number) {
  if (pid_ > 0 && !exited_) kill(pid_, number);
}

}  // namespace ovix_test
