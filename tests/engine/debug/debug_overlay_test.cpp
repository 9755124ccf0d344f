/*
 * Draws frames into an offscreen backend and counts how often the debug overlay asks its source
 * for panels. The fixture registers one counting source and keeps the token that removal needs.
 * The overlay's open flag and source are static and outlive a test, so teardown resets them.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/debug/debug_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// The console over an offscreen frame: what it draws and what it asks for.
struct DebugOverlayTest : ::testing::Test {
    World world;
    std::unique_ptr<RenderBackend> backend = CreateOffscreenBackend({});
    int calls = 0;
    std::uint64_t token = 0;

    void SetUp() override {
        world.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor =
            Color::Hex(0x141e28);
        token = DebugOverlay::SetSource([this](std::vector<DebugPanel>& panels) {
            ++calls;
            panels.push_back({"Screen and play", {"Screen: game", "Holds on play: none"}, {}});
            panels.push_back({"Ads: Yandex", {"Next load: fails"}, {{"Next load fills", [] {}}}});
        });
    }
    void TearDown() override {
        DebugOverlay::SetOpen(false);
        // The source captures this, so it must be removed before the fixture is destroyed.
        DebugOverlay::ClearSource(token);
        backend.reset();
        Screen::SetSize(540, 960);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60, [&] { backend->DrawWorld(world); });
    }
};

TEST_F(DebugOverlayTest, ClosedItAsksForNothing) {
    // The total is compared with its value at the start, since earlier tests may already have
    // raised it.
    const std::uint64_t before = DebugOverlay::Collections();
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DebugOverlay::Collections(), before);
    EXPECT_TRUE(DebugOverlay::Collect().empty());
}

TEST_F(DebugOverlayTest, OpenItFillsThePanelsOncePerDrawnFrame) {
    DebugOverlay::Toggle();
    ASSERT_TRUE(DebugOverlay::IsOpen());
    Frames(1);  // the first frame measures, then draws: the source is asked each time
    // The first frame may ask more than once, so its count is only a baseline; the next five must
    // add exactly five.
    const int first = calls;
    EXPECT_GE(first, 1);
    Frames(5);
    EXPECT_EQ(calls, first + 5);
    DebugOverlay::Toggle();
    Frames(5);
    EXPECT_EQ(calls, first + 5);
}

TEST_F(DebugOverlayTest, AnOldOwnerCannotRemoveANewerSource) {
    int newer = 0;
    const std::uint64_t second =
        DebugOverlay::SetSource([&](std::vector<DebugPanel>&) { ++newer; });
    // This token no longer names the current source, so the call must change nothing. Collect then
    // reaches only the second source, as setting it replaced the first.
    DebugOverlay::ClearSource(token);  // the first owner going away
    DebugOverlay::SetOpen(true);
    DebugOverlay::Collect();
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(calls, 0);
    DebugOverlay::ClearSource(second);
    EXPECT_FALSE(DebugOverlay::HasSource());
}

}  // namespace
}  // namespace engine
