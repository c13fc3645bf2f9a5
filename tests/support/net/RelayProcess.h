// The relay program run as a child process for a test: started with its fault options,
// its two ports read from its first line, stopped (SIGTERM, then waited for) when the
// object goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace ovix_test {

class RelayProcess {
 public:
  // Options as the program takes them, such as {"--drop", "0.2", "--tick-ms", "2"}.
  explicit RelayProcess(const std::vector<std::string>& options);
  ~RelayProcess();
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  bool started() const { return portA_ > 0 && portB_ > 0; }
  int portA() const { return portA_; }
  int portB() const { return portB_; }
  // Stops the program and returns its closing line of counts.
  std::string stop();

 private:
  std::unique_ptr<ChildProcess> child_;
  int portA_ = 0;
  int portB_ = 0;
};

}  // namespace ovix_test
