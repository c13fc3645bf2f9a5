/*
 * The decoder closes its stream when destroyed, caps its byte length, and reads fully by repeating
 * partial reads until the stream ends.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/audio/AudioNatives.h"

ovix_OggDecoder::~ovix_OggDecoder() { nativeOggClose(this); }

jint ovix_OggDecoder::getByteLength() const noexcept {
  // Widening to jlong keeps, for example, 40,000,000 frames times 4 bytes from overflowing before
  // the cap.
  jlong n = static_cast<jlong>(frames) * bytesPerFrame;
  if (n < 0) return 0;
  return n > kMaxByteLength ? kMaxByteLength : static_cast<jint>(n);
}

jint ovix_OggDecoder::readFully(const byte__array__ref& b, jint off, jint len) {
  jint total = 0;
  while (total < len) {
    jint got = nativeOggRead(this, b, off + total, len - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += got;
  }
  return total;
}
