/*
 * Ties the skin model's component types to the strings they are registered under; renaming a C++
 * class leaves its string as it was.
 */
#include "skin/SkinClasses.h"

#include "platform/ComponentClass.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/Surface.h"

namespace dl {

void RegisterSkinClasses(ComponentRegistry& registry) {
    registry.Register<Surface>("Surface");
    registry.Register<BodyPart>("BodyPart");
    registry.Register<Body>("Body");
    registry.Register<CubeDude>("CubeDude");
    registry.Register<Character>("Character");
}

}  // namespace dl
