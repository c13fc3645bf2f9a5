// A listener that logs every event it receives with its source and argument, for tests
// of event sources.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace ovix_test {

// Logs each event: its id, its source (compared only) and its argument.
OVIX_REF(EventLog, ovix_EventListener);
struct EventLog : ovix_EventListener {
  using ref = EventLog__ref;
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    events.push_back({id, source.get(), arg});
  }
  struct Event {
    jint id;
    Object* source;  // compared only
    java_lang_Object__ref arg;
  };
  std::vector<Event> events;
  std::vector<jint> ids() const {
    std::vector<jint> out;
    for (const Event& e : events) out.push_back(e.id);
    return out;
  }
};

}  // namespace ovix_test
