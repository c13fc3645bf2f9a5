// A TCP server on 127.0.0.1 that answers every connection with the same bytes, whatever
// it was asked, and closes it: the replies no HTTP server library sends (not HTTP at all,
// a flood of header lines, a negative length), for the tests of HTTP clients. It serves
// on a thread of its own until stopped; each of its waits is bounded.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace ovix_test {

class RawReplyServer {
 public:
  explicit RawReplyServer(std::string reply);
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  // Binds and serves; false when it cannot.
  bool start();
  // "http://127.0.0.1:<port><path>".
  std::string url(const std::string& path) const;
  // Stops serving and joins; the destructor does it too.
  void stop();

 private:
  void serve();
  // Reads the request's head (bounded in bytes and time), then sends the reply.
  void answer(int connection);

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace ovix_test
