/*
 * Checks the percent bar: it counts from a start to a target while the game is held, lights up at
 * 100 and fills at once when no item is left to earn. The fixture builds the bar with its text,
 * images, shine and particles, runs the start frame and then takes a hold. Each test sets start
 * and target before launching.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/percent_ui.h"
#include "game/economy/prefs_keys.h"
#include "game/level/play_holds.h"

#include "tests/game/economy/percents_fixture.h"

namespace game {
namespace {

struct PercentUITest : PercentsFixture {
    PercentUI* bar = nullptr;
    int reached = 0, ended = 0;
    void SetUp() override {
        PercentsFixture::SetUp();
        // Two items and none free, so the current item is the first one and its sprite is skin0.
        Build(2);
        engine::GameObject* o = world->CreateObject("Percent Bar");
        bar = o->AddComponent<PercentUI>();
        bar->tricks = manager;
        auto child = [&](const char* name) { return world->CreateObject(name, &o->transform()); };
        bar->percent = child("Percent")->AddComponent<engine::UIText>();
        bar->background = child("Background")->AddComponent<engine::Image>();
        bar->preview = child("Preview")->AddComponent<engine::Image>();
        bar->shine = child("Shine")->AddComponent<engine::CanvasGroup>();
        bar->particle = child("Particles")->AddComponent<engine::ParticleSystem>();
        // The locked colour is set to black so that it can be told from the white of a full bar.
        bar->locked = engine::Color::Black();
        bar->onReached100Percents.AddListener([this] { ++reached; });
        Run();
        // The hold comes after the start frame and lasts for the whole test, so a count driven by
        // held game time would never move.
        PlayHolds::Hold("Window End");  // the end window holds the game
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();
        PercentsFixture::TearDown();
    }
};

TEST_F(PercentUITest, CountsFromStartToTargetOnRealTime) {
    bar->SetStartPercent(20);
    EXPECT_EQ(bar->percent->text, "20%");
    EXPECT_EQ(bar->preview->sprite.name, "skin0");
    bar->SetPercent(50);
    bar->Launch([this] { ++ended; }, 1);
    // At 0.2 seconds the count must be strictly between its ends, and by 0.45 seconds it must have
    // finished.
    Seconds(0.2f);
    EXPECT_GT(bar->perc, 20);
    EXPECT_LT(bar->perc, 50);
    Seconds(0.25f);
    EXPECT_EQ(bar->percent->text, "50%");
    EXPECT_FLOAT_EQ(bar->preview->fillAmount, 0.5f);
    EXPECT_EQ(ended, 1);
    // The end callback ran, but a count that stops at 50 must not report a full bar.
    EXPECT_EQ(reached, 0);
}

TEST_F(PercentUITest, AFullCountLightsTheBar) {
    bar->SetStartPercent(70);
    bar->SetPercent(100);
    bar->ExternalLaunch();
    Seconds(0.5f);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(bar->percent->gameObject().activeSelf());
    EXPECT_EQ(bar->shine->alpha, 1);
    EXPECT_TRUE(bar->particle->isPlaying());
    EXPECT_EQ(bar->preview->color, engine::Color::White());
    // Reset has to undo the full state, hiding the shine and returning the preview to the locked
    // colour.
    bar->Reset();
    EXPECT_EQ(bar->shine->alpha, 0);
    EXPECT_EQ(bar->preview->color, engine::Color::Black());
}

TEST_F(PercentUITest, WithEverythingEarnedTheBarIsFullAtOnce) {
    // With two items, a current index of 2 means that all are earned, so the start of 30 and the
    // target of 60 no longer matter.
    store.SetInt(PrefsKeys::PercentsManagerCurrent, 2);
    bar->SetStartPercent(30);
    bar->SetPercent(60);
    bar->Launch([this] { ++ended; }, 1);
    // No frame has been stepped since the launch, so the callback must have run inside it.
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(bar->preview->fillAmount, 1);
    EXPECT_FALSE(bar->percent->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
