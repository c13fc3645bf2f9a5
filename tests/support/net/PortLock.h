// A lock on one fixed port of this machine, for the tests that bind one (the local-network
// session's 35497, which every player on the machine shares and hears on): a lock file
// named by the port in the system's temporary folder, so that two test runs, from one
// checkout or two, never use the port at once. Held from construction to destruction.
#pragma once

#include <string>

namespace ovix_test {

class PortLock {
 public:
  // Waits until the port is free, within the guard against a hang (a test failure after
  // it: another run holds the port that long).
  explicit PortLock(int port);
  ~PortLock();
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace ovix_test
