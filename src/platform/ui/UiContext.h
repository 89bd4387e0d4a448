#pragma once
// UiContext: the program's Dear ImGui context, set up as the UI and the
// GUI pass need it: the pixel font (PixelFont.h), no ini or log files,
// square blocky widgets without window padding. The font atlas is built
// (RGBA32) at once, so a logic-only run can begin frames with no renderer
// backend; a renderer backend uploads the same pixels (GlRenderer then
// frees them).
//
// Lifetime: create it before any backend initialises ImGui and keep it
// until every backend has shut down; it makes its context current and
// destroys it. One at a time. Main thread only.

struct ImGuiContext;

namespace dl {

class UiContext {
public:
    UiContext();
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

private:
    ImGuiContext* context_;
};

}  // namespace dl
