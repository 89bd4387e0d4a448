/*
 * Flattens a scene into sorted text entries and compares two such maps key by key. Visit walks the
 * tree depth first and writes one entry per object and one per field of its registered components,
 * with shared counters keeping repeated keys apart.
 */
#include "SceneTree.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentClass.h"
#include "platform/SceneObject.h"

namespace dl::testkit {
namespace {

// The braced list makes a JSON array: (1, 0.5, 0) becomes [1.0,0.5,0.0].
std::string Vec(glm::vec3 v) { return nlohmann::json{v.x, v.y, v.z}.dump(); }

void Visit(const SceneObject& o, std::map<std::string, int>& seen, SceneTree& out) {
    std::string path = o.Path();
    // The second object with path "A/B" is stored as "A/B[2]". The numbers follow visiting order,
    // so swapping two such siblings shows up as differences.
    if (const int n = ++seen[path]; n > 1) path += "[" + std::to_string(n) + "]";
    std::string classes;
    std::map<std::string, int> classSeen;
    for (const auto& c : o.components()) {
        const ComponentClass* cls = c->componentClass();
        std::string name = cls ? cls->name : "(unregistered)";
        if (const int n = ++classSeen[name]; n > 1) name += "[" + std::to_string(n) + "]";
        classes += (classes.empty() ? "" : ",") + name;
        // A component without a registered class is still named in the object's entry, but has no
        // field list to write.
        if (!cls) continue;
        for (const FieldInfo& f : cls->fields) {
            nlohmann::json value;
            f.write(*c, value);
            out[path + "#" + name + "." + f.name] = value.dump();
        }
    }
    const Transform& t = o.transform();
    out[path] = std::string(o.activeSelf() ? "active" : "inactive") + " position " + Vec(t.localPosition()) +
                " euler " + Vec(t.localEulerAngles()) + " scale " + Vec(t.localScale()) + " components " + classes;
    for (const auto& child : o.children()) Visit(*child, seen, out);
}

}  // namespace

SceneTree FlattenScene(const SceneObject& root) {
    SceneTree out;
    std::map<std::string, int> seen;
    for (const auto& child : root.children()) Visit(*child, seen, out);
    return out;
}

// Entries of `a` come first, in key order, then keys found only in `b`; once `limit` is reached,
// the latter may not appear at all.
std::vector<std::string> TreeDifferences(const SceneTree& a, const SceneTree& b, std::size_t limit) {
    std::vector<std::string> out;
    auto note = [&](const std::string& key, const std::string* x, const std::string* y) {
        if (out.size() < limit) out.push_back(key + ": " + (x ? *x : "(none)") + " != " + (y ? *y : "(none)"));
    };
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end()) {
            note(key, &value, nullptr);
        } else if (it->second != value) {
            note(key, &value, &it->second);
        }
    }
    for (const auto& [key, value] : b) {
        if (!a.contains(key)) note(key, nullptr, &value);
    }
    return out;
}

}  // namespace dl::testkit
