// PanelGuidelineIOS: the page shown over time, the single-page wrap, one
// timer however often Show runs, the last page kept across hide and show,
// and ResetGuideline only rewinding the count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine_fixture.h"
#include "ui/PanelGuidelineIOS.h"

namespace dl::test {
namespace {

// Page p's picture is column p of a 3x1 texture, so the sprite's rect.x
// names the page. The labels start as "start" so that the scene's own
// drawing is told apart from page 0 drawn by a tick.
std::string GuidelineScene(int pages) {
    std::string sprites, texts;
    for (int p = 0; p < pages; ++p) {
        sprites += std::string(p ? "," : "") + R"({"texture": "Ui/Guide", "rect": [)" + std::to_string(p) +
                   ", 0, 1, 1]}";
        texts += std::string(p ? "," : "") + "\"page " + std::to_string(p) + "\"";
    }
    return R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Guide", "active": false, "components": [
      {"class": "UiRect", "sizeDelta": [800, 800]},
      {"class": "PanelGuidelineIOS", "sprites": [)" +
           sprites + R"(], "texts": [)" + texts + R"(],
       "imageGuideline": "Canvas/Guide/Picture", "textGuideline": "Canvas/Guide/Line"}], "children": [
      {"name": "Picture", "components": [{"class": "UiRect"},
        {"class": "Image", "sprite": {"texture": "Ui/Guide", "rect": [0, 0, 1, 1]}}]},
      {"name": "Line", "components": [{"class": "UiRect"}, {"class": "Text", "text": "start"}]}]}]}
]})";
}

class GuidelineTest : public EngineTest {
protected:
    GuidelineTest() {
        t.AddTexture("Ui/Guide", PixelTexture(3, 1));
    }
    void Open(int pages) {
        Scene& s = Load(GuidelineScene(pages));
        panelObject_ = s.Find("Canvas/Guide");
        panel_ = panelObject_->GetComponent<PanelGuidelineIOS>();
        image_ = s.Find("Canvas/Guide/Picture")->GetComponent<Image>();
        text_ = s.Find("Canvas/Guide/Line")->GetComponent<Text>();
        Frame(0.25f);
    }
    // Runs frames of a quarter second, a step that adds up exactly.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) Frame(0.25f);
    }
    // The page on screen as "<picture column>:<line>".
    std::string Page() const { return std::to_string(image_->sprite().rect.x) + ":" + text_->text; }

    SceneObject* panelObject_ = nullptr;
    PanelGuidelineIOS* panel_ = nullptr;
    Image* image_ = nullptr;
    Text* text_ = nullptr;
};

TEST_F(GuidelineTest, ThreePagesAdvanceEveryTwoSecondsAndWrapToPageZero) {
    Open(3);
    panel_->Show();
    EXPECT_TRUE(panelObject_->activeSelf());
    const struct {
        float until;
        const char* page;
    } steps[] = {{1.75f, "0:start"}, {2.25f, "1:page 1"}, {4.25f, "2:page 2"}, {6.25f, "0:page 0"},
                 {8.25f, "1:page 1"}};
    float now = 0;
    for (const auto& s : steps) {
        Advance(s.until - now);
        now = s.until;
        EXPECT_EQ(Page(), s.page) << "at " << now << " s";
    }
}

TEST_F(GuidelineTest, OnePageRedrawsPageZeroOnEveryTick) {
    Open(1);
    panel_->Show();
    for (int tick = 1; tick <= 3; ++tick) {
        Advance(2.0f);
        EXPECT_EQ(Page(), "0:page 0") << "tick " << tick;
        EXPECT_EQ(panel_->index(), 0);
        text_->text = "drawn over";
    }
}

TEST_F(GuidelineTest, ShowTwiceRunsOneTimerRestartedAtZero) {
    Open(3);
    panel_->Show();
    Advance(3.0f);
    EXPECT_EQ(Page(), "1:page 1");
    panel_->Show();
    Advance(1.75f);  // the first timer would have ticked at 4 s
    EXPECT_EQ(Page(), "1:page 1");
    Advance(0.5f);
    EXPECT_EQ(Page(), "1:page 1");
    EXPECT_EQ(panel_->index(), 1);
    Advance(2.0f);
    EXPECT_EQ(Page(), "2:page 2");
}

TEST_F(GuidelineTest, ShownAgainKeepsTheLastPageForTwoSecondsThenShowsPageOne) {
    Open(3);
    panel_->Show();
    Advance(4.25f);
    EXPECT_EQ(Page(), "2:page 2");
    panel_->Hide();
    EXPECT_FALSE(panelObject_->activeSelf());
    Advance(1.0f);
    panel_->Show();
    EXPECT_TRUE(panelObject_->activeSelf());
    Advance(1.75f);
    EXPECT_EQ(Page(), "2:page 2");
    Advance(0.5f);
    EXPECT_EQ(Page(), "1:page 1");
}

TEST_F(GuidelineTest, ResetChangesNothingOnScreenAndTheNextTickShowsPageOne) {
    Open(3);
    panel_->Show();
    Advance(4.25f);
    panel_->ResetGuideline();
    EXPECT_EQ(panel_->index(), 0);
    EXPECT_EQ(Page(), "2:page 2");
    Advance(2.0f);
    EXPECT_EQ(Page(), "1:page 1");
}

}  // namespace
}  // namespace dl::test
