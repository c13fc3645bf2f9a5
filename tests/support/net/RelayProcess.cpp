/*
 * Starts the relay program with the given options and reads its two ports from its first line;
 * stop sends SIGTERM and returns the counts line the relay prints as it ends.
 */
#include "tests/support/BuildPaths.h"
#include "tests/support/net/RelayProcess.h"

#include <signal.h>

#include <cstdio>

namespace ovix_test {

RelayProcess::RelayProcess(const std::vector<std::string>& options)
    : child_(std::make_unique<ChildProcess>(ovix_build::relayProgram, options)) {
  if (!child_->started()) return;
  const std::string ports = child_->readLine(10000).value_or("");
  // A missing or malformed line leaves both ports 0, so started is false.
  if (std::sscanf(ports.c_str(), "%d %d", &portA_, &portB_) != 2) portA_ = portB_ = 0;
}

std::string RelayProcess::stop() {
  if (!child_ || child_->poll()) return {};
  child_->signal(SIGTERM);
  const std::string counts = child_->readLine(10000).value_or("");
  child_->wait(10000);
  return counts;
}

RelayProcess::~RelayProcess() { stop(); }

}  // namespace ovix_test
