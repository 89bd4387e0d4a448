/*
 * Creates the ImGui context, gives it the pixel font and a square style, and destroys it at the
 * end of its lifetime.
 */
#include "platform/ui/UiContext.h"

#include <imgui.h>

#include "platform/ui/PixelFont.h"

namespace dl {

UiContext::UiContext() : context_(ImGui::CreateContext()) {
    // CreateContext makes the new context current only when there was none, so it is set
    // explicitly before GetIO and GetStyle use it.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    pixel_font::AddTo(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Called for its effect, building the atlas, so the font must be added before it; the outputs
    // aren't used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = ImVec2(0.0f, 0.0f);
    style.WindowBorderSize = 0.0f;
    style.WindowRounding = 0.0f;
    style.ChildRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.ScrollbarRounding = 0.0f;
    style.GrabRounding = 0.0f;
    style.Colors[ImGuiCol_ScrollbarBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.35f);
    style.Colors[ImGuiCol_ScrollbarGrab] = ImVec4(0.55f, 0.55f, 0.55f, 1.0f);
    style.Colors[ImGuiCol_ScrollbarGrabHovered] = ImVec4(0.65f, 0.65f, 0.65f, 1.0f);
    style.Colors[ImGuiCol_ScrollbarGrabActive] = ImVec4(0.8f, 0.8f, 0.8f, 1.0f);
}

UiContext::~UiContext() { ImGui::DestroyContext(context_); }

}  // namespace dl
