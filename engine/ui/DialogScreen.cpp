/*
 * Every answer comes from footer buttons 1 and 2, the fire key or, for two types, the side keys.
 * Each one ends in answerYes or answerNo, which click and then fire kYes or kNo with no argument.
 * Content is built from the stored lines, blank ones skipped, and the footer from the type.
 */
#include "engine/ui/DialogScreen.h"

#include "engine/core/StringUtil.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/Widget.h"

// A null array gives zero lines, so buildContent adds nothing and never reads texts.
ovix_DialogScreen::ovix_DialogScreen(jint t, const java_lang_String__array__ref& lines)
    : type(t), texts(lines), lineCount(lines ? lines->length : 0) {}

void ovix_DialogScreen::answerYes() {
  playClick();
  fireEvent(kYes, nullptr);
}

void ovix_DialogScreen::answerNo() {
  playClick();
  fireEvent(kNo, nullptr);
}

void ovix_DialogScreen::handleEvent(jint, const java_lang_Object__ref& source,
                                    const java_lang_Object__ref&) {
  if (!isInstanceOf<ovix_Widget>(source)) return;
  const jint id = static_cast<ovix_Widget*>(source.get())->getId();
  // The ids match buildFooter: 1 is the accept or yes button, 2 the cancel or no button.
  if (id == 1) {
    answerYes();
  } else if (id == 2) {
    answerNo();
  }
}

void ovix_DialogScreen::keyPressed(jint key) {
  // Only type 2 and kAcceptCancel take left and right; for other types those keys go to the base
  // screen like any other key.
  const bool sideKeys = type == 2 || type == kAcceptCancel;
  if (key == 7 || (sideKeys && key == kKeyRight)) {
    answerYes();
  } else if (sideKeys && key == kKeyLeft) {
    answerNo();
  } else {
    ovix_UIScreen::keyPressed(key);
  }
}

void ovix_DialogScreen::buildContent(const ovix_WidgetRoot__ref&,
                                     const ovix_Container__ref& content) {
  setMargins3(content, 0, percentOfWidth(ovix_UITheme::dialogMarginH),
              ovix_UITheme::dialogMarginBottom);
  content->getStyle()->vAlign = ovix_Style::kCenter;
  content->setLayout(make<ovix_LinearLayout>(8, ovix_LinearLayout::kVertical));
  // One style object is shared by every line label: stretched across, with 8 above and below.
  ovix_Style__ref line = make<ovix_Style>();
  line->hAlign = ovix_Style::kStretch;
  line->marginTop = 8;
  line->marginBottom = 8;
  for (jint i = 0; i < lineCount; ++i) {
    const java_lang_String__ref& text = texts->data[i];
    if (ovix_StringUtil::isBlank(text)) continue;
    ovix_Label__ref label = addWrappedLabel(content, text, ovix_UITheme::dialogTextFont.ref(),
                                            ovix_UITheme::dialogTextColor, line);
    label->setAnchor(0x10);
  }
}

void ovix_DialogScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  // Button 1 is always added with addButtonRight. The id 2 button exists only for types other than
  // kAcceptOnly and is added before it.
  if (type == kAcceptOnly) {
    addButtonRight(parent, 1, translate(strings::buttonAcceptCaption), nullptr, -1);
  } else if (type == kAcceptCancel) {
    addButton(parent, 2, translate(strings::buttonCancelCaption), nullptr, -1);
    addButtonRight(parent, 1, translate(strings::buttonAcceptCaption), nullptr, -1);
  } else {
    addButton(parent, 2, translate(strings::buttonNoCaption), nullptr, -1);
    addButtonRight(parent, 1, translate(strings::buttonYesCaption), nullptr, -1);
  }
}
