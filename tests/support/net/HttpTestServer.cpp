#include "tests/support/net/HttpTestServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ovix_test {

namespace {

// Each connection carries one request: a connection the client keeps would hold the
// server's worker (and its stop) until the keep-alive time runs out.
void configure(httplib::Server& server) { server.set_keep_alive_max_count(1); }

}  // namespace

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
  configure(*server_);
}

HttpTestServer::HttpTestServer(const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())),
      tls_(true) {
  configure(*server_);
}

HttpTestServer::~HttpTestServer() { stop(); }

bool HttpTestServer::start() {
  if (!server_->is_valid()) return false;
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // listen_after_bind marks the server running as it starts its loop.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return server_->is_running();
}

std::string HttpTestServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool HttpTestServer::pause(std::chrono::milliseconds time) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !wake_.wait_for(lock, time, [this] { return stopping_; });
}

void HttpTestServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

int refusedLoopbackPort() {
  // A port the system hands out and takes back: nothing listens on it until it is handed
  // out again.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

}  // namespace ovix_test
