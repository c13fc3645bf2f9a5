/*
 * Float counterpart of the 16.16 matrix. It builds identity and orthographic projections in place,
 * copies the elements into a float array for upload, and gives value equality, hashing and a text
 * form.
 */
#include "engine/graphics/Matrix4f.h"

#include <bit>
#include <cstring>

#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringBuffer.h"
#include "engine/graphics/Strings.h"

namespace {

jint floatHash(float f) noexcept {
  jint bits = std::bit_cast<jint>(f);
  // Raw bits with the sign folded: a negative bit pattern becomes its complement.
  return bits ^ (bits >> 31);
}

}  // namespace

void ovix_Matrix4f::setIdentity() noexcept {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void ovix_Matrix4f::setOrtho(float left, float right, float bottom, float top, float near,
                             float far) {
  const float width = right - left;
  const float height = top - bottom;
  const float depth = far - near;
  // Checked before setIdentity, so a throw leaves every element as it was.
  if (width == 0.0f || height == 0.0f || depth == 0.0f) {
    throwNew<java_lang_IllegalArgumentException>();
  }
  setIdentity();
  m[0] = 2.0f / width;
  // Maps left to -1 and right to 1: left 0 and right 640 give m[0] = 2/640 and m[3] = -1.
  m[3] = -(left + right) / width;
  m[5] = 2.0f / height;
  m[7] = -(bottom + top) / height;
  m[10] = -2.0f / depth;
  m[11] = -(near + far) / depth;
}

void ovix_Matrix4f::toArray(const float__array__ref& dst) const {
  if (!dst || dst->length < 16) throwNew<java_lang_IndexOutOfBoundsException>();
  std::memcpy(dst->data, m, sizeof m);
}

jint ovix_Matrix4f::hashCode() {
  jint h = 0;
  for (float v : m) h ^= floatHash(v);
  return h;
}

bool ovix_Matrix4f::equals(const java_lang_Object__ref& other) {
  if (!isInstanceOf<ovix_Matrix4f>(other)) return false;
  const ovix_Matrix4f* o = static_cast<const ovix_Matrix4f*>(other.get());
  for (int i = 0; i < 16; ++i) {
    if (!(m[i] == o->m[i])) return false;
  }
  return true;
}

java_lang_String__ref ovix_Matrix4f::toString() {
  auto text = make<java_lang_StringBuffer>(160);
  text->append(strings::matrixTextOpen);
  for (int i = 0; i < 16; ++i) {
    // A row separator goes before positions 4, 8 and 12, and the element separator goes everywhere
    // else.
    if (i > 0) text->append(i % 4 == 0 ? strings::matrixRowSeparator : strings::matrixSeparator);
    text->append(java_lang_String::valueOfFloat(m[i]));
  }
  text->append(strings::matrixTextClose);
  return text->toString();
}
