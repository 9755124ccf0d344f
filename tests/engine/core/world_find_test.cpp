// FindObjectsOfType answers from per-type lists the world keeps as components come and go;
// these tests hold it to the plain walk over every object it replaced.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
class Plain : public Component {};
class Marked : public Component, public Tagged {};  // found as Tagged through a cross-cast
class MarkedMore : public Marked {};

std::vector<std::string> journal;
class Starter : public Component {
public:
    std::string name;
    void Start() override { journal.push_back(name); }
};

// What the walk over every live object, in creation order, finds.
template <class T>
std::vector<T*> Walk(const std::vector<GameObject*>& made, bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* o : made) {
        if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->Components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        }
    }
    return out;
}

TEST(WorldFindTest, ListsMatchTheWalkThroughCreationAdditionDestructionAndActivation) {
    World world;
    std::vector<GameObject*> made;  // alive, in creation order
    std::mt19937 random(7);
    auto pick = [&]() { return made[random() % made.size()]; };
    // A parent for a new or moved object: not one already going (its children went with it
    // when it was destroyed).
    auto parentFor = [&]() -> Transform* {
        GameObject* p = pick();
        return random() % 2 && !p->IsDestroying() ? &p->transform() : nullptr;
    };
    // One list exists before anything is made, the others come later.
    EXPECT_TRUE(world.FindObjectsOfType<Tagged>().empty());
    for (int frame = 0; frame < 120; ++frame) {
        for (int op = 0; op < 6; ++op) {
            int what = static_cast<int>(random() % 7);
            if (made.empty() || what == 0) {
                Transform* parent = made.empty() ? nullptr : parentFor();
                made.push_back(world.CreateObject("o", parent));
                made.back()->AddComponent<Plain>();
            } else if (what == 1) {
                pick()->AddComponent<Marked>();  // often an older object than the newest
            } else if (what == 2) {
                pick()->AddComponent<MarkedMore>();
            } else if (what == 3) {
                world.Destroy(pick());
            } else if (what == 4) {
                GameObject* o = pick();
                if (!o->Components().empty())
                    world.Destroy(o->Components()[random() % o->Components().size()].get());
            } else if (what == 5) {
                GameObject* o = pick();
                o->SetActive(!o->activeSelf());
            } else {
                GameObject* o = pick();
                if (!o->IsDestroying()) o->transform().SetParent(parentFor());
            }
        }
        if (frame == 30) {
            EXPECT_FALSE(world.FindObjectsOfType<Plain>().empty());
        }
        for (bool inactive : {false, true}) {
            EXPECT_EQ(world.FindObjectsOfType<Tagged>(inactive), Walk<Tagged>(made, inactive));
            EXPECT_EQ(world.FindObjectsOfType<Marked>(inactive), Walk<Marked>(made, inactive));
            if (frame >= 30) {
                EXPECT_EQ(world.FindObjectsOfType<Plain>(inactive), Walk<Plain>(made, inactive));
            }
            std::vector<MarkedMore*> more = Walk<MarkedMore>(made, inactive);
            EXPECT_EQ(world.FindObjectOfType<MarkedMore>(inactive),
                      more.empty() ? nullptr : more.front());
        }
        // What was marked goes at the end of the frame.
        std::vector<GameObject*> going;
        for (GameObject* o : made)
            if (o->IsDestroying()) going.push_back(o);
        world.Step(1.0f / 60);
        std::erase_if(made, [&](GameObject* o) {
            return std::find(going.begin(), going.end(), o) != going.end();
        });
    }
}

TEST(WorldFindTest, AComponentDestroyedTwiceInAFrameGoesOnce) {
    World world;
    GameObject* o = world.CreateObject("o");
    Marked* twice = o->AddComponent<Marked>();
    o->AddComponent<Plain>();
    EXPECT_EQ(world.FindObjectsOfType<Tagged>().size(), 1u);
    world.Destroy(twice);
    world.Destroy(twice);
    world.Step(1.0f / 60);
    EXPECT_TRUE(world.FindObjectsOfType<Tagged>().empty());
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST(WorldFindTest, WaitingComponentsStartInTheOrderTheyWouldHave) {
    journal.clear();
    World world;
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    auto add = [&](GameObject* o, const char* name) { o->AddComponent<Starter>()->name = name; };
    add(hidden, "a");
    add(world.CreateObject("b"), "b");
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    // Quiet frames: "a" waits on.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    add(world.CreateObject("c"), "c");
    hidden->SetActive(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
}

}  // namespace
}  // namespace engine
