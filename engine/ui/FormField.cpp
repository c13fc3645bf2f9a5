/*
 * Links a form field to its owner screen through the screen's relay, then builds the field's row.
 */
#include "engine/ui/FormField.h"

#include "engine/ui/EventRelay.h"
#include "engine/ui/UIScreen.h"

void ovix_FormField::addTo(const ovix_UIScreen__ref& owner, const ovix_Container__ref& parent) {
  ownerLink = owner ? owner->relay : nullptr;
  buildWidget(parent);
}

ovix_UIScreen__ref ovix_FormField::getOwner() const {
  // Null once the screen has disconnected its relay.
  if (!ownerLink || !ownerLink->target) return nullptr;
  return ovix_UIScreen__ref(static_cast<ovix_UIScreen*>(ownerLink->target));
}
