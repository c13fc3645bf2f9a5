// A program run by a test as a process of its own, its standard input and output on
// pipes (its errors go where the test's go, or into its output when asked). Every read
// and wait is bounded; a process still running when the object goes is killed and waited
// for.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace ovix_test {

class ChildProcess {
 public:
  enum class Errors { kInherited, kIntoOutput };
  // `args` follow the program's name; `environment` holds NAME=value entries that are
  // added to the test's own environment or replace its entries of those names.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               Errors errors = Errors::kInherited, const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 || exited_; }
  // Its process id while it runs; -1 before it started or once it was waited for.
  pid_t pid() const { return pid_; }
  // A line to its standard input; false when it cannot be written.
  bool writeLine(const std::string& line);
  // Its next line of output, waiting up to `millis` in all; none at the time limit or
  // the end of its output.
  std::optional<std::string> readLine(int millis);
  // Reads whatever output is waiting, without waiting, into `lines`; true once its
  // output has ended.
  bool drain();
  // Every whole line read by drain and not taken by readLine.
  std::vector<std::string> lines;

  // True once it has ended (its status then in `status`); never waits.
  bool poll();
  // Waits up to `millis` for it to end; killed when it has not by then. Its exit status,
  // or -1 when it was killed or ended by a signal.
  int wait(int millis);
  // Reads its output into `lines` until the output ends, then waits for it to end, all
  // within `millis`; the status as wait gives it.
  int finish(int millis);
  void signal(int number);
  int status = -1;
  // Killed by wait or finish because its time ran out.
  bool timedOut = false;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  bool exited_ = false;
  bool outputEnded_ = false;
  std::string partial_;
};

}  // namespace ovix_test
