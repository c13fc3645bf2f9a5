// Text form fields and the keyboard screen: which editor opens, what the field reports,
// the keyboard screen's answers, and that forms and closed keyboard screens are freed.
#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextEntryScreen.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextFormField.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/String.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// The platform's text-input dialog as the system facade reaches it: records each
// request and keeps the dialog for the test to answer.
struct DialogRequest {
  // A null title or text is recorded as an empty string.
  std::u16string title, text;
  jint maxLength;
  // The event source handed over by the field; tests answer the editor by firing events on it.
  ovix_EventSource__ref answer;
};
// Global because the recorder is installed as a plain function with no context. It is cleared in
// both SetUp and TearDown.
std::vector<DialogRequest> g_requests;

void recordRequest(const java_lang_String__ref& title, const java_lang_String__ref& text,
                   jint maxLength, const ovix_EventSource__ref& answer) {
  g_requests.push_back({std::u16string(title ? title->view() : u""),
                        std::u16string(text ? text->view() : u""), maxLength, answer});
}

class FormFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_requests.clear();
    // install hands back the hook it replaces, which TearDown puts back so that later tests see
    // the platform's own dialog.
    previous = ovix_System::services().showInputDialog.install(&recordRequest);
    ovix_UITheme::formFont = make<FakeFont>();
    ovix_UITheme::buttonFont = make<FakeFont>();
    form = make<TestScreen>("form", &display.log());
    display.show(form);
  }
  void TearDown() override {
    g_requests.clear();
    ovix_System::services().showInputDialog.install(previous);
    ovix_System::featureBits = 0;
    ovix_UITheme::formFont = nullptr;
    ovix_UITheme::buttonFont = nullptr;
  }
  // Each call adds a new field to the same list and form: caption Name, value and display text
  // Ann, at most 12 characters. Editable is passed on as 1 or 0.
  ovix_TextFormField__ref textField(bool editable) {
    auto f = make<ovix_TextFormField>();
    f->setCaption(jstr(u"Name"));
    f->setValue(jstr(u"Ann"));
    f->setDisplayText(jstr(u"Ann"));
    f->setMaxLength(12);
    f->setEditable(editable ? 1 : 0);
    f->addTo(form, list);
    return f;
  }
  // Event 0 on the row stands for a tap on it.
  void pressRow(const ovix_TextFormField__ref& f) { f->getRow()->fireEvent(0, nullptr); }

  decltype(ovix_SystemServices::showInputDialog)::Function previous = nullptr;
  TestDisplay display;
  ScopedTheme theme{&display.log()};
  TestScreen__ref form;
  // Shared by every field that textField adds.
  ovix_Container__ref list = make<ovix_Container>();
};

TEST_F(FormFieldTest, TheEditorByTheFeatureBits) {
  struct Case {
    jint features;
    bool keyboardScreen;
  };
  // Examples from the table: bit 4 alone opens the keyboard screen, but with bits 5 and 9 also set
  // the platform dialog opens instead. No bits, or bit 9 alone, also open the platform dialog.
  const Case cases[] = {{(1 << 5) | (1 << 9), false}, {(1 << 5) | (1 << 9) | (1 << 4), false},
                        {1 << 4, true},                {1 << 10, true},
                        {(1 << 5) | (1 << 10), true},  {0, false},
                        {1 << 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "features " << std::hex << c.features);
    ovix_System::featureBits = c.features;
    g_requests.clear();
    // Showing the form again is needed because a keyboard case switches away from it.
    display.show(form);  // the form is current again
    // Cleared so that only the switch made by this press is counted.
    display.switches.clear();
    auto f = textField(true);
    auto log = make<EventLog>();
    f->addListener(log);
    display.take();
    pressRow(f);
    // Event 1 first, then the click, then the editor.
    EXPECT_EQ(log->ids(), std::vector<jint>{1});
    CallLog calls = display.take();
    // Calling front() on an empty log would be undefined, so an empty log is compared as an empty
    // string instead.
    EXPECT_EQ(calls.empty() ? "" : calls.front(), "click");
    if (c.keyboardScreen) {
      EXPECT_TRUE(g_requests.empty());
      ASSERT_EQ(display.switches.size(), 1u);
      // The switch target is a raw screen pointer; it is wrapped in a ref to check that its parent
      // is the form and that it shares the field's dialog.
      auto screen = ovix_TextEntryScreen__ref(static_cast<ovix_TextEntryScreen*>(display.switches[0].target));
      EXPECT_EQ(screen->parent.get(), form.get());
      EXPECT_EQ(f->dialog.get(), screen->getDialog().get());
      EXPECT_EQ(screen->text->view(), u"Ann");
      EXPECT_EQ(screen->maxLength, 12);
    } else {
      EXPECT_TRUE(display.switches.empty());
      ASSERT_EQ(g_requests.size(), 1u);
      EXPECT_EQ(g_requests[0].title, u"Name");
      EXPECT_EQ(g_requests[0].text, u"Ann");
      EXPECT_EQ(g_requests[0].maxLength, 12);
      // The platform dialog's answer channel is the very object the field keeps as its dialog.
      EXPECT_EQ(g_requests[0].answer.get(), f->dialog.get());
    }
  }
}

TEST_F(FormFieldTest, WhatTheFieldReports) {
  ovix_System::featureBits = (1 << 5) | (1 << 9);
  // A read-only field still reports event 1 when its row is pressed, but it opens no editor.
  auto readOnly = textField(false);
  auto quiet = make<EventLog>();
  readOnly->addListener(quiet);
  pressRow(readOnly);
  EXPECT_EQ(quiet->ids(), std::vector<jint>{1});
  EXPECT_TRUE(g_requests.empty());

  auto f = textField(true);
  auto log = make<EventLog>();
  f->addListener(log);
  pressRow(f);
  ASSERT_EQ(g_requests.size(), 1u);
  auto first = g_requests[0].answer;
  log->events.clear();
  // Answering 0 with the unchanged text, and answering 1 (cancel), both leave the field silent.
  first->fireEvent(0, jstr(u"Ann"));  // unchanged
  first->fireEvent(1, nullptr);       // cancelled
  EXPECT_TRUE(log->events.empty());
  pressRow(f);  // a second editor replaces the first
  auto second = g_requests[1].answer;
  log->events.clear();
  // After a second editor replaces the first, the first one's answers are ignored.
  first->fireEvent(0, jstr(u"Late"));  // the replaced dialog's answer
  EXPECT_TRUE(log->events.empty());
  auto bob = jstr(u"Bob");
  second->fireEvent(0, bob);
  // A changed answer is passed on as event 2, carrying the same string object rather than a copy
  // of it.
  ASSERT_EQ(log->ids(), std::vector<jint>{2});
  EXPECT_EQ(log->events[0].arg.get(), bob.get());
  // The field changes nothing itself; its listener sets the display text, which the
  // row shows at once.
  EXPECT_EQ(f->value->view(), u"Ann");
  f->setDisplayText(bob);
  EXPECT_EQ(f->valueLabel->getText().get(), bob.get());
}

TEST_F(FormFieldTest, TheKeyboardScreensAnswers) {
  ovix_System::featureBits = 1 << 4;
  struct Case {
    const char* what;
    std::function<void(ovix_TextEntryScreen&)> act;
    jint code;
    int clicks;
  };
  // Code 0 accepts and code 1 cancels. Back makes one click; every other action makes two.
  const Case cases[] = {
      {"fire", [](ovix_TextEntryScreen& s) { s.keyPressed(7); }, 0, 2},
      {"return", [](ovix_TextEntryScreen& s) { s.keyTyped(13); }, 0, 2},
      {"the right button", [](ovix_TextEntryScreen& s) { s.onButton(1, nullptr); }, 0, 2},
      {"the left button", [](ovix_TextEntryScreen& s) { s.onButton(2, nullptr); }, 1, 2},
      {"back", [](ovix_TextEntryScreen& s) { s.onBack(); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the form being current again.
    display.show(form);
    auto f = textField(true);
    pressRow(f);
    ASSERT_FALSE(display.switches.empty());
    // The most recent switch is the keyboard screen opened by the press.
    auto screen = ovix_TextEntryScreen__ref(static_cast<ovix_TextEntryScreen*>(display.switches.back().target));
    display.switches.clear();
    screen->setActive(true);
    // The field must hold focus once the screen is active, or the typed 'x' would not reach it.
    ASSERT_EQ(screen->getRoot()->getFocus().get(), screen->textField.get());
    // Turns Ann into Annx, which an accepting answer carries.
    screen->keyTyped('x');  // typed characters reach the field
    auto answers = make<EventLog>();
    screen->getDialog()->addListener(answers);
    display.take();
    c.act(*screen);
    ASSERT_EQ(answers->ids(), std::vector<jint>{c.code});
    CallLog calls = display.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "click"), c.clicks);
    ASSERT_EQ(display.switches.size(), 1u);  // back to the form
    EXPECT_EQ(display.switches[0].target, form.get());
    if (c.code == 0) {
      // The answer's argument is read back as a string.
      EXPECT_EQ(static_cast<java_lang_String*>(answers->events[0].arg.get())->view(), u"Annx");
    } else {
      EXPECT_EQ(answers->events[0].arg, nullptr);
    }
  }
}

OVIX_REF(CountedEntryScreen, ovix_TextEntryScreen);
struct CountedEntryScreen : ovix_TextEntryScreen {
  using ovix_TextEntryScreen::ovix_TextEntryScreen;
  ~CountedEntryScreen() override { ++g_screensDestroyed; }
};

OVIX_REF(CountedFormField, ovix_TextFormField);
struct CountedFormField : ovix_TextFormField {
  ~CountedFormField() override { ++g_widgetsDestroyed; }
};

TEST_F(FormFieldTest, AClosedKeyboardScreenAndADroppedFormAreFreed) {
  g_screensDestroyed = 0;
  g_widgetsDestroyed = 0;
  // Holds the screen's dialog past the block; the screen must still be freed while its dialog
  // lives on.
  ovix_Dialog__ref kept;
  {
    auto screen = make<CountedEntryScreen>(jstr(u"T"), jstr(u"M"), jstr(u"x"), 5);
    screen->setActive(true);
    // Key 7 answers the screen, as fire does in the cases above.
    screen->keyPressed(7);
    kept = screen->getDialog();
  }
  EXPECT_EQ(g_screensDestroyed, 1);
  {
    auto localForm = make<TestScreen>("local", &display.log());
    auto rows = make<ovix_Container>();
    auto f = make<CountedFormField>();
    f->setEditable(1);
    f->addTo(localForm, rows);
    // Ties the field to the form's lifetime.
    localForm->setUserData(f);  // the form holds its field
    // With bits 5 and 9 the press below opens the platform dialog rather than a keyboard screen.
    ovix_System::featureBits = (1 << 5) | (1 << 9);
    f->getRow()->fireEvent(0, nullptr);  // the field now keeps a dialog listening to it
    localForm->setActive(true);
  }
  // One more screen is freed after the second block.
  EXPECT_EQ(g_screensDestroyed, 2);
  EXPECT_EQ(g_widgetsDestroyed, 1);
}

}  // namespace
}  // namespace ovix_test
