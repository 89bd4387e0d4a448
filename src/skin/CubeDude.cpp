/*
 * Shows a skin on a single mesh by baking both skin layers into one texture. LoadSkinResource and
 * LoadSkin differ in where the skin comes from and what they do to skinName; both end in Show.
 * Show flattens the skin first and touches the renderer only when that succeeded, so mesh and
 * texture change together.
 */
#include "skin/CubeDude.h"

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "skin/FigureMesh.h"
#include "skin/FigureTap.h"
#include "skin/SkinBoxes.h"
#include "skin/SkinLayout.h"

namespace dl {

void CubeDude::Describe(ClassBuilder<CubeDude>& c) {
    c.Field("renderer", &CubeDude::renderer)
        .Field("defaultRotation", &CubeDude::defaultRotation)
        .Field("skinName", &CubeDude::skinName)
        .Field("skinId", &CubeDude::skinId, FieldAccess::Code);
}

void CubeDude::Started() {
    // LoadSkinResource stores the path it is given, so a skinName of "abc" reads "Skins/abc"
    // afterwards.
    if (!skinName.empty() && !loaded_) LoadSkinResource("Skins/" + skinName);
}

void CubeDude::LoadSkinResource(const std::string& path) {
    skinName = path;
    auto skin = services().resources.LoadTexture(path);
    if (!skin) {
        services().log.Write("figure " + gameObject().Path() + ": " + skin.error().message);
        return;
    }
    Show(*skin.value());
}

void CubeDude::LoadSkin(const PixelTexture& skin) {
    // With the name empty, a Started that runs later has nothing to load over this skin.
    skinName.clear();
    Show(skin);
}

void CubeDude::Show(const PixelTexture& skin) {
    auto flat = FlattenSkin(skin);
    if (!flat) {
        services().log.Write("figure " + gameObject().Path() + ": " + flat.error().message);
        return;
    }
    // Set even without a renderer: it records that a skin was accepted, which is what Started
    // checks.
    loaded_ = true;
    if (!renderer) return;
    // The arm model comes from the skin as given, not from the flattened copy.
    renderer->mesh = FigureMeshName(skin::ArmModelOf(skin));
    // The previous display texture is released once nothing draws it.
    renderer->material().mainTexture = std::move(flat.value());
}

void CubeDude::RegisterClickedEvent(ClickedHandler handler, int id) {
    clickedHandler = std::move(handler);
    skinId = id;
}

void CubeDude::ResetDefaultRotation() { transform().SetEulerAngles({0.0f, defaultRotation, 0.0f}); }

bool CubeDude::IsPointerOverUI() const { return RaycastHitsUi(services()); }

void CubeDude::Tapped() { HandleFigureTap(services(), clickedHandler, skinId); }

Result<std::shared_ptr<PixelTexture>> CubeDude::FlattenSkin(const PixelTexture& source) {
    std::shared_ptr<PixelTexture> converted;
    // Points at the source or at the converted copy; `converted` owns that copy and must outlive
    // the reads below.
    const PixelTexture* skin = &source;
    switch (skin::LayoutOf(source)) {
        case skin::Layout::Current: break;
        case skin::Layout::Legacy:
            converted = skin::ConvertLegacySkin(source, nullptr);
            skin = converted.get();
            break;
        case skin::Layout::Other:
            return Error{"a skin of " + std::to_string(source.width()) + "x" +
                         std::to_string(source.height()) +
                         " pixels is neither 64x64 nor 64x32"};
    }

    auto out = std::make_shared<PixelTexture>(skin::SKIN_SIZE, skin::SKIN_SIZE, false);
    // The switch has left a 64x64 skin here, which is why the results of this and the following
    // reads are used without a check.
    auto whole = skin->GetPixels({0, 0, skin::SKIN_SIZE, skin::SKIN_SIZE});
    (void)out->SetPixels(whole.value());
    out->SetFilterMode(FilterMode::Point);
    // Only first-layer regions are written back; the second-layer regions of the copy keep their
    // pixels.
    for (const skin::SkinBox& box : skin::SKIN_BOXES) {
        const PixelRect firstRegion = skin::NetRect(box, skin::SkinLayer::First);
        auto first = out->GetPixels(firstRegion);
        auto second = out->GetPixels(skin::NetRect(box, skin::SkinLayer::Second));
        // Merging goes by list index, so pixel i of one region covers pixel i of the other.
        MergeLayer(first.value(), second.value());
        (void)out->SetPixels(firstRegion, first.value());
    }
    // Comes after the last SetPixels, so that it takes in every merged region.
    out->Apply();
    return out;
}

void CubeDude::MergeLayer(std::vector<Color32>& base, const std::vector<Color32>& overlay) {
    const std::size_t n = std::min(base.size(), overlay.size());
    for (std::size_t i = 0; i < n; ++i) {
        // An overlay alpha of 1 already replaces an opaque base pixel and leaves alpha 1 there; an
        // alpha of 0 keeps the base.
        if (overlay[i].a != 0) base[i] = overlay[i];
    }
}

}  // namespace dl
