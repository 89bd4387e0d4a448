// Scene descriptions: what they wire, and the one-line errors they fail with.

#include <gtest/gtest.h>

#include "platform/Material.h"
#include "tests/platform/engine_fixture.h"
#include "tests/support/SceneTree.h"

namespace dl::test {
namespace {

// Gives each test two materials and a texture to refer to; Write, Load, LoadError and t are
// inherited.
class SceneLoaderTest : public EngineTest {
protected:
    SceneLoaderTest() {
        // "Broken" names an unknown shader, yet scenes that use only "Plain" load with it in the
        // same file. The error appears when a field refers to "Broken".
        Write("materials.json", R"({"Plain": {"shader": "cutout", "color": [1, 0, 0]},
                                    "Broken": {"shader": "sparkly"}})");
        // Width and height differ, so a test can tell by the height of 3 that it got this picture.
        t.AddTexture("Pics/dot", PixelTexture(2, 3));
    }
};

// One Probe sets a field of each kind: plain values, a reference to an object, to a component, a
// list of components, a texture and a material. References are written as paths from the top of
// the scene.
TEST_F(SceneLoaderTest, EveryFieldKindIsWired) {
    Scene& s = Load(R"({"objects": [
      {"name": "Root", "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"class": "Probe", "number": -7, "speed": 2.5, "flag": true, "label": "hi",
                       "tint": [0.5, 0.25, 1, 0.5], "offset": [1, 2, 3], "target": "Root/Kid",
                       "peer": "Root/Kid", "peers": ["Root/Kid", "Root"], "picture": "Pics/dot", "look": "Plain"}],
       "children": [{"name": "Kid", "components": [{"class": "Probe", "number": 9}]}]}
    ]})");
    // Root refers to Root/Kid, which the description lists after Root's own components, so
    // references can only be resolved once the objects below exist.
    SceneObject* root = s.Find("Root");
    Probe* p = root->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->number, -7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 0.5f}));
    EXPECT_EQ(p->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(p->target, s.Find("Root/Kid"));
    ASSERT_NE(p->peer, nullptr);
    // Only the Kid's Probe has the number 9, so this shows that the path led to the component on
    // the right object.
    EXPECT_EQ(p->peer->number, 9);
    ASSERT_EQ(p->peers.size(), 2u);
    // The list keeps the order of the file, and a component may refer to itself, as the second
    // entry does.
    EXPECT_EQ(p->peers[0], p->peer);
    EXPECT_EQ(p->peers[1], p);
    ASSERT_NE(p->picture, nullptr);
    EXPECT_EQ(p->picture->height(), 3);
    ASSERT_NE(p->look, nullptr);
    EXPECT_EQ(p->look->shader, "cutout");
    // The material gives three numbers for its colour; the missing alpha becomes 1.
    EXPECT_EQ(p->look->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
    // The angle is compared with a tolerance, while position and scale must come back exactly.
    EXPECT_NEAR(root->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(2));
}

TEST_F(SceneLoaderTest, HandlersAreCalledByName) {
    Scene& s = Load(R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]}]})");
    Probe* p = s.Find("A")->GetComponent<Probe>();
    const ComponentClass* cls = p->componentClass();
    ASSERT_NE(cls, nullptr);
    // Invoke returns whether the class has a handler of that name. The unknown name must do
    // nothing, so the counter ends at 1.
    EXPECT_TRUE(cls->Invoke(*p, "Bump"));
    EXPECT_FALSE(cls->Invoke(*p, "Missing"));
    EXPECT_EQ(p->counter, 1);
}

TEST_F(SceneLoaderTest, PrefabsArePlacedManyTimesWithTheirOwnReferences) {
    // "Inner" is a path from the prefab's own root. In a scene the same object is "One/Inner" or
    // "Two/Inner", and each instance must be wired to its own.
    Write("prefabs/Pair.json", R"({"name": "Pair", "components": [{"class": "Probe", "peer": "Inner", "label": "default"}],
      "children": [{"name": "Inner", "components": [{"class": "Probe"}]}]})");
    Scene& s = Load(R"({"objects": [
      {"prefab": "Pair", "name": "One", "position": [1, 0, 0]},
      {"prefab": "Pair", "name": "Two", "active": false, "overrides": {"#Probe.label": "two", "#Probe.target": "One"}}
    ]})");
    Probe* one = s.Find("One")->GetComponent<Probe>();
    Probe* two = s.Find("Two")->GetComponent<Probe>();
    // Both pointers are used below, so the test has to stop here if either is null.
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->peer, s.Find("One/Inner")->GetComponent<Probe>());
    EXPECT_EQ(two->peer, s.Find("Two/Inner")->GetComponent<Probe>());
    // An override changes only the instance it is written on, not the prefab that the other
    // instance is built from.
    EXPECT_EQ(one->label, "default");
    EXPECT_EQ(two->label, "two");
    EXPECT_EQ(two->target, s.Find("One"));  // overrides resolve in the placing file
    // An inactive object is still found by its path, and the checks above show that its fields and
    // references are wired like those of an active one.
    EXPECT_FALSE(s.Find("Two")->activeSelf());
    EXPECT_EQ(s.Find("One")->transform().localPosition().x, 1.0f);
}

// A card: a top Probe that refers to its own face, a face, and an empty body.
constexpr const char* kCard = R"({"name": "Card",
  "components": [{"class": "Probe", "number": 1, "label": "card", "peer": "Face"}],
  "children": [{"name": "Face", "components": [{"class": "Probe", "label": "face"}]}, {"name": "Body"}]})";

// Loads the same objects twice, once through prefabs and once written out in full, then compares
// the two flattened trees. A difference shows what placing a prefab does wrong.
TEST_F(SceneLoaderTest, PrefabInstanceBuildsWhatItsExpansionBuilds) {
    Write("prefabs/Card.json", kCard);
    // A prefab that places another prefab and overrides it, so the scene below can put its own
    // overrides on top.
    Write("prefabs/Deck.json", R"({"name": "Deck",
      "children": [{"prefab": "Card", "name": "Top", "overrides": {"#Probe.label": "top", "#Probe.speed": 2}}]})");
    // Overrides of the root and of a child, one reaching into the deck's own
    // card; a component and a child added; references written on the
    // instance resolve in the scene, those of the prefab in the instance.
    const auto instanced = testkit::FlattenScene(Load(R"({"objects": [
      {"name": "Target"},
      {"prefab": "Card", "name": "A", "position": [1, 2, 3],
       "overrides": {"#Probe.number": 5, "Face#Probe.label": "ace", "Face#Probe.target": "Target"},
       "components": [{"class": "Probe", "label": "extra", "target": "Target"}],
       "childrenOf": "Body", "children": [{"name": "Note", "components": [{"class": "Probe", "peer": "A/Face"}]}]},
      {"prefab": "Card", "name": "B", "children": [{"name": "Tail"}]},
      {"prefab": "Deck", "overrides": {"Top#Probe.label": "outer", "Top/Face#Probe.number": 3}}
    ]})").root());
    // The written-out tree shows the rules. The label of Deck/Top goes from "card" to "top" in the
    // deck to "outer" in the scene, as the outermost override wins, while speed 2 from the deck
    // stays. With "childrenOf" the Note lands in Body; without it, Tail is added after the
    // prefab's own children. The Deck placement gives no name and takes the one in the prefab.
    const auto expanded = testkit::FlattenScene(Load(R"({"objects": [
      {"name": "Target"},
      {"name": "A", "position": [1, 2, 3],
       "components": [{"class": "Probe", "number": 5, "label": "card", "peer": "A/Face"},
                      {"class": "Probe", "label": "extra", "target": "Target"}],
       "children": [{"name": "Face", "components": [{"class": "Probe", "label": "ace", "target": "Target"}]},
                    {"name": "Body", "children": [{"name": "Note", "components": [{"class": "Probe", "peer": "A/Face"}]}]}]},
      {"name": "B", "components": [{"class": "Probe", "number": 1, "label": "card", "peer": "B/Face"}],
       "children": [{"name": "Face", "components": [{"class": "Probe", "label": "face"}]}, {"name": "Body"},
                    {"name": "Tail"}]},
      {"name": "Deck", "children": [
        {"name": "Top", "components": [{"class": "Probe", "number": 1, "label": "outer", "speed": 2, "peer": "Deck/Top/Face"}],
         "children": [{"name": "Face", "components": [{"class": "Probe", "label": "face", "number": 3}]}, {"name": "Body"}]}]}
    ]})", "Expanded").root());
    // Compared with an empty list, so that a failure prints the differences themselves.
    EXPECT_EQ(testkit::TreeDifferences(instanced, expanded), std::vector<std::string>{});
    // Two empty trees would be equal as well, so one value is looked up by its key. Strings are
    // kept with their quotes.
    EXPECT_EQ(instanced.at("A/Face#Probe.label"), "\"ace\"");  // the trees hold what they should
}

// One row of the error table: a label for failure output, the scene text, and what the message has
// to say.
struct BadScene {
    const char* what;
    const char* json;
    // Each part must occur somewhere in the message; their order and the words between them are
    // left open.
    std::vector<const char*> mustContain;
};

// SceneLoaderTest already is a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SceneLoaderErrors : public SceneLoaderTest,
                          public ::testing::WithParamInterface<BadScene> {};

// A message has to lead to the mistake on its own: one line with the file, the path of the object,
// and the field or override at fault, as far as the row asks for them.
TEST_P(SceneLoaderErrors, FailWithOneLineNamingFileObjectAndField) {
    // Valid JSON whose reference leads nowhere, so each placement of Holder holds a fault. In the
    // row that also overrides a missing MeshRenderer, the expected message is the one about the
    // override, which must therefore be reported first.
    Write("prefabs/Holder.json", R"({"name": "Holder", "components": [{"class": "Probe", "peer": "Nobody"}]})");
    Write("prefabs/Card.json", kCard);
    const std::string message = LoadError(GetParam().json);
    // An empty message has nothing to search, so the test ends here and names the row.
    ASSERT_FALSE(message.empty()) << GetParam().what;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    for (const char* part : GetParam().mustContain) {
        EXPECT_NE(message.find(part), std::string::npos) << GetParam().what << ": " << message;
    }
    // A failed load must not leave a partly built scene behind as the current one.
    EXPECT_EQ(t.engine().scene(), nullptr);
}

// The file named is the one where the mistake is written: prefabs/Holder.json for the bad
// reference inside Holder, but Bad.json for a wrong override, since that stands in the placing
// scene. The object is named by its path as placed, such as T/C, or C/Body/K for a child added
// through "childrenOf". References in overrides resolve in the placing file too, so "Face" is not
// found there although Card has a child of that name.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"missing reference",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "target": "B/C"}]}]})",
                 {"Bad.json", "object 'A'", "field 'target'", "no object 'B/C'"}},
        BadScene{"reference to an object without that component",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "peer": "B"}]}, {"name": "B"}]})",
                 {"Bad.json", "object 'A'", "field 'peer'", "has no Probe"}},
        BadScene{"mistyped number",
                 R"({"objects": [{"name": "A", "children": [{"name": "K", "components": [{"class": "Probe", "number": "7"}]}]}]})",
                 {"Bad.json", "object 'A/K'", "field 'number'", "integer"}},
        BadScene{"bad array element",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "peers": ["A", "Zed"]}]}]})",
                 {"field 'peers'", "[1]", "no object 'Zed'"}},
        BadScene{"unknown class",
                 R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                 {"Bad.json", "object 'A'", "unknown component class 'Nope'"}},
        BadScene{"unknown field",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "numbr": 1}]}]})",
                 {"object 'A'", "field 'numbr'", "Probe has no such field"}},
        BadScene{"field managed by code",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "counter": 1}]}]})",
                 {"field 'counter'", "set by code"}},
        BadScene{"missing texture",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "picture": "Pics/none"}]}]})",
                 {"field 'picture'", "Pics/none"}},
        BadScene{"unknown material",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "look": "Velvet"}]}]})",
                 {"field 'look'", "no material 'Velvet'"}},
        BadScene{"material with an unknown shader",
                 R"({"objects": [{"name": "A", "components": [{"class": "Probe", "look": "Broken"}]}]})",
                 {"field 'look'", "sparkly"}},
        BadScene{"reference inside a prefab",
                 R"({"objects": [{"prefab": "Holder", "name": "H"}]})",
                 {"prefabs/Holder.json", "object 'H'", "field 'peer'", "no object 'Nobody'"}},
        BadScene{"missing prefab", R"({"objects": [{"prefab": "Ghost"}]})", {"Bad.json", "Ghost"}},
        BadScene{"prefab name with a path", R"({"objects": [{"prefab": "../scenes/Bad"}]})",
                 {"Bad.json", "prefab"}},
        BadScene{"override of a class the instance lacks",
                 R"({"objects": [{"prefab": "Holder", "overrides": {"#MeshRenderer.mesh": "Quad"}}]})",
                 {"Bad.json", "object 'Holder'", "override '#MeshRenderer.mesh'", "the instance has no MeshRenderer"}},
        BadScene{"override of a class a child lacks",
                 R"({"objects": [{"name": "T", "children": [{"prefab": "Card", "name": "C",
                      "overrides": {"Body#Probe.label": "x"}}]}]})",
                 {"Bad.json", "object 'T/C'", "prefab 'Card'", "'Body' has no Probe"}},
        BadScene{"override of a missing child",
                 R"({"objects": [{"name": "T", "children": [{"prefab": "Card", "name": "C",
                      "overrides": {"Back#Probe.label": "x"}}]}]})",
                 {"Bad.json", "object 'T/C'", "prefab 'Card'", "override 'Back#Probe.label'", "no object 'Back'"}},
        BadScene{"override of an unknown field",
                 R"({"objects": [{"name": "T", "children": [{"prefab": "Card", "name": "C",
                      "overrides": {"Face#Probe.lable": "x"}}]}]})",
                 {"Bad.json", "object 'T/C'", "prefab 'Card'", "override 'Face#Probe.lable'",
                  "Probe has no such field"}},
        BadScene{"override of the wrong type",
                 R"({"objects": [{"name": "T", "children": [{"prefab": "Card", "name": "C",
                      "overrides": {"#Probe.number": "five"}}]}]})",
                 {"Bad.json", "object 'T/C'", "prefab 'Card'", "override '#Probe.number'", "integer"}},
        BadScene{"override of a field managed by code",
                 R"({"objects": [{"prefab": "Card", "name": "C", "overrides": {"#Probe.counter": 1}}]})",
                 {"Bad.json", "object 'C'", "override '#Probe.counter'", "set by code"}},
        BadScene{"override with a reference the placing file lacks",
                 R"({"objects": [{"prefab": "Card", "name": "C", "overrides": {"#Probe.target": "Face"}}]})",
                 {"Bad.json", "object 'C'", "override '#Probe.target'", "no object 'Face'"}},
        BadScene{"override key without a field",
                 R"({"objects": [{"prefab": "Card", "name": "C", "overrides": {"Face#Probe": 1}}]})",
                 {"Bad.json", "object 'C'", "override 'Face#Probe'", "<path>#<Class>.<field>"}},
        BadScene{"children into a missing object",
                 R"({"objects": [{"prefab": "Card", "name": "C", "childrenOf": "Legs", "children": []}]})",
                 {"Bad.json", "object 'C'", "'childrenOf'", "Legs"}},
        BadScene{"bad field on a child added to an instance",
                 R"({"objects": [{"prefab": "Card", "name": "C", "childrenOf": "Body",
                      "children": [{"name": "K", "components": [{"class": "Probe", "number": "7"}]}]}]})",
                 {"Bad.json", "object 'C/Body/K'", "field 'number'", "integer"}},
        BadScene{"placement key of another kind", R"({"objects": [{"prefab": "Card", "fields": {}}]})",
                 {"Bad.json", "prefab placement: unknown key 'fields'"}},
        BadScene{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
                 {"Bad.json", "unknown key 'colour'"}},
        BadScene{"object without a name", R"({"objects": [{"components": []}]})",
                 {"Bad.json", "no 'name'"}},
        BadScene{"bad vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                 {"object 'A'", "'position'"}},
        BadScene{"not JSON", R"({"objects": [)", {"Bad.json", "not valid JSON"}},
        BadScene{"no object list", R"({"things": []})", {"Bad.json", "objects"}}));

// A scene name is a plain name and not a path: a step to a parent folder, an absolute path, an
// empty name and a subfolder must each give an error status.
TEST_F(SceneLoaderTest, SceneNamesThatAreNotPlainNamesNameNoScene) {
    for (const char* name : {"../x", "/etc/passwd", "", "a/b"}) {
        auto st = t.engine().LoadSceneNow(name);
        EXPECT_FALSE(st.ok()) << name;
    }
}

TEST_F(SceneLoaderTest, PrefabThatPlacesItselfFailsInsteadOfRecursingForever) {
    // Each Loop contains another Loop, so expanding it has no end of its own. The loader has to
    // stop at some depth and report it before the call stack runs out.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    const std::string message = LoadError(R"({"objects": [{"prefab": "Loop"}]})");
    EXPECT_NE(message.find("nest too deeply"), std::string::npos) << message;
}

TEST_F(SceneLoaderTest, MaterialInstancesArePrivateToEachRenderer) {
    Scene& s = Load(R"({"objects": [
      {"name": "A", "components": [{"class": "MeshRenderer", "mesh": "Quad", "material": "Plain"}]},
      {"name": "B", "components": [{"class": "MeshRenderer", "mesh": "Quad", "material": "Plain"}]}
    ]})");
    auto* a = s.Find("A")->GetComponent<MeshRenderer>();
    auto* b = s.Find("B")->GetComponent<MeshRenderer>();
    // Both renderers start out with the same "Plain" object. This is checked before material() is
    // called, which gives a renderer its own copy.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    auto tex = std::make_shared<PixelTexture>(1, 1);
    // material() returns the renderer's own instance by reference, and the next line shows that a
    // later call returns the same one, with the texture still set.
    a->material().mainTexture = tex;
    EXPECT_EQ(a->material().mainTexture, tex);
    // The change must reach neither the other renderer nor the shared material, from which later
    // copies are made.
    EXPECT_EQ(b->material().mainTexture, nullptr);
    EXPECT_EQ(a->sharedMaterial()->mainTexture, nullptr);
    EXPECT_EQ(a->material().shader, "cutout");  // the instance copies the shared material
}

}  // namespace
}  // namespace dl::test
