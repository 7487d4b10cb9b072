#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UIFixture.h"

namespace zk::test {
namespace {

struct NameField : UIFixture {
  InputField* field = nullptr;
  std::vector<std::string> submitted;
  NameField() {
    SceneObject* o = Element("name", nullptr, {0.5f, 0.5f}, {}, {400.0f, 60.0f});
    field = o->AddComponent<InputField>();
    field->characterLimit = 5;
    field->onSubmit.AddListener([this](std::string_view t) { submitted.emplace_back(t); });
  }
};

TEST(InputField, TypingNeedsFocusAndEnterSubmits) {
  NameField f;
  EXPECT_FALSE(f.ui.TypeText("lost"));
  f.Tap({640.0f, 360.0f});
  ASSERT_EQ(f.ui.focused(), f.field);
  EXPECT_TRUE(f.ui.TypeText("Zo"));
  // The line break is dropped; were it stored, Backspace would remove it instead of the ë.
  EXPECT_TRUE(f.ui.TypeText("ë\n"));
  f.ui.PressKey(UIEventSystem::Key::Backspace);  // drops the whole ë
  f.ui.TypeText("e!");
  EXPECT_TRUE(f.ui.PressKey(UIEventSystem::Key::Enter));
  EXPECT_EQ(f.submitted, (std::vector<std::string>{"Zoe!"}));
  // Submitting lets go of the focus; a press elsewhere does too.
  EXPECT_EQ(f.ui.focused(), nullptr);
  EXPECT_FALSE(f.ui.PressKey(UIEventSystem::Key::Enter));
  f.Tap({640.0f, 360.0f});
  f.Tap({10.0f, 10.0f});
  EXPECT_EQ(f.ui.focused(), nullptr);
  EXPECT_EQ(f.submitted.size(), 1u);
}

TEST(InputField, TheLimitCountsCodePointsAndBadBytesAreDropped) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  // The limit of 5 counts characters, so the second case keeps 14 bytes. In the third, c3
  // announces a two-byte character that z cannot continue, so c3 goes and z stays.
  const Case cases[] = {
      {"abcdefgh", "abcde"},
      {"▽’ö▽’ö", "▽’ö▽’"},
      {"a\xff\xc3z\tb", "azb"},
      {"ab\xe2\x96", "ab"},  // a sequence cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    NameField f;
    f.field->Type(c.typed);
    EXPECT_EQ(f.field->text, c.kept);
  }
}

// The page's own text box hands over its whole text at each change.
TEST(InputField, TextSetWholeIsCleanedLikeTypingAndReportedOnlyWhenItChanges) {
  NameField f;
  std::vector<std::string> changes;
  f.field->onValueChanged.AddListener([&](std::string_view t) { changes.emplace_back(t); });
  f.field->Type("ab");
  f.field->SetText("Zo\xffë\n日本語です");  // replaces, never appends
  EXPECT_EQ(f.field->text, "Zoë日本");
  f.field->SetText("Zoë日本語");  // cut to the same text: no change to report
  f.field->SetText("");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "Zoë日本", ""}));
  f.field->interactable = false;
  f.field->SetText("x");
  EXPECT_EQ(f.field->text, "");
}

TEST(InputField, AHiddenFieldLosesFocus) {
  NameField f;
  f.Tap({640.0f, 360.0f});
  f.field->gameObject().SetActive(false);
  EXPECT_FALSE(f.ui.TypeText("x"));
  EXPECT_EQ(f.field->text, "");
}

}  // namespace
}  // namespace zk::test
