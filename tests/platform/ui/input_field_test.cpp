#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_world.h"

using engine::InputField;
using engine::Object;
using engine::UiKey;
using engine::testkit::kCentre;
using engine::testkit::UiWorld;

namespace {

// A name editor at the canvas centre: the field's image, a child Text that
// shows it and a placeholder.
struct NameEditor {
  std::vector<std::string> ended;  // outlives the engine, whose teardown ends the editing too
  UiWorld w;
  InputField* field = nullptr;
  engine::Text* shown = nullptr;
  engine::Text* counter = nullptr;
  Object* placeholder = nullptr;

  explicit NameEditor(int limit = 0) {
    Object& o = w.element("Name", {0, 0}, {600, 120});
    field = &o.addComponent<InputField>();
    Object& label = *o.createChild("Text");
    shown = &label.addComponent<engine::Text>();
    placeholder = o.createChild("Placeholder");
    counter = &o.createChild("Counter")->addComponent<engine::Text>();
    field->counter = counter;
    field->textComponent = shown;
    field->placeholder = placeholder;
    field->characterLimit = limit;
    field->addEndEditListener([this](const std::string& t) { ended.push_back(t); });
    w.frame();
  }
  void type(const std::string& text) {
    w.ui->textInput(text);
    w.frame();
  }
  void key(UiKey k) {
    w.ui->keyPress(k);
    w.frame();
  }
};

TEST(InputField, TypedTextReachesOnlyAFocusedField) {
  NameEditor e;
  e.type("ignored");  // nobody has the focus: the keyboard's text is dropped
  EXPECT_EQ(e.field->text(), "");
  EXPECT_FALSE(e.w.ui->wantsTextInput());

  e.w.tapAt(kCentre);
  EXPECT_TRUE(e.field->isFocused());
  EXPECT_TRUE(e.w.ui->wantsTextInput());
  e.type("Zoe");
  EXPECT_EQ(e.shown->text, "Zoe");
  EXPECT_EQ(e.shown->caret, 3);
  EXPECT_FALSE(e.placeholder->activeSelf());

  e.w.tapAt({kCentre.x, kCentre.y + 700});  // a tap elsewhere ends the editing
  EXPECT_FALSE(e.field->isFocused());
  EXPECT_FALSE(e.w.ui->wantsTextInput());
  EXPECT_EQ(e.shown->caret, -1);
  EXPECT_EQ(e.ended, std::vector<std::string>{"Zoe"});
  e.type("X");
  EXPECT_EQ(e.field->text(), "Zoe");
}

TEST(InputField, LimitCountsCharactersAndBackspaceRemovesWholeOnes) {
  NameEditor e(5);
  e.field->activate();
  e.type("Ré");
  e.type("née\n\tX!");  // line breaks and tabs are dropped; past the limit is cut
  EXPECT_EQ(e.field->text(), "Rénée");
  EXPECT_EQ(e.field->length(), 5u);
  EXPECT_EQ(e.counter->text, "5/5");  // the player sees why letters stop coming
  e.key(UiKey::Backspace);
  e.key(UiKey::Backspace);
  EXPECT_EQ(e.field->text(), "Rén");
  e.key(UiKey::Home);
  e.key(UiKey::Backspace);  // nothing before the caret
  e.key(UiKey::Right);
  e.type("ü");
  EXPECT_EQ(e.field->text(), "Rüén");
  e.key(UiKey::Delete);
  EXPECT_EQ(e.field->text(), "Rün");
  EXPECT_EQ(e.counter->text, "3/5");
  e.field->setText("Alexandra");
  EXPECT_EQ(e.field->text(), "Alexa");
}

TEST(InputField, EditingEndsOnceByEnterOrByHiding) {
  NameEditor e;
  e.field->activate();
  e.type("Mia");
  e.key(UiKey::Enter);
  e.key(UiKey::Enter);  // already ended: nothing more
  EXPECT_EQ(e.ended, std::vector<std::string>{"Mia"});

  e.field->activate();
  e.key(UiKey::Backspace);
  e.field->object().setActive(false);
  EXPECT_EQ(e.ended, (std::vector<std::string>{"Mia", "Mi"}));
  EXPECT_FALSE(e.w.ui->wantsTextInput());
}

TEST(InputField, EmptyShowsThePlaceholderAndANonInteractableFieldTakesNoFocus) {
  NameEditor e;
  EXPECT_TRUE(e.placeholder->activeSelf());
  e.field->interactable = false;
  e.w.tapAt(kCentre);
  EXPECT_FALSE(e.field->isFocused());
  e.field->interactable = true;
  e.field->setText("Ana");
  EXPECT_FALSE(e.placeholder->activeSelf());
  EXPECT_TRUE(e.ended.empty());  // setting the text is no editing
}

}  // namespace
