// The aux-record services of the Linux platform layer: the release hook that defers the
// disposal of native-resource holders (GL names) to the main thread's disposal runs,
// and the native that attaches a holder to its owner. They live in the engine
// foundation because the platform library depends on the engine, not the reverse.
#pragma once

#include "runtime/Ref.h"

// The deferring hook: adopts the dying owner's count on the holder, hands the holder to
// ovix_System::enqueueDisposal and drops the adopted count. Main thread only: on any
// other thread it reports a failed assertion and aborts.
void auxReleaseHook(Object* holder);
// Lets the holder go without freeing its resource: installed at shutdown, when no
// disposal run follows and the resource goes with its context.
void noAuxReleaseHook(Object* holder);
// Start-up: installs auxReleaseHook as the runtime's release callback.
void installAuxReleaseHook();
// Shutdown: installs noAuxReleaseHook.
void disableAuxReleaseHook();

// Attaches a counted reference to the record as the object's aux record. A record that
// was already attached goes the way of a dying owner's (to the disposal list while the
// deferring hook is installed), so its native resource is still freed.
void nativeSetAuxRecord(Object* object, Object* record);
