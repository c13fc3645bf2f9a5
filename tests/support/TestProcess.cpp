// What every process of the tests shares: sanitizer defaults, the headless drivers and
// the loopback guard.
#include "tests/support/TestProcess.h"

#include <cstdlib>

#include "platform/linux/net/NetGuard.h"

// Sanitizer defaults of every test program and helper, read by the sanitizer runtimes before main.
// Leak detection stays on; a program whose leaks cannot be suppressed turns it off
// through its test properties (ASAN_OPTIONS=detect_leaks=0).
// The sanitizer's record of dynamic TLS blocks (those of libraries opened at run time, the
// GL driver's) can keep a stale entry after a driver thread has gone, on which its leak
// scan at exit crashes, depending on the process's memory layout; it is not kept. Static
// TLS, which holds all of the program's own, is still scanned.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
         "intercept_tls_get_addr=0";
}
// A data race fails the test program at once, with both stacks of a lock-order inversion.
extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1:second_deadlock_stack=1";
}
// OpenAL Soft's mixer thread and its own exit handler copy one mixing buffer under
// locks ThreadSanitizer cannot see (the library is not instrumented): a report inside
// the library alone, at exit, that the project cannot fix.
// The HTTP test server's library (not instrumented either) matches its routes with
// regexes whose lazily made parts are published through guards the sanitizer does not
// see, so two of its workers serving at once look like a race inside the library.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libopenal.so\n"
         "race:libcpp-httplib.so\n";
}
extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
// Leaks inside third-party libraries that the project cannot fix; they show at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libdbus-1.so\n"
         "leak:libSDL2-2.0.so\n";
}

namespace ovix_test {

void prepareTestProcess() {
  // Tests never need a display or a sound card; a developer may still choose drivers.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // OpenAL Soft's "no output" device: no sound server is probed (its client library's
  // threads are not ThreadSanitizer's to watch).
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("EGL_PLATFORM", "surfaceless", 0);
  // No test may reach another machine: a datagram or look-up outside 127.0.0.0/8 aborts.
  ovix_platform::setLoopbackOnly(true);
}

}  // namespace ovix_test
