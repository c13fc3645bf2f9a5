// A plain object that writes its death into a shared log, for the runtime's tests of
// release order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/Array.h"

namespace ovix_test {

inline std::vector<std::string>& deathLog() {
  static std::vector<std::string> log;
  return log;
}

OVIX_REF(Probe, Object);
struct Probe : Object {
  using ref = Probe__ref;
  explicit Probe(std::string n) : name(std::move(n)) {}
  ~Probe() override { deathLog().push_back("~" + name); }
  std::string name;
};
OVIX_REF(Probe__array, Object);
OVIX_REF_ARRAY(Probe);

}  // namespace ovix_test
