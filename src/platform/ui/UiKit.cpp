/*
 * Ties the UI component types to their names in the registry; the full class headers are included
 * because Register is a template that is given each type here.
 */
#include "platform/ui/UiKit.h"

#include "platform/ComponentClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dl {

void RegisterUiClasses(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<InputField>("InputField");
}

}  // namespace dl
