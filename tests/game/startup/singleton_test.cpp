#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/startup/singleton.h"

namespace game {
namespace {

int hooks = 0;
int starts = 0;

class Sequencer : public Singleton<Sequencer> {
public:
    void Start() override { ++starts; }

protected:
    void OnSingletonAwake() override { ++hooks; }
};

class Label : public Singleton<Label> {};

// A sibling on the same object: it must not run on a copy either.
class Sibling : public engine::Component {
public:
    void Start() override { ++starts; }
};

struct SingletonTest : ::testing::Test {
    engine::World world;
    void SetUp() override {
        hooks = 0;
        starts = 0;
        // What a scene editor would hold: the object, a child, and a sibling component.
        world.RegisterScene("level", [](engine::World& w) {
            engine::GameObject* o = w.CreateObject("Sequencer");
            w.CreateObject("Child", &o->transform());
            o->AddComponent<Sequencer>();
            o->AddComponent<Sibling>();
        });
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(SingletonTest, FirstSurvivesSceneLoadsAndLaterCopiesDestroyThemselvesUnstarted) {
    world.LoadScene("level");
    Sequencer* first = Sequencer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().persistent());
    Frame();
    EXPECT_EQ(starts, 2);

    world.LoadScene("level");  // builds a second copy beside the kept one
    Frame(2);
    EXPECT_EQ(Sequencer::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Sequencer>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Sibling>(true).size(), 1u);
    EXPECT_EQ(starts, 2) << "nothing on the copy may start";
    EXPECT_EQ(hooks, 1) << "only the registered object extends its wake step";

    // Its child went with it: one "Child" under the kept object, none elsewhere.
    int children = 0;
    for (engine::GameObject* root : world.RootObjects()) {
        children += static_cast<int>(root->transform().Children().size());
    }
    EXPECT_EQ(children, 1);

    // A copy made inside a frame goes the same way.
    auto* late = world.CreateObject("Late")->AddComponent<Sequencer>();
    engine::WeakRef<Sequencer> lateRef(late);
    Frame();
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(Sequencer::Instance(), first);
}

TEST_F(SingletonTest, RegistrationIsPerTypeAndFreedWithItsObject) {
    world.LoadScene("level");
    auto* label = world.CreateObject("Label")->AddComponent<Label>();
    EXPECT_EQ(Label::Instance(), label) << "another type registers on its own";

    world.Destroy(&Sequencer::Instance()->gameObject());
    Frame();
    EXPECT_EQ(Sequencer::Instance(), nullptr);
    auto* next = world.CreateObject("Again")->AddComponent<Sequencer>();
    EXPECT_EQ(Sequencer::Instance(), next);
    EXPECT_EQ(hooks, 2);
}

}  // namespace
}  // namespace game
