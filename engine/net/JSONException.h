// The one exception of the JSON reader: a syntax error, whose message tells where the
// reading stopped and repeats the whole text.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Exceptions.h"

OVIX_EXCEPTION_CLASS(ovix_net_JSONException, java_lang_Exception);
