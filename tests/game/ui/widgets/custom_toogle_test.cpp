/*
 * Checks a toggle whose state is kept in the preferences under its prefKey: a click flips it,
 * stores 1 or 0 and raises the matching event, and a checker puts stored states back into effect.
 * MakeToggle hooks both events to one shared list, so a test can read which event came, for which
 * key and in what order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/preferences_store.h"
#include "game/ui/widgets/custom_toogle.h"
#include "game/ui/widgets/ui_checker.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

struct CustomToogleTest : EconomyFixture {
    std::vector<std::string> events;
    CustomToogle* MakeToggle(const std::string& key) {
        auto* t = Add<CustomToogle>("Toggle " + key);
        t->prefKey = key;
        // The key is captured by value because the listener outlives this call, while the
        // parameter may refer to a temporary made from a literal.
        t->OnEnableEvent.AddListener([this, key] { events.push_back(key + " on"); });
        t->OnDisableEvent.AddListener([this, key] { events.push_back(key + " off"); });
        return t;
    }
};

TEST_F(CustomToogleTest, AFreshToggleIsOnAndClickTurnsItOffAndKeepsIt) {
    CustomToogle* vibration = MakeToggle("Vibration");
    Run();
    EXPECT_TRUE(vibration->IsEnabled());
    vibration->Click();
    EXPECT_FALSE(vibration->IsEnabled());
    // The fallback of -1 is neither stored state, so reading 0 proves that the click wrote the
    // key.
    EXPECT_EQ(engine::Prefs::GetInt("Vibration", -1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Vibration off"}));
    vibration->Click();
    EXPECT_EQ(engine::Prefs::GetInt("Vibration", -1), 1);
    EXPECT_EQ(events.back(), "Vibration on");
}

// A screen starting puts every listed toggle's stored state back into effect; a slot that is
// no toggle is passed over.
TEST_F(CustomToogleTest, TheCheckerReappliesStoredStatesWhenTheScreenStarts) {
    engine::Prefs::SetInt("Vibration", 0);
    CustomToogle* vibration = MakeToggle("Vibration");
    CustomToogle* hints = MakeToggle("Hints");
    auto* checker = Add<UIChecker>("Checker");
    checker->needValidate = {engine::WeakRef<engine::Component>(vibration),
                             engine::WeakRef<engine::Component>(checker),
                             engine::WeakRef<engine::Component>(hints)};
    Run();
    // Events come in the order of needValidate. Hints has nothing stored and so counts as on,
    // while the 0 of Vibration is reapplied, not flipped.
    EXPECT_EQ(events, (std::vector<std::string>{"Vibration off", "Hints on"}));
    EXPECT_EQ(engine::Prefs::GetInt("Vibration", -1), 0);
}

TEST_F(CustomToogleTest, AnythingButOneReadsAsOff) {
    engine::Prefs::SetInt("Odd", 7);
    CustomToogle* odd = MakeToggle("Odd");
    Run();
    EXPECT_FALSE(odd->IsEnabled());
}

}  // namespace
}  // namespace game
