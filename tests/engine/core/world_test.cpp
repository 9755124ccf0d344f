/*
 * Checks the world's frame loop and the life of objects, components, transforms, scenes and
 * templates. Recorder components write each callback into a shared journal, and the tests compare
 * that list with the expected order after stepping the world. Destroy only marks an object, which
 * is freed at the end of the frame, and many expectations rest on that delay. The last tests cover
 * listener lists and text formatting.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/notification.h"
#include "engine/core/scene_event.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Where the components below write. It points at the running fixture's lines, and null turns
// recording off.
std::vector<std::string>* journal = nullptr;

// Logs each lifecycle callback as its tag plus the callback's name. Awake and OnEnable can run
// inside AddComponent, before a tag is set, and then appear without one.
class Recorder : public Component {
public:
    std::string tag;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(tag + what);
    }
};

// TearDown clears the journal before the members are destroyed, so callbacks from the world's own
// destruction are not recorded and no pointer to the lines is left for a later test.
struct WorldTest : ::testing::Test {
    std::vector<std::string> lines;
    World world;
    void SetUp() override { journal = &lines; }
    void TearDown() override { journal = nullptr; }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

// Awake and OnEnable run at once, Start waits for the next frame, and a destroyed object still
// gets one full frame before OnDisable and OnDestroy.
TEST_F(WorldTest, LifecycleRunsInFrameOrder) {
    auto* obj = world.CreateObject("a");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(lines, (std::vector<std::string>{"Awake", "OnEnable"}));
    lines.clear();
    Frame();
    // Fixed steps come before Start, so a new component's first FixedUpdate is next frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    lines.clear();
    world.Destroy(obj);
    EXPECT_TRUE(lines.empty()) << "destroy is deferred to the end of the frame";
    Frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate", "OnDisable",
                                               "OnDestroy"}));
}

TEST_F(WorldTest, BuildDefersWakeUntilWired) {
    // Holds back Awake and OnEnable until EndBuild, so fields set in between are there when they
    // run. The "wired:" prefix on both lines proves it.
    world.BeginBuild();
    auto* obj = world.CreateObject("a");
    auto* r = obj->AddComponent<Recorder>();
    EXPECT_TRUE(lines.empty());
    r->tag = "wired:";
    world.EndBuild();
    EXPECT_EQ(lines, (std::vector<std::string>{"wired:Awake", "wired:OnEnable"}));
}

TEST_F(WorldTest, DeactivatingParentDisablesChildrenAndWeakRefsEmptyAfterDestroy) {
    auto* parent = world.CreateObject("p");
    auto* child = world.CreateObject("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    WeakRef<Recorder> ref(r);
    WeakRef<GameObject> childRef(child);
    // Drops the Awake and OnEnable lines from the setup, so that only the effect of the switch is
    // compared.
    lines.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(lines, (std::vector<std::string>{"OnDisable"}));
    lines.clear();
    Frame();
    EXPECT_TRUE(lines.empty()) << "inactive components do not update or start";
    parent->SetActive(true);
    Frame();
    // OnEnable comes from SetActive itself and the rest from the frame. Start was held back while
    // the object was inactive, and it now runs once before the first Update.
    EXPECT_EQ(lines, (std::vector<std::string>{"OnEnable", "Start", "Update", "LateUpdate"}));
    world.Destroy(parent);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
}

// Sets its child free when it starts, as a ball's picture follower does.
class Releaser : public Component {
public:
    // A weak reference, because the child may be gone by the time Start runs; Get then returns
    // null.
    WeakRef<GameObject> child;
    void Start() override {
        if (auto* c = child.Get()) c->transform().SetParent(nullptr);
    }
};

// Destroying a tree marks its children at that moment. Leaving the parent afterwards must not save
// the child, though it no longer hangs under the root when the frame ends.
TEST_F(WorldTest, AChildSetFreeAfterItsTreeWasDestroyedGoesWithIt) {
    auto* root = world.CreateObject("root");
    auto* child = world.CreateObject("child", &root->transform());
    child->AddComponent<Recorder>()->tag = "child:";
    root->AddComponent<Releaser>()->child.Reset(child);
    WeakRef<GameObject> childRef(child);
    world.Destroy(root);  // before either has started
    child->transform().SetParent(nullptr);
    Frame();
    EXPECT_FALSE(childRef);
    Frame(2);  // nothing left behind touches freed memory (ASan watches)
}

// Takes another object down with it, as a chain's ball does with its label.
class Taker : public Component {
public:
    WeakRef<GameObject> other;
    void OnDestroy() override {
        if (auto* o = other.Get()) World::Current().Destroy(o);
    }
};

TEST_F(WorldTest, AnObjectDestroyedFromOnDestroyIsFinalisedBeforeItIsFreed) {
    // The victim comes first, so it is already behind the pass that frees the taker.
    auto* victim = world.CreateObject("victim");
    victim->AddComponent<Recorder>()->tag = "victim:";
    auto* taker = world.CreateObject("taker");
    taker->AddComponent<Taker>()->other.Reset(victim);
    WeakRef<GameObject> victimRef(victim);
    // Gets the first frame's Start out of the way, so that the frame compared below is an ordinary
    // one.
    Frame();
    lines.clear();
    world.Destroy(taker);
    Frame();
    EXPECT_FALSE(victimRef);
    // The victim is marked only when the taker's OnDestroy runs, near the end of this frame. It
    // still gets its own OnDisable and OnDestroy in the same frame, after its regular updates.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"victim:FixedUpdate", "victim:Update", "victim:LateUpdate",
                                        "victim:OnDisable", "victim:OnDestroy"}));
    lines.clear();
    Frame(2);  // its component left no dangling entry in the update lists (ASan watches)
    EXPECT_TRUE(lines.empty());
}

// Leaves its parent as soon as it is switched off.
class Leaver : public Component {
public:
    // Changes the parent's list of children while SetActive is still going through it.
    void OnDisable() override { transform().SetParent(nullptr); }
};

// A walk by index over the live list would skip "b:" once "first" has left and the others have
// moved up one place.
TEST_F(WorldTest, DeactivationReachesEveryChildWhenOneLeavesDuringItsCallback) {
    auto* parent = world.CreateObject("p");
    auto* first = world.CreateObject("first", &parent->transform());
    first->AddComponent<Leaver>();
    std::vector<GameObject*> rest;
    for (const char* tag : {"b:", "c:"}) {
        rest.push_back(world.CreateObject(tag, &parent->transform()));
        rest.back()->AddComponent<Recorder>()->tag = tag;
    }
    lines.clear();
    parent->SetActive(false);
    // The parent's switch no longer reaches it, and it was never switched off itself.
    EXPECT_TRUE(first->activeInHierarchy()) << "it left, so it is live again";
    for (GameObject* o : rest)
        EXPECT_FALSE(o->activeInHierarchy()) << o->name;
    EXPECT_EQ(lines, (std::vector<std::string>{"b:OnDisable", "c:OnDisable"}));
    parent->SetActive(true);
    for (GameObject* o : rest)
        EXPECT_TRUE(o->activeInHierarchy()) << o->name;
}

// The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
// parent's (10, 0), which gives (10, 2).
TEST_F(WorldTest, TransformHierarchyComposesPositionRotationScale) {
    auto* parent = world.CreateObject("p");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 2, 1};
    auto* child = world.CreateObject("c", &parent->transform());
    child->transform().localPosition = {1, 0, 0};
    Vector3 p = child->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // By default the world pose is kept, so the local values take over what the parent used to
    // add.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition.y, 2, 1e-5) << "world position stays";
    EXPECT_NEAR(child->transform().localRotation, 90, 1e-5);
}

// PoseStamp stays equal while the world pose rests and differs after a change to the transform or
// to one above it. Each step changes one thing and checks the leaf's pose as well.
TEST_F(WorldTest, PoseStampsFollowEveryChangeAbove) {
    auto* root = world.CreateObject("root");
    auto* mid = world.CreateObject("mid", &root->transform());
    auto* leaf = world.CreateObject("leaf", &mid->transform());
    auto* other = world.CreateObject("other");
    Transform& t = leaf->transform();
    t.localPosition = {1, 0, 0};
    // Compares the leaf's world position and rotation; the text names the step that failed.
    auto expect = [&](Vector3 position, float rotation, const char* what) {
        Vector3 p = t.Position();
        EXPECT_NEAR(p.x, position.x, 1e-5) << what;
        EXPECT_NEAR(p.y, position.y, 1e-5) << what;
        EXPECT_NEAR(t.Rotation(), rotation, 1e-5) << what;
    };
    expect({1, 0, 0}, 0, "at rest");
    std::uint64_t stamp = t.PoseStamp();
    EXPECT_EQ(t.PoseStamp(), stamp) << "nothing moved";
    // No code runs on a plain write, so the change can be noticed only when the pose or the stamp
    // is next asked for.
    root->transform().localPosition.x = 5;  // a field written, no setter
    expect({6, 0, 0}, 0, "root moved");
    EXPECT_NE(t.PoseStamp(), stamp);
    // The leaf's offset (1, 0) turns to (0, 1) and is added to the root's (5, 0).
    mid->transform().localRotation = 90;
    expect({5, 1, 0}, 90, "mid turned");
    // Scales from above are multiplied per axis and applied to the local position before the
    // summed rotation: (1, 0) becomes (3, 0), turns to (0, 3), and gives (5, 3). A full matrix
    // product would stretch along the root's own x axis and leave (5, 1).
    root->transform().localScale.x = 3;
    expect({5, 3, 0}, 90, "root stretched");
    other->transform().localPosition = {0, -10, 0};
    // With false the local values are kept and the world pose changes: (1, 0) under (0, -10) gives
    // (1, -10).
    t.SetParent(&other->transform(), false);
    expect({1, -10, 0}, 0, "re-parented");
    stamp = t.PoseStamp();
    root->transform().localPosition.x = 50;
    EXPECT_EQ(t.PoseStamp(), stamp) << "the old parent no longer counts";
    // -0.0f equals 0.0f under ==, so a comparison by value would miss this write.
    t.localRotation = -0.0f;
    EXPECT_NE(t.PoseStamp(), stamp) << "a signed zero is a change";
}

// Loading a scene runs its builder again and removes the old objects except those marked to stay.
// This happens inside LoadScene, with no frame needed between.
TEST_F(WorldTest, SceneLoadKeepsPersistentObjects) {
    int builds = 0;
    world.RegisterScene("Game", [&](World& w) {
        ++builds;
        w.CreateObject("level object");
    });
    world.LoadScene("Game");
    auto* keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    // Refers to the object of the first load. The second load makes a new one with the same name,
    // so finding the name would not prove that the old one is gone.
    WeakRef<GameObject> levelObj(world.Find("level object"));
    world.LoadScene("Game");
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(levelObj);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("level object"), nullptr);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
}

TEST_F(WorldTest, TemplatesBuildTrees) {
    world.RegisterTemplate("Pair", [](World& w) {
        auto* root = w.CreateObject("root");
        // The tag is set after AddComponent, yet the expected Awake line carries it: Instantiate
        // holds back the wake-up until the builder has returned, as BeginBuild and EndBuild do.
        w.CreateObject("leaf", &root->transform())->AddComponent<Recorder>()->tag = "leaf:";
        return root;
    });
    GameObject* made = world.Instantiate(world.GetTemplate("Pair"), {3, 4, 0}, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().ChildCount(), 1);
    EXPECT_EQ(made->transform().Position(), Vector3(3, 4, 0));
    EXPECT_EQ(lines, (std::vector<std::string>{"leaf:Awake", "leaf:OnEnable"}));
}

// Classes for the per-phase lists: one that overrides nothing per frame, one through a
// base, one with a private override, one that only late-updates.
class Idle : public Component {
public:
    // Start is not a per-frame phase, so this class must report none.
    void Start() override {}
};
// Overrides nothing itself, so the phases have to be found through its base.
class UpdatesViaBase : public Recorder {};
class PrivateUpdate : public Component {
    void Update() override {
        if (journal) journal->push_back("private Update");
    }
};
class LateOnly : public Component {
public:
    std::string tag;
    void LateUpdate() override {
        if (journal) journal->push_back(tag + "LateUpdate");
    }
};

// The checks are made by the compiler, so a wrong phase set stops the build; SUCCEED only gives
// the test a body to run.
TEST(ComponentPhasesTest, FindsTheOverriddenPhasesOfAClass) {
    static_assert(Component::PhasesOf<Idle>() == 0);
    static_assert(
        Component::PhasesOf<Recorder>() ==
        (Component::kFixedUpdatePhase | Component::kUpdatePhase | Component::kLateUpdatePhase));
    static_assert(Component::PhasesOf<UpdatesViaBase>() == Component::PhasesOf<Recorder>());
    static_assert(Component::PhasesOf<PrivateUpdate>() & Component::kUpdatePhase,
                  "an override the world cannot name still runs");
    static_assert(Component::PhasesOf<LateOnly>() == Component::kLateUpdatePhase);
    SUCCEED();
}

// Order holds within a phase and across objects: each phase finishes for all components before the
// next one starts. Idle appears nowhere, since it has no per-frame override.
TEST_F(WorldTest, EachPhaseVisitsItsComponentsInCreationOrder) {
    auto* a = world.CreateObject("a");
    a->AddComponent<Recorder>()->tag = "1";
    a->AddComponent<Idle>();
    a->AddComponent<LateOnly>()->tag = "2";
    auto* b = world.CreateObject("b");
    b->AddComponent<PrivateUpdate>();
    b->AddComponent<UpdatesViaBase>()->tag = "3";
    // Uses up Start, so that the next frame includes FixedUpdate for all of them.
    Frame();
    lines.clear();
    Frame();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1FixedUpdate", "3FixedUpdate", "1Update", "private Update",
                                        "3Update", "1LateUpdate", "2LateUpdate", "3LateUpdate"}));
    // Inactive, disabled and destroyed components drop out; the others keep their order.
    lines.clear();
    b->SetActive(false);
    // Disables the component alone. Its object stays active, so LateOnly beside it still runs.
    a->GetComponent<Recorder>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"3OnDisable", "1OnDisable", "2LateUpdate"}));
    lines.clear();
    world.Destroy(a);
    b->SetActive(true);
    // The destroyed object still gets its last updates here and is freed at the end, so this
    // frame's lines are thrown away.
    Frame();
    lines.clear();
    Frame();
    EXPECT_EQ(lines, (std::vector<std::string>{"3FixedUpdate", "private Update", "3Update",
                                               "3LateUpdate"}));
}

// Removal takes effect within the running raise and an addition only from the next one. Raise(1)
// logs 1 alone; Raise(2) logs 2 and then 200 from the listener added before, while the one it adds
// itself waits.
TEST(NotificationTest, AddAndRemoveWhileRaisingIsSafe) {
    Notification<int> n;
    std::vector<int> got;
    // Declared first because the first listener captures it by reference before the second one has
    // an id. Removing that id again in the second raise does nothing.
    ListenerId second = 0;
    n.Add([&](int v) {
        got.push_back(v);
        n.Remove(second);
        n.Add([&](int w) { got.push_back(w * 100); });
    });
    second = n.Add([&](int v) { got.push_back(-v); });
    n.Raise(1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    got.clear();
    n.Raise(2);
    EXPECT_EQ(got, (std::vector<int>{2, 200}));
    n.Clear();
    n.Raise(3);  // empty list: nothing happens
    EXPECT_EQ(n.Count(), 0u);
}

TEST(SceneEventTest, InvokesListenersInOrder) {
    SceneEvent<int, float> e;
    std::vector<float> got;
    e.Invoke(1, 1.0f);  // no listener: nothing
    e.AddListener([&](int a, float b) { got.push_back(static_cast<float>(a) + b); });
    e.AddListener([&](int, float b) { got.push_back(b); });
    e.Invoke(2, 0.5f);
    // The first listener adds both arguments, 2 + 0.5, and the second passes on the float alone.
    EXPECT_EQ(got, (std::vector<float>{2.5f, 0.5f}));
}

// Placeholders are filled by index and not by position, so "{1}{0}" swaps the arguments, and an
// index with no argument leaves nothing behind. Fractions are written short, without trailing
// zeros.
TEST(FormatTest, FillsPositionalPlaceholders) {
    EXPECT_EQ(Format("Remove {0} {1} {2}", -0.1, 0.3, 7), "Remove -0.1 0.3 7");
    EXPECT_EQ(Format("NextTrick {0}", 3), "NextTrick 3");
    EXPECT_EQ(Format("{1}{0}{5}", "a", "b"), "ba");
}

}  // namespace
}  // namespace engine
