// The OpenAL natives: one AL call each, on the back end in use (ALBackend.h). Used by the
// sound system on the main thread and by the sound loader thread for buffers.
#pragma once

#include "runtime/Forward.h"

void nativeAlListenerf(jint param, float value);
// A new buffer name, 0 when none could be made.
jint nativeAlGenBuffer();
// `size` bytes from the array's start. A null array, a negative size or one larger than
// the array uploads nothing.
void nativeAlBufferData(jint buffer, jint format, const byte__array__ref& data, jint size,
                        jint frequency);
// n source names into out[0 .. n). Nothing when n is negative or the array is shorter.
void nativeAlGenSources(jint n, const int__array__ref& out);
jint nativeAlGetSourcei(jint source, jint param);
void nativeAlSourcei(jint source, jint param, jint value);
void nativeAlSource3f(jint source, jint param, float x, float y, float z);
void nativeAlSourcePlay(jint source);
void nativeAlSourceStop(jint source);
