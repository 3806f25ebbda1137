/*
 * Types into an InputField as a keyboard would and checks the text, the focus and what the
 * listeners hear. Typing counts only between Focus and the end of the edit, which comes from Blur,
 * from turning the field off or hiding it, or from focusing another field. Characters are counted
 * in UTF-8, so limits and deletion never split a valid one.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public ::testing::Test {
 protected:
  Texts ended;  // before the engine: tearing the engine down ends an edit in progress
  Engine engine;
  GameObject& object = engine.CreateObject("NameField");
  InputField& field = object.AddComponent<InputField>();

  void SetUp() override {
    field.AddEndEditListener([this](const std::string& text) { ended.push_back(text); });
  }
};

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  struct Case {
    std::size_t limit;
    std::vector<std::string_view> typed;
    std::string_view kept;
  };
  // A limit of 0 means no limit. With limit 3, "é" and "ab" make three characters in four bytes,
  // so "cd" is dropped whole; "日本語" with limit 2 is cut, not refused.
  const Case cases[] = {
      {0, {"Ann", "é"}, "Anné"},
      {3, {"é", "ab", "cd"}, "éab"},  // "é" is two bytes but one character
      {2, {"日本語"}, "日本"},
      {1, {"😀x"}, "😀"},
      {4, {"ab", "\xFFxy"}, "ab\xFFx"},  // a stray byte is one character
      {3, {"a\xC3", "zy"}, "a\xC3z"},    // so is a sequence cut short
  };
  // Without focus the typed pieces would be ignored. One call is enough for all rows, as setting
  // the text leaves the focus alone.
  ASSERT_TRUE(field.Focus());
  for (const Case& c : cases) {
    field.SetCharacterLimit(c.limit);
    field.SetText("");
    for (const std::string_view piece : c.typed) {
      field.TypeText(piece);
    }
    EXPECT_EQ(field.GetText(), c.kept) << "limit " << c.limit;
  }
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
  struct Case {
    std::string_view before;
    std::string_view after;
  };
  // Broken bytes also go one at a time: of two stray continuation bytes only the last is removed.
  // Deleting from an empty text does nothing.
  const Case cases[] = {
      {"ab", "a"}, {"aé", "a"}, {"日本", "日"}, {"a😀", "a"},
      {"é", ""},   {"", ""},    {"a\xC3", "a"}, {"\xA9\xA9", "\xA9"},
  };
  ASSERT_TRUE(field.Focus());
  for (const auto& [before, after] : cases) {
    field.SetText(std::string(before));
    field.Backspace();
    EXPECT_EQ(field.GetText(), after) << before;
  }
}

TEST_F(InputFieldTest, SetTextAndANewLimitCutToTheLimit) {
  field.SetCharacterLimit(3);
  field.SetText("Zoë Smith");
  EXPECT_EQ(field.GetText(), "Zoë");
  // A lower limit cuts the text already there, by characters: "Zoë" loses all of "ë", not just one
  // of its two bytes.
  field.SetCharacterLimit(2);
  EXPECT_EQ(field.GetText(), "Zo");
  field.SetCharacterLimit(0);
  field.SetText("Zoë Smith");
  EXPECT_EQ(field.GetText(), "Zoë Smith");
}

TEST_F(InputFieldTest, KeysReachOnlyAFocusedInteractableField) {
  field.SetText("Ann");
  field.TypeText("e");
  field.Backspace();
  EXPECT_EQ(field.GetText(), "Ann") << "not focused";

  ASSERT_TRUE(field.Focus());
  field.SetInteractable(false);
  EXPECT_FALSE(field.IsFocused()) << "turning it off ends the edit";
  field.TypeText("e");
  EXPECT_EQ(field.GetText(), "Ann");
  EXPECT_FALSE(field.Focus()) << "not interactable";

  field.SetInteractable(true);
  // The field is interactable again by now, so the refusal can come only from the inactive object.
  object.SetActive(false);
  EXPECT_FALSE(field.Focus()) << "inactive";
  // The single entry comes from the edit that SetInteractable(false) ended; the refused Focus
  // calls start no edit and so report none.
  EXPECT_EQ(ended, (Texts{"Ann"}));
}

TEST_F(InputFieldTest, EndingTheEditTellsTheListenersTheTextOnce) {
  ASSERT_TRUE(field.Focus());
  field.TypeText("Ann");
  field.Blur();
  field.Blur();
  EXPECT_EQ(ended, (Texts{"Ann"}));

  ASSERT_TRUE(field.Focus());
  field.TypeText("e");
  // Hiding the object ends the edit just as Blur does. The text carries over from the first edit,
  // so the listener hears "Anne".
  object.SetActive(false);  // the popup closes
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, (Texts{"Ann", "Anne"}));
}

TEST_F(InputFieldTest, EveryEditThatChangesTheTextTellsTheChangeListeners) {
  Texts changes;
  field.AddChangeListener([&changes](const std::string& text) { changes.push_back(text); });
  field.SetCharacterLimit(3);
  field.SetText("A");  // set by the program, not typed
  ASSERT_TRUE(field.Focus());
  // A typed piece is one edit however many characters it has, so the listeners hear "Ann" once and
  // never "Ann" letter by letter.
  field.TypeText("nn");
  field.TypeText("e");  // over the limit: nothing changes
  field.Backspace();
  field.Backspace();
  field.Backspace();
  field.Backspace();  // already empty
  EXPECT_EQ(changes, (Texts{"Ann", "An", "A", ""}));
}

TEST_F(InputFieldTest, FocusingAnotherFieldEndsTheEditOfTheFirst) {
  auto& other = engine.CreateObject("CityField").AddComponent<InputField>();
  ASSERT_TRUE(field.Focus());
  field.TypeText("Ann");
  // Only one field has the focus, so this call ends the first edit and tells its listener before
  // the second begins to take text.
  ASSERT_TRUE(other.Focus());
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(ended, (Texts{"Ann"}));
  field.TypeText("e");
  other.TypeText("Oslo");
  EXPECT_EQ(field.GetText(), "Ann");
  EXPECT_EQ(other.GetText(), "Oslo");
}

}  // namespace
}  // namespace engine
