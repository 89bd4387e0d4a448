// Hook order, activation and the frame loop's steps.

#include <gtest/gtest.h>

#include "platform/FrameClock.h"
#include "platform/SceneLoader.h"
#include "tests/platform/engine_fixture.h"

namespace dl::test {
namespace {

using Journal = std::vector<std::string>;

// A and its child B are active while C is an inactive root, so one scene covers
// parent-before-child order and an object that must stay silent until something switches it on. B
// is reached by its path, "A/B".
constexpr const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"class": "Probe"}],
   "children": [{"name": "B", "components": [{"class": "Probe"}]}]},
  {"name": "C", "active": false, "components": [{"class": "Probe"}]}
]})";

// The order is by step, not by object: all started hooks run, then all updates, then all gui
// hooks, with the parent ahead of its child in each. The exact comparisons also rely on
// TakeJournal handing back only what was written since the previous call.
TEST_F(EngineTest, CreatedAtLoadOnlyForActiveObjectsThenFrameStepsInOrder) {
    Load(kTwoProbes);
    EXPECT_EQ(TakeJournal(), (Journal{"A.created", "B.created"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"A.started", "B.started", "A.update", "B.update", "A.gui",
                                      "B.gui"}));
    // A second frame has no started entries, as that hook belongs to an object's first frame only.
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"A.update", "B.update", "A.gui", "B.gui"}));
}

TEST_F(EngineTest, InactiveObjectIsCreatedOnFirstActivationAndStartsNextFrame) {
    Scene& s = Load(kTwoProbes);
    Frame();
    // Drops the entries of the load and the first frame, so the next comparison sees only what
    // SetActive causes.
    TakeJournal();
    SceneObject* c = s.Find("C");
    // Activation runs the created hook before SetActive returns; the started hook waits for the
    // next frame.
    c->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"C.created"}));
    Frame();
    Journal j = TakeJournal();
    // A and B started a frame ago, so C.started is the only entry of that step and comes ahead of
    // every update. C is then updated in the same frame it starts.
    EXPECT_EQ(j.front(), "C.started");
    EXPECT_EQ(std::count(j.begin(), j.end(), "C.update"), 1);

    // Created and started happen once, however often the object toggles.
    c->SetActive(false);
    c->SetActive(true);
    Frame();
    j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "C.created"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "C.started"), 0);
}

TEST_F(EngineTest, ChildOfInactiveParentIsNotActiveInHierarchyAndGetsNoHooks) {
    Scene& s = Load(R"({"objects": [
      {"name": "P", "active": false, "children": [{"name": "K", "components": [{"class": "Probe"}]}]}
    ]})");
    SceneObject* k = s.Find("P/K");
    ASSERT_NE(k, nullptr);
    // activeSelf is the object's own flag and stays true under an inactive parent;
    // activeInHierarchy takes the parent into account, and that is what decides whether hooks run.
    EXPECT_TRUE(k->activeSelf());
    EXPECT_FALSE(k->activeInHierarchy());
    Frame();
    EXPECT_TRUE(TakeJournal().empty());
    // Switching on the parent creates K at once, although K's own flag never changed. P has no
    // components, so K's entry stands alone.
    s.Find("P")->SetActive(true);
    EXPECT_TRUE(k->activeInHierarchy());
    EXPECT_EQ(TakeJournal(), (Journal{"K.created"}));
}

// A component that deactivates another object during its update.
class Switcher : public Component {
public:
    // Filled from the scene by object name ("T" in the test below); while it is null, Update does
    // nothing.
    SceneObject* other = nullptr;
    static void Describe(ClassBuilder<Switcher>& c) { c.Field("other", &Switcher::other); }

protected:
    void Update() override {
        // This is a toggle, so a second frame would switch the other object on again; the test
        // therefore runs one frame only.
        if (other) other->SetActive(!other->activeSelf());
    }
};

TEST_F(EngineTest, ObjectDeactivatedEarlierInAStepIsSkippedForTheRestOfIt) {
    // The class has to be registered before Load, because the scene refers to it by this name.
    t.registry().Register<Switcher>("Switcher");
    Load(R"({"objects": [
      {"name": "S", "components": [{"class": "Switcher", "other": "T"}]},
      {"name": "T", "components": [{"class": "Probe"}]}
    ]})");
    Frame();  // T starts, S turns T off before T's update
    // Neither T.update nor T.gui appears: the switch takes hold inside the running update step and
    // lasts through the gui step. S must stand before T in the scene, or T would be updated first.
    EXPECT_EQ(TakeJournal(), (Journal{"T.created", "T.started"}));
}

TEST_F(EngineTest, TapReachesTheComponentsOfThePickedActiveObjectOnly) {
    Scene& s = Load(kTwoProbes);
    Frame();
    TakeJournal();
    InputState press;
    press.pointerPressed = true;
    // The picked object is set by hand, so the test needs no camera ray or collider.
    t.picker().target = s.Find("A/B");
    Frame(0.1f, press);
    // The tap is the first entry, which puts tap delivery ahead of the frame's updates.
    EXPECT_EQ(TakeJournal().front(), "B.tapped");

    t.picker().target = s.Find("C");  // inactive
    Frame(0.1f, press);
    Journal j = TakeJournal();
    // Counted rather than compared whole, since A and B still write their update and gui entries
    // in this frame.
    EXPECT_EQ(std::count(j.begin(), j.end(), "C.tapped"), 0);

    t.picker().target = s.Find("A");
    Frame(0.1f, InputState{});  // no press, no tap
    j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.tapped"), 0);
}

TEST_F(EngineTest, AddedComponentIsCreatedAtOnceAndStartsInTheNextFrame) {
    Scene& s = Load(R"({"objects": [{"name": "A"}]})");
    Frame();
    // A is already active and past its first frame, yet the new component still goes through its
    // own created and started steps.
    s.Find("A")->AddComponent<Probe>();
    EXPECT_EQ(TakeJournal(), (Journal{"A.created"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Journal{"A.started", "A.update", "A.gui"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameOrAfterTheDelay) {
    Scene& s = Load(kTwoProbes);
    s.Destroy(*s.Find("A/B"));
    // Destroy only marks the object; it can be found, and its pointer used, until the frame ends.
    EXPECT_NE(s.Find("A/B"), nullptr);
    Frame();
    EXPECT_EQ(s.Find("A/B"), nullptr);
    EXPECT_EQ(s.Find("A")->childCount(), 0);

    // The delay counts frame time: after two frames 0.2 has passed, short of 0.25, and the third
    // frame brings it to 0.3.
    s.Destroy(*s.Find("A"), 0.25f);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NE(s.Find("A"), nullptr);
    Frame(0.1f);
    EXPECT_EQ(s.Find("A"), nullptr);
}

TEST_F(EngineTest, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    Scene& s = Load(kTwoProbes);
    s.Destroy(*s.Find("A/B"));
    s.Destroy(*s.Find("A"));
    // Find still returns A here because removal waits for the frame's end. The frame then meets A
    // twice and B both by itself and as A's child, and must remove each only once.
    s.Destroy(*s.Find("A"));
    Frame();
    EXPECT_EQ(s.Find("A"), nullptr);
    EXPECT_NE(s.Find("C"), nullptr);
}

TEST_F(EngineTest, ChildrenCountIndexAndEnumeration) {
    Scene& s = Load(R"({"objects": [{"name": "P", "children": [
      {"name": "X"}, {"name": "Y"}, {"name": "Z"}]}]})");
    SceneObject* p = s.Find("P");
    ASSERT_EQ(p->childCount(), 3);
    EXPECT_EQ(p->GetChild(1)->name(), "Y");
    // Three children have indices 0 to 2; one past the end and below zero both give null.
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
    std::string names;
    for (const auto& c : p->children()) names += c->name();
    EXPECT_EQ(names, "XYZ");
    EXPECT_EQ(p->GetChild(2)->Path(), "P/Z");
}

TEST_F(EngineTest, ComponentLookupIsSelfFirstThenDepthFirstIncludingInactive) {
    Scene& s = Load(R"({"objects": [{"name": "R", "children": [
      {"name": "A", "active": false, "children": [{"name": "A1", "components": [{"class": "Probe", "number": 1}]}]},
      {"name": "B", "components": [{"class": "Probe", "number": 2}]}
    ]}]})");
    SceneObject* r = s.Find("R");
    EXPECT_EQ(r->GetComponent<Probe>(), nullptr);
    ASSERT_NE(r->GetComponentInChildren<Probe>(), nullptr);
    // A1 sits deeper than B and under an inactive object, yet it is found first. A breadth-first
    // search, or one that skipped inactive objects, would give 2.
    EXPECT_EQ(r->GetComponentInChildren<Probe>()->number, 1);
    EXPECT_EQ(s.Find("R/B")->GetComponentInChildren<Probe>()->number, 2);
}

TEST_F(EngineTest, SetParentMovesTheObjectAndFollowsActivity) {
    Scene& s = Load(R"({"objects": [
      {"name": "Off", "active": false},
      {"name": "On", "children": [{"name": "K", "components": [{"class": "Probe"}]}]}
    ]})");
    SceneObject* k = s.Find("On/K");
    EXPECT_FALSE(k->SetParent(*k));
    EXPECT_TRUE(k->SetParent(*s.Find("Off")));
    // The same pointer under a new path: the object is moved, not copied.
    EXPECT_EQ(s.Find("Off/K"), k);
    EXPECT_FALSE(k->activeInHierarchy());
    EXPECT_FALSE(s.Find("Off")->SetParent(*k));  // no cycles
}

TEST_F(EngineTest, MainThreadQueueRunsPostsFromOtherThreadsInTheQueueStep) {
    Scene& s = Load(kTwoProbes);
    Frame();
    TakeJournal();
    Probe* a = s.Find("A")->GetComponent<Probe>();
    std::thread worker([this, a] {
        // The posted function runs on the main thread, so it can touch the journal and the counter
        // without a lock.
        t.engine().mainThread().Post([a] { Probe::sharedJournal->push_back("posted"); ++a->counter; });
    });
    // Joining first guarantees that the post is queued and that reading the counter races with
    // nothing; the 0 then shows that Post ran nothing itself.
    worker.join();
    EXPECT_EQ(a->counter, 0);
    Frame();
    // Being last places the queue step after the gui hooks.
    EXPECT_EQ(TakeJournal().back(), "posted");
    EXPECT_EQ(a->counter, 1);
}

TEST_F(EngineTest, SceneLoadAndQuitAreDeferredToTheEndOfTheFrame) {
    Write("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"class": "Probe"}]}]})");
    Scene& first = Load(kTwoProbes);
    Frame();
    TakeJournal();
    // The call only records the request, so the current scene stays in place until the frame is
    // over. After that frame the scene is fetched from the engine again, as first refers to the
    // one that was replaced.
    first.services().control.LoadScene("Next");
    EXPECT_EQ(t.engine().scene(), &first);
    Frame();
    ASSERT_NE(t.engine().scene(), nullptr);
    EXPECT_EQ(t.engine().scene()->name(), "Next");
    Journal j = TakeJournal();
    EXPECT_EQ(j.back(), "N.created");  // after the old scene's whole frame

    t.engine().scene()->services().control.LoadScene("Missing");
    Frame();
    EXPECT_EQ(t.engine().scene()->name(), "Next");  // a failed load keeps the scene
    ASSERT_TRUE(t.engine().lastLoadError().has_value());
    EXPECT_NE(t.logLines().back().find("Missing"), std::string::npos);

    EXPECT_FALSE(t.engine().quitRequested());
    // The request shows at once, with no frame in between.
    t.engine().scene()->services().control.Quit();
    EXPECT_TRUE(t.engine().quitRequested());
}

// The loaded hook sees each scene that becomes current, created but not
// yet started; a failed load calls it not.
TEST_F(EngineTest, TheLoadedHookSeesEachNewSceneBeforeItsFirstFrame) {
    Write("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"class": "Probe"}]}]})");
    std::vector<std::string> loaded;
    // The loaded hook is the third of the three; the first two are left empty.
    t.engine().SetFrameHooks({{}, {}, [&](Scene& s) {
                                  loaded.push_back(s.name());
                                  journal_.push_back("loaded " + s.name());
                              }});
    ASSERT_TRUE(t.engine().LoadSceneNow("Next"));
    EXPECT_EQ(TakeJournal(), (Journal{"N.created", "loaded Next"}));
    Frame();
    t.engine().scene()->services().control.LoadScene("Next");
    Frame();
    t.engine().scene()->services().control.LoadScene("Missing");
    Frame();
    // Four load requests would be easy to miscount: LoadSceneNow gives the first name, loading the
    // same scene again gives the second, and the missing one adds none.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Next", "Next"}));
}

TEST_F(EngineTest, FrameClockCountsTimeAndLastFrameDuration) {
    Load(kTwoProbes);
    Frame(0.25f);
    Frame(0.5f);
    EXPECT_DOUBLE_EQ(t.engine().clock().time(), 0.75);
    EXPECT_FLOAT_EQ(t.engine().clock().deltaTime(), 0.5f);
    EXPECT_EQ(t.engine().clock().frameCount(), 2);
}

TEST_F(EngineTest, InstantiatedPrefabIsWiredBeforeItIsCreated) {
    Write("prefabs/Pair.json", R"({"name": "Pair", "components": [{"class": "Probe", "peer": "Second", "number": 4}],
      "children": [{"name": "Second", "components": [{"class": "Probe", "number": 5}]}]})");
    Scene& s = Load(R"({"objects": [{"name": "Holder"}]})");
    TakeJournal();
    auto placed = t.engine().loader().Instantiate("Pair", *s.Find("Holder"));
    ASSERT_TRUE(placed.ok()) << placed.error().message;
    Probe* top = placed.value()->GetComponent<Probe>();
    // The peer lives in a child that the file lists after this component, so references can be
    // resolved only once the whole tree is built, and they must be resolved before the created
    // hooks run.
    ASSERT_NE(top->peer, nullptr);
    EXPECT_EQ(top->peer->number, 5);
    EXPECT_EQ(TakeJournal(), (Journal{"Pair.created", "Second.created"}));
    EXPECT_EQ(s.Find("Holder")->childCount(), 1);

    auto missing = t.engine().loader().Instantiate("Nope", *s.Find("Holder"));
    EXPECT_FALSE(missing.ok());
    // The count is still 1: a failed placement leaves nothing behind under the parent.
    EXPECT_EQ(s.Find("Holder")->childCount(), 1);
}

}  // namespace
}  // namespace dl::test
