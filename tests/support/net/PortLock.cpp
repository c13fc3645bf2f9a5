/*
 * Takes the port's lock file with a non-blocking exclusive flock, retrying every 100 milliseconds
 * until the hang guard's deadline; closing the descriptor in the destructor releases the lock.
 */
#include "tests/support/net/PortLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/support/WaitFor.h"

namespace ovix_test {

PortLock::PortLock(int port) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ovix-test-port-" + std::to_string(port) + ".lock")).string();
  // Any user's run may take it: the file is made readable and writable by all.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    ADD_FAILURE() << path << ": " << std::strerror(errno);
    return;
  }
  // The mode given to open is reduced by the umask, so the permissions are set again for other
  // users' runs.
  fchmod(fd_, 0666);
  const auto deadline = std::chrono::steady_clock::now() + kLongHangGuard;
  // held_ stays false when the guard runs out or the file cannot be opened.
  while (!(held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "port " << port << " stayed held by another test run (" << path << ")";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

PortLock::~PortLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace ovix_test
