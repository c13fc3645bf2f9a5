// The words an online screen shows when the web service could not be reached.
#pragma once

#include "runtime/Forward.h"

// Translated: that no service is set, when the game runs with the built-in address
// (where none is deployed, so nothing could ever answer); else the connection error.
java_lang_String__ref onlineFailureText();
