#include "engine/audio/SoundLoader.h"

#include "engine/audio/ALNatives.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDeviceBackend.h"
#include "engine/audio/AudioNatives.h"
#include "engine/audio/OggDecoder.h"
#include "engine/core/Lock.h"
#include "engine/core/System.h"
#include "engine/core/ThreadNatives.h"
#include "runtime/Natives.h"

ovix_SoundLoader::ovix_SoundLoader()
    : monitor(make<ovix_Lock>()), decoder(make<ovix_OggDecoder>()) {}

void ovix_SoundLoader::enqueue(const ovix_Sound__ref& sound) {
  if (!sound) return;
  pending.push_back(sound);
  LockHold hold(monitor.get());
  queue.push_back(sound.get());
  if (!started && nativeThreadStart(this) == 0) started = true;
  nativeMonitorNotify(monitor.get());
}

void ovix_SoundLoader::run() {
  audioDeviceBackend().attachThread();
  for (;;) {
    ovix_Sound* sound = nullptr;
    bool attach = false;
    {
      LockHold hold(monitor.get());
      while (queue.empty() || stopping) nativeMonitorWait(monitor.get());
      sound = queue.front();
      queue.pop_front();
      loading = true;
      attach = reattach;
      reattach = false;
    }
    // A context kept from a device since closed would take buffers no source can play.
    if (attach) audioDeviceBackend().attachThread();
    bool bufferMade = true;
    try {
      bufferMade = load(sound);
    } catch (...) {
      // One sound that cannot be loaded must not end the thread, or every sound queued
      // after it would wait for ever: it stays silent, as a file that does not decode.
      nativeOggClose(decoder.get());
      nativeLog(std::string_view("a sound could not be loaded"));
    }
    {
      LockHold hold(monitor.get());
      loading = false;
      nativeMonitorNotify(monitor.get());  // a stop may be waiting
    }
    ovix_SoundLoader* self = this;  // held by the sound system for the process
    ovix_System::postAction([self, sound, bufferMade] { self->finished(sound, bufferMade); });
  }
}

bool ovix_SoundLoader::load(ovix_Sound* sound) {
  // The name is read through the sound's own field: no count is taken here.
  if (nativeOggOpen(decoder.get(), sound->fileName) != 0) return true;
  jint n = decoder->getByteLength();
  byte__array__ref bytes = newByteArray(n);  // made and dropped on this thread alone
  jint got = decoder->readFully(bytes, 0, n);
  nativeOggClose(decoder.get());
  if (got <= 0) return true;
  jint buffer = nativeAlGenBuffer();
  if (buffer == 0) return false;
  nativeAlBufferData(buffer,
                     decoder->channels == 1 ? ovix_Audio::kAlFormatMono16
                                            : ovix_Audio::kAlFormatStereo16,
                     bytes, got, decoder->sampleRate);
  sound->alBuffer.store(buffer, std::memory_order_release);
  return true;
}

void ovix_SoundLoader::stop() {
  std::deque<ovix_Sound*> dropped;
  {
    LockHold hold(monitor.get());
    stopping = true;
    dropped.swap(queue);
    while (loading) nativeMonitorWait(monitor.get());
  }
  // As if their loads had failed: their counts go, and a later play loads them again.
  for (ovix_Sound* sound : dropped) finished(sound, false);
}

void ovix_SoundLoader::restart() {
  LockHold hold(monitor.get());
  stopping = false;
  reattach = true;
  nativeMonitorNotify(monitor.get());
}

void ovix_SoundLoader::finished(ovix_Sound* sound, bool bufferMade) {
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->get() != sound) continue;
    if (!bufferMade) sound->reloadWanted = true;
    pending.erase(it);  // may drop the last count: the sound dies on the main thread
    return;
  }
}
