// Index of this file:
//   Helpers
//   One build: objects, prefabs, overrides, wiring
//   Scenes and prefabs
//   Materials

#include "platform/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/ResourceStore.h"

namespace dl {
namespace fs = std::filesystem;
using nlohmann::json;

// ---- Helpers ----

namespace {

// Scene and prefab names become part of a file path, so neither '.' nor '/' is let through:
// "wall_2" passes, "../wall" fails at its first character.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

Error At(const std::string& file, const SceneObject* object, const std::string& what) {
    std::string msg = file;
    if (object) msg += ": object '" + object->Path() + "'";
    return Error{msg + ": " + what};
}

// A missing key is a success that leaves `out` alone, so the caller fills it with the current
// value first. A malformed value leaves it alone too, since all checks come before the assignment.
Status ReadVec3(const json& node, const char* key, glm::vec3& out) {
    auto it = node.find(key);
    if (it == node.end()) return {};
    const json& v = *it;
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        return Error{std::string("'") + key + "': expected [x, y, z], got " + v.dump()};
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return {};
}

// Material descriptions hold no references.
class NoResolver : public FieldResolver {
public:
    Result<SceneObject*> Object(std::string_view) override { return Error{"no references here"}; }
    std::string ClassName(std::type_index) override { return "component"; }
    Result<std::shared_ptr<const PixelTexture>> Texture(std::string_view) override {
        return Error{"no references here"};
    }
    Result<std::shared_ptr<Material>> MaterialNamed(std::string_view) override {
        return Error{"no references here"};
    }
    Result<std::shared_ptr<const AudioClip>> Sound(std::string_view) override {
        return Error{"no references here"};
    }
};

}  // namespace

// ---- One build: objects, prefabs, overrides, wiring ----

struct SceneLoader::Build : FieldResolver {
    // One field value waiting to be wired.
    struct PendingField {
        Component* component;
        const ComponentClass* cls;
        std::string name;
        // Points into a parsed document, not at a copy: either one held in `documents` or the
        // scene document that LoadFile keeps until wiring is done.
        const json* value;
        std::string file;
        SceneObject* fileRoot;  // what the value's references resolve against
        // For an override: the prefab instance it is written on, and
        // "prefab '<name>': override '<key>'", which its errors name.
        SceneObject* instance = nullptr;
        std::string overrideLabel;
    };

    SceneLoader& loader;
    std::vector<PendingField> pending;
    std::vector<std::unique_ptr<json>> documents;  // keeps `value` pointers alive
    std::map<std::string, const json*> prefabs;     // each prefab file, read once a build
    // Set by WireFields before each read; null until then, so Object() can be used only while
    // fields are being wired.
    SceneObject* currentRoot = nullptr;
    // How many prefab files are being built inside one another right now.
    int prefabDepth = 0;

    explicit Build(SceneLoader& l) : loader(l) {}

    Result<SceneObject*> Object(std::string_view path) override {
        SceneObject* o = currentRoot->Find(path);
        if (!o) return Error{"no object '" + std::string(path) + "'"};
        return o;
    }
    std::string ClassName(std::type_index type) override {
        const ComponentClass* cls = loader.registry_.Find(type);
        return cls ? cls->name : std::string("component of that type");
    }
    Result<std::shared_ptr<const PixelTexture>> Texture(std::string_view path) override {
        return loader.resources_.LoadTexture(path);
    }
    Result<std::shared_ptr<Material>> MaterialNamed(std::string_view name) override {
        return loader.MaterialNamed(name);
    }
    Result<std::shared_ptr<const AudioClip>> Sound(std::string_view path) override {
        return loader.resources_.LoadSound(path);
    }

    const json* Keep(json doc) {
        // Each document has its own allocation, so the pointers handed out stay valid when the
        // vector grows.
        documents.push_back(std::make_unique<json>(std::move(doc)));
        return documents.back().get();
    }

    // Sets name, active flag and transform from `node` onto `o`.
    Status ApplyPlacement(const json& node, SceneObject& o, const std::string& file) {
        // A prefab instance passes through here twice, first with the prefab's own top node and
        // then with the placing node. Every key is therefore optional, and a missing one keeps
        // what the object already has.
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string() || it->get<std::string>().empty() ||
                it->get<std::string>().find('/') != std::string::npos) {
                return At(file, &o, "'name': expected a name without '/', got " + it->dump());
            }
            o.SetName(it->get<std::string>());
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return At(file, &o, "'active': expected true or false");
            o.SetActive(it->get<bool>());
        }
        glm::vec3 p = o.transform().localPosition();
        glm::vec3 e = o.transform().localEulerAngles();
        glm::vec3 s = o.transform().localScale();
        // All three vectors are read before the transform is touched, so a bad one leaves
        // position, rotation and scale as they were.
        for (auto [key, vec] : {std::pair{"position", &p}, {"euler", &e}, {"scale", &s}}) {
            if (auto st = ReadVec3(node, key, *vec); !st) return At(file, &o, st.error().message);
        }
        o.transform().SetLocalPosition(p);
        // Written only when the key is given, so a rotation the node does not mention is not
        // rewritten from the angles read above.
        if (node.contains("euler")) o.transform().SetLocalEulerAngles(e);
        o.transform().SetLocalScale(s);
        return {};
    }

    // Builds `node` as a new child of `parent`. `fileRoot` is the root that
    // references in this file resolve against; null makes the new object
    // that root (a prefab's top object).
    Result<SceneObject*> Node(const json& node, SceneObject& parent, const std::string& file,
                              SceneObject* fileRoot) {
        if (!node.is_object()) return At(file, &parent, "expected an object, got " + node.dump());
        if (node.contains("prefab")) return Placement(node, parent, file, fileRoot);

        // The complete list of keys for a plain object; a misspelt key is an error instead of
        // being silently ignored.
        static const char* const kKeys[] = {"name",  "active",     "position", "euler",
                                            "scale", "components", "children"};
        for (auto& [key, value] : node.items()) {
            (void)value;
            // Errors up to here name the parent, because the new object does not exist yet.
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                return At(file, &parent, "unknown key '" + key + "'");
            }
        }
        // ApplyPlacement accepts a node without a name, so a plain object's name has to be
        // demanded here.
        if (!node.contains("name")) return At(file, &parent, "a child has no 'name'");

        // A failure after this point leaves the half-built object in the tree. The callers clean
        // up: LoadFile drops the whole scene and Instantiate removes its holder.
        SceneObject& o = parent.CreateChild("");
        if (auto st = ApplyPlacement(node, o, file); !st) return st.error();
        SceneObject* root = fileRoot ? fileRoot : &o;
        if (auto st = Components(node, o, file, root); !st) return st.error();
        if (auto st = Children(node, o, file, root); !st) return st.error();
        return &o;
    }

    // Adds the components `node` lists to `o`.
    Status Components(const json& node, SceneObject& o, const std::string& file, SceneObject* fileRoot) {
        auto it = node.find("components");
        if (it == node.end()) return {};
        if (!it->is_array()) return At(file, &o, "'components': expected an array");
        for (const json& cj : *it) {
            if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string()) {
                return At(file, &o, "a component needs a \"class\": " + cj.dump());
            }
            const std::string name = cj["class"].get<std::string>();
            const ComponentClass* cls = loader.registry_.Find(name);
            if (!cls) return At(file, &o, "unknown component class '" + name + "'");
            Component& c = o.AddComponent(cls->create(), cls);
            for (auto& [key, value] : cj.items()) {
                // Values are only queued here. A reference may name an object that comes later in
                // the file, so nothing is read before the whole tree stands.
                if (key != "class") pending.push_back({&c, cls, key, &value, file, fileRoot, nullptr, {}});
            }
        }
        return {};
    }

    // Builds the children `node` lists under `o`.
    Status Children(const json& node, SceneObject& o, const std::string& file, SceneObject* fileRoot) {
        auto it = node.find("children");
        if (it == node.end()) return {};
        if (!it->is_array()) return At(file, &o, "'children': expected an array");
        for (const json& child : *it) {
            auto built = Node(child, o, file, fileRoot);
            if (!built) return built.error();
        }
        return {};
    }

    // Builds a prefab's own tree first, then lays the placing node over it: placement, overrides,
    // extra components, extra children. Overrides come before the extra components, so they find
    // only components that the prefab itself brought along.
    Result<SceneObject*> Placement(const json& node, SceneObject& parent, const std::string& file,
                                   SceneObject* fileRoot) {
        static const char* const kKeys[] = {"prefab", "name",      "active",     "position",   "euler",
                                            "scale",  "overrides", "components", "childrenOf", "children"};
        for (auto& [key, value] : node.items()) {
            (void)value;
            if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
                return At(file, &parent, "prefab placement: unknown key '" + key + "'");
            }
        }
        const json& pj = node["prefab"];
        if (!pj.is_string() || !IsPlainName(pj.get<std::string>())) {
            return At(file, &parent, "'prefab': expected a prefab name, got " + pj.dump());
        }
        const std::string prefab = pj.get<std::string>();
        // Stops a prefab that contains itself, directly or through others. The outermost placement
        // sees depth 0, so sixteen levels can be open at once and a seventeenth is refused.
        // Children listed by the placement are built after the count has gone down again and do
        // not add to it.
        if (prefabDepth >= 16) return At(file, &parent, "prefabs nest too deeply");
        const std::string prefabFile = "prefabs/" + prefab + ".json";
        // A new map entry starts as null, which marks a prefab file not yet read in this build;
        // further placements of the same prefab reuse the document.
        const json*& kept = prefabs[prefab];
        if (!kept) {
            auto doc = loader.ReadJson(loader.assetsDir_ / prefabFile);
            if (!doc) return Error{file + ": prefab '" + prefab + "': " + doc.error().message};
            kept = Keep(std::move(doc.value()));
        }

        ++prefabDepth;
        // The null file root makes the prefab's top object the root for its references, so they
        // resolve the same way wherever the prefab is placed.
        auto built = Node(*kept, parent, prefabFile, nullptr);
        --prefabDepth;
        if (!built) return built.error();
        SceneObject& instance = *built.value();
        if (auto st = ApplyPlacement(node, instance, file); !st) return st.error();
        // What the placement itself writes resolves in the placing file.
        SceneObject* root = fileRoot ? fileRoot : &instance;
        if (auto it = node.find("overrides"); it != node.end()) {
            if (auto st = Overrides(*it, instance, prefab, file, root); !st) return st.error();
        }
        if (auto st = Components(node, instance, file, root); !st) return st.error();
        SceneObject* childParent = &instance;
        if (auto it = node.find("childrenOf"); it != node.end()) {
            // A value that is not a string takes the same error path as a path that finds nothing.
            childParent = it->is_string() ? instance.Find(it->get<std::string>()) : nullptr;
            if (!childParent) {
                return At(file, &instance,
                          "'childrenOf': prefab '" + prefab + "' has no object " + it->dump());
            }
        }
        if (auto st = Children(node, *childParent, file, root); !st) return st.error();
        return built;
    }

    // "overrides": { "<path>#<Class>.<field>": value, ... } sets fields of the
    // instance's components after the prefab's own values; <path> runs from
    // the instance ("" is the instance itself).
    Status Overrides(const json& overrides, SceneObject& instance, const std::string& prefab,
                     const std::string& file, SceneObject* fileRoot) {
        if (!overrides.is_object()) return At(file, &instance, "'overrides': expected an object");
        for (auto& [key, value] : overrides.items()) {
            const std::string where = "prefab '" + prefab + "': override '" + key + "'";
            // Splits at the last '#' and the first '.' after it. "Body/Arm#Mover.speed" has them
            // at 8 and 14, which gives path "Body/Arm", class "Mover" (5 characters from 9) and
            // field "speed" (from 15).
            const auto hash = key.rfind('#');
            // Without a '#' the dot becomes npos as well, so the test below needs to look only at
            // `dot`. It also refuses an empty class (dot right after '#') and an empty field (dot
            // at the end).
            const auto dot = hash == std::string::npos ? hash : key.find('.', hash);
            if (dot == std::string::npos || dot == hash + 1 || dot + 1 == key.size()) {
                return At(file, &instance, where + ": expected \"<path>#<Class>.<field>\"");
            }
            const std::string path = key.substr(0, hash);
            const std::string className = key.substr(hash + 1, dot - hash - 1);
            SceneObject* target = instance.Find(path);
            if (!target) return At(file, &instance, where + ": no object '" + path + "' in the prefab");
            Component* component = nullptr;
            // Takes the first component of that class; when an object has several, the later ones
            // cannot be reached by an override.
            for (const auto& c : target->components()) {
                if (c->componentClass() && c->componentClass()->name == className) {
                    component = c.get();
                    break;
                }
            }
            if (!component) {
                const std::string holder = path.empty() ? "the instance" : "'" + path + "'";
                return At(file, &instance, where + ": " + holder + " has no " + className);
            }
            // Queued behind the prefab's own values, which Node has already added. Wiring runs in
            // queue order, so the override is written last and wins; with nested prefabs the
            // outermost override wins for the same reason.
            pending.push_back({component, component->componentClass(), key.substr(dot + 1), &value, file,
                               fileRoot, &instance, where});
        }
        return {};
    }

    // Second half of a build, run once after all objects and components exist. It stops at the
    // first error, with earlier fields already set, so a failed build has to be thrown away and
    // not used further.
    Status WireFields() {
        for (const PendingField& p : pending) {
            // Each value resolves against the root of the file that wrote it: an override in a
            // scene file can name scene objects, while the prefab's own fields see only the
            // prefab.
            currentRoot = p.fileRoot;
            SceneObject* o = p.instance ? p.instance : &p.component->gameObject();
            const std::string where = p.instance ? p.overrideLabel : "field '" + p.name + "'";
            // Components() accepts any key beside "class"; a wrong field name first shows up here.
            const FieldInfo* f = p.cls->FindField(p.name);
            if (!f) return At(p.file, o, where + ": " + p.cls->name + " has no such field");
            if (f->access == FieldAccess::Code) {
                return At(p.file, o, where + ": set by code, not by the scene");
            }
            if (auto st = f->read(*p.component, *p.value, *this); !st) {
                return At(p.file, o, where + ": " + st.error().message);
            }
        }
        return {};
    }
};

// ---- Scenes and prefabs ----

SceneLoader::SceneLoader(const ComponentRegistry& registry, fs::path assetsDir,
                         ResourceStore& resources)
    : registry_(registry), assetsDir_(std::move(assetsDir)), resources_(resources) {}

SceneLoader::~SceneLoader() = default;

Result<json> SceneLoader::ReadJson(const fs::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return bytes.error();
    // The final false turns exceptions off: bad input gives a discarded value, tested below, so
    // the failure can be returned as an Error.
    json doc = json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false);
    if (doc.is_discarded()) return Error{file.string() + ": not valid JSON"};
    return doc;
}

Result<std::unique_ptr<Scene>> SceneLoader::Load(std::string_view name, const Services& services) {
    if (!IsPlainName(name)) return Error{"no scene named '" + std::string(name) + "'"};
    return LoadFile(assetsDir_ / "scenes" / (std::string(name) + ".json"), services);
}

Result<std::unique_ptr<Scene>> SceneLoader::LoadFile(const fs::path& file, const Services& services) {
    // Errors from the build name only the file name ("menu.json"), while the scene is named by its
    // stem ("menu").
    const std::string label = file.filename().string();
    auto doc = ReadJson(file);
    if (!doc) return doc.error();
    const json& d = doc.value();
    if (!d.is_object() || !d.contains("objects") || !d["objects"].is_array()) {
        return Error{label + ": expected { \"objects\": [ ... ] }"};
    }
    auto scene = std::make_unique<Scene>(file.stem().string(), services);
    // Declared after the document and the scene, because its queue points into both.
    Build build(*this);
    for (const json& node : d["objects"]) {
        // All top-level nodes share the scene's root as file root, so a reference in one can reach
        // an object under another, even one listed later.
        auto built = build.Node(node, scene->root(), label, &scene->root());
        if (!built) return built.error();
    }
    if (auto st = build.WireFields(); !st) return st.error();
    // Must come after wiring: this is what runs the created hooks, which may then rely on every
    // field being set. An error above returns earlier and the unfinished scene is deleted with its
    // pointer.
    scene->FinishLoading();
    return scene;
}

Result<SceneObject*> SceneLoader::Instantiate(std::string_view prefab, SceneObject& parent) {
    // Built under an inactive holder, so nothing is created before every
    // field is wired; then moved into place, which creates what is active.
    SceneObject& holder = parent.CreateChild("");
    // Has to precede the build, as the parent may be active in a scene that is already loaded.
    holder.SetActive(false);
    // Deletes the holder along with whatever is still below it. After a failure that is the
    // half-built instance; after a success the instance must have been moved out first.
    auto removeHolder = [&parent, &holder] {
        std::erase_if(parent.children_, [&holder](const auto& c) { return c.get() == &holder; });
    };
    Build build(*this);
    // A placement with nothing but a name goes through the same name check, file reading and
    // nesting limit as one written in a scene file.
    const json* placement = build.Keep(json{{"prefab", std::string(prefab)}});
    auto built = build.Placement(*placement, holder, parent.scene().name(), nullptr);
    if (built) {
        // Turns a wiring error into a failed build, so both kinds of failure share the cleanup
        // below.
        if (auto st = build.WireFields(); !st) built = st.error();
    }
    if (!built) {
        removeHolder();
        return built;
    }
    built.value()->SetParent(parent);
    removeHolder();
    return built;
}

// ---- Materials ----

Result<std::shared_ptr<Material>> SceneLoader::MaterialNamed(std::string_view name) {
    // Everyone who asks for a name gets the same Material, and it is not const: a change made
    // through one pointer shows wherever that material is used.
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    // The descriptions are read on first use and then kept. A failed read stores nothing, so the
    // next call tries again.
    if (!materialDescs_) {
        auto doc = ReadJson(assetsDir_ / "materials.json");
        if (!doc) return doc.error();
        materialDescs_ = std::make_unique<json>(std::move(doc.value()));
    }
    const json& descs = *materialDescs_;
    auto it = descs.find(std::string(name));
    if (!descs.is_object() || it == descs.end() || !it->is_object()) {
        return Error{"no material '" + std::string(name) + "'"};
    }
    auto m = std::make_shared<Material>();
    m->name = std::string(name);
    // A description without "shader" counts as "opaque"; a name outside the three below is refused
    // here and not left for drawing to discover.
    m->shader = it->value("shader", std::string("opaque"));
    if (m->shader != "opaque" && m->shader != "cutout" && m->shader != "tiled") {
        return Error{"material '" + m->name + "': unknown shader '" + m->shader + "'"};
    }
    if (auto t = it->find("texture"); t != it->end() && t->is_string()) {
        auto tex = resources_.LoadTexture(t->get<std::string>());
        if (!tex) return Error{"material '" + m->name + "': " + tex.error().message};
        m->mainTexture = tex.value();
    }
    if (auto c = it->find("color"); c != it->end()) {
        // The colour is read by the same codec type that serves fields, which asks for a resolver;
        // this one refuses every reference.
        NoResolver none;
        if (auto st = FieldCodec<Color>::Read(m->color, *c, none); !st) {
            return Error{"material '" + m->name + "': 'color': " + st.error().message};
        }
    }
    // Stored only after every part has been accepted, so a faulty description reports its error
    // again on each call.
    materials_.emplace(m->name, m);
    return m;
}

}  // namespace dl
