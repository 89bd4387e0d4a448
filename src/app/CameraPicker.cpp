#include "app/CameraPicker.h"

#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Picking.h"

namespace dl {

SceneObject* CameraPicker::Pick(Scene& scene, glm::vec2 screen) {
    std::vector<Camera*> cameras;
    for (Component* c : scene.AllComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->gameObject().activeInHierarchy()) cameras.push_back(cam);
    }
    // The camera drawn last is in front.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (Camera* cam : cameras) {
        const Ray ray = ScreenRay(cam->transform(), cam->fieldOfView, screen, viewport_);
        if (SceneObject* hit = PickCollider(scene, ray)) return hit;
    }
    return nullptr;
}

}  // namespace dl
