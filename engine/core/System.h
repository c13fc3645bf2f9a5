// The engine's static facade towards the platform: device facts, volumes, features,
// the services that libraries above the foundation provide (renderer set-up, audio
// clips, HTTP, sessions, the game centre, the application), null-safe object helpers,
// the cross-thread task queue and the deferred disposal of native resources.
#pragma once

#include <atomic>
#include <functional>

#include "engine/core/BackendSlot.h"
#include "engine/core/EventSource.h"
#include "engine/core/ServiceRefs.h"

// Entry points that the libraries above the foundation fill at start-up, so that the
// facade can create their services without depending on them. Each is a slot whose null
// function, until one is installed, makes the call return null or do nothing.
struct ovix_SystemServices {
  FunctionSlot<void()> initGL;          // the GL renderer's set-up
  FunctionSlot<void()> initGraphics2D;  // 2D drawing's set-up
  FunctionSlot<void()> initLanguage;    // localisation's language choice
  FunctionSlot<ovix_EventSource__ref()> createApplication;  // the game's display
  FunctionSlot<ovix_EventSource__ref(const java_lang_String__ref& name)> newMusic;
  FunctionSlot<ovix_EventSource__ref(const java_lang_String__ref& name)> newSound;
  // A new HTTP transaction over the request and the response that receives the result.
  FunctionSlot<ovix_HTTP__ref(const ovix_net_HTTPRequest__ref& request,
                              const ovix_net_HTTPResponse__ref& response)>
      newHTTP;
  // The local-network and the online session, made on first use with the session name.
  // Callers use only the session's own interface, so any session can stand in.
  FunctionSlot<ovix_net_Session__ref(const java_lang_String__ref& name)> lanSession;
  FunctionSlot<ovix_net_Session__ref(const java_lang_String__ref& name)> onlineSession;
  FunctionSlot<ovix_GameCenter__ref()> gameCenter;  // the one Game Center service
  FunctionSlot<void(jint volume)> musicSetVolume;   // the music player, 0 to 100
  FunctionSlot<void(jint param, float value)> alListenerf;  // the sound system's listener
  // The text-input dialog: shows it with the title and the initial text, limited to
  // maxLength characters, and later fires exactly one answer on `answer` (an event
  // source: 0 with the text, 1 with null) on the main thread.
  FunctionSlot<void(const java_lang_String__ref& title, const java_lang_String__ref& text,
                    jint maxLength, const ovix_EventSource__ref& answer)>
      showInputDialog;
  FunctionSlot<void()> showHomeIndicator;  // the system's home indicator shown again
  // The application cannot go on (a loading step failed): the platform ends the run as
  // failed once the current frame is over. Without it the run goes on.
  FunctionSlot<void(const java_lang_String__ref& reason)> reportFailure;
};

struct ovix_System : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_System, java_lang_Object)
  using java_lang_Object::equals;

  static constexpr jint kAlGain = 0x100A;

  // Volumes at 100, the disposal list, the task lock and queue; notes the main thread.
  static void clinit();
  static ovix_SystemServices& services();
  // The application cannot go on: told to the platform's reporter, which ends the run
  // with `reason` as its one line, or logged when there is none.
  static void reportFailure(const java_lang_String__ref& reason);

  // Once, at the first layout: GL and 2D set-up, language, then the application object.
  static void startApplication();
  static ovix_EventSource__ref getApplication() { return application; }

  // Device facts, stored by the platform at start-up.
  static java_lang_String__ref getDeviceId() { return deviceId; }
  static java_lang_String__ref getDeviceModel() { return deviceModel; }
  static java_lang_String__ref getLanguageCode() { return languageCode; }
  static jlong getSettingsTime() { return settingsTime; }
  static bool hasFeature(jint n) { return ((featureBits >> (n & 31)) & 1) != 0; }
  static jint getScreenWidth() { return renderWidth; }
  static jint getScreenHeight() { return renderHeight; }
  static float getScreenDpi() { return renderDpi; }

  // Channel 0 is music, 1 sound effects; others read 0 and ignore writes.
  static jint getVolume(jint channel);
  static void setVolume(jint channel, jint volume);

  // Services from the entries above.
  static ovix_EventSource__ref newAudioClip(jint kind, const java_lang_String__ref& name);
  static ovix_HTTP__ref newHTTP(const ovix_net_HTTPRequest__ref& request,
                                const ovix_net_HTTPResponse__ref& response);
  static ovix_net_Session__ref getSession(const java_lang_String__ref& kind,
                                          const java_lang_String__ref& arg);
  static ovix_GameCenter__ref getGameCenter();
  // Text-entry screens call these; there is nothing to do on this platform.
  static void beginTextInput() {}
  static void endTextInput() {}

  // Null-safe object helpers.
  static java_lang_Class__ref getClassOf(const java_lang_Object__ref& o);  // o not null
  static jint hashCodeOf(const java_lang_Object__ref& o);
  static bool equals(const java_lang_Object__ref& a, const java_lang_Object__ref& b);
  static java_lang_String__ref valueOf(const java_lang_Object__ref& o);
  static java_lang_String__ref newSharedString(const char__array__ref& chars, jint offset,
                                               jint count);

  // Task queue. Tasks run on the main thread at the start of the next frame, in posting
  // order, outside the lock. From another thread, move in an object that no other
  // thread has touched, or post plain data with postAction: the main thread's objects
  // may be counted only on the main thread.
  static void post(ovix_Object__ref task);
  static void postAction(std::function<void()> action);
  // Main thread, once per frame.
  static void runPosted();
  static jint pendingCapacity();  // slots of the pending batch, for diagnostics

  // True on the thread that ran the class initialisers.
  static bool isMainThread();

  // Deferred disposal: holders wait here until a screen's fade-out ends (or the
  // leaderboard rebuilds its rows), then are disposed in queuing order and released.
  static void enqueueDisposal(const java_lang_Object__ref& holder);
  static void runDisposals();

  static jint musicVolume;
  static jint soundVolume;
  static jint renderWidth;
  static jint renderHeight;
  static float renderDpi;
  static StaticRef<java_lang_String__ref> deviceId;
  static StaticRef<java_lang_String__ref> deviceModel;
  static StaticRef<java_lang_String__ref> languageCode;
  static jlong settingsTime;
  static StaticRef<ovix_EventSource__ref> application;
  static jint featureBits;
  static StaticRef<ovix_ObjectList__ref> disposals;
  static std::atomic<jint> pendingCount;
  static StaticRef<ovix_Lock__ref> taskLock;
};
