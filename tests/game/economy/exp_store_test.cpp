/*
 * Checks how experience turns into levels, and how a farm excluder undoes gains made within a
 * marked span. The store keeps its numbers in preferences, so the tests write a starting state
 * there and then act through the store's methods. One fixture counts change and memorize
 * callbacks, the other places both stores on one object for the excluder to find.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/economy/exp_store.h"
#include "game/economy/farm_excluder.h"
#include "game/economy/money_store.h"
#include "game/economy/prefs_keys.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

struct ExpStoreTest : EconomyFixture {
    ExpStore* exp = nullptr;
    int changes = 0;
    std::vector<std::pair<std::int32_t, IFarmExcluder*>> memorized;
    void SetUp() override {
        EconomyFixture::SetUp();
        exp = Add<ExpStore>("Exp");
        exp->AddListener([this] { ++changes; });
        // Records the raw amount and the sender of each memorize call, apart from the change
        // count, so a gain of zero can be told from no call.
        exp->MemorizeListener(
            [this](std::int32_t v, IFarmExcluder* s) { memorized.emplace_back(v, s); });
        Run();
    }
};

TEST_F(ExpStoreTest, EveryHundredPointsRaiseTheLevelAndDropTheRest) {
    EXPECT_EQ(exp->GetExp(), 0);
    EXPECT_EQ(exp->GetLevel(), 1) << "fresh install";
    struct Case {
        std::int32_t start, add, exp, level;
    };
    // 80 + 40 passes 100, so the level rises and the remaining 20 are dropped. -20 counts as 20,
    // giving 60 + 20 = 80. The huge gain must neither overflow nor raise more than one level.
    const Case cases[] = {
        {80, 40, 0, 2}, {70, 30, 0, 2}, {60, -20, 80, 1}, {0, 100, 0, 2}, {99, 2147483647, 0, 2},
    };
    for (const Case& c : cases) {
        store.SetInt(PrefsKeys::Exp, c.start);
        store.SetInt(PrefsKeys::PlayerLevel, 1);
        exp->AddExp(c.add);
        EXPECT_EQ(exp->GetExp(), c.exp) << c.start << " + " << c.add;
        EXPECT_EQ(exp->GetLevel(), c.level) << c.start << " + " << c.add;
    }
}

TEST_F(ExpStoreTest, ZeroGainIsMemorizedButChangesNothing) {
    exp->AddExp(0);
    ASSERT_EQ(memorized.size(), 1u);
    EXPECT_EQ(memorized[0].first, 0);
    EXPECT_EQ(memorized[0].second, exp);
    EXPECT_EQ(changes, 0);
    exp->AddExp(30);
    exp->DecExp(31);
    EXPECT_EQ(exp->GetExp(), 30) << "more than there is: refused";
    exp->DecExp(-30);
    EXPECT_EQ(exp->GetExp(), 0);
    // The gain of 30 and the spend of 30 notify. The zero gain and the refused spend do not.
    EXPECT_EQ(changes, 2);
}

struct FarmExcluderTest : EconomyFixture {
    ExpStore* exp = nullptr;
    MoneyStore* money = nullptr;
    FarmExcluder* excluder = nullptr;
    void SetUp() override {
        EconomyFixture::SetUp();
        exp = Add<ExpStore>("Stores");
        money = exp->gameObject().AddComponent<MoneyStore>();
        excluder = Add<FarmExcluder>("Farm Excluder");
        // The excluder gets the object, not the components, and collects two excluders from it:
        // the experience store and the money store.
        excluder->farmExcluders = &exp->gameObject();
        Run();
    }
};

TEST_F(FarmExcluderTest, ReturnsExperienceAndLevelToBeforeTheSpan) {
    struct Case {
        std::int32_t start, add, exp, level;
    };
    // 0 + 100 wraps to 0, which is not below the record: the level stays raised.
    for (Case c : {Case{60, 40, 60, 1}, Case{20, 30, 20, 1}, Case{0, 100, 0, 2}}) {
        // In the first case 60 + 40 wraps to 0 at level 2, and the return brings back both 60 and
        // level 1. In the second, 20 + 30 + 5 = 55 never wraps, so only the points go back.
        store.SetInt(PrefsKeys::Exp, c.start);
        store.SetInt(PrefsKeys::PlayerLevel, 1);
        excluder->StartMemorize();
        exp->AddExp(c.add);
        exp->AddExp(5);  // a second gain does not move the record
        money->AddMoney(50);
        excluder->ReturnBackState();
        EXPECT_EQ(exp->GetExp(), c.exp) << c.start << " + " << c.add;
        EXPECT_EQ(exp->GetLevel(), c.level) << c.start << " + " << c.add;
        EXPECT_FALSE(excluder->isMemorize);
    }
    EXPECT_EQ(money->GetMoney(), 150) << "coins are never rolled back";
}

TEST_F(FarmExcluderTest, GainsOutsideASpanAreKept) {
    exp->AddExp(30);
    excluder->ReturnBackState();
    EXPECT_EQ(exp->GetExp(), 30);
    EXPECT_EQ(excluder->exs.size(), 2u);

    // Two spans with a real gain between them: the second span returns to its own start.
    excluder->StartMemorize();
    exp->AddExp(20);
    excluder->ReturnBackState();
    exp->AddExp(40);
    excluder->StartMemorize();
    // The second span starts at 30 + 40 = 70. Adding 50 wraps to 0 and raises the level, and the
    // return restores 70 and level 1.
    exp->AddExp(50);
    excluder->ReturnBackState();
    EXPECT_EQ(exp->GetExp(), 70);
    EXPECT_EQ(exp->GetLevel(), 1);
}

}  // namespace
}  // namespace game
