/*
 * Fills in and shows an alert panel, and runs a stored action when it is hidden. The longer Show
 * stores the callback and hands the rest to the shorter one, which never touches it.
 */
#include "ui/PanelAlert.h"

#include <utility>

#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace dl {

void PanelAlert::Describe(ClassBuilder<PanelAlert>& c) {
    c.Field("successIcon", &PanelAlert::successIcon)
        .Field("failIcon", &PanelAlert::failIcon)
        .Field("line1", &PanelAlert::line1)
        .Field("line2", &PanelAlert::line2)
        .Handler("Hide", &PanelAlert::Hide);
}

void PanelAlert::Show(bool success, const std::string& title, const std::string& detail) {
    if (successIcon) successIcon->SetActive(success);
    if (failIcon) failIcon->SetActive(!success);
    if (line1) line1->text = title;
    if (line2) line2->text = detail;
    gameObject().SetActive(true);
}

void PanelAlert::Show(bool success, const std::string& title, const std::string& detail,
                      AlertCallback callback) {
    closeCallback = std::move(callback);
    Show(success, title, detail);
}

void PanelAlert::Hide() {
    // Deactivating comes before the callback, so an alert shown from inside the callback stays
    // visible.
    gameObject().SetActive(false);
    // The exchange leaves closeCallback definitely empty, which a plain move from a std::function
    // would not promise.
    if (AlertCallback call = std::exchange(closeCallback, nullptr)) call();
}

}  // namespace dl
