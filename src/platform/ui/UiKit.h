#pragma once
// The UI toolkit: canvases of anchored elements (Canvas, UiRect, Image,
// Text, Button, InputField), the UiSystem that lays them out, hit-tests and
// draws them, and the GUI pass on Dear ImGui (UiContext, ImGuiGui).

namespace dl {

class ComponentRegistry;
// Registers the toolkit's component classes under their own names.
void RegisterUiClasses(ComponentRegistry& registry);

}  // namespace dl
