/*
 * Tints a menu panel's caption on each paint. layout finds the label; paint asks pulseTint for a
 * colour and hands it, premultiplied, to the label before the panel draws.
 */
#include "game/core/scene/PulsePanel.h"

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/Drawable.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIScreen.h"
#include "runtime/Arith.h"

void game_PulsePanel::layout() {
  ovix_Panel::layout();
  if (getChildCount() > 0 && isInstanceOf<ovix_Label>(getChild(0))) {
    pulseLabel = ref_cast<ovix_Label__ref>(getChild(0));
  }
}

jint game_PulsePanel::pulseTint() const {
  constexpr jint kWhite = -1;
  if (!ovix_UIScreen::keyNavigation || !selected) return kWhite;
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  if (!table || kCurveEntry >= table->length) return kWhite;
  const ovix_Loadable__ref& entry = table->data[kCurveEntry];
  if (!isInstanceOf<ovix_AnimCurve>(entry)) return kWhite;
  ovix_AnimCurve& curve = *static_cast<ovix_AnimCurve*>(entry.get());
  const jint t = arith::rem(ovix_Display::frameCount, curve.getDuration());
  jint v = curve.evaluate(t)->data[0];
  if (v < 0) v = 0;
  if (v > 0x10000) v = 0x10000;
  // Multiplying the clamped value by 0xFF00 puts the alpha in the top byte, and or-ing in the low
  // 24 bits makes the colour white. Example: 0x8000 (0.5) gives 0x7FFFFFFF, and 0x10000 gives
  // 0xFFFFFFFF.
  return static_cast<jint>((static_cast<uint32_t>(v) * 0xFF00u) | 0x00FFFFFFu);
}

void game_PulsePanel::paint() {
  if (pulseLabel) pulseLabel->setColor(ovix_Drawable::premultiply(pulseTint(), 0));
  ovix_Panel::paint();
}
