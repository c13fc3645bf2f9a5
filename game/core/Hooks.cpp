#include "game/core/Hooks.h"

#include "engine/text/Font.h"
#include "engine/ui/UITheme.h"
#include "game/core/BootTheme.h"
#include "game/core/PendingScreen.h"
#include "game/core/Strings.h"

constinit game_Hooks game_Hooks::installed{};

// The defaults, with the bodies the list gives; those that do nothing keep the parameter
// names the list declares.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define GAME_HOOK(Result, slot, Name, params, args, ...) \
  Result game_Hooks::default##Name params __VA_ARGS__
#include "game/core/Hooks.def"
#undef GAME_HOOK
#pragma GCC diagnostic pop
