// The two players of a two-process test counting their frames together, as two devices
// running at one frame rate do. A link is given up after 180 of one side's frames without
// a datagram from the other; on a busy machine one process can be held up for seconds
// while the other keeps counting, and the test would take the slow machine for a lost
// player. Through one small file that both map, each publishes its frame count and waits
// before a frame while it is more than kLead frames ahead of the other, so that the
// other's silence is never counted in frames it did not have the chance to run. A player
// that lets go, or is gone (its lock on the file ends with its process), is not waited
// for, so a player killed mid-battle still costs the other its link.
//
// A relay between the players (one that holds datagrams back for a number of its own
// ticks) takes the file's third place: after each tick it serves one more of the frames
// the players have begun, and a player waits while it is more than kRelayLead frames past
// the last one served. So a relay that the machine holds up stops the players' frames
// with it, and its delays stay a few of their frames long, however late its ticks come.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace ovix_test {

class FrameGate {
 public:
  // Frames one player may run ahead of the other: one idle send's interval, so that the
  // other's silence seen in this player's frames stays far inside the link's 180.
  static constexpr int64_t kLead = 30;
  // Frames a player may run past the relay's last served frame: a few ticks of a relay
  // that keeps the players' pace, so that they seldom wait for it.
  static constexpr int64_t kRelayLead = 8;

  FrameGate() = default;
  ~FrameGate();
  FrameGate(const FrameGate&) = delete;
  FrameGate& operator=(const FrameGate&) = delete;

  // Opens (making it when missing) the file the two players share and takes its first
  // free place; false with the reason (a third player among them).
  bool open(const std::string& path, std::string& error);
  // The same for the relay between them: its place; false with the reason (a second
  // relay).
  bool openAsRelay(const std::string& path, std::string& error);
  bool isOpen() const { return shared_ != nullptr; }
  // Counts from here: the link exists from now on. The relay: serves from here, and the
  // players wait for it from now on.
  void start();
  bool started() const { return started_; }
  // A player, before each frame once started: counts it, and waits while this player is
  // too far ahead of a player still counting or of the relay still serving, or until
  // `giveUp` says so (the run's own bound). The milliseconds it waited.
  int64_t beforeFrame(const std::function<bool()>& giveUp);
  // The relay, after each of its ticks once started: one more frame served, never past
  // the furthest frame that a player still counting has begun. The frames served.
  int64_t serveFrame();
  // Counts (or serves) no more: no one waits for this player or relay any longer.
  void release();

 private:
  struct Place {
    std::atomic<int64_t> frames;
    // 0 not counting yet, 1 counting, 2 let go.
    std::atomic<int32_t> state;
  };
  // The players' places, then the relay's.
  static constexpr int kRelayPlace = 2;
  struct Shared {
    Place places[3];
  };
  bool openPlace(const std::string& path, int first, int last, std::string& error);
  bool alive(int place) const;
  // Whether this player must wait before its next frame for the one at the place.
  bool tooFarAhead(int place, int64_t lead) const;

  int fd_ = -1;
  int place_ = -1;
  Shared* shared_ = nullptr;
  bool started_ = false;
  int64_t frames_ = 0;
};

}  // namespace ovix_test
