// Short messages for the player from parts of the engine and the platform that have no
// screen of their own (a link that did not open, a stand-in's view): the toolkit shows
// each on the current screen for a few seconds. Main thread.
#pragma once

#include "runtime/Forward.h"

using NoticeSink = void (*)(const java_lang_String__ref& text);
// Null: notices are dropped.
void setNoticeSink(NoticeSink sink);
void showNotice(const java_lang_String__ref& text);
