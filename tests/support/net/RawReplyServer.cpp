/*
 * Runs the reply server: start binds a listening socket to a loopback port the system picks and
 * starts serve on a thread, which accepts one connection at a time and answers it before the next.
 * Every wait is a poll of at most 50 milliseconds, so after stop sets the flag the thread ends
 * within one slice and is joined.
 */
#include "tests/support/net/RawReplyServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace ovix_test {

namespace {

constexpr int kPollMillis = 50;
// How long one connection may take to send its request and take the reply.
constexpr auto kConnectionTime = std::chrono::seconds(10);

// Polls in short slices until the deadline; true as soon as any event is reported, an error or
// hang-up included, false on a poll failure or when the deadline passes.
bool readyWithin(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, kPollMillis);
    if (n > 0) return true;
    if (n < 0) return false;
  }
  return false;
}

}  // namespace

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::move(reply)) {}

RawReplyServer::~RawReplyServer() { stop(); }

bool RawReplyServer::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listener_, 8) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { serve(); });
  return true;
}

std::string RawReplyServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RawReplyServer::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  // The listener is closed only after the join, so serve never polls a closed descriptor.
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void RawReplyServer::serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, kPollMillis) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    ::close(connection);
  }
}

void RawReplyServer::answer(int connection) {
  const auto deadline = std::chrono::steady_clock::now() + kConnectionTime;
  std::string head;
  char buffer[4096];
  // The head is read until its blank line, 64 KiB, a stop or a silent client, whichever comes
  // first; its contents are never looked at.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping_) {
    if (!readyWithin(connection, POLLIN, deadline)) return;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
  // The reply goes out in pieces as the socket takes them, then the write side is shut so that a
  // client reading to the end sees the stream close.
  for (size_t sent = 0; sent < reply_.size() && !stopping_;) {
    if (!readyWithin(connection, POLLOUT, deadline)) return;
    // The client may close as soon as it has seen enough: no SIGPIPE for that.
    const ssize_t n = ::send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(connection, SHUT_WR);
}

}  // namespace ovix_test
