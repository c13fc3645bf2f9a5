/*
 * Relays datagrams between two non-blocking sockets, one facing each side. Each tick reads every
 * waiting datagram from both sockets, draws its faults and queues each copy with a due tick. It
 * then sends every copy whose tick has come, from the socket that faces its target. All draws come
 * from one seeded generator, so the same seed and the same arrival order give the same faults.
 */
#include "tests/support/net/LossyRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/linux/net/NetGuard.h"

namespace ovix_test {

LossyRelay::LossyRelay(const RelayFaults& faults, uint32_t host)
    : faults_(faults), random_(faults.seed) {
  for (Side& side : sides_) {
    side.fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(host);
    socklen_t length = sizeof at;
    // A failure to open a socket, make it non-blocking, bind it to a system-chosen port or read
    // that port back aborts the process, since a relay without both ports is of no use.
    if (side.fd < 0 || fcntl(side.fd, F_SETFL, fcntl(side.fd, F_GETFL) | O_NONBLOCK) != 0 ||
        bind(side.fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        getsockname(side.fd, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
      std::perror("relay socket");
      std::abort();
    }
    side.port = ntohs(at.sin_port);
  }
}

LossyRelay::~LossyRelay() {
  for (Side& side : sides_) close(side.fd);
}

bool LossyRelay::chance(double p) {
  // A chance of 0 draws nothing, so a fault left at 0 leaves the sequence of the other draws
  // unchanged.
  return p > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

void LossyRelay::tick() {
  ++tick_;
  readSide(0);
  readSide(1);
  // Due datagrams leave in the order they were held; a later one with a shorter delay
  // overtakes an earlier one.
  std::stable_sort(held_.begin(), held_.end(), [](const Held& x, const Held& y) {
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  size_t n = 0;
  while (n < held_.size() && held_[n].due <= tick_) forward(held_[n++]);
  held_.erase(held_.begin(), held_.begin() + static_cast<long>(n));
}

void LossyRelay::readSide(int from) {
  Side& side = sides_[from];
  Bytes buffer(65536);
  for (;;) {
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t n = recvfrom(side.fd, buffer.data(), buffer.size(), 0,
                               reinterpret_cast<sockaddr*>(&sender), &length);
    // The socket is non-blocking, so a negative count ends the loop once nothing is waiting.
    if (n < 0) return;
    const uint32_t address = ntohl(sender.sin_addr.s_addr);
    const int port = ntohs(sender.sin_port);
    if (!side.known) {
      side.known = true;
      side.address = address;
      side.farPort = port;
    } else if (side.address != address || side.farPort != port) {
      continue;
    }
    ++counts_.received;
    // Drawn every time, so that a limit leaves the other draws as they were.
    if (chance(faults_.drop) && (faults_.maxDropRun <= 0 || side.dropRun < faults_.maxDropRun)) {
      ++side.dropRun;
      ++counts_.dropped;
      continue;
    }
    // Any datagram that gets through resets the run. With maxDropRun 2, two drops in a row make
    // the third datagram pass, although its drop draw is still taken.
    side.dropRun = 0;
    Bytes bytes(buffer.begin(), buffer.begin() + n);
    if (bytes.size() > kKeptHeader + 1 && chance(faults_.truncate)) {
      // keep lies in [12, size − 1], so at least one byte is cut and the header stays whole; for a
      // 20-byte datagram keep is 12 to 19.
      const size_t keep = std::uniform_int_distribution<size_t>(kKeptHeader, bytes.size() - 1)(random_);
      bytes.resize(keep);
      ++counts_.truncated;
    }
    if (chance(faults_.duplicate)) {
      ++counts_.duplicated;
      // The duplicate is held first and draws its own delay, so the two copies may leave on
      // different ticks and in either order.
      hold(1 - from, bytes);
    }
    hold(1 - from, std::move(bytes));
  }
}

void LossyRelay::hold(int to, Bytes bytes) {
  const int delay =
      faults_.maxDelay > 0 ? std::uniform_int_distribution<int>(0, faults_.maxDelay)(random_) : 0;
  if (delay > 0) ++counts_.delayed;
  held_.push_back({tick_ + delay, order_++, to, std::move(bytes)});
}

void LossyRelay::forward(const Held& h) {
  const Side& target = sides_[h.to];
  // Nothing to forward to before that side has spoken.
  if (!target.known) return;
  ovix_platform::checkDestination(target.address);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(target.address);
  to.sin_port = htons(static_cast<uint16_t>(target.farPort));
  // A failed send is neither counted nor retried; the copy has already left held_.
  if (sendto(target.fd, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
             sizeof to) >= 0) {
    ++counts_.forwarded;
  }
}

}  // namespace ovix_test
