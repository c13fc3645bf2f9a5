// The Linux HTTP back end: libcurl's multi interface, moved on once per frame on the
// main thread (pump), each outcome posted to the task queue. http and https only,
// redirects included, peer and host verification on; no User-Agent unless the request
// has one. Redirects are followed here rather than inside libcurl, so that each new
// address is checked (scheme, loopback guard) before anything is looked up or
// connected. Every name and address passes the loopback guard. Reachability: a routing
// probe (HttpConfig), its answer kept until reset.
//
// It cannot: cancel a transfer (the engine has no cancel), share connections between
// requests of different hosts beyond what libcurl's multi handle caches, or run without
// pump being called.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpBackend.h"

namespace ovix_platform {

class CurlHttp final : public HttpBackend {
 public:
  CurlHttp();
  // Drops the transfers still under way without posting their outcome.
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  bool start(const ovix_HTTP__ref& transaction) override;
  void pump() override;
  bool isNetworkReachable() override;
  void resetReachability() override;

  // Transfers under way (tests).
  size_t transfersUnderWay() const { return transfers_.size(); }
  // The most body bytes that one pump has taken in so far (tests).
  size_t mostBodyBytesInOnePump() const { return mostPumpBytes_; }

  // What one pump may take in of the bodies, across its transfers: past either bound the
  // transfers pause until the next pump. Without it libcurl reads a fast server's reply
  // for as long as bytes wait, which held single frames for tens of milliseconds.
  static constexpr size_t kPumpBodyBytes = size_t{256} << 10;
  static constexpr std::chrono::microseconds kPumpBodyTime{2000};

  struct Transfer;
  // This pump's share spent so far.
  struct PumpBudget {
    size_t bytes = 0;
    std::chrono::steady_clock::time_point started;
  };

 private:
  // libcurl's global set-up and the multi handle, made once; false when they fail.
  bool startLibcurl();
  void finish(Transfer& t, int result);
  // Posts event 1 with the response left as the send cleared it, and logs the one line
  // of the failure: the address's host and path, and why.
  void fail(Transfer& t, const std::string& why);
  void complete(Transfer& t, long status);
  // Moves the transfer on to the redirect's address; why it does not, else empty.
  std::string follow(Transfer& t, long status, const char* location);
  void remove(Transfer& t);
  // Lets the transfers that the last pump paused take bytes again.
  void resumePaused();

  void* multi_ = nullptr;
  PumpBudget budget_;
  size_t mostPumpBytes_ = 0;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  enum class Reachability { kUnknown, kReachable, kUnreachable } reachability_ = Reachability::kUnknown;
};

// Installs the program's back end in the engine's HTTP slot (kept for the process).
void installHttpBackend();

}  // namespace ovix_platform
