/*
 * Forwards skins to the body and taps to the shared figure rule, keeping the skin's name and the
 * click registration itself. Without a body the name still changes but nothing is shown.
 */
#include "skin/Character.h"

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "skin/Body.h"
#include "skin/FigureTap.h"

namespace dl {

void Character::Describe(ClassBuilder<Character>& c) {
    c.Field("body", &Character::body)
        .Field("defaultRotation", &Character::defaultRotation)
        .Field("skinName", &Character::skinName)
        .Field("skinId", &Character::skinId, FieldAccess::Code);
}

void Character::LoadSkinResource(const std::string& path) {
    // Set before the load, so after a failure skinName holds the new path while the body shows the
    // earlier skin.
    skinName = path;
    auto skin = services().resources.LoadTexture(path);
    if (!skin) {
        services().log.Write("figure " + gameObject().Path() + ": " + skin.error().message);
        return;
    }
    if (body) body->LoadSkin(skin.value());
}

void Character::LoadSkin(std::shared_ptr<const PixelTexture> skin) {
    skinName.clear();
    if (body) body->LoadSkin(std::move(skin));
}

// Handler and id are replaced together; a later registration takes over from the earlier one.
void Character::RegisterClickedEvent(ClickedHandler handler, int id) {
    clickedHandler = std::move(handler);
    skinId = id;
}

// Sets all three angles, so any tilt about x or z is removed too.
void Character::ResetDefaultRotation() {
    transform().SetEulerAngles({0.0f, defaultRotation, 0.0f});
}

bool Character::IsPointerOverUI() const { return RaycastHitsUi(services()); }

void Character::Tapped() { HandleFigureTap(services(), clickedHandler, skinId); }

}  // namespace dl
