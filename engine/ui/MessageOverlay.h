// The root of a screen's popups: it paints the screen's previous tree behind a dark
// veil with a centred message wrapped to 80% of the screen width and, under it, a line
// that says how to dismiss it; and fires event 1 when a key or the pointer that was
// pressed over it is released, which the screen takes as the dismissal.
#pragma once

#include "engine/ui/WidgetRoot.h"

struct ovix_MessageOverlay : ovix_WidgetRoot {
  OVIX_CLASS(ovix_MessageOverlay, ovix_WidgetRoot)

  static constexpr jint kDismissed = 1;
  static constexpr jint kVeilColor = static_cast<jint>(0xA0000000u);
  static constexpr jint kClosingGap = 12;

  // A null font is allowed (the theme's fonts stay null until a skin sets them): the
  // overlay then draws only its veil.
  explicit ovix_MessageOverlay(const ovix_Font__ref& font);

  // The background first gets the same bounds.
  void setBounds(jint x, jint y, jint width, jint height) override;
  // A press only arms the release: the release of the key or click that opened the
  // popup must not close it at once.
  void keyPressed(jint key) override;
  void keyReleased(jint key) override;
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint x, jint y) override;
  // Forgets presses that came before the popup showed.
  void disarm() noexcept { keyArmed = pointerArmed = false; }
  // The background, the veil over the whole screen, the message; never the children.
  void paint() override;

  const ovix_Widget__ref& getBackground() const noexcept { return background; }
  void setBackground(const ovix_Widget__ref& tree) { background = tree; }
  // Stores the wrapped text and lays it out; nothing when the text equals the stored
  // (wrapped) message.
  void setMessage(const java_lang_String__ref& text);
  // The line under the message; null for none (a popup that waits for something).
  void setClosingLine(const java_lang_String__ref& text);
  // The top of the closing line under a message of that height centred on the screen;
  // screens that draw such a message themselves place their closing line here too.
  static jint closingLineTop(jint messageHeight);
  // The line there, centred; nothing without a sprite. Allocates nothing.
  static void paintClosingLine(const ovix_TextSprite__ref& line, jint messageHeight);

  ovix_Font__ref font;
  ovix_Widget__ref background;
  java_lang_String__ref message;
  ovix_TextSprite__ref textSprite;
  java_lang_String__ref closingLine;
  ovix_TextSprite__ref closingSprite;
  bool keyArmed = false;
  bool pointerArmed = false;
};
