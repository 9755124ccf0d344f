/*
 * Checks the JSON that BuildDump makes from a world and from process-wide state. Each test runs on
 * a fresh in-memory preferences store with no play holds, fills in what it needs, then compares
 * fields of the dump. Progress comes from preferences, while chain speed and boost state come from
 * components in the world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/boosts/boosts_adapter.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/economy/prefs_keys.h"
#include "game/level/play_holds.h"

namespace app {
namespace {

struct DumpTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    // Prefs and PlayHolds are reached statically, so whatever one test leaves there would show up
    // in the next.
    void SetUp() override {
        engine::Prefs::SetStore(&store);
        game::PlayHolds::ReleaseAll();
    }
    void TearDown() override {
        game::PlayHolds::ReleaseAll();
        // Detached here because the store is a fixture member and dies right after TearDown.
        engine::Prefs::SetStore(nullptr);
    }
};

TEST_F(DumpTest, AnEmptySceneReadsAsAFreshInstallAtFullSpeed) {
    engine::World world;
    nlohmann::json d = BuildDump(world);
    // Indexing a non-const json inserts null for an absent key, so a missing field fails here
    // instead of passing as 0.
    EXPECT_EQ(d["coins"], 0);
    EXPECT_EQ(d["exp"], 0);
    EXPECT_EQ(d["playerLevel"], 1) << "the key's own default";
    EXPECT_EQ(d["holds"], nlohmann::json::array());
    EXPECT_EQ(d["speedCoefficient"], 1.0);
    EXPECT_EQ(d["boostActive"], false);
    EXPECT_EQ(d["screen"], "");
}

TEST_F(DumpTest, ShowsProgressHoldsTheChainsSpeedAndARunningBoost) {
    engine::Prefs::Set(game::PrefsKeys::Money, 120);
    engine::Prefs::Set(game::PrefsKeys::Exp, 40);
    engine::Prefs::Set(game::PrefsKeys::PlayerLevel, 3);
    game::PlayHolds::Hold("Window");
    game::PlayHolds::Hold(game::PlayHolds::kGameOver);
    engine::World world;
    auto* chain = world.CreateObject("Balls")->AddComponent<game::BallsMovementAndGenerator>();
    // 0.25 is exact in binary, so the float still equals the double 0.25 below; 0.1f would not
    // equal 0.1.
    chain->SetAllBallsSpeedCoefficient(0.25f);
    world.CreateObject("Boosts")->AddComponent<game::BoostsAdapter>()->someBoostActive = true;

    nlohmann::json d = BuildDump(world);
    EXPECT_EQ(d["coins"], 120);
    EXPECT_EQ(d["exp"], 40);
    EXPECT_EQ(d["playerLevel"], 3);
    // Array comparison is order-sensitive: "Window" must come first.
    EXPECT_EQ(d["holds"], (std::vector<std::string>{"Window", game::PlayHolds::kGameOver}));
    EXPECT_EQ(d["speedCoefficient"], 0.25);
    EXPECT_EQ(d["boostActive"], true);
}

}  // namespace
}  // namespace app
