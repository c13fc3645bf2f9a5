// The loopback services of the tests run as child processes for two-process tests: the
// lossy relay and the rendezvous stand-in. Each is started with its options, prints the
// ports it bound on its first line, and is stopped (SIGTERM, then waited for) when the
// object goes; its closing line of counts is returned by stop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace ovix_test {

class ServiceProcess {
 public:
  // Starts the program and reads `portCount` ports from its first line.
  ServiceProcess(const std::string& program, const std::vector<std::string>& options,
                 size_t portCount);
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  bool started() const { return !ports_.empty(); }
  // The i-th port of its first line; 0 when it printed none.
  int port(size_t i) const { return i < ports_.size() ? ports_[i] : 0; }
  // Stops the program and returns its closing line of counts.
  std::string stop();
  // Sends it the signal (SIGSTOP and SIGCONT hold it up as a busy machine would).
  void signal(int number);

 private:
  std::unique_ptr<ChildProcess> child_;
  std::vector<int> ports_;
};

// The relay program (RelayMain.cpp), options such as {"--drop", "0.2", "--tick-ms", "2"}.
class RelayProcess : public ServiceProcess {
 public:
  explicit RelayProcess(const std::vector<std::string>& options);
  int portA() const { return port(0); }
  int portB() const { return port(1); }
};

// The rendezvous stand-in program (RendezvousMain.cpp), options such as {"--silent"}.
class RendezvousProcess : public ServiceProcess {
 public:
  explicit RendezvousProcess(const std::vector<std::string>& options = {});
  int port() const { return ServiceProcess::port(0); }
};

}  // namespace ovix_test
