// Input fields: focus follows presses, typing appends, backspace removes
// whole characters, and the text never passes its character limit.

#include <gtest/gtest.h>

#include <string>

#include "platform/Scene.h"
#include "platform/ui/InputField.h"
#include "tests/support/TestEngine.h"

namespace dl::uitest {
namespace {

// Each row gets a new field and applies the limit, the start text, the backspaces and the typed
// text in that order. With limit 3, "abc" loses one character to become "ab", and of "XY" only the
// X fits, giving "abX"; typing first would find the field full and end as "ab".
TEST(InputFieldEditing, TypingAndBackspaceFollowTheRules) {
    const struct {
        const char* what;
        // Counted in characters, with 0 for no limit: the two-, three- and four-byte characters
        // below take 9 bytes but fill a limit of 3, so the "!" after them is dropped.
        int limit;
        const char* start;
        // Some literals are split after a hex escape because the next letter (b, c or e) is itself
        // a hex digit and would be read as part of the escape.
        const char* typed;
        int backspaces;
        const char* text;
    } cases[] = {
        {"plain typing appends", 0, "ab", "cd", 0, "abcd"},
        {"backspaces go first, then the typed text", 0, "abc", "X", 2, "aX"},
        {"more backspaces than characters empty it", 0, "ab", "", 5, ""},
        {"the limit cuts typing", 5, "abc", "defgh", 0, "abcde"},
        {"a full field takes nothing", 3, "abc", "d", 0, "abc"},
        {"backspace makes room under the limit", 3, "abc", "XY", 1, "abX"},
        {"the limit counts characters, not bytes", 3, "", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!",
         0, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"backspace removes a whole multi-byte character", 0, "a\xF0\x9F\x98\x80", "", 1, "a"},
        {"control characters are dropped", 0, "", "a\nb\tc\rd\x7F" "e", 0, "abcde"},
        {"broken UTF-8 is dropped byte by byte", 0, "", "a\xFF" "b\xC3" "c\xE2\x82", 0, "abc"},
        {"overlong and surrogate encodings are dropped", 0, "", "\xC0\xAF" "x\xED\xA0\x80y", 0, "xy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputField field;
        field.characterLimit = c.limit;
        field.SetText(c.start);
        field.Backspace(c.backspaces);
        field.Type(c.typed);
        EXPECT_EQ(field.text(), c.text);
    }
}

TEST(InputFieldEditing, SetTextObeysTheLimit) {
    InputField field;
    field.characterLimit = 4;
    field.SetText("report text");
    EXPECT_EQ(field.text(), "repo");
}

// "Report" has a background image and a limit; "Name" has neither.
constexpr const char* FIELDS_SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Report", "components": [
       {"class": "UiRect", "sizeDelta": [800, 200]}, {"class": "Image"},
       {"class": "InputField", "placeholder": "What is wrong?", "characterLimit": 8,
        "text": "preset text too long"}]},
    {"name": "Name", "components": [
       {"class": "UiRect", "anchoredPosition": [0, -500], "sizeDelta": [800, 100]},
       {"class": "InputField"}]}
  ]}
]})";

constexpr glm::vec2 REPORT{270, 480};
// The field sits 500 canvas units below the centre, and at scale 0.5 that is 250 pixels: 480 + 250
// = 730, with y growing downwards on screen.
constexpr glm::vec2 NAME{270, 730};
constexpr glm::vec2 OFF_FIELD{30, 30};

class InputFields : public ::testing::Test {
protected:
    void SetUp() override {
        auto st = t.LoadSceneJson("Test", FIELDS_SCENE);
        ASSERT_TRUE(st) << st.error().message;
        report = t.scene().Find("Canvas/Report")->GetComponent<InputField>();
        name = t.scene().Find("Canvas/Name")->GetComponent<InputField>();
        t.RunFrame();
    }

    testkit::TestEngine t{{.ui = testkit::Ui::Toolkit}};
    InputField* report = nullptr;
    InputField* name = nullptr;
};

TEST_F(InputFields, TextFromTheSceneIsCutToTheLimit) { EXPECT_EQ(report->text(), "preset t"); }

TEST_F(InputFields, TypingGoesToTheFieldLastPressed) {
    // The scene's text already fills the limit of 8, so without this the typing below would be cut
    // away even in a focused field and the check would show nothing.
    report->SetText("");
    t.Type("ignored");
    EXPECT_EQ(report->text(), "");
    EXPECT_EQ(name->text(), "");

    t.Click(REPORT);
    EXPECT_TRUE(report->focused());
    t.Type("Lag");
    // The second argument is a number of backspaces, applied before the text: "Lag" becomes "La",
    // then "Las".
    t.Type("s", 1);
    EXPECT_EQ(report->text(), "Las");

    t.Click(NAME);
    EXPECT_FALSE(report->focused());
    EXPECT_TRUE(name->focused());
    t.Type("Steve");
    EXPECT_EQ(name->text(), "Steve");
    EXPECT_EQ(report->text(), "Las");

    t.Click(OFF_FIELD);
    EXPECT_FALSE(name->focused());
    t.Type("!");
    EXPECT_EQ(name->text(), "Steve");
}

// No second click follows the reactivation, so "y" can only arrive if the focus outlived the time
// the object was inactive; "x" must be lost, not kept for later.
TEST_F(InputFields, HiddenFieldTakesNoTypingButKeepsItsFocus) {
    t.Click(NAME);
    t.scene().Find("Canvas/Name")->SetActive(false);
    t.Type("x");
    EXPECT_EQ(name->text(), "");
    t.scene().Find("Canvas/Name")->SetActive(true);
    t.Type("y");
    EXPECT_EQ(name->text(), "y");
}

TEST_F(InputFields, FieldsBlockTapsOnWhatIsBehind) {
    InputState over;
    over.pointer = NAME;
    // The pointer only hovers over a field that has no image, so the field itself has to count as
    // a UI element.
    t.toolkit().HandlePointer(t.scene(), over, false);
    EXPECT_TRUE(t.toolkit().IsPointerOverUiElement());
}

}  // namespace
}  // namespace dl::uitest
