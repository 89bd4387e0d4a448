/*
 * Switches a one-line message panel on and off by activating its own object, and writes the
 * message only when a text component is wired.
 */
#include "ui/PanelWaiting.h"

#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace dl {

void PanelWaiting::Describe(ClassBuilder<PanelWaiting>& c) {
    c.Field("text", &PanelWaiting::text);
}

void PanelWaiting::Show(const std::string& message) {
    gameObject().SetActive(true);
    if (text) text->text = message;
}

void PanelWaiting::Hide() { gameObject().SetActive(false); }

}  // namespace dl
