/*
 * Starts a service program as a child process, takes its ports from its first output line, and
 * stops it with SIGTERM, returning its closing line.
 */
#include "tests/support/net/ServiceProcess.h"

#include <signal.h>

#include <sstream>

#include "tests/support/BuildPaths.h"
#include "tests/support/WaitFor.h"

namespace ovix_test {

ServiceProcess::ServiceProcess(const std::string& program, const std::vector<std::string>& options,
                               size_t portCount)
    : child_(std::make_unique<ChildProcess>(program, options)) {
  if (!child_->started()) return;
  std::istringstream line(child_->readLine(kHangGuardMs).value_or(""));
  std::vector<int> ports;
  int port = 0;
  // Parsing stops at the first non-number or out-of-range port. ports_ is set only when exactly
  // portCount were read, otherwise started() stays false.
  while (ports.size() < portCount && line >> port && port > 0 && port <= 0xFFFF) {
    ports.push_back(port);
  }
  if (ports.size() == portCount) ports_ = std::move(ports);
}

std::string ServiceProcess::stop() {
  // stop does nothing once poll reports the child, so a second stop or the destructor's returns an
  // empty line.
  if (!child_ || child_->poll()) return {};
  child_->signal(SIGTERM);
  const std::string counts = child_->readLine(kHangGuardMs).value_or("");
  child_->wait(kHangGuardMs);
  return counts;
}

void ServiceProcess::signal(int number) {
  if (child_ && !child_->poll()) child_->signal(number);
}

// A test that never called stop still has its child terminated here.
ServiceProcess::~ServiceProcess() { stop(); }

RelayProcess::RelayProcess(const std::vector<std::string>& options)
    : ServiceProcess(ovix_build::relayProgram, options, 2) {}

RendezvousProcess::RendezvousProcess(const std::vector<std::string>& options)
    : ServiceProcess(ovix_build::rendezvousProgram, options, 1) {}

}  // namespace ovix_test
