#include "tests/support/net/RelayProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace ovix_test {
namespace {

// Reads one line, waiting at most `millis` in all.
std::string readLine(int fd, int millis) {
  std::string line;
  char c;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, millis) != 1 || read(fd, &c, 1) != 1 || c == '\n') return line;
    line.push_back(c);
  }
}

}  // namespace

RelayProcess::RelayProcess(const std::vector<std::string>& options) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  std::vector<std::string> args{OVIX_TEST_RELAY_PROGRAM};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  output_ = pipeFds[0];
  if (pid_ > 0 && std::sscanf(readLine(output_, 10000).c_str(), "%d %d", &portA_, &portB_) != 2) {
    portA_ = portB_ = 0;
  }
}

std::string RelayProcess::stop() {
  std::string counts;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    counts = readLine(output_, 10000);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  return counts;
}

RelayProcess::~RelayProcess() {
  stop();
  if (output_ >= 0) close(output_);
}

}  // namespace ovix_test
