// Reference types of the online services' classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/core/Forward.h"

// Game Center: the service, its catalogue and the catalogue's entries.
OVIX_REF(ovix_GameCenterService, ovix_EventSource);
OVIX_REF(ovix_GameCenter, ovix_GameCenterService);
OVIX_REF(ovix_GameCenterConfig, ovix_Loadable);
OVIX_REF(ovix_Achievement, ovix_Object);
OVIX_REF(ovix_Achievement__array, Object);
OVIX_REF(ovix_Leaderboard, ovix_Object);
OVIX_REF(ovix_Leaderboard__array, Object);

// The web-view bridge.
OVIX_REF(ovix_WebKitBrowser, ovix_EventSource);
OVIX_REF(ovix_WebKitBrowserRequest, java_lang_Object);

// The web service's client and what its replies carry.
OVIX_REF(ovix_OnlineService, ovix_EventSource);
OVIX_REF(ovix_NewsItem, java_lang_Object);
OVIX_REF(ovix_NewsItem__array, Object);
OVIX_REF(ovix_RankingEntry, java_lang_Object);
OVIX_REF(ovix_RankingEntry__array, Object);
