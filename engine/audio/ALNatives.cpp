// The OpenAL natives over the back end in use; the arrays are checked before AL reads or
// writes them.
#include "engine/audio/ALNatives.h"

#include <vector>

#include "engine/audio/ALBackend.h"
#include "runtime/Array.h"
#include "runtime/Natives.h"

namespace {
// OpenAL names are unsigned: the conversion keeps the bit pattern, so a name above INT_MAX passes
// through the jint side and back unchanged.
uint32_t unsignedName(jint name) { return static_cast<uint32_t>(name); }
}  // namespace

void nativeAlListenerf(jint param, float value) { alBackend().listenerf(param, value); }

jint nativeAlGenBuffer() { return static_cast<jint>(alBackend().genBuffer()); }

void nativeAlBufferData(jint buffer, jint format, const byte__array__ref& data, jint size,
                        jint frequency) {
  // The length check keeps the back end from reading past the array; for example, size 4096 on a
  // 4000-byte array logs and uploads nothing.
  if (!data || size < 0 || size > data->length) {
    nativeLog("alBufferData: sample array shorter than its size; nothing uploaded");
    return;
  }
  alBackend().bufferData(unsignedName(buffer), format, data->data, size, frequency);
}

void nativeAlGenSources(jint n, const int__array__ref& out) {
  if (!out || n < 0 || n > out->length) return;
  // Names go into a separate zeroed buffer, so entries that a failing back end leaves untouched
  // read back as 0 before they are copied into out.
  std::vector<uint32_t> names(static_cast<size_t>(n), 0);
  alBackend().genSources(n, names.data());
  for (jint i = 0; i < n; ++i) out->data[i] = static_cast<jint>(names[static_cast<size_t>(i)]);
}

jint nativeAlGetSourcei(jint source, jint param) {
  return alBackend().getSourcei(unsignedName(source), param);
}
void nativeAlSourcei(jint source, jint param, jint value) {
  alBackend().sourcei(unsignedName(source), param, value);
}
void nativeAlSource3f(jint source, jint param, float x, float y, float z) {
  alBackend().source3f(unsignedName(source), param, x, y, z);
}
void nativeAlSourcePlay(jint source) { alBackend().sourcePlay(unsignedName(source)); }
void nativeAlSourceStop(jint source) { alBackend().sourceStop(unsignedName(source)); }
