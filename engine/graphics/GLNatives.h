// The GL natives: one GL call each, on the back end in use (GLBackend.h). GL enums and
// names pass as ints; results come back as ints. Main thread only, within frames or the
// start-up, where the view's context is current.
//
// Arrays and strings from the engine are checked before GL reads them: a pixel or float
// array too short for what the call would read is not handed to GL.
#pragma once

#include "runtime/Forward.h"

// glGetString: the library's bytes as a new String, one character per byte; null for an
// unknown name.
java_lang_String__ref nativeGlGetString(jint name);
// GL_PACK_ALIGNMENT and GL_UNPACK_ALIGNMENT.
inline constexpr jint kGlPackAlignment = 0x0D05;
inline constexpr jint kGlUnpackAlignment = 0x0CF5;
// Only GL_PACK_ALIGNMENT and GL_UNPACK_ALIGNMENT are accepted: the pixel-array checks
// rely on the other pixel-store values staying at their defaults.
void nativeGlPixelStorei(jint pname, jint value);

void nativeGlClear(jint mask);
void nativeGlClearColor(float red, float green, float blue, float alpha);
void nativeGlViewport(jint x, jint y, jint width, jint height);
void nativeGlEnable(jint cap);
void nativeGlDisable(jint cap);
void nativeGlBlendFunc(jint sfactor, jint dfactor);
void nativeGlScissor(jint x, jint y, jint width, jint height);

jint nativeGlGenTexture();
jint nativeGlGenBuffer();
void nativeGlDeleteTexture(jint name);
void nativeGlDeleteBuffer(jint name);
void nativeGlBindTexture(jint target, jint name);
void nativeGlActiveTexture(jint unit);
void nativeGlTexParameteri(jint target, jint pname, jint value);
void nativeGlBindBuffer(jint target, jint name);

// Pixels from the array's start, or storage without data for null. An array shorter
// than the pixels the call reads gives storage without data and a log line.
void nativeGlTexImage2D(jint target, jint level, jint internalFormat, jint width, jint height,
                        jint border, jint format, jint type, const byte__array__ref& pixels);
// The same check; a short or null array uploads nothing.
void nativeGlTexSubImage2D(jint target, jint level, jint x, jint y, jint width, jint height,
                           jint format, jint type, const byte__array__ref& pixels);

// Storage of size bytes without data.
void nativeGlBufferData(jint target, jint size, jint usage);
// `size` bytes from `bytes` at `offset` in the bound buffer. The engine's form with a
// vertex array and a source offset (VertexArray.h) checks its range and calls this one.
void nativeGlBufferSubData(jint target, jint offset, jint size, const void* bytes);

void nativeGlDrawArrays(jint mode, jint first, jint count);
// `offset`: byte offset into the bound index buffer.
void nativeGlDrawElements(jint mode, jint count, jint type, jint offset);

jint nativeGlCreateShader(jint type);
// One source string of the low byte of each character, with its explicit length.
void nativeGlShaderSource(jint shader, const java_lang_String__ref& source);
void nativeGlCompileShader(jint shader);
void nativeGlDeleteShader(jint shader);
jint nativeGlCreateProgram();
void nativeGlAttachShader(jint program, jint shader);
void nativeGlLinkProgram(jint program);
void nativeGlUseProgram(jint program);
void nativeGlDeleteProgram(jint program);
jint nativeGlGetShaderiv(jint shader, jint pname);
jint nativeGlGetProgramiv(jint program, jint pname);
// The info log, one character per byte; null when GL_INFO_LOG_LENGTH is 1 or less.
java_lang_String__ref nativeGlGetShaderInfoLog(jint shader);
java_lang_String__ref nativeGlGetProgramInfoLog(jint program);
// Name of at most 127 characters (low bytes); a longer or null name is not looked up
// and gives -1, so a cut name can never find another variable.
jint nativeGlGetAttribLocation(jint program, const java_lang_String__ref& name);
jint nativeGlGetUniformLocation(jint program, const java_lang_String__ref& name);

// `offset`: byte offset into the buffer bound to GL_ARRAY_BUFFER.
void nativeGlVertexAttribPointer(jint index, jint size, jint type, bool normalized, jint stride,
                                 jint offset);
void nativeGlEnableVertexAttribArray(jint index);
void nativeGlDisableVertexAttribArray(jint index);
void nativeGlUniform1i(jint location, jint value);
void nativeGlUniform4f(jint location, float x, float y, float z, float w);
// count matrices of 16 floats from values[first] on; nothing when the array holds fewer.
void nativeGlUniformMatrix4fv(jint location, jint count, bool transpose,
                              const float__array__ref& values, jint first);
