// A cpp-httplib server for the tests of HTTP clients: on 127.0.0.1 at a port of the
// system's choice, on a thread of its own, plain or with TLS. Routes are added before
// start. Handlers that hold a reply back wait through pause, which the end of the test
// cuts short, so no test waits for a stalled handler.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ovix_test {

class HttpTestServer {
 public:
  HttpTestServer();
  // TLS with the certificate and key in these PEM files.
  HttpTestServer(const std::string& certificateFile, const std::string& keyFile);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Binds and serves; false when it cannot.
  bool start();
  int port() const { return port_; }
  // "http://127.0.0.1:<port><path>" (https for a TLS server).
  std::string url(const std::string& path) const;

  // Waits up to `time`, or less once the server is stopping; false when cut short.
  bool pause(std::chrono::milliseconds time);
  // Stops serving and joins; the destructor does it too.
  void stop();

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

// A port on 127.0.0.1 that nothing listens on: a connection to it is refused.
int refusedLoopbackPort();

}  // namespace ovix_test
