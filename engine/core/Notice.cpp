/*
 * Forwards each notice to the one installed sink, or drops it when none is set.
 */
#include "engine/core/Notice.h"

namespace {
constinit NoticeSink g_sink = nullptr;
}  // namespace

void setNoticeSink(NoticeSink sink) { g_sink = sink; }

void showNotice(const java_lang_String__ref& text) {
  if (g_sink) g_sink(text);
}
