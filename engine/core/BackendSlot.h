// The one place a seam's back end is installed: every seam of the engine (threads,
// files, GL, images, text, OpenAL, music, the audio device, Ogg decoding) keeps its
// back end in a slot of this kind. Until start-up installs the platform's back end the
// slot answers with the seam's null back end, which the product carries: a headless
// run, a benchmark or a test needs nothing else. Any thread may read the slot; the
// loader thread does.
#pragma once

#include <atomic>

template <class Backend, class NullBackend>
class BackendSlot {
 public:
  constexpr BackendSlot() = default;

  Backend& get() const noexcept {
    Backend* installed = installed_.load(std::memory_order_acquire);
    return installed ? *installed : nullBackend();
  }

  // Installs `backend` (null: the null back end) and returns the one it replaces, so a
  // test can put it back. The caller keeps ownership and keeps it alive while installed.
  Backend* install(Backend* backend) noexcept {
    Backend* previous = installed_.exchange(backend, std::memory_order_acq_rel);
    return previous ? previous : &nullBackend();
  }

  static Backend& nullBackend() noexcept {
    static NullBackend* instance = new NullBackend();  // kept for the process
    return *instance;
  }

 private:
  std::atomic<Backend*> installed_{nullptr};
};
