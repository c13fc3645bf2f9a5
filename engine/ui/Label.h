// A text, optionally wrapped to the label's width, placed by anchor bits and the
// style's padding. The text is laid out lazily: a change only marks it dirty, and the
// layout happens in `layout` or in the queued `run`, never inside a paint. A null font
// measures (0, 0) and draws nothing; a null text counts as the empty text.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_Label : ovix_Widget {
  OVIX_CLASS(ovix_Label, ovix_Widget)

  // Forces a new measurement.
  static constexpr jint kUnmeasured = 0x7FFFFFFF;

  // Releases the sprite's GL resources; the text is laid out again before it is drawn.
  void dispose() override;
  // The queued layout.
  void run() override;
  // Lays the text out at the label's width; the next measurement is made afresh.
  void layout() override;
  // Measures when the offer is narrower than the last measured text, else answers the
  // cached size.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  // Nothing in a frame that finds the text dirty (it queues the layout), else the press
  // highlight and the text.
  void paint() override;

  void setFont(const ovix_Font__ref& f);
  void setText(const java_lang_String__ref& t);
  void setTextAndFont(const java_lang_String__ref& t, const ovix_Font__ref& f) {
    setFont(f);
    setText(t);
  }
  void setColor(jint argb) noexcept { color = argb; }
  void setAnchor(jint flags) noexcept { anchor = flags; }
  void setWrap(bool w);
  // Without wrapping, a text wider than the label shows only what fits its width: cut
  // between characters, a surrogate pair kept whole.
  void setCut(bool c);
  const java_lang_String__ref& getText() const noexcept { return text; }
  // Lays the text out when dirty.
  void refresh(jint width);

  ovix_Font__ref font;
  java_lang_String__ref text;
  jint color = -1;
  jint anchor = 0;
  bool wrap = false;
  bool cut = false;
  bool dirty = true;
  jint cachedWidth = 0;
  jint cachedHeight = 0;
  ovix_TextSprite__ref textSprite;

 private:
  // The text to show: the empty text for null, wrapped to width when wrapping, else cut
  // to it when cutting.
  java_lang_String__ref shownText(jint width);
};
