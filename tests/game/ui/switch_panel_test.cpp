/*
 * Checks a two-state switch whose state is kept in the preference store under its key. The panel
 * draws the stored state when enabled; switching stores the opposite, redraws and announces the
 * new state. The fixture installs an in-memory store, builds a panel with two distinct looks and
 * records the announcements.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/prefs_keys.h"
#include "game/ui/switch_panel.h"

namespace game {
namespace {

struct SwitchPanelTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    std::vector<bool> turns;

    void SetUp() override { engine::Prefs::SetStore(&store); }
    // The preferences point at the fixture's own store, so they must let go before it is
    // destroyed.
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // The panel draws itself during the build, so a test that wants a stored state must write it
    // before calling this.
    SwitchPanel* Make(const char* key) {
        world.BeginBuild();
        auto* o = world.CreateObject("Switch");
        background = o->AddComponent<engine::Image>();
        auto* iconObject = world.CreateObject("Icon", &o->transform());
        iconObject->AddComponent<engine::RectTransform>();
        icon = iconObject->AddComponent<engine::Image>();
        auto* panel = o->AddComponent<SwitchPanel>();
        panel->saveKey = key;
        panel->button = {background, icon};
        // The on and off looks differ in both colours, the sprite and the size, so a look applied
        // by halves shows. The off size is not square, which would reveal swapped width and
        // height.
        panel->on = {
            engine::Color(0, 1, 0), engine::Color(1, 1, 1), engine::Sprite("sound_on"), {64, 64}};
        panel->off = {engine::Color(0.5f, 0.5f, 0.5f),
                      engine::Color(0, 0, 0),
                      engine::Sprite("sound_off"),
                      {48, 56}};
        panel->onTurnChange.AddListener([this](bool v) { turns.push_back(v); });
        world.EndBuild();
        return panel;
    }
    engine::Vector2 IconSize() const {
        return icon->gameObject().GetComponent<engine::RectTransform>()->sizeDelta;
    }
};

TEST_F(SwitchPanelTest, FreshInstallShowsOnAndSwitchingPersistsAndRaises) {
    SwitchPanel* panel = Make(PrefsKeys::SoundOn);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(icon->sprite.name, "sound_on");
    EXPECT_EQ(background->color, engine::Color(0, 1, 0));
    EXPECT_EQ(IconSize(), (engine::Vector2{64, 64}));

    panel->Switch();
    // The -1 default tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(PrefsKeys::SoundOn, -1), 0);
    EXPECT_FALSE(panel->isActive);
    EXPECT_EQ(icon->sprite.name, "sound_off");
    EXPECT_EQ(icon->color, engine::Color(0, 0, 0));
    EXPECT_EQ(background->color, engine::Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(IconSize(), (engine::Vector2{48, 56}));
    panel->Switch();
    EXPECT_EQ(store.GetInt(PrefsKeys::SoundOn, -1), 1);
    // The value announced is the new state: a panel that starts on gives false, then true.
    EXPECT_EQ(turns, (std::vector<bool>{false, true}));
}

TEST_F(SwitchPanelTest, EnableShowsTheStoredStateAndOtherValuesReadAsOff) {
    store.SetInt(PrefsKeys::MusicOn, 0);
    SwitchPanel* panel = Make(PrefsKeys::MusicOn);
    EXPECT_EQ(icon->sprite.name, "sound_off");
    EXPECT_FALSE(panel->isActive);

    store.SetInt(PrefsKeys::MusicOn, 7);  // not 1: off, and a switch turns it on
    EXPECT_FALSE(panel->IsActive());
    panel->Switch();
    EXPECT_EQ(store.GetInt(PrefsKeys::MusicOn, -1), 1);

    // Sets the state without announcing it: the list below still holds only the true from Switch.
    // Disabling and enabling must then draw this off state again.
    panel->SetIsActive(false);
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(icon->sprite.name, "sound_off");
    EXPECT_EQ(turns, (std::vector<bool>{true})) << "enabling shows, it does not announce";
}

}  // namespace
}  // namespace game
