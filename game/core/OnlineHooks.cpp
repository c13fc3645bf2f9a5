#include "game/core/OnlineHooks.h"

#include "engine/online/OnlineService.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/RecordStore.h"

// Record 4 goes through the application's record store: whatever the service has taken
// in, its record must fit the store's payload, or no later save of it would succeed.
static_assert(ovix_OnlineService::kMaxRecordBytes <=
              game_App::kRecordCapacity - game_RecordStore::kPayloadOffset);

namespace {

void createService(const java_lang_String__ref& appId) { make<ovix_OnlineService>(appId); }

bool loadRecord(const ovix_DataBuffer__ref& reader) {
  ovix_OnlineService__ref service = ovix_OnlineService::instance;
  return !service || service->load(reader);
}

void saveRecord(const ovix_DataBuffer__ref& writer) {
  if (ovix_OnlineService__ref service = ovix_OnlineService::instance) service->save(writer);
}

}  // namespace

void installOnlineServiceHooks() {
  game_Hooks& hooks = game_Hooks::installed;
  if (!hooks.createOnlineService) hooks.createOnlineService = &createService;
  if (!hooks.loadOnline) hooks.loadOnline = &loadRecord;
  if (!hooks.saveOnline) hooks.saveOnline = &saveRecord;
}
