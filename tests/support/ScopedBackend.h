// Installs a back end in its seam's slot for the guard's lifetime and puts the previous
// one back, for a test or a benchmark that runs on another back end than the program's.
#pragma once

namespace ovix_test {

template <class Backend, Backend* (*Install)(Backend*)>
class ScopedBackend {
 public:
  explicit ScopedBackend(Backend* backend) : previous_(Install(backend)) {}
  ~ScopedBackend() { Install(previous_); }
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Backend* previous_;
};

}  // namespace ovix_test
