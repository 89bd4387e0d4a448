/*
 * Bobs an object vertically between two heights. Created fixes the range from the starting height,
 * and Update then tries one step per frame, either moving the object or flipping direction.
 */
#include "ui/Floater.h"

#include "platform/ComponentClass.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl::Helper {

void Floater::Describe(ClassBuilder<Floater>& c) {
    c.Field("floatSpeed", &Floater::floatSpeed)
        .Field("maxDistance", &Floater::maxDistance)
        .Field("direction", &Floater::direction, FieldAccess::Code)
        .Field("bottomY", &Floater::bottomY, FieldAccess::Code)
        .Field("topY", &Floater::topY, FieldAccess::Code);
}

void Floater::Created() {
    direction = UP;
    bottomY = transform().position().y;
    topY = transform().position().y + maxDistance;
}

void Floater::Update() {
    const glm::vec3 p = transform().position();
    const float newY = p.y + floatSpeed * static_cast<float>(direction) * services().clock.deltaTime();
    // Testing the direction as well keeps an object beyond a limit from turning again while it
    // heads back. With topY 5, height 4.99 and a step of 0.03, 5.02 is over, so the object stays
    // at 4.99 and next goes down to 4.96.
    if (direction == UP && newY > topY) {
        direction = DOWN;
    } else if (direction == DOWN && newY < bottomY) {
        direction = UP;
    } else {
        transform().SetPosition({p.x, newY, p.z});
    }
}

}  // namespace dl::Helper
