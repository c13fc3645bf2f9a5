// The system class over POSIX time.
#include "runtime/System.h"

#include <sys/time.h>  // Required for: gettimeofday()

#include <cstdint>

namespace {

jlong systemClock() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // Microseconds are truncated to whole milliseconds: 1 s and 999999 µs give 1999.
  return static_cast<jlong>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

java_lang_System::ClockFn g_clock = &systemClock;

}  // namespace

jlong java_lang_System::currentTimeMillis() { return g_clock(); }

// A null argument puts the system clock back.
void java_lang_System::setClock(ClockFn clock) { g_clock = clock ? clock : &systemClock; }

jint java_lang_System::identityHashCode(const Object* o) noexcept {
  // Only the low 32 bits of the address are kept.
  return static_cast<jint>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(o)));
}
