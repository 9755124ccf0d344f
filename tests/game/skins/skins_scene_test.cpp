// The skins in the real level scene: the worn skin on every ball (chain, queues, launcher)
// and on the launcher, the window over the start screen holding play, and a purchase there
// reaching the balls that wait.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/ball_form.h"
#include "game/chain/queue_ball.h"
#include "game/shooting/gun.h"
#include "game/skins/buy_random.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

struct SkinsSceneTest : LevelSceneFixture {
    /// Every ball's body and front pictures, with how many there are of each kind.
    int chainBalls = 0, queueBalls = 0;
    std::vector<std::pair<std::string, std::string>> Worn() {
        std::vector<std::pair<std::string, std::string>> out;
        // The counts start over on each call, so they describe the latest call only.
        chainBalls = queueBalls = 0;
        for (BallForm* form : world->FindObjectsOfType<BallForm>()) {
            // Adds 1 when the component is there and 0 when not; a form with neither is still
            // listed but counted in neither.
            chainBalls += form->gameObject().GetComponent<Ball>() != nullptr;
            queueBalls += form->gameObject().GetComponent<QueueBall>() != nullptr;
            out.emplace_back(form->background.Get()->sprite.name,
                             form->foreground.Get()->sprite.name);
        }
        return out;
    }
    // Looks at the launcher's direct children only. Null when none has the name or the one found
    // has no SpriteRenderer.
    engine::SpriteRenderer* LauncherPart(const std::string& name) {
        engine::GameObject* launcher = world->Find("Launcher");
        for (engine::Transform* t : launcher->transform().Children())
            if (t->gameObject().name == name)
                return t->gameObject().GetComponent<engine::SpriteRenderer>();
        return nullptr;
    }
};

TEST_F(SkinsSceneTest, TheStoredSkinsDressEveryBallAndTheLauncher) {
    // Stored before Launch, so the scene starts with them. The ball skin and the gun skin are
    // owned under their own ids and chosen under separate keys.
    store.SetInt("2", 1);
    store.SetInt("CurrentSkin", 2);  // Pool
    store.SetInt("104", 1);
    store.SetInt("CurrentGunSkin", 104);  // Striped
    Launch();
    IntoPlay();
    Frames(240);
    std::vector<std::pair<std::string, std::string>> worn = Worn();
    EXPECT_GT(chainBalls, 3) << "the chain and the loaded ball";
    EXPECT_GT(queueBalls, 2) << "the queues";
    for (const auto& [back, front] : worn) {
        EXPECT_EQ(back, "ball");
        EXPECT_EQ(front, "skin-stripes");
    }
    // The barrel keeps its plain square; the worn gun skin goes on the "Skin" part alone.
    EXPECT_EQ(LauncherPart("Barrel")->sprite, engine::Sprite("square"));
    EXPECT_EQ(LauncherPart("Skin")->sprite, engine::Sprite("skin-stripes"));
}

TEST_F(SkinsSceneTest, APurchaseOnTheStartScreenReachesTheWaitingBalls) {
    store.SetInt("Money", 250);
    Launch();
    PastSplash();
    ASSERT_TRUE(Tap("Skins Button"));
    Frames(30);
    EXPECT_TRUE(PlayHolds::IsHeld("Skins Window"));
    EXPECT_FALSE(Tap("Play Button")) << "the window covers the start screen";
    // Going to the guns and back leaves the balls page shown, so the purchase has to come from the
    // ball skins, ids 1 to 5.
    ASSERT_TRUE(Tap("Guns Tab"));
    ASSERT_TRUE(Tap("Balls Tab"));
    ASSERT_TRUE(Tap("Buy Random Button"));
    // Both ways of closing are tried while the purchase is still running; the result of the tap is
    // left unchecked because what counts is that the window stays.
    Tap("Skins Close Button");
    Back();
    EXPECT_TRUE(PlayHolds::IsHeld("Skins Window")) << "the window stays while the frame hops";
    Frames(150);
    // One purchase costs 100, so 250 leaves 150; being charged twice would leave 50.
    EXPECT_EQ(store.GetInt("Money", -1), 150);
    std::int32_t worn = store.GetInt("CurrentSkin", -1);
    EXPECT_GE(worn, 1);
    EXPECT_LE(worn, 5) << "from the page shown";
    EXPECT_EQ(store.GetInt(std::to_string(worn), 0), 1);
    std::vector<std::pair<std::string, std::string>> dressed = Worn();
    // Asserted, since front() on an empty list is undefined.
    ASSERT_FALSE(dressed.empty());
    for (const auto& look : dressed)
        EXPECT_EQ(look, dressed.front());
    // Balls that all kept their old look would be equal too, so the look without a front picture
    // is ruled out as well.
    EXPECT_NE(dressed.front(), (std::pair<std::string, std::string>{"ball", ""}))
        << "the waiting balls took the new skin";

    ASSERT_TRUE(Tap("Skins Close Button"));
    Frames(30);
    EXPECT_FALSE(PlayHolds::IsHeld("Skins Window"));
    EXPECT_FALSE(Shown("Skins Window"));
    ASSERT_TRUE(Tap("Play Button"));
}

TEST_F(SkinsSceneTest, BackClosesTheWindowAndOpensNothingElse) {
    Launch();
    PastSplash();
    ASSERT_TRUE(Tap("Skins Button"));
    Frames(30);
    // The first back is used up by the window; only the next one, with the window gone, reaches
    // the start screen and its exit window.
    Back();
    Frames(30);
    EXPECT_FALSE(Shown("Skins Window"));
    EXPECT_FALSE(Shown("Exit Window")) << "one back, one step";
    Back();
    Frames(30);
    EXPECT_TRUE(Shown("Exit Window"));
}

TEST_F(SkinsSceneTest, ATapOnSkinsAfterPlayOpensNothing) {
    Launch();
    PastSplash();
    ASSERT_TRUE(Tap("Play Button"));
    // Whether the tap lands during the fade doesn't matter, so its result is ignored; the window
    // must stay shut either way.
    Tap("Skins Button");  // the start screen is fading out
    // Ends as soon as play begins and gives up after 300 frames, so a hold that is never released
    // fails the test and doesn't hang it.
    for (int i = 0; i < 300 && GameManager::IsGameStopped; ++i)
        Frames(1);
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
    EXPECT_FALSE(Shown("Skins Window"));
}

}  // namespace
}  // namespace game
