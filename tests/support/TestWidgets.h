// Widgets for the toolkit's tests: a widget of a fixed preferred size that counts its
// updates, paints and destruction; and the event log (EventLog.h) they listen with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/ui/Container.h"
#include "tests/support/EventLog.h"

namespace ovix_test {

// Every destructor of a SizedWidget counts here, so a test sees a tree freed.
extern int g_widgetsDestroyed;

OVIX_REF(SizedWidget, ovix_Widget);
struct SizedWidget : ovix_Widget {
  using ref = SizedWidget__ref;
  SizedWidget(jint w = 0, jint h = 0, std::string n = "") : prefW(w), prefH(h), name(std::move(n)) {}
  ~SizedWidget() override { ++g_widgetsDestroyed; }

  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override {
    offers.push_back({maxWidth, maxHeight});
    size->x = prefW;
    size->y = prefH;
  }
  void update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void paint() override {
    ++paints;
    if (fillColor != 0) ovix_Widget::fillRect(fillColor, x, y, width, height);
  }

  struct Offer {
    jint w, h;
  };
  jint prefW, prefH;
  std::string name;
  std::vector<Offer> offers;
  // Runs inside update; capture no counted reference to the tree in it.
  std::function<void()> onUpdate;
  // When not 0, paint fills the bounds (drawing origin added) with this colour.
  jint fillColor = 0;
  int updates = 0;
  int paints = 0;
};

// A container whose destruction counts too.
OVIX_REF(CountedContainer, ovix_Container);
struct CountedContainer : ovix_Container {
  using ref = CountedContainer__ref;
  ~CountedContainer() override { ++g_widgetsDestroyed; }
};

}  // namespace ovix_test
