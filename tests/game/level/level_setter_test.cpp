/*
 * Builds small level scenes in one World and checks what LevelSetter does in the first frame: it
 * picks a look by mode, replaces a path in its list with a copy, and gives the chain a finely
 * divided path made from it. Scene() wires the setter, chain and two looks together, steps once
 * and returns the setter, while listeners record its events. LevelSetter::level is static and
 * carries the turn from scene to scene, so the fixture resets it around each test. The paths, by
 * contrast, are made once and shared by the scenes of a test.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/hole.h"
#include "game/chain/way_visual_build.h"
#include "game/economy/prefs_keys.h"
#include "game/level/level_setter.h"
#include "game/level/level_target.h"

#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::BezierCurve;

// The raw pointers refer to components that belong to the world. chain, openWay and closeWay are
// set again by each Scene() call and refer to the newest scene.
struct LevelSetterTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    std::vector<BezierCurve*> paths;
    BallsMovementAndGenerator* chain = nullptr;
    WayVisualBuild* openWay = nullptr;
    WayVisualBuild* closeWay = nullptr;
    LevelTarget* target = nullptr;
    // What the setter's events reported.
    std::vector<std::string> events;
    std::vector<BezierCurve*> applied;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        engine::Random::SetSeed(11);
        // Static state outlives a test, so a turn left by an earlier one would shift the choice
        // here.
        LevelSetter::level = 0;
        // Look() asks for this template by name, so it has to be registered before the first scene
        // is built.
        world.RegisterTemplate("Hole", Hole::BuildTemplate);
        // Three straight paths told apart by their first anchor's x.
        for (int i = 0; i < 3; ++i) {
            // The anchors stand at x = 0, 1 and 2, matching the index in `paths`; ChosenPath
            // depends on that.
            auto* p = world.CreateObject("Path " + std::to_string(i))->AddComponent<BezierCurve>();
            p->AddPointAt({static_cast<float>(i), 0});
            p->AddPointAt({static_cast<float>(i), 5});
            paths.push_back(p);
        }
        target = world.CreateObject("Level")->AddComponent<LevelTarget>();
        // One default level that names no path of its own, so the setter uses its list of curves
        // until a test fills in levelTemplate.
        target->levels = {LevelParams{}};
    }
    void TearDown() override {
        LevelSetter::level = 0;
        // The store is a member of the fixture, so Prefs must let go of it before the fixture is
        // destroyed.
        engine::Prefs::SetStore(nullptr);
    }

    // One level scene: a setter, the chain owner and both looks, created in the order the
    // scene creates them, and one frame.
    LevelSetter* Scene(GameModeList mode, bool sequence = false) {
        // Earlier scenes are not removed from the world, but their records are cleared so that the
        // checks see one scene's events.
        events.clear();
        applied.clear();
        world.BeginBuild();
        auto* setter = world.CreateObject("Level Setter")->AddComponent<LevelSetter>();
        setter->levelTarget = target;
        for (BezierCurve* p : paths)
            setter->curves.emplace_back(p);
        setter->Sequence = sequence;
        setter->SetMode(mode);
        // The listeners go in before the frame below, because the setter reports its choice during
        // that frame and a later listener would miss it.
        setter->onChooseOpen.AddListener([this] { events.push_back("open"); });
        setter->onChooseClose.AddListener([this] { events.push_back("close"); });
        setter->onApplyCurve.AddListener([this](BezierCurve* c) { applied.push_back(c); });
        chain = world.CreateObject("Balls")->AddComponent<BallsMovementAndGenerator>();
        setter->generator = chain;
        openWay = Look("Open Way");
        closeWay = Look("Close Way");
        setter->openWay = openWay;
        setter->closeWay = closeWay;
        world.EndBuild();
        world.Step(1.0f / 60);
        return setter;
    }
    WayVisualBuild* Look(const std::string& name) {
        auto* way = world.CreateObject(name)->AddComponent<WayVisualBuild>();
        way->Point = world.GetTemplate("Hole");
        return way;
    }
    // Which of `paths` the copy was made from.
    static int ChosenPath(const LevelSetter& setter) {
        const BezierCurve* copy = setter.AppliedCurve();
        return copy ? static_cast<int>(copy->GetAnchor(0)->position().x) : -1;
    }
};

TEST_F(LevelSetterTest, ModePicksTheLookAndTheChainRidesTheSegmentedCopy) {
    struct Case {
        GameModeList mode;
        const char* event;
        bool closed;
        int chainPoints;
        std::size_t holes;
    };
    // Both counts fit 200 segments: an open line needs one point more than it has segments, 201,
    // while a closed loop shares its first and last point and needs 200. Holes mark the two ends
    // of an open path, and a closed one has none.
    const Case cases[] = {
        {GameModeList::Open, "open", false, 201, 2},
        {GameModeList::Close, "close", true, 200, 0},
    };
    for (const Case& c : cases) {
        LevelSetter* setter = Scene(c.mode);
        WayVisualBuild* chosen = c.closed ? closeWay : openWay;
        WayVisualBuild* other = c.closed ? openWay : closeWay;
        EXPECT_EQ(setter->way.Get(), chosen) << c.event;
        // The look that was not chosen is switched off, not destroyed, so its pointer can still be
        // used.
        EXPECT_FALSE(other->gameObject().activeSelf()) << c.event;
        EXPECT_TRUE(chosen->gameObject().activeSelf()) << c.event;
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(chosen->mode, c.mode);

        // The copy is a new object in the chosen path's slot; the original stays as it was.
        BezierCurve* copy = setter->AppliedCurve();
        int index = ChosenPath(*setter);
        ASSERT_NE(copy, nullptr);
        // Guards the casts below: -1 turned into a size_t would index far outside the list.
        ASSERT_GE(index, 0);
        EXPECT_NE(copy, paths[static_cast<std::size_t>(index)]);
        EXPECT_EQ(setter->curves[static_cast<std::size_t>(index)].Get(), copy);
        ASSERT_EQ(copy->pointCount(), 2);
        // The copy keeps the original's two anchors in place; the dense points belong to the
        // separate chain path checked further down.
        EXPECT_EQ(copy->GetAnchor(1)->position(),
                  paths[static_cast<std::size_t>(index)]->GetAnchor(1)->position());
        EXPECT_EQ(applied, std::vector<BezierCurve*>{copy});
        EXPECT_EQ(chosen->LevelCurve.Get(), copy);

        // Three curves are involved: the original, its copy, which the look draws, and this one on
        // an object named "Way", which the balls follow.
        BezierCurve* chainPath = chain->Curve();
        ASSERT_NE(chainPath, nullptr);
        EXPECT_EQ(chainPath, setter->ChainCurve());
        EXPECT_EQ(chainPath->gameObject().name, "Way");
        EXPECT_EQ(chainPath->close(), c.closed);
        EXPECT_EQ(chainPath->pointCount(), c.chainPoints);
        // The chosen look started after the setter and drew the copy (holes only when open).
        std::size_t holes = 0;
        // The search can still return holes that are marked for destruction, so those add 0 to the
        // count.
        for (Hole* h : world.FindObjectsOfType<Hole>(true))
            holes += !h->gameObject().IsDestroying();
        EXPECT_EQ(holes, c.holes) << c.event;
        // Holes would otherwise stay in the shared world and be counted in the next case; the step
        // after this lets the removal take effect.
        for (Hole* h : world.FindObjectsOfType<Hole>(true))
            world.Destroy(&h->gameObject());
        world.Step(1.0f / 60);
    }
}

TEST_F(LevelSetterTest, AnUnknownModeChoosesNoLookButStillAppliesAPath) {
    // The cast makes a mode the setter treats as neither Open nor Close. Neither look is switched
    // off then, and the chain still gets a path, left open.
    LevelSetter* setter = Scene(static_cast<GameModeList>(2));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(setter->way.Get(), nullptr);
    EXPECT_TRUE(openWay->gameObject().activeSelf());
    EXPECT_TRUE(closeWay->gameObject().activeSelf());
    ASSERT_NE(chain->Curve(), nullptr);
    EXPECT_FALSE(chain->Curve()->close());
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(LevelSetterTest, SequenceTakesPathsInTurnAcrossScenes) {
    std::vector<int> chosen;
    for (int i = 0; i < 4; ++i)
        chosen.push_back(ChosenPath(*Scene(GameModeList::Open, true)));
    // Three paths and four scenes: the turn goes 0, 1, 2 and wraps to 0.
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 0}));
    // The stored turn is wrapped as well: after four picks it is 1, not 4.
    EXPECT_EQ(LevelSetter::level, 1);
}

TEST_F(LevelSetterTest, RandomChoiceReachesEveryPathAndLeavesTheTurnAlone) {
    std::set<int> chosen;
    // With an even choice among three paths, 30 picks would miss one in fewer than 1 of 50,000
    // runs, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 30; ++i)
        chosen.insert(ChosenPath(*Scene(GameModeList::Open)));
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(LevelSetter::level, 0);
}

TEST_F(LevelSetterTest, TheLevelsOwnPathReplacesTheList) {
    // This name is looked up in the real assets. The point count and first anchor checked below
    // come from that file and change with it.
    target->levels[0].levelTemplate = "serpentine";
    // The turn points past the one-entry list the level's path leaves: it wraps round it.
    LevelSetter::level = 2;
    LevelSetter* setter = Scene(GameModeList::Open, true);
    ASSERT_EQ(setter->curves.size(), 1u);
    BezierCurve* copy = setter->AppliedCurve();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(setter->curves[0].Get(), copy);
    EXPECT_EQ(copy->gameObject().name, "serpentine");
    EXPECT_EQ(copy->pointCount(), 11);
    EXPECT_EQ(copy->GetAnchor(0)->position(), engine::Vector3(-3.7f, 6.35f, 0));
    // The chain path has the same 201 points as for a two-point path, so its count does not depend
    // on how many anchors the source has.
    EXPECT_EQ(chain->Curve()->pointCount(), 201);
    // With one entry in the list the turn comes back to 0 after the pick.
    EXPECT_EQ(LevelSetter::level, 0);
    // The loaded path was only the source of the copy; the scene's own paths stay.
    int serpentines = 0;
    // Counts curves by object name. A single one means the loaded source did not stay behind
    // beside its copy.
    for (BezierCurve* c : world.FindObjectsOfType<BezierCurve>(true))
        serpentines += c->gameObject().name == "serpentine";
    EXPECT_EQ(serpentines, 1);
    for (BezierCurve* p : paths)
        EXPECT_FALSE(p->gameObject().IsDestroying());
}

TEST_F(LevelSetterTest, WithoutPathsOnlyTheModeIsApplied) {
    // Empties the list the setter is given; the path objects themselves remain in the world.
    paths.clear();
    LevelSetter* setter = Scene(GameModeList::Close);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(setter->AppliedCurve(), nullptr);
    // With no path to copy, the chain is left without a curve, so users of Curve() must expect
    // null.
    EXPECT_EQ(chain->Curve(), nullptr);
    EXPECT_EQ(LevelSetter::level, 0);
}

TEST_F(LevelSetterTest, AcceptingALevelPackOnlyLogs) {
    support::LogCapture log;
    LevelSetter* setter = Scene(GameModeList::Open);
    // Building the scene may log lines of its own, which are dropped here to leave the one from
    // the call below.
    log.Clear();
    setter->InitLevelPack(3);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[LevelSetter] Accept Level Pack 3"});
}

}  // namespace
}  // namespace game
