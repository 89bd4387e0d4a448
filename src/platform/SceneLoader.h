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
// or a prefab placement, which may set name, active and the transform, and
// fields of the components on the prefab's top object:
//   { "prefab": "CatalogueFigure", "name": "Figure0", "position": [0, 1, 0],
//     "fields": { "CubeDude": { "skinName": "7" } } }
// materials.json:
//   { "SkinFace": { "shader": "cutout", "texture": "Templates/EmptySkin",
//                   "color": [1, 1, 1, 1] }, ... }
//
// Reference fields hold paths relative to the root of the file they are
// written in: the scene root, or the placed prefab instance ("" is that
// root itself). Every field is wired before any component is created.
//
// Any error (unreadable file, unknown class, unknown or mistyped field,
// a reference to a missing object or component) fails the whole load with
// one message: "<file>: object '<path>': field '<name>': <reason>".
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
