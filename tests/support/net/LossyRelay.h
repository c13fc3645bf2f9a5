// A lossy relay between two loopback UDP endpoints, written on raw sockets so that it
// shares nothing with the code under test. It owns two sockets, one facing each side;
// each side sends to its socket and the relay forwards to the other side from the other
// socket, so both see the relay as their peer. The first sender on a socket becomes that
// side; datagrams from anyone else are ignored.
//
// Faults are drawn from one seeded generator: a datagram may be dropped, duplicated,
// held back a number of ticks (which reorders it) or truncated. Truncation keeps the
// 12-byte connection header and cuts inside the records, since anything shorter is a
// close notice to the receiver.
//
// A test ticks it between frames; the relay program (RelayMain.cpp) ticks it by the
// clock to forward between two processes.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/net/NetTestSupport.h"

namespace ovix_test {

struct RelayFaults {
  uint32_t seed = 1;
  double drop = 0;       // chance a datagram is lost
  double duplicate = 0;  // chance it is sent twice
  double truncate = 0;   // chance it is cut inside its records
  int maxDelay = 0;      // each copy waits 0 to maxDelay ticks
  // At most this many datagrams in a row dropped from one side (0: no limit); the
  // datagram after such a run goes through whatever its draw said.
  int maxDropRun = 0;
};

struct RelayCounts {
  int received = 0;
  int dropped = 0;
  int duplicated = 0;
  int truncated = 0;
  int delayed = 0;
  int forwarded = 0;
};

class LossyRelay {
 public:
  static constexpr size_t kKeptHeader = 12;

  explicit LossyRelay(const RelayFaults& faults, uint32_t host = kLoopback);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  // The ports the two sides send to.
  int portA() const { return sides_[0].port; }
  int portB() const { return sides_[1].port; }

  // One tick: reads both sockets, applies the faults, and forwards every datagram whose
  // delay has run out.
  void tick();
  const RelayCounts& counts() const { return counts_; }

 private:
  struct Side {
    int fd = -1;
    int port = 0;
    bool known = false;  // the far end's address, learnt from its first datagram
    uint32_t address = 0;
    int farPort = 0;
    int dropRun = 0;  // datagrams dropped in a row from this side
  };
  struct Held {
    long due;
    long order;
    int to;  // the side it goes to
    Bytes bytes;
  };

  void readSide(int from);
  void hold(int to, Bytes bytes);
  void forward(const Held& h);
  bool chance(double p);

  Side sides_[2];
  std::vector<Held> held_;
  RelayFaults faults_;
  std::mt19937 random_;
  long tick_ = 0;
  long order_ = 0;
  RelayCounts counts_;
};

}  // namespace ovix_test
