// What every process of the tests shares, the test programs and the helper programs they
// start: the sanitizers' defaults and suppressions, the headless drivers, and the guard
// that keeps datagrams and look-ups on loopback.
#pragma once

namespace ovix_test {
// Sets the drivers (a developer's own choice of them stays) and turns the loopback guard
// on. Call first in main; it also brings the sanitizer defaults into the program.
void prepareTestProcess();
}  // namespace ovix_test
