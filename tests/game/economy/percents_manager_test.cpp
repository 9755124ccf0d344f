/*
 * Checks the progression through the item list, where earning an item and taking it are separate
 * steps. NextTrick moves the current index, which is stored in preferences, and OpenTrick unlocks
 * the item just earned. The tests cover a first start, a restart, both steps up to the end of the
 * list, the unlock-all mode and an empty list.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/prefs_keys.h"

#include "tests/game/economy/percents_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::int32_t>;
using PercentsManagerTest = PercentsFixture;

TEST_F(PercentsManagerTest, AFreshInstallUnlocksTheFreeItemsInOrder) {
    Build(5, 2);
    Run();
    EXPECT_TRUE(Item(0)->GetUnlocked());
    EXPECT_TRUE(Item(1)->GetUnlocked());
    EXPECT_EQ(Item(0)->GetUnlockedOrder(), 0);
    EXPECT_EQ(Item(1)->GetUnlockedOrder(), 1);
    EXPECT_FALSE(Item(2)->GetUnlocked());
    EXPECT_EQ(manager->GetCurrentTrick(), 2);
    EXPECT_EQ(unlocked, (Ids{10, 11}));
    // Earning an item announces the one after it, so the two free items with ids 10 and 11
    // announce 11 and 12.
    EXPECT_EQ(chosen, (Ids{11, 12}));
    EXPECT_EQ(manager->GetProgressForTrick(Item(2)), 0.0f);
    EXPECT_EQ(allOpen, 0);
}

TEST_F(PercentsManagerTest, ARestartGivesNothingTwice) {
    // An index of 3 with two unlocked flags describes a player who earned the third item but left
    // before taking it.
    store.SetInt(PrefsKeys::PercentsManagerCurrent, 3);
    store.SetInt("Percent.10", 1);
    store.SetInt("Percent.11", 1);
    Build(5, 2);
    Run();
    EXPECT_EQ(manager->GetCurrentTrick(), 3);
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(manager->GetLastOpenedTrick(), Item(1)) << "item 2 was earned but not taken";
    // The next locked item is looked up from the current index, so the untaken item 2 is passed
    // over.
    EXPECT_EQ(manager->GetNextLockedTrick(), Item(3));
}

TEST_F(PercentsManagerTest, ProgressIsFullBehindTheCurrentItemAndTheBarOnIt) {
    Build(4);
    Run();
    store.SetInt(PrefsKeys::PercentsManagerCurrent, 1);
    // Progress on the current item is the experience out of 100, so 45 gives 0.45.
    store.SetInt(PrefsKeys::Exp, 45);
    EXPECT_EQ(manager->GetProgressForTrick(Item(0)), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetProgressForTrick(Item(1)), 0.45f);
    EXPECT_EQ(manager->GetProgressForTrick(Item(2)), 0.0f);
    EXPECT_EQ(manager->GetProgressForTrick(nullptr), 0.0f);
    store.SetInt(PrefsKeys::Exp, 250);
    EXPECT_EQ(manager->GetProgressForTrick(Item(1)), 1.0f) << "clamped";
}

TEST_F(PercentsManagerTest, EarningAndTakingWalkTheListToTheEnd) {
    Build(2);
    Run();
    manager->OpenTrick();
    EXPECT_TRUE(unlocked.empty()) << "nothing earned yet";
    // Three rounds for two items: the last one must move nothing and announce nothing.
    for (int i = 0; i < 3; ++i) {
        manager->NextTrick();
        manager->OpenTrick();
    }
    EXPECT_EQ(manager->GetCurrentTrick(), 2) << "stops at the item count";
    EXPECT_EQ(chosen, (Ids{11})) << "no item to announce once all are earned";
    EXPECT_EQ(unlocked, (Ids{10, 11})) << "taking the last item again changes nothing";
    EXPECT_EQ(Item(1)->GetUnlockedOrder(), 1);
    EXPECT_TRUE(manager->IsAllUnlocked());
    EXPECT_EQ(manager->GetOpenedTricks().size(), 2u);
    EXPECT_EQ(manager->GetNextLockedTrick(), nullptr);
}

TEST_F(PercentsManagerTest, TestModeUnlocksEverythingAndReportsIt) {
    Build(3);
    manager->test = true;
    Run();
    EXPECT_EQ(Item(2)->GetUnlockedOrder(), 2);
    EXPECT_EQ(allOpen, 1);
    // All items are unlocked, yet the index stays at 0 because it moves only when an item is
    // earned.
    EXPECT_EQ(manager->GetCurrentTrick(), 0) << "unlocking is not earning";
}

TEST_F(PercentsManagerTest, AnEmptyListIsAllUnlocked) {
    // Three free items are requested from an empty list, and the count has to be cut to 0 so that
    // the start never indexes past the end.
    Build(0, 3);
    Run();
    EXPECT_TRUE(manager->IsAllUnlocked());
    EXPECT_EQ(allOpen, 1);
    EXPECT_EQ(manager->availableAtStartTricksCount, 0);
}

}  // namespace
}  // namespace game
