#include "tests/support/FrameGate.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

bool FrameGate::open(const std::string& path, std::string& error) { return openPlace(path, 0, 1, error); }

bool FrameGate::openAsRelay(const std::string& path, std::string& error) {
  return openPlace(path, kRelayPlace, kRelayPlace, error);
}

bool FrameGate::openPlace(const std::string& path, int first, int last, std::string& error) {
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0 || ftruncate(fd_, sizeof(Shared)) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  for (int place = first; place <= last && place_ < 0; ++place) {
    if (lockByte(fd_, place)) place_ = place;
  }
  if (place_ < 0) {
    error = path + (first == kRelayPlace ? ": a relay holds it already" : ": two players hold it already");
    return false;
  }
  void* mapped = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (mapped == MAP_FAILED) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // A new file reads as zeros: every place not counting yet.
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

bool FrameGate::alive(int place) const {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockBase + place;
  lock.l_len = 1;
  return fcntl(fd_, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool FrameGate::tooFarAhead(int place, int64_t lead) const {
  const Place& other = shared_->places[place];
  const int32_t state = other.state.load();
  if (state == 2) return false;
  // A player not counting yet is at its frame 0; a relay is waited for only once it
  // serves, since a match without one has none.
  if (state == 0 && place == kRelayPlace) return false;
  const int64_t theirs = state == 1 ? other.frames.load() : 0;
  return frames_ - theirs > lead && alive(place);
}

int64_t FrameGate::beforeFrame(const std::function<bool()>& giveUp) {
  if (!started_ || place_ == kRelayPlace) return 0;
  ++frames_;
  shared_->places[place_].frames.store(frames_);
  const auto begun = std::chrono::steady_clock::now();
  while ((tooFarAhead(1 - place_, kLead) || tooFarAhead(kRelayPlace, kRelayLead)) && !giveUp()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
      .count();
}

int64_t FrameGate::serveFrame() {
  if (!started_ || place_ != kRelayPlace) return 0;
  int64_t furthest = 0;
  for (int player = 0; player < 2; ++player) {
    const Place& p = shared_->places[player];
    if (p.state.load() == 1) furthest = std::max(furthest, p.frames.load());
  }
  // One frame a tick: a relay that comes late catches up tick by tick, so that what it
  // holds back for a number of its ticks is held as many of the players' frames.
  if (frames_ < furthest) ++frames_;
  shared_->places[place_].frames.store(frames_);
  return frames_;
}

}  // namespace ovix_test
