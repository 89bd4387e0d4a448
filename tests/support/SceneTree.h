#pragma once
// A scene's tree flattened for comparing two builds of one scene: for each
// object "<path>" its active flag, local transform and component classes in
// order; for each field "<path>#<Class>.<field>" its value as a dump writes
// it. Siblings sharing a path get "[2]", "[3]" … as in the automation dump.

#include <map>
#include <string>
#include <vector>

namespace dl {
class SceneObject;
}

namespace dl::testkit {

using SceneTree = std::map<std::string, std::string>;

// The tree under `root` (its descendants).
SceneTree FlattenScene(const SceneObject& root);

// "<key>: <a> != <b>" for each entry that differs, a missing one shown as
// "(none)"; at most `limit` of them.
std::vector<std::string> TreeDifferences(const SceneTree& a, const SceneTree& b, std::size_t limit = 20);

}  // namespace dl::testkit
