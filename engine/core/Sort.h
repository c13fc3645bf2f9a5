// The engine's comparator sort: the three-way-partitioning quicksort of Bentley and
// McIlroy (1993) with insertion sort below eight elements, a median of three and, above
// forty elements, the ninther. Not stable; peers that sort the same input with the same
// comparator get the same arrangement, so the steps must not change.
#pragma once

#include <algorithm>
#include <utility>

#include "engine/core/Object.h"

struct ovix_Sort : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_Sort, java_lang_Object)

  // Sorts a whole array of references with the comparator's compare.
  template <class A>
  static void sort(const ovix_Object__ref& comparator, const A& a) {
    sortRange(comparator, a, 0, a->length);
  }

  // Sorts a[off .. off+len); a range outside a throws IndexOutOfBoundsException.
  template <class A>
  static void sortRange(const ovix_Object__ref& comparator, const A& a, jint off, jint len) {
    checkRange(a->length, off, len);
    if (len > 1) sortRefs(comparator.get(), a->data, off, len);
  }

  template <class R>
  static void sortRefs(ovix_Object* comparator, R* x, jint off, jint len);

 private:
  static void checkRange(jint length, jint off, jint len);
};

template <class R>
void ovix_Sort::sortRefs(ovix_Object* comparator, R* x, jint off, jint len) {
  auto compare = [comparator, x](jint a, jint b) { return comparator->compare(x[a], x[b]); };
  // Exchanging the pointers moves the counts with them.
  auto swap = [x](jint a, jint b) { std::swap(x[a].object, x[b].object); };
  auto med3 = [&compare](jint i, jint j, jint k) {
    return compare(i, j) < 0 ? (compare(j, k) < 0 ? j : compare(i, k) < 0 ? k : i)
                             : (compare(j, k) > 0 ? j : compare(i, k) > 0 ? k : i);
  };
  auto blockSwap = [&swap](jint a, jint b, jint n) {
    for (jint i = 0; i < n; ++i) swap(a + i, b + i);
  };

  // The right-hand equal run is sorted by looping here rather than by recursion.
  for (;;) {
    if (len <= 7) {
      for (jint i = off + 1; i < off + len; ++i) {
        for (jint j = i; j > off && compare(j - 1, j) > 0; --j) swap(j, j - 1);
      }
      return;
    }

    jint m = off + len / 2;
    jint lo = off, hi = off + len - 1;
    if (len > 40) {
      jint s = len / 8;
      lo = med3(lo, lo + s, lo + 2 * s);
      m = med3(m - s, m, m + s);
      hi = med3(hi - 2 * s, hi - s, hi);
    }
    m = med3(lo, m, hi);
    swap(off, m);

    // The pivot stays at x[off]; equal elements gather at both ends.
    jint p = off, i = off, j = off + len - 1, q = j;
    for (;;) {
      while (i <= j) {
        jint r = compare(i, off);
        if (r > 0) break;
        if (r == 0) swap(p++, i);
        ++i;
      }
      while (j >= i) {
        jint r = compare(j, off);
        if (r < 0) break;
        if (r == 0) swap(j, q--);
        --j;
      }
      if (i > j) break;
      swap(i++, j--);
    }

    jint end = off + len;
    jint s = std::min(p - off, i - p);
    blockSwap(off, i - s, s);
    s = std::min(q - j, end - q - 1);
    blockSwap(i, end - s, s);

    if (i - p > 1) sortRefs(comparator, x, off, i - p);
    if (q - j <= 1) return;
    off = end - (q - j);
    len = q - j;
  }
}
