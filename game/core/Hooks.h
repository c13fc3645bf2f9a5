// The one way the game core reaches the front-end and the online service, which it never
// includes: a table of entry points that the front-end fills at start and tests fill
// with fakes. Every slot may stay empty; an empty slot takes its default, so the core
// boots and saves before the front-end exists. The slots, their defaults and their
// callers come from one list, Hooks.def. Main thread only.
#pragma once

#include "engine/core/Forward.h"
#include "engine/text/Forward.h"
#include "engine/ui/Forward.h"
#include "game/core/Forward.h"

struct game_Hooks {
  // The slots, each empty until the front-end or a test fills it.
#define GAME_HOOK(Result, slot, Name, params, args, ...) Result(*slot) params = nullptr;
#include "game/core/Hooks.def"
#undef GAME_HOOK

  // The table in use.
  static game_Hooks installed;
  // Empties every slot, so that the defaults answer.
  static void clear() { installed = game_Hooks{}; }

  // What an empty slot does; public for a front-end that builds on them.
#define GAME_HOOK(Result, slot, Name, params, args, ...) static Result default##Name params;
#include "game/core/Hooks.def"
#undef GAME_HOOK

  // What the core calls: the installed slot, else its default.
#define GAME_HOOK(Result, slot, Name, params, args, ...)          \
  static Result call##Name params {                                \
    return installed.slot ? installed.slot args : default##Name args; \
  }
#include "game/core/Hooks.def"
#undef GAME_HOOK

  // Record 4 is read only when there is a loader, written only when there is a writer.
  static bool hasOnlineLoad() { return installed.loadOnline != nullptr; }
  static bool hasOnlineSave() { return installed.saveOnline != nullptr; }
};
