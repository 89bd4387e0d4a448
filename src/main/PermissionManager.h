#pragma once
// PermissionManager: asks for the storage permission the Minecraft export
// needs, once when its scene starts, and keeps `dialog` on screen for as
// long as the permission is missing. The state is not stored: every GUI
// pass tests the permission again, so a grant made outside the app hides
// the dialog at the next pass. Main thread only.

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

    // Hands the request to the system and returns at once; also bound to a
    // button of the dialog.
    void RequestWritePermission();

protected:
    void Started() override;
    void OnGui() override;
};

}  // namespace dl
