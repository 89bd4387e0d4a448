#pragma once
// Character: the showcase figure. It owns a twelve-box Body and hands it
// every skin it loads (the body converts legacy skins). It does nothing at
// start. Taps follow the same rule as the catalogue figures (FigureTap.h).
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PixelTexture.h"

namespace dl {

template <class T>
class ClassBuilder;
class Body;

class Character : public Component {
public:
    using ClickedHandler = std::function<void(int skinId)>;

    Body* body = nullptr;
    float defaultRotation = 0;
    std::string skinName;
    ClickedHandler clickedHandler;
    int skinId = 0;

    static void Describe(ClassBuilder<Character>& c);

    // Sets skinName to `path` and shows the skin at that ResourceStore path
    // on the body. A skin that cannot be loaded is logged and the body keeps
    // what it showed.
    void LoadSkinResource(const std::string& path);
    // Clears skinName and shows `skin` on the body.
    void LoadSkin(std::shared_ptr<const PixelTexture> skin);
    void RegisterClickedEvent(ClickedHandler handler, int id);
    void ResetDefaultRotation();
    bool IsPointerOverUI() const;

protected:
    void Tapped() override;
};

}  // namespace dl
