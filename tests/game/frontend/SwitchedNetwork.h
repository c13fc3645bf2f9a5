// A network that is there or not, as the test says, installed for the test's lifetime
// in place of the platform's probe (which would send outside loopback).
#pragma once

#include "engine/net/HttpBackend.h"

namespace ovix_test {

class SwitchedNetwork final : public HttpBackend {
 public:
  SwitchedNetwork() : previous_(setHttpBackend(this)) {}
  ~SwitchedNetwork() override { setHttpBackend(previous_); }
  SwitchedNetwork(const SwitchedNetwork&) = delete;
  SwitchedNetwork& operator=(const SwitchedNetwork&) = delete;

  bool start(const ovix_HTTP__ref&) override { return false; }
  bool isNetworkReachable() override { return reachable; }

  bool reachable = true;

 private:
  HttpBackend* previous_;
};

}  // namespace ovix_test
