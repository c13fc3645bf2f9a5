// The one place a seam's back end is installed: every seam of the engine (threads,
// files, records, GL, images, text, OpenAL, music, the audio device, Ogg decoding,
// sockets, the display's and 2D drawing's operations) keeps its back end in a slot of
// this kind. Until start-up installs the platform's back end the slot answers with the
// seam's null back end, which the product carries: a headless run, a benchmark or a test
// needs nothing else. Any thread may read the slot; the loader thread does.
//
// A seam of one operation (the system facade's services, the host look-up) is a
// FunctionSlot: the same slot over a function, whose null function does nothing and
// answers the result type's empty value (a null reference, 0, an empty list).
#pragma once

#include <atomic>
#include <utility>

template <class Backend, class NullBackend>
class BackendSlot {
 public:
  constexpr BackendSlot() = default;
  // A copy holds what the original holds, so that a test can keep a set of slots and put
  // it back.
  BackendSlot(const BackendSlot& other) noexcept : installed_(other.installed_.load()) {}
  BackendSlot& operator=(const BackendSlot& other) noexcept {
    installed_.store(other.installed_.load());
    return *this;
  }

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

template <class Signature>
class FunctionSlot;

template <class Result, class... Args>
class FunctionSlot<Result(Args...)> {
 public:
  using Function = Result (*)(Args...);

  constexpr FunctionSlot() = default;
  FunctionSlot(const FunctionSlot& other) noexcept : installed_(other.installed_.load()) {}
  FunctionSlot& operator=(const FunctionSlot& other) noexcept {
    installed_.store(other.installed_.load());
    return *this;
  }

  Function get() const noexcept {
    Function installed = installed_.load(std::memory_order_acquire);
    return installed ? installed : &none;
  }
  Result operator()(Args... args) const { return get()(std::forward<Args>(args)...); }
  // Whether a function other than the null one is installed.
  bool isInstalled() const noexcept {
    return installed_.load(std::memory_order_acquire) != nullptr;
  }

  // Installs `function` (null or the null function: none) and returns the one it
  // replaces, so that a test can put it back.
  Function install(Function function) noexcept {
    Function previous =
        installed_.exchange(function == &none ? nullptr : function, std::memory_order_acq_rel);
    return previous ? previous : &none;
  }

  static Result none(Args...) { return Result(); }

 private:
  std::atomic<Function> installed_{nullptr};
};
