/*
 * Draws immediate-mode GUI controls in one ImGui window covering the display, with scroll views
 * nested in it as child windows. BeginPass stamps the frame number and resets the ids and origins;
 * each control checks that stamp, then works between Enter and Leave. origins_ doubles as the
 * nesting stack: the window is opened and closed only while it is empty. Drag state outlives a
 * pass, so a button can tell on release whether the pointer was dragging.
 */
#include "platform/ui/ImGuiGui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/PixelFont.h"

namespace dl {

namespace {

ImU32 Gray(float v, float a = 1.0f) { return ImGui::ColorConvertFloat4ToU32(ImVec4(v, v, v, a)); }

constexpr ImGuiWindowFlags SCREEN_FLAGS =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;

}  // namespace

void ImGuiGui::BeginPass(float scale) {
    passFrame_ = ImGui::GetFrameCount();
    // Zero, negative and NaN scales become 1, since the scroll code divides by scale_.
    scale_ = scale > 0 ? scale : 1.0f;
    // Controls are identified by call order, so counting restarts each pass. A press and its
    // release match only if as many buttons and scroll views precede the button in both frames.
    nextId_ = 0;
    origins_.clear();
    ImGui::GetStyle().ScrollbarSize = std::max(6.0f, std::round(SCROLLBAR_WIDTH * scale_));
    // Reset on the next press, not on release, because Button still needs the distance in the
    // frame of the release.
    if (ImGui::IsMouseClicked(0)) {
        dragView_ = 0;
        dragDistance_ = 0;
    }
}

bool ImGuiGui::InPass() const {
    const ImGuiContext* g = ImGui::GetCurrentContext();
    return g && g->WithinFrameScope && ImGui::GetFrameCount() == passFrame_;
}

void ImGuiGui::Enter() {
    if (!origins_.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    // Begin with the same name appends to the same window within a frame, so each top-level
    // control can open and close it.
    ImGui::Begin("##gui", nullptr, SCREEN_FLAGS);
}

void ImGuiGui::Leave() {
    if (origins_.empty()) ImGui::End();
}

ImGuiGui::Placed ImGuiGui::Place(const Rect& r) const {
    // Inside a scroll view, positions count from its content origin: with origin y 100 and scale
    // 0.5, a control at y 150 goes to 25. ImGui applies the scroll offset itself.
    const glm::vec2 origin = origins_.empty() ? glm::vec2(0.0f) : origins_.back();
    ImGui::SetCursorPos(ImVec2((r.x - origin.x) * scale_, (r.y - origin.y) * scale_));
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const glm::vec2 min(std::round(p.x), std::round(p.y));
    // The size is rounded apart from the corner, so a control keeps its pixel size wherever
    // scrolling puts it.
    return {min, min + glm::vec2(std::round(r.width * scale_), std::round(r.height * scale_))};
}

void ImGuiGui::Box(Rect r, std::string_view text) {
    if (!InPass()) return;
    Enter();
    const Placed p = Place(r);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.AddRectFilled(ImVec2(p.min.x, p.min.y), ImVec2(p.max.x, p.max.y), Gray(0.0f, 0.5f));
    // The title runs along the top, as a GUI box has it.
    const float pixels = std::min(LABEL_SIZE, r.height * 0.6f) * scale_;
    const float line = pixel_font::SizeFor(pixels);
    pixel_font::Draw(list, {p.min, {p.max.x, std::min(p.max.y, p.min.y + line * 1.5f)}}, text,
                     {pixels, {1, 1, 1, 1}, TextAlign::Center, true, false});
    Leave();
}

bool ImGuiGui::Button(Rect r, std::string_view label) {
    if (!InPass()) return false;
    Enter();
    const Placed p = Place(r);
    ImGui::PushID(nextId_++);
    const bool clicked = ImGui::InvisibleButton("##button", ImVec2(p.max.x - p.min.x, p.max.y - p.min.y));
    const bool held = ImGui::IsItemActive() && ImGui::IsItemHovered();
    ImGui::PopID();

    // A stone-grey face with a dark outline and a lighter top-left bevel,
    // darker while held.
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const float edge = std::max(1.0f, std::round(2.0f * scale_));
    const ImVec2 a(p.min.x, p.min.y);
    const ImVec2 b(p.max.x, p.max.y);
    const float face = held ? 0.30f : 0.44f;
    list.AddRectFilled(a, b, Gray(0.0f));
    list.AddRectFilled(ImVec2(a.x + edge, a.y + edge), ImVec2(b.x - edge, b.y - edge), Gray(face + 0.2f));
    // The face starts two edges in at the top left but ends one edge in at the bottom right, which
    // leaves the lighter layer showing only along the top and left.
    list.AddRectFilled(ImVec2(a.x + 2 * edge, a.y + 2 * edge), ImVec2(b.x - edge, b.y - edge), Gray(face));
    const ScreenRect box{p.min, p.max};
    const float pixels = pixel_font::FittedSize(label, box, std::min(LABEL_SIZE, r.height * 0.6f) * scale_);
    pixel_font::Draw(list, box, label, {pixels, {1, 1, 1, 1}, TextAlign::Center, true, false});
    Leave();
    return clicked && dragDistance_ < DRAG_SLOP;
}

glm::vec2 ImGuiGui::BeginScrollView(Rect view, glm::vec2 scroll, Rect content) {
    if (!InPass()) return scroll;
    Enter();
    ImGui::PushID(nextId_++);
    const ImGuiID id = ImGui::GetID("##scroll");
    ImGui::PopID();
    const Placed p = Place(view);

    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 mouse(io.MousePos.x, io.MousePos.y);
    // A later (inner) view the pointer went down in takes the drag over.
    if (ImGui::IsMouseClicked(0) && mouse.x >= p.min.x && mouse.x < p.max.x && mouse.y >= p.min.y &&
        mouse.y < p.max.y) {
        dragView_ = id;
    }
    glm::vec2 next = scroll;
    // The press frame is skipped, as its MouseDelta can hold the pointer's jump to the pressed
    // point.
    if (dragView_ == id && io.MouseDown[0] && !ImGui::IsMouseClicked(0)) {
        const glm::vec2 delta = glm::vec2(io.MouseDelta.x, io.MouseDelta.y) / scale_;
        next -= delta;
        // Adds up path length, not displacement: 12 units right and 12 back make 24, past
        // DRAG_SLOP, so no button is clicked.
        dragDistance_ += std::abs(delta.x) + std::abs(delta.y);
    }
    const glm::vec2 maxScroll =
        glm::max(glm::vec2(content.width - view.width, content.height - view.height), glm::vec2(0.0f));
    // Content 1000 high in a view of 600 scrolls from 0 to 400; content smaller than the view
    // stays at 0.
    next = glm::clamp(next, glm::vec2(0.0f), maxScroll);

    ImGui::SetNextWindowContentSize(ImVec2(content.width * scale_, content.height * scale_));
    // The caller's scroll is imposed on ImGui every frame, so the view moves only if the returned
    // value is passed in again next frame.
    ImGui::SetNextWindowScroll(ImVec2(next.x * scale_, next.y * scale_));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav |
        (content.width > view.width ? ImGuiWindowFlags_HorizontalScrollbar : ImGuiWindowFlags_None);
    ImGui::BeginChild(id, ImVec2(p.max.x - p.min.x, p.max.y - p.min.y), false, flags);
    origins_.push_back({content.x, content.y});
    // ImGui's own scrollbar may have moved it during BeginChild.
    return {ImGui::GetScrollX() / scale_, ImGui::GetScrollY() / scale_};
}

void ImGuiGui::EndScrollView() {
    if (!InPass() || origins_.empty()) return;
    ImGui::EndChild();
    // Popped before Leave, so that ending the outermost view finds the stack empty and closes the
    // window BeginScrollView left open.
    origins_.pop_back();
    Leave();
}

}  // namespace dl
