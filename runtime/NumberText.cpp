#include "runtime/NumberText.h"

StaticRef<char__array__ref> ovix_NumberText::digits;
StaticRef<int__array__ref> ovix_NumberText::intPowersOfTen;
StaticRef<long__array__ref> ovix_NumberText::longPowersOfTen;

void ovix_NumberText::clinit() {
  static constexpr char16_t kDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
  char__array__ref d = newCharArray(36);
  for (jint i = 0; i < 36; ++i) d->data[i] = kDigits[i];
  digits = d;

  int__array__ref ints = newIntArray(10);
  ints->data[0] = 1;
  for (jint i = 1; i < 10; ++i) ints->data[i] = ints->data[i - 1] * 10;
  intPowersOfTen = ints;

  long__array__ref longs = newLongArray(19);
  longs->data[0] = 1;
  for (jint i = 1; i < 19; ++i) longs->data[i] = longs->data[i - 1] * 10;
  longPowersOfTen = longs;
}
