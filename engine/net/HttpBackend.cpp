/*
 * Keeps the installed HTTP back end in one slot, with the null back end as fallback, and forwards
 * reachability questions to it.
 */
#include "engine/net/HttpBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<HttpBackend, NullHttpBackend> g_slot;
}  // namespace

HttpBackend& httpBackend() { return g_slot.get(); }
HttpBackend* setHttpBackend(HttpBackend* backend) { return g_slot.install(backend); }

bool nativeIsNetworkReachable() { return httpBackend().isNetworkReachable(); }
