// The words an online screen shows when a request to the web service failed.
#pragma once

#include "runtime/Forward.h"

// Translated: that no service is set, when the game runs with the built-in address
// (where none is deployed, so nothing could ever answer); that the server's reply could
// not be read, when the failure event's argument says so; else the connection error.
java_lang_String__ref onlineFailureText(const java_lang_Object__ref& failure = nullptr);
