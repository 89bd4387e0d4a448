#pragma once
// PermissionManager: asks for the storage permission the Minecraft export
// needs, once when its scene starts, and keeps `dialog` on screen while the
// permission is missing, until the user dismisses it. The permission itself
// is not stored: every GUI pass tests it again, so a grant made outside the
// app hides the dialog at the next pass. A dismissed dialog stays away until
// the Minecraft export asks again (AskAgain), so the rest of the app stays
// usable without the permission. Main thread only.

#include "platform/Component.h"

namespace dl {

template <class T>
class ClassBuilder;
class SceneObject;

class PermissionManager : public Component {
public:
    static constexpr const char* WRITE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    SceneObject* dialog = nullptr;  // scene field

    static void Describe(ClassBuilder<PermissionManager>& c);

    bool HasWritePermission() const;
    // Hands the request to the system and returns at once; also bound to a
    // button of the dialog.
    void RequestWritePermission();
    // The dialog's "not now": hides it until AskAgain.
    void ButtonDismissPermissionPressed();
    // Shows the dialog again (while the permission is missing) and asks.
    void AskAgain();

protected:
    void Started() override;
    void OnGui() override;

private:
    bool dismissed_ = false;
};

}  // namespace dl
