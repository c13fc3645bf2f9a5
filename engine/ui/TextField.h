// The toolkit's editable text: characters in a gap buffer, shown as one text sprite
// with a blinking cursor bar, edited by keys and typed characters, confirmed with the
// fire key or return (event 0). Typing inserts no line breaks; the up and down keys
// treat line feeds of a given text as line ends. A field without a font measures
// (0, 0) and draws nothing.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_TextField : ovix_Widget {
  OVIX_CLASS(ovix_TextField, ovix_Widget)

  static constexpr jint kGapGrowth = 100;
  static constexpr jint kBackspace = 0x10008;
  static constexpr jint kDelete = 0x1007F;
  static constexpr jint kConfirmed = 0;

  // The builder every field measures and lays out with.
  static void clinit();

  // Focusable, stretched over its cell, empty.
  ovix_TextField();

  void layout() override { refresh(); }
  // The laid-out text's width and the font's line height, whatever the offer.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  bool acceptsKey(jint) override { return true; }
  void keyPressed(jint key) override;
  void keyTyped(jint character) override;
  // The text at the top-left, then every 16 of 32 paints the cursor bar.
  void paint() override;

  void setFont(const ovix_Font__ref& f);
  void setColor(jint argb) noexcept { color = argb; }
  void setMaxLength(jint n) noexcept { maxLength = n; }
  // The cursor goes to the end; the maximum length does not apply.
  void setText(const java_lang_String__ref& text);
  java_lang_String__ref getText() const;
  // Digits, ASCII letters and the further allowed characters.
  static bool isAllowedChar(jint c);
  void insertChar(jint c);
  // Lays the text out and measures the cursor when dirty.
  void refresh();

  ovix_Font__ref font;
  jint color = -1;
  jint maxLength = 0x7FFFFFFF;
  jint cursorX = 0;
  jint blinkCounter = 0;
  ovix_TextSprite__ref textSprite;
  bool dirty = true;
  jint cursor = 0;
  jint length = 0;
  ovix_GapBuffer__ref buffer;

  static StaticRef<ovix_StringBuilder__ref> sharedBuilder;

 private:
  void measureCursor();
};
