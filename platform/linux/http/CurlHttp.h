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

#include <cstddef>
#include <memory>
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

  struct Transfer;

 private:
  // libcurl's global set-up and the multi handle, made once; false when they fail.
  bool startLibcurl();
  void finish(Transfer& t, int result);
  // Posts event 1 with the response left as the send cleared it.
  void fail(Transfer& t, const char* why);
  void complete(Transfer& t, long status);
  bool follow(Transfer& t, long status, const char* location);
  void remove(Transfer& t);

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  enum class Reachability { kUnknown, kReachable, kUnreachable } reachability_ = Reachability::kUnknown;
};

// Installs the program's back end in the engine's HTTP slot (kept for the process).
void installHttpBackend();

}  // namespace ovix_platform
