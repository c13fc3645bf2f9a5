#include "tests/support/FrameGate.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace ovix_test {

namespace {

// Both processes read and write the counters in place.
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free);

// Each place's lock byte, past the counters: a record lock ends with its process, however
// the process ends.
constexpr off_t kLockBase = 4096;

bool lockByte(int fd, int place) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockBase + place;
  lock.l_len = 1;
  return fcntl(fd, F_SETLK, &lock) == 0;
}

}  // namespace

FrameGate::~FrameGate() {
  if (shared_) {
    release();
    munmap(shared_, sizeof(Shared));
  }
  if (fd_ >= 0) close(fd_);
}

bool FrameGate::open(const std::string& path, std::string& error) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0 || ftruncate(fd_, sizeof(Shared)) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  for (int place = 0; place < 2 && place_ < 0; ++place) {
    if (lockByte(fd_, place)) place_ = place;
  }
  if (place_ < 0) {
    error = path + ": two players hold it already";
    return false;
  }
  void* mapped = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (mapped == MAP_FAILED) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // A new file reads as zeros: both places not counting yet.
  shared_ = static_cast<Shared*>(mapped);
  return true;
}

void FrameGate::start() {
  if (!shared_) return;
  started_ = true;
  frames_ = 0;
  Place& own = shared_->places[place_];
  own.frames.store(0);
  own.state.store(1);
}

void FrameGate::release() {
  if (shared_ && place_ >= 0) shared_->places[place_].state.store(2);
  started_ = false;
}

bool FrameGate::otherAlive() const {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockBase + (1 - place_);
  lock.l_len = 1;
  return fcntl(fd_, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

int64_t FrameGate::beforeFrame(const std::function<bool()>& giveUp) {
  if (!started_) return 0;
  ++frames_;
  shared_->places[place_].frames.store(frames_);
  const Place& other = shared_->places[1 - place_];
  const auto begun = std::chrono::steady_clock::now();
  while (true) {
    const int32_t state = other.state.load();
    if (state == 2) break;
    const int64_t theirs = state == 1 ? other.frames.load() : 0;
    if (frames_ - theirs <= kLead || !otherAlive() || giveUp()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
      .count();
}

}  // namespace ovix_test
