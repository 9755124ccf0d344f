/*
 * Checks the coin balance: signs are ignored, spends beyond the balance are refused and gains stop
 * at the 32-bit maximum. The balance lives in preferences, so tests can plant awkward values there
 * and two stores see the same number. The last test covers the helper that resolves a component
 * slot to an interface.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/economy/prefs_keys.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct MoneyStoreTest : EconomyFixture {
    MoneyStore* money = nullptr;
    int changes = 0;
    void SetUp() override {
        EconomyFixture::SetUp();
        money = Add<MoneyStore>("Money");
        money->AddListener([this] { ++changes; });
        Run();
    }
};

TEST_F(MoneyStoreTest, AmountsCountByAbsoluteValueAndSpendsBeyondTheBalanceAreRefused) {
    EXPECT_EQ(money->GetMoney(), 0) << "fresh install";
    struct Case {
        bool add;
        std::int32_t count;
        std::int32_t balance;
        int changes;
    };
    // The changes column is a running total over the table, so the order of the rows matters.
    // Refused spends and zero amounts leave both the balance and the total as they were.
    const Case cases[] = {
        {true, 100, 100, 1},  {true, -50, 150, 2},
        {false, -50, 100, 3}, {false, 101, 100, 3},  // refused, silently
        {false, 100, 0, 4},   {true, 0, 0, 4},
        {false, 0, 0, 4},     {false, kMin, 0, 4},  // |INT_MIN| does not wrap into a gain
    };
    for (const Case& c : cases) {
        c.add ? money->AddMoney(c.count) : money->DecMoney(c.count);
        EXPECT_EQ(money->GetMoney(), c.balance) << (c.add ? "add " : "dec ") << c.count;
        EXPECT_EQ(changes, c.changes) << (c.add ? "add " : "dec ") << c.count;
    }
    // The default of -1 shows that the final zero was really written and is not just a missing
    // key.
    EXPECT_EQ(store.GetInt(PrefsKeys::Money, -1), 0);
}

TEST_F(MoneyStoreTest, TheBalanceSaturatesInsteadOfOverflowing) {
    // Ten below the maximum, a gain of 100 has to stop at the maximum rather than wrap to a
    // negative number.
    store.SetInt(PrefsKeys::Money, kMax - 10);
    money->AddMoney(100);
    EXPECT_EQ(money->GetMoney(), kMax);
    // The absolute value of the minimum is 2147483648, one more than the type can hold, so it must
    // be handled without a plain negation.
    money->AddMoney(kMin);
    EXPECT_EQ(money->GetMoney(), kMax);
    money->DecMoney(kMax);
    EXPECT_EQ(money->GetMoney(), 0);
}

TEST_F(MoneyStoreTest, AHandEditedNegativeBalanceReadsAsZero) {
    store.SetInt(PrefsKeys::Money, -500);
    EXPECT_EQ(money->GetMoney(), 0);
    money->DecMoney(1);
    EXPECT_EQ(store.GetInt(PrefsKeys::Money, 0), -500) << "a refused spend writes nothing";
    // The gain starts from the balance as read, 0 + 20 = 20, not from the stored -500.
    money->AddMoney(20);
    EXPECT_EQ(money->GetMoney(), 20);
}

TEST_F(MoneyStoreTest, StoresShareTheBalanceAndRollBackIsIgnored) {
    // The world is opened for building again so that the second store gets its own start in the
    // following Run.
    world->BeginBuild();
    MoneyStore* other = Add<MoneyStore>("Other Money");
    Run();
    money->AddMoney(30);
    EXPECT_EQ(other->GetMoney(), 30);
    // The money store takes part in the rollback interface, but a return to 0 must not touch the
    // balance.
    other->Return(0);
    EXPECT_EQ(money->GetMoney(), 30);
}

TEST(InterfaceTools, ResolvesOnlyComponentsOfTheInterface) {
    engine::World world;
    auto* money = world.CreateObject("Money")->AddComponent<MoneyStore>();
    auto* plain = world.CreateObject("Plain")->AddComponent<engine::Component>();
    engine::WeakRef<engine::Component> empty, ofMoney(money), ofPlain(plain);
    EXPECT_EQ(InterfaceTools::GetInteface<IMoney>(empty), nullptr);
    EXPECT_EQ(InterfaceTools::GetInteface<IMoney>(ofMoney), money);
    EXPECT_EQ(InterfaceTools::GetInteface<IMoney>(ofPlain), nullptr);
    EXPECT_FALSE(InterfaceTools::KeepIfInteface<IMoney>(ofPlain));
    EXPECT_FALSE(ofPlain) << "a slot without the interface is cleared";
    world.Destroy(&money->gameObject());
    // The step completes the destruction, after which the weak slot resolves to null.
    world.Step(1.0f / 60);
    EXPECT_EQ(InterfaceTools::GetInteface<IMoney>(ofMoney), nullptr) << "destroyed";
}

}  // namespace
}  // namespace game
