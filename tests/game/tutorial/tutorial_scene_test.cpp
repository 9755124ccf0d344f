// The first level's tutorial in the real level scene: what it holds, how it slows the chain,
// and what moves it on.
#include <gtest/gtest.h>

#include "game/chain/start_game_accelerator.h"
#include "game/economy/prefs_keys.h"
#include "game/level/level_target.h"
#include "game/tutorial/custom_tutorial.h"
#include "game/tutorial/tutorial.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

class TutorialSceneTest : public LevelSceneFixture {
protected:
    void TearDown() override {
        LevelSceneFixture::TearDown();
        Tutorial::IsTutorActive = false;
    }
    float HoldSpeed() { return StartGameAccelerator::instance.Get()->HoldSpeed(); }
    /// A shot straight up from the launcher.
    void Shoot() {
        world->input().PointerDown({270, 500});
        Frames(2);
        world->input().PointerUp({270, 500});
        Frames(1);
    }
    /// Frames until `done` holds (at most `limit`).
    template <class F>
    bool Until(F done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
};

TEST_F(TutorialSceneTest, TheFramesSlowTheChainHoldPlayForTheCardsAndEndOnce) {
    IntoPlay();
    ASSERT_TRUE(Until([] { return Tutorial::IsTutorActive; }, 120)) << "the first frame";
    EXPECT_FALSE(GameManager::IsGameStopped) << "a hint: play goes on";
    Frames(1);
    EXPECT_FLOAT_EQ(HoldSpeed(), 0.4f) << "the chain creeps while the finger is up";
    world->input().PointerDown({270, 500});
    Frames(2);
    EXPECT_FLOAT_EQ(HoldSpeed(), 1.0f) << "and runs while it is down";
    world->input().PointerUp({270, 500});
    Frames(1);

    // The shot ends the first frame; the goals' card comes once the merge has played.
    ASSERT_TRUE(Until([] { return PlayHolds::IsHeld(Tutorial::kHoldName); })) << Holds();
    EXPECT_TRUE(GameManager::IsGameStopped);
    Frames(40);
    ASSERT_TRUE(Tap("Tutorial Button"));
    EXPECT_TRUE(PlayHolds::IsHeld(Tutorial::kHoldName)) << "the end hole's card follows";
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 3);
    // Left alone, a card goes on by itself.
    ASSERT_TRUE(Until([] { return !PlayHolds::IsHeld(Tutorial::kHoldName); }, 9 * 60));
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
    EXPECT_TRUE(Tutorial::IsTutorActive) << "the closing words";
    Shoot();
    EXPECT_FALSE(Tutorial::IsTutorActive);
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 5);
    Frames(1);
    EXPECT_FLOAT_EQ(HoldSpeed(), 1.0f);

    // The next launch on the same install: no tutorial.
    Launch();
    IntoPlay();
    Frames(180);
    EXPECT_FALSE(Tutorial::IsTutorActive);
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 5);
}

TEST_F(TutorialSceneTest, ACardWaitsUnderThePauseWindowAndGivesItsHoldBackWithTheScene) {
    IntoPlay();
    ASSERT_TRUE(Until([] { return Tutorial::IsTutorActive; }, 120));
    Shoot();
    ASSERT_TRUE(Until([] { return PlayHolds::IsHeld(Tutorial::kHoldName); })) << Holds();
    Back();  // the pause window over the card
    ASSERT_TRUE(PlayHolds::IsHeld("Pause Window")) << Holds();
    Frames(10 * 60);
    EXPECT_TRUE(PlayHolds::IsHeld(Tutorial::kHoldName)) << "its time stands still meanwhile";

    // Restart from the pause window: the new scene starts the tutorial again, unheld.
    ASSERT_TRUE(Tap("Restart Button"));
    Frames(5);
    EXPECT_FALSE(PlayHolds::IsHeld(Tutorial::kHoldName)) << Holds();
    ASSERT_TRUE(Until([] { return Tutorial::IsTutorActive; }, 240)) << "from its first frame";
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 1);
}

TEST_F(TutorialSceneTest, OnlyTheFirstLevelHasTheFrames) {
    engine::Prefs::Set(PrefsKeys::Level, 1);
    Launch();
    EXPECT_EQ(Find<CustomTutorial>(), nullptr);
    IntoPlay();
    Frames(120);
    EXPECT_FALSE(Tutorial::IsTutorActive);
    EXPECT_EQ(engine::Prefs::GetInt(PrefsKeys::TutorStep), 0) << "as the first level left it";
}

}  // namespace
}  // namespace game
