#pragma once
// Builds scenes from their descriptions.
//
//   assets/scenes/<Name>.json     a scene
//   assets/prefabs/<Name>.json    an object tree that scenes place by name
//   assets/materials.json         the shared materials, by name
//
// A scene file:
//   { "objects": [ OBJECT, ... ] }
// OBJECT:
//   { "name": "Head", "active": true,
//     "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//     "components": [ { "class": "Surface", "x": 8, "y": 48, ... }, ... ],
//     "children": [ OBJECT, ... ] }
// or a prefab instance, which builds the prefab's tree in its place:
//   { "prefab": "StoneButton", "name": "ButtonNext", "active": true,
//     "position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z],
//     "overrides": { "#UiRect.sizeDelta": [240, 110],
//                    "#Button.onClick": [{"object": "Manager", "handler": "ButtonNextPressed"}],
//                    "Label#Text.text": "Next" },
//     "components": [ ... ], "childrenOf": "Box", "children": [ OBJECT, ... ] }
// Every key but "prefab" may be left out. name, active and the transform
// replace the prefab top object's own. Each override "<path>#<Class>.<field>"
// sets one field of the first <Class> component on the object at <path>,
// which runs from the instance ("" is the instance itself, "Label" its child)
// and may reach into the prefab's own prefab instances; it is set after the
// prefab's value. "components" are added to the instance after the prefab's;
// "children" are built after the prefab's children, under the instance or
// under the object of the instance that "childrenOf" names. A prefab file
// holds one OBJECT, which may itself be a prefab instance.
// materials.json:
//   { "SkinFace": { "shader": "cutout", "texture": "Templates/EmptySkin",
//                   "color": [1, 1, 1, 1] }, ... }
//
// Reference fields hold paths relative to the root of the file they are
// written in: the scene root, or the placed prefab instance ("" is that
// root itself). Overrides, components and children written on an instance
// are part of the file that places it. Every field is wired before any
// component is created.
//
// Any error (unreadable file, unknown class, unknown or mistyped field,
// a reference to a missing object or component) fails the whole load with
// one message: "<file>: object '<path>': field '<name>': <reason>"; for an
// override, "<file>: object '<instance>': prefab '<name>': override '<key>':
// <reason>", <file> being the one that places the instance.
// Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ComponentClass.h"
#include "platform/Material.h"
#include "platform/Result.h"
#include "platform/Scene.h"

namespace dl {

class ResourceStore;

class SceneLoader {
public:
    SceneLoader(const ComponentRegistry& registry, std::filesystem::path assetsDir,
                ResourceStore& resources);
    ~SceneLoader();

    // Builds assets/scenes/<name>.json and runs its created hooks.
    Result<std::unique_ptr<Scene>> Load(std::string_view name, const Services& services);
    Result<std::unique_ptr<Scene>> LoadFile(const std::filesystem::path& file,
                                            const Services& services);
    // Places prefab `name` under `parent` of a loaded scene and creates its
    // components (when active).
    Result<SceneObject*> Instantiate(std::string_view prefab, SceneObject& parent);

private:
    struct Build;
    Result<std::shared_ptr<Material>> MaterialNamed(std::string_view name);
    Result<nlohmann::json> ReadJson(const std::filesystem::path& file);

    const ComponentRegistry& registry_;
    std::filesystem::path assetsDir_;
    ResourceStore& resources_;
    std::unique_ptr<nlohmann::json> materialDescs_;  // materials.json once read
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace dl
