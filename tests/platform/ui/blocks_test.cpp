// Blocks: rectangles land on whole pixels (edges floored), empty ones draw
// nothing, and a frame covers just the border inside its rectangle.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/Blocks.h"
#include "platform/ui/UiContext.h"

namespace dl {
namespace {

// Draws rectangles with blocks::Fill and blocks::Frame into a windowless ImGui frame and checks
// which pixels they cover. Draw runs a callback on the foreground list, then reads the vertices
// back four at a time as Quads, which the tests compare with expected edges or probe pixel by
// pixel. Each test makes a UiContext before calling Draw, because the ImGui calls there need a
// live context.
struct Quad {
    ImVec2 min;
    ImVec2 max;
    ImU32 col;
    // Left and top edges count as inside, right and bottom ones do not, so two quads that share an
    // edge never both claim a pixel.
    bool Covers(float x, float y) const { return x >= min.x && x < max.x && y >= min.y && y < max.y; }
};

// Draws into the foreground list of one ImGui frame; each filled rectangle
// is four vertices.
std::vector<Quad> Draw(const std::function<void(ImDrawList&)>& draw) {
    ImGui::GetIO().DisplaySize = ImVec2(100, 100);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    draw(list);
    std::vector<Quad> quads;
    for (int i = 0; i + 3 < list.VtxBuffer.Size; i += 4) {
        // Min and max both start at the first vertex and the loop widens them, so the order of the
        // corners does not matter.
        Quad q{list.VtxBuffer[i].pos, list.VtxBuffer[i].pos, list.VtxBuffer[i].col};
        for (int k = 1; k < 4; ++k) {
            const ImVec2 p = list.VtxBuffer[i + k].pos;
            q.min = ImVec2(std::min(q.min.x, p.x), std::min(q.min.y, p.y));
            q.max = ImVec2(std::max(q.max.x, p.x), std::max(q.max.y, p.y));
        }
        quads.push_back(q);
    }
    ImGui::Render();
    return quads;
}

TEST(Blocks, FillSnapsEdgesToWholePixelsAndSkipsWhatSnapsToNothing) {
    UiContext ui;
    // Half of 255 is 127.5, which the expected colour below takes as 128; 170 / 255 comes back as
    // exactly 170.
    const Color orange{1.0f, 0.5f, 0.0f, 170.0f / 255};
    const auto quads = Draw([&](ImDrawList& list) {
        blocks::Fill(list, {{10.7f, 20.2f}, {30.9f, 25.0f}}, orange);
        // Both x edges floor to 40, which leaves no width.
        blocks::Fill(list, {{40.2f, 5.0f}, {40.8f, 9.0f}}, orange);  // under a pixel wide
        blocks::Fill(list, {{50.0f, 9.0f}, {60.0f, 5.0f}}, orange);  // upside down
    });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].min.x, 10.0f);
    EXPECT_EQ(quads[0].min.y, 20.0f);
    EXPECT_EQ(quads[0].max.x, 30.0f);
    EXPECT_EQ(quads[0].max.y, 25.0f);
    EXPECT_EQ(quads[0].col, IM_COL32(255, 128, 0, 170));
}

TEST(Blocks, FrameCoversTheBorderInsideItsRectangleOnly) {
    UiContext ui;
    const ScreenRect r{{10.0f, 20.0f}, {30.0f, 30.0f}};
    const auto quads = Draw([&](ImDrawList& list) { blocks::Frame(list, r, 2.0f, Color{}); });
    for (float y = 15.5f; y < 35.0f; y += 1.0f) {
        for (float x = 5.5f; x < 35.0f; x += 1.0f) {
            const bool inside = r.Contains({x, y});
            // Samples sit at pixel centres, so none falls on an edge: with a border of 2, x = 10.5
            // and 11.5 are border and 12.5 is not.
            const bool border = inside && (x < 12 || x > 28 || y < 22 || y > 28);
            const bool covered = std::any_of(quads.begin(), quads.end(), [&](const Quad& q) { return q.Covers(x, y); });
            EXPECT_EQ(covered, border) << "pixel centre " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace dl
