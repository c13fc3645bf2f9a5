// The sound loader thread. Sounds are decoded whole by its decoder (OggDecoder.h), one at
// a time in queuing order, and their OpenAL buffers filled off the main thread.
//
// Counts are not atomic, so the loader never takes or drops a count on a sound: the
// queue holds plain pointers, and the counts that keep queued sounds alive stay on the
// main thread in `pending` until the loader's result comes back through the task queue.
#pragma once

#include <deque>
#include <vector>

#include "engine/audio/Forward.h"
#include "engine/core/Thread.h"

struct ovix_SoundLoader : ovix_Thread {
  OVIX_CLASS(ovix_SoundLoader, ovix_Thread)

  ovix_SoundLoader();

  // Main thread: queues the sound and starts the thread with the first one.
  void enqueue(const ovix_Sound__ref& sound);
  // The thread body; never returns. A sound whose load throws is done with,
  // silent, and the thread goes on with the next.
  void run() override;

  // Loader thread: decodes one sound and fills its buffer; false when no buffer could
  // be made for samples that did decode.
  bool load(ovix_Sound* sound);
  // Main thread, from the task queue: the loader is done with the sound.
  void finished(ovix_Sound* sound, bool bufferMade);
  // Main thread, before the audio device closes: drops the queue (its sounds are loaded
  // again when next played) and waits for a load under way, so that no sound touches the
  // device after this returns. The thread stays parked until `restart`. Without it, a process ending while sounds load can have the
  // loader call into a sound library that is being torn down.
  void stop();
  // Main thread, when the device opens again: the queue is served again, the thread
  // working in the device's context of now (a device opened anew has a new one).
  void restart();

  bool started = false;
  ovix_Lock__ref monitor;
  std::deque<ovix_Sound*> queue;  // under `monitor`
  bool stopping = false;          // under `monitor`
  bool loading = false;           // under `monitor`: a sound taken from the queue
  bool reattach = false;          // under `monitor`: take the device's current context
  ovix_OggDecoder__ref decoder;   // the loader thread's alone once started
  std::vector<ovix_Sound__ref> pending;  // main thread: one count per queued sound
};
