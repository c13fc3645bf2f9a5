#include "engine/core/Sort.h"

#include "runtime/Exceptions.h"

// Writing the test as off > length - len means off + len is never computed, so it cannot overflow.
void ovix_Sort::checkRange(jint length, jint off, jint len) {
  if (off < 0 || len < 0 || off > length - len) throwNew<java_lang_IndexOutOfBoundsException>();
}
