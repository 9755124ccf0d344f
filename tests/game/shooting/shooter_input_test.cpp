#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

struct ShooterInputTest : testing::ShootingFixture {
    std::vector<std::string> calls;

    void SetUp() override {
        Build();
        shooter->onPress.AddListener(
            [this](BallStruct, engine::Ray2D) { calls.push_back("press"); });
        shooter->onHoldAndMove.AddListener([this](engine::Ray2D) { calls.push_back("move"); });
        shooter->onPull.AddListener([this] { calls.push_back("pull"); });
        Frames(2);
    }
};

TEST_F(ShooterInputTest, PressMoveAndReleaseOnTheFieldDriveTheShooter) {
    Press({0, 0});
    Frames(2);  // held still: no move
    Move({1, 0});
    Move({1, 0});  // the same point again: no move
    Move({2, 0});
    Release({2, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "move", "press", "move", "press", "pull"}));
}

TEST_F(ShooterInputTest, AGestureThatStartsOnTheUiNeverReachesTheShooter) {
    // A panel over the top half of the screen (canvas units: 1080 x 1920).
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    auto* panel = world.CreateObject("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0, 480};
    rect->sizeDelta = {1080, 960};
    panel->AddComponent<engine::Image>();
    Frames(1);

    Press({0, 4});  // on the panel
    Move({1, -2});  // dragged onto the field
    Release({1, -2});
    EXPECT_TRUE(calls.empty());
    Press({0, -3});  // on the field
    Release({0, -3});
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "pull"}));
}

}  // namespace
}  // namespace game
