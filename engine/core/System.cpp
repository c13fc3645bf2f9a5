#include "engine/core/System.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Lock.h"
#include "engine/core/ObjectList.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

jint ovix_System::musicVolume = 0;
jint ovix_System::soundVolume = 0;
jint ovix_System::renderWidth = 0;
jint ovix_System::renderHeight = 0;
float ovix_System::renderDpi = 0;
StaticRef<java_lang_String__ref> ovix_System::deviceId;
StaticRef<java_lang_String__ref> ovix_System::deviceModel;
StaticRef<java_lang_String__ref> ovix_System::languageCode;
jlong ovix_System::settingsTime = 0;
StaticRef<ovix_EventSource__ref> ovix_System::application;
jint ovix_System::featureBits = 0;
StaticRef<ovix_ObjectList__ref> ovix_System::disposals;
std::atomic<jint> ovix_System::pendingCount{0};
StaticRef<ovix_Lock__ref> ovix_System::taskLock;

namespace {

// One posted piece of work: an ovix_Object whose count the queue owns, or plain work
// handed over by another thread.
struct PostedTask {
  Object* task = nullptr;
  std::function<void()> action;
};

// Lives for the process like every static of the system, so tasks still pending at
// exit are never run by a destructor.
struct TaskQueue {
  std::vector<PostedTask> pending;  // guarded by taskLock
  std::vector<PostedTask> spare;    // main thread: the storage of the next batch
};

constexpr size_t kInitialTaskCapacity = 8;

TaskQueue* g_tasks = nullptr;
// Written by the initialiser before any other thread exists.
std::thread::id g_mainThread;

[[noreturn]] void assertionFailed(const char* what) {
  std::fprintf(stderr, "assertion failed %s\n", what);
  std::abort();
}

TaskQueue& tasks() {
  if (!g_tasks) assertionFailed("task queue used before ovix_System's initialiser");
  return *g_tasks;
}

void enqueue(PostedTask&& task) {
  TaskQueue& q = tasks();
  LockHold hold(ovix_System::taskLock.get());
  if (q.pending.size() == q.pending.capacity()) {
    q.pending.reserve(std::max(kInitialTaskCapacity, 2 * q.pending.capacity()));
  }
  q.pending.push_back(std::move(task));
  ovix_System::pendingCount.store(static_cast<jint>(q.pending.size()), std::memory_order_release);
}

void runOne(PostedTask& entry) {
  if (entry.task) {
    ovix_Object__ref task = ovix_Object__ref::adopt(entry.task);
    entry.task = nullptr;
    task->run();
  } else if (entry.action) {
    std::function<void()> action = std::move(entry.action);
    action();
  }
}

}  // namespace

void ovix_System::clinit() {
  musicVolume = 100;
  soundVolume = 100;
  disposals = make<ovix_ObjectList>();
  taskLock = make<ovix_Lock>();
  if (!g_tasks) {
    g_tasks = new TaskQueue;
    g_tasks->pending.reserve(kInitialTaskCapacity);
    g_tasks->spare.reserve(kInitialTaskCapacity);
  }
  pendingCount.store(0);
  g_mainThread = std::this_thread::get_id();
}

ovix_SystemServices& ovix_System::services() {
  static ovix_SystemServices s;
  return s;
}

void ovix_System::reportFailure(const java_lang_String__ref& reason) {
  const auto& report = services().reportFailure;
  if (report.isInstalled()) {
    report(reason);
  } else {
    nativeLog(reason);
  }
}

bool ovix_System::isMainThread() {
  // A default id stands for no thread: before the initialiser every caller is main.
  return g_mainThread == std::thread::id() || std::this_thread::get_id() == g_mainThread;
}

void ovix_System::startApplication() {
  const ovix_SystemServices& s = services();
  s.initGL();
  s.initGraphics2D();
  s.initLanguage();
  application = s.createApplication();
}

jint ovix_System::getVolume(jint channel) {
  if (channel == 0) return musicVolume;
  if (channel == 1) return soundVolume;
  return 0;
}

void ovix_System::setVolume(jint channel, jint volume) {
  const ovix_SystemServices& s = services();
  if (channel == 0 && volume != musicVolume) {
    musicVolume = volume;
    s.musicSetVolume(volume);
  } else if (channel == 1 && volume != soundVolume) {
    soundVolume = volume;
    s.alListenerf(kAlGain, static_cast<float>(volume) / 100.0f);
  }
}

ovix_EventSource__ref ovix_System::newAudioClip(jint kind, const java_lang_String__ref& name) {
  const ovix_SystemServices& s = services();
  if (kind == 0) return s.newMusic(name);
  if (kind == 1) return s.newSound(name);
  return nullptr;
}

ovix_HTTP__ref ovix_System::newHTTP(const ovix_net_HTTPRequest__ref& request,
                                    const ovix_net_HTTPResponse__ref& response) {
  return services().newHTTP(request, response);
}

ovix_net_Session__ref ovix_System::getSession(const java_lang_String__ref& kind,
                                              const java_lang_String__ref& arg) {
  const ovix_SystemServices& s = services();
  if (strings::lanSessionKind->equals(kind)) return s.lanSession(arg);
  if (strings::onlineSessionKind->equals(kind)) return s.onlineSession(arg);
  return nullptr;
}

ovix_GameCenter__ref ovix_System::getGameCenter() { return services().gameCenter(); }

java_lang_Class__ref ovix_System::getClassOf(const java_lang_Object__ref& o) {
  if (!o) throwNew<java_lang_IllegalArgumentException>();
  return o->getClass();
}

jint ovix_System::hashCodeOf(const java_lang_Object__ref& o) { return o ? o->hashCode() : 0; }

bool ovix_System::equals(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  if (a.object == b.object) return true;
  if (!a || !b) return false;
  return a->equals(b);
}

java_lang_String__ref ovix_System::valueOf(const java_lang_Object__ref& o) {
  return o ? o->toString() : strings::nullText.ref();
}

java_lang_String__ref ovix_System::newSharedString(const char__array__ref& chars, jint offset,
                                                   jint count) {
  return java_lang_String::newShared(chars, offset, count);
}

void ovix_System::post(ovix_Object__ref task) {
  if (!task) return;
  PostedTask entry;
  entry.task = task.object;  // the queue takes the count over without touching it
  task.object = nullptr;
  enqueue(std::move(entry));
}

void ovix_System::postAction(std::function<void()> action) {
  if (!action) return;
  PostedTask entry;
  entry.action = std::move(action);
  enqueue(std::move(entry));
}

jint ovix_System::pendingCapacity() {
  TaskQueue& q = tasks();
  LockHold hold(taskLock.get());
  return static_cast<jint>(q.pending.capacity());
}

void ovix_System::runPosted() {
  // Without the lock: a task being posted right now runs in the next frame.
  if (pendingCount.load(std::memory_order_acquire) == 0) return;
  TaskQueue& q = tasks();
  std::vector<PostedTask> batch;
  batch.swap(q.spare);
  {
    LockHold hold(taskLock.get());
    batch.swap(q.pending);
    pendingCount.store(0, std::memory_order_release);
  }
  size_t i = 0;
  try {
    for (; i < batch.size(); ++i) runOne(batch[i]);
  } catch (...) {
    // The tasks behind the one that threw are not lost: they run first next frame.
    LockHold hold(taskLock.get());
    q.pending.insert(q.pending.begin(), std::make_move_iterator(batch.begin() + i + 1),
                     std::make_move_iterator(batch.end()));
    pendingCount.store(static_cast<jint>(q.pending.size()), std::memory_order_release);
    // The batch's storage serves the next frame's batch, as after a run that ends well.
    batch.clear();
    if (batch.capacity() > q.spare.capacity()) q.spare.swap(batch);
    throw;
  }
  batch.clear();
  if (batch.capacity() > q.spare.capacity()) q.spare.swap(batch);
}

void ovix_System::enqueueDisposal(const java_lang_Object__ref& holder) {
  if (holder) disposals->add(holder);
}

void ovix_System::runDisposals() {
  // A dispose may release further holders into the list; they are disposed in this run
  // too, after the ones queued before them.
  while (!disposals->isEmpty()) {
    ovix_ObjectList__ref batch = disposals.ref();
    disposals = make<ovix_ObjectList>();
    for (jint i = 0; i < batch->size(); ++i) batch->items->data[i]->dispose();
  }
}
