#pragma once
// CubeDude: a catalogue figure. One mesh whose renderer's own material shows
// a flattened copy of the skin: the second layer painted onto the first.
// Each skin shown sets the renderer's mesh to the figure of its arm model
// (FigureMeshName, ArmModelOf), so a figure given a new skin changes arms
// with it.
//
// Started: if `skinName` (a bare resource name set in the scene) is not
// empty and nothing has been loaded into the figure yet, loads
// "Skins/" + skinName. A figure filled before its own start keeps the skin
// it was given.
//
// Tapped: ignored when the pointer is over a UI element; otherwise calls the
// registered handler with `skinId`, or logs "Clicked is not registered".
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

template <class T>
class ClassBuilder;
class MeshRenderer;

class CubeDude : public Component {
public:
    using ClickedHandler = std::function<void(int skinId)>;

    MeshRenderer* renderer = nullptr;
    float defaultRotation = 0;
    std::string skinName;
    ClickedHandler clickedHandler;
    int skinId = 0;

    static void Describe(ClassBuilder<CubeDude>& c);

    // Sets skinName to `path` and shows the skin at that ResourceStore path.
    // A skin that cannot be loaded or shown is logged and the figure keeps
    // what it showed, mesh and texture.
    void LoadSkinResource(const std::string& path);
    // Clears skinName and shows `skin`.
    void LoadSkin(const PixelTexture& skin);
    void RegisterClickedEvent(ClickedHandler handler, int id);
    void ResetDefaultRotation();
    bool IsPointerOverUI() const;

    // The display texture: a 64x64 copy of `skin`, point filtered, without
    // mipmaps, each first-layer region merged with its second layer, applied.
    // A legacy 64x32 skin is converted to the 64x64 layout first (over an
    // empty skin). Other sizes are an error.
    static Result<std::shared_ptr<PixelTexture>> FlattenSkin(const PixelTexture& skin);
    // Every overlay pixel whose alpha is not 0 replaces the base pixel whole,
    // alpha included; no blending. Stops at the shorter list.
    static void MergeLayer(std::vector<Color32>& base, const std::vector<Color32>& overlay);

protected:
    void Started() override;
    void Tapped() override;

private:
    void Show(const PixelTexture& skin);
    bool loaded_ = false;
};

}  // namespace dl
