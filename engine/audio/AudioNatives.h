// The natives of sound and music that work on engine objects: the Ogg stream natives
// over the Ogg back end (OggBackend.h), the music natives over the music back end
// (MusicBackend.h), and the audio start-up, pause, resume and per-frame step over the
// audio device and session (AudioDeviceBackend.h).
#pragma once

#include "engine/audio/Forward.h"

// Ogg natives (loader thread): 0 and the decoder's facts filled, or -1 when the file
// cannot be opened, has no samples or has more than two channels.
jint nativeOggOpen(ovix_OggDecoder* decoder, const java_lang_String__ref& path);
// 0 when nothing was open.
jint nativeOggClose(ovix_OggDecoder* decoder);
// Interleaved 16-bit samples into bytes[off .. off+len): at most len / 2 samples, whole
// frames only. The bytes written, 0 at the end of the stream, -1 for a range outside the
// array, no open stream or damaged data.
jint nativeOggRead(ovix_OggDecoder* decoder, const byte__array__ref& bytes, jint off, jint len);

// Music natives (main thread).
void nativeMusicPrepare(ovix_Music* music);
void nativeMusicPlay(ovix_Music* music);
void nativeMusicStop(ovix_Music* music);
void nativeMusicClear();
void nativeMusicSetVolume(jint volume);
// The player gain of a music volume 0 to 100: 0 is silence, each step of 2 is 1 dB.
float musicGain(jint volume);
ovix_Music__ref currentMusic();

// Audio lifecycle (main thread). audioInit opens the audio device (the stand-in without a
// sound card when `loopbackOnly` or when none opens), makes the context current and
// starts the sound system; false when there is no context at all.
bool audioInit(bool loopbackOnly);
void audioSuspend();
void audioResume();
void audioShutdown();
// Once per frame, first: advances a device that the frame loop drives by one frame, turns
// the end of a single-play track into event 1, and frees the sources of finished sounds.
void audioFrame();
