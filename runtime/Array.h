// Arrays: number arrays hold bare values, reference arrays hold counted references and
// release them last to first. Element access is unchecked, as everywhere in the system.
#pragma once

#include <cassert>
#include <cstring>

#include "runtime/Forward.h"

// A number array: zeroed storage for `length` elements, none for a length of 0 or less.
template <class E>
struct NumberArray : Object {
  using element = E;

  explicit NumberArray(jint n) : data(n > 0 ? new E[n]() : nullptr), length(n) {}
  ~NumberArray() override { delete[] data; }

  E& operator[](jint i) noexcept {
    assert(i >= 0 && i < length);
    return data[i];
  }

  E* data;
  jint length;
};

// A reference array: `length` null references, released from the last to the first.
template <class R>
struct RefArray : Object {
  using element = R;

  explicit RefArray(jint n) : data(n > 0 ? new R[n]() : nullptr), length(n) {}
  ~RefArray() override {
    // The elements of a large array lie anywhere in memory: each is fetched a few steps
    // before it is released, so that the fetches overlap instead of waiting in turn.
    constexpr jint kAhead = 8;
    for (jint i = length - 1; i >= 0 && data; --i) {
      if (i >= kAhead) __builtin_prefetch(data[i - kAhead].object);
      data[i].clear();
    }
    delete[] data;
  }

  R& operator[](jint i) noexcept {
    assert(i >= 0 && i < length);
    return data[i];
  }

  R* data;
  jint length;
};

// Declares `Name` as a number or reference array class with its reference type.
#define OVIX_NUMBER_ARRAY(Name, E)                        \
  struct Name final : NumberArray<E> {                    \
    using ref = Name##__ref;                              \
    using NumberArray<E>::NumberArray;                    \
  }
#define OVIX_REF_ARRAY(Elem)                               \
  struct Elem##__array final : RefArray<Elem##__ref> {     \
    using ref = Elem##__array__ref;                        \
    using RefArray<Elem##__ref>::RefArray;                 \
  }
// The reference type of a reference array, for forward-declaration headers.
#define OVIX_ARRAY_REF(Elem) OVIX_REF(Elem##__array, Object)

OVIX_NUMBER_ARRAY(char__array, jchar);
OVIX_NUMBER_ARRAY(byte__array, jbyte);
OVIX_NUMBER_ARRAY(short__array, jshort);
OVIX_NUMBER_ARRAY(int__array, jint);
OVIX_NUMBER_ARRAY(long__array, jlong);
OVIX_NUMBER_ARRAY(float__array, float);
OVIX_REF_ARRAY(java_lang_String);

inline char__array__ref newCharArray(jint n) { return make<char__array>(n); }
inline byte__array__ref newByteArray(jint n) { return make<byte__array>(n); }
inline short__array__ref newShortArray(jint n) { return make<short__array>(n); }
inline int__array__ref newIntArray(jint n) { return make<int__array>(n); }
inline long__array__ref newLongArray(jint n) { return make<long__array>(n); }
inline float__array__ref newFloatArray(jint n) { return make<float__array>(n); }
inline java_lang_String__array__ref newStringArray(jint n) {
  return make<java_lang_String__array>(n);
}
