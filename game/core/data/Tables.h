// Small fixed tables of the game code made as runtime arrays by class initialisers.
#pragma once

#include <initializer_list>

#include "runtime/Array.h"

namespace game_tables {

inline int__array__ref ints(std::initializer_list<jint> values) {
  int__array__ref a = newIntArray(static_cast<jint>(values.size()));
  jint i = 0;
  for (jint v : values) a->data[i++] = v;
  return a;
}

}  // namespace game_tables
