/*
 * Steps a world at sixty frames a second and checks where UI animations start and end, how long
 * they take and what they announce. TweenBase animates the group and panel it is handed, then
 * reports the end through the window or through an event of its own; the fixture gathers these in
 * one list, so order and count can be compared. Several tests stop game time first, because the
 * animations must run while play is frozen. The closing tests read the animation parameters from
 * JSON and pin defaults and error messages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/animation_parameters.h"
#include "game/ui/tween_base.h"
#include "game/ui/window.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

struct TweenBaseTest : ::testing::Test {
    engine::World world;
    TweenBase* tweens = nullptr;
    Window* window = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* panel = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        // Lives on its own object, so a test can destroy it while the window and panel stay.
        tweens = world.CreateObject("Tweens")->AddComponent<TweenBase>();
        auto* w = world.CreateObject("Window");
        window = w->AddComponent<Window>();
        group = w->AddComponent<engine::CanvasGroup>();
        panel = world.CreateObject("Panel", &w->transform())->AddComponent<engine::RectTransform>();
        window->background = group;
        window->main = panel;
        window->onOpenEnd.AddListener([this] { events.push_back("opened"); });
        window->onCloseEnd.AddListener([this] { events.push_back("closed"); });
        tweens->onStartScreenHide.AddListener([this] { events.push_back("hidden"); });
        tweens->onStartCounted.AddListener([this] { events.push_back("counted"); });
        tweens->onTwoFishCounted.AddListener([this] { events.push_back("two"); });
    }
    void Seconds(float s) {
        // Rounds to whole frames: 0.25 s gives 15.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i)
            world.Step(kFrame);
    }
    // Reads the width only, which would miss an animation that changes just the height.
    float Scale(engine::RectTransform* r) const { return r->transform().localScale.x; }
    // Joins the window's start events to the plain animations. Tests that call TweenBase directly
    // leave this out, so no second animation starts.
    void WirePlain() {
        window->onOpenStart.AddListener([this](engine::CanvasGroup* g, engine::RectTransform* m,
                                               Window* w) { tweens->OpenWindow(g, m, w); });
        window->onCloseStart.AddListener([this](engine::CanvasGroup* g, engine::RectTransform* m,
                                                Window* w) { tweens->CloseWindow(g, m, w); });
    }
};

TEST_F(TweenBaseTest, PlainOpenRunsWhileGameTimeIsStoppedAndCloseReverses) {
    WirePlain();
    window->Open();
    // An assertion that ends the test, since what follows proves nothing if game time is still
    // running.
    ASSERT_EQ(world.time().timeScale, 0.0f);
    // The start values must be in place before the first frame, or the window would flash at full
    // size.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(Scale(panel), 0.0f);
    Seconds(0.25f);
    EXPECT_GT(group->alpha, 0.0f);
    // Out-cubic at half time gives 1 - 0.5 * 0.5 * 0.5 = 0.875, while a linear run would only be
    // at 0.5.
    EXPECT_GT(Scale(panel), 0.5f) << "out-cubic is past half-way at half time";
    EXPECT_TRUE(events.empty());
    // 33 frames in all, 0.55 s, just past the half-second opening.
    Seconds(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);

    window->Close();
    // Closing is shorter than opening: not done after 12 frames (0.2 s), done by 21 (0.35 s).
    Seconds(0.2f);
    EXPECT_EQ(events.size(), 1u);
    Seconds(0.15f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Scale(panel), 0.0f);
}

TEST_F(TweenBaseTest, ReopeningDuringACloseDropsTheStaleClosedEvent) {
    WirePlain();
    window->Open();
    Seconds(0.6f);
    window->Close();
    // The close is six frames in when the window opens again. Its end event must be dropped with
    // it, or listeners would hear that a window now open has closed.
    Seconds(0.1f);
    window->Open();
    Seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "opened"}));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);
}

TEST_F(TweenBaseTest, ShiftedWindowSlidesDownAndBackUp) {
    // The sideways offset of 40 shows that the shift touches only the height.
    panel->anchoredPosition = {40, 0};
    tweens->OpenWindowWithShift(group, panel, window);
    EXPECT_EQ(panel->anchoredPosition.y, 500.0f);
    EXPECT_EQ(panel->anchoredPosition.x, 40.0f);
    // OpenWindowWithShift is called directly, without Window::Open, so the test stops game time
    // itself.
    world.time().timeScale = 0;
    Seconds(0.55f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0.0f);

    world.time().timeScale = 1;
    tweens->CloseWindowWithShift(group, panel, window);
    Seconds(0.35f);
    EXPECT_EQ(events.back(), "closed") << "the fade (0.3 s) ends the closing";
    EXPECT_LT(panel->anchoredPosition.y, 500.0f) << "while the slide (0.5 s) goes on";
    // 33 frames since the close began, 0.55 s, so the half-second slide has ended too.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 500.0f);
}

TEST_F(TweenBaseTest, MissingGroupEndsTheTransitionAtOnce) {
    // With no group there is nothing to fade, but the end still has to be reported, or whoever
    // waits for it would wait forever.
    tweens->OpenWindow(nullptr, panel, window);
    EXPECT_EQ(events, (std::vector<std::string>{"opened"}));
    tweens->CloseWindowWithShift(nullptr, nullptr, window);
    tweens->StartScreenHide(nullptr, panel);
    // A bare nullptr has no type of its own; the cast says that the Graphic form is meant.
    tweens->CountFade(static_cast<engine::Graphic*>(nullptr), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed", "hidden", "counted"}));
    tweens->OpenWindow(group, panel, nullptr);  // no window: animates, raises nothing
    Seconds(0.6f);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenBaseTest, StartScreenHideUsesItsParameters) {
    // In order: end opacity, seconds, end scale. Set before the call that uses them.
    tweens->parameters.startscreenAnim = {0.25f, 0.5f, 1.5f};
    tweens->StartScreenHide(group, panel);
    // 24 frames, 0.4 s of the 0.5 s set above; the nine that follow carry it past the end.
    Seconds(0.4f);
    EXPECT_TRUE(events.empty());
    Seconds(0.15f);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.5f);
}

TEST_F(TweenBaseTest, CountFadesRaiseTheirOwnEventsAndRunInStoppedTime) {
    auto* number = world.CreateObject("Number")->AddComponent<engine::Image>();
    // In order: seconds, opacity from 1 to 0, scale from 2 to 1. The start values are expected as
    // soon as CountFade returns.
    tweens->parameters.timeCounterAnim = {0.5f, 1.0f, 0.0f, 2.0f, 1.0f};
    world.time().timeScale = 0;
    tweens->CountFade(number, panel);
    EXPECT_EQ(number->color.a, 1.0f);
    EXPECT_EQ(Scale(panel), 2.0f);
    Seconds(0.55f);
    EXPECT_EQ(events, (std::vector<std::string>{"counted"}));
    EXPECT_FLOAT_EQ(number->color.a, 0.0f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);

    // Runs on the same parameters but must raise "two", not a second "counted".
    tweens->CountFadeTwoFish(group, panel);
    EXPECT_EQ(group->alpha, 1.0f);
    Seconds(0.55f);
    EXPECT_EQ(events, (std::vector<std::string>{"counted", "two"}));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(TweenBaseTest, DelayedMoveAndFade) {
    auto* image = world.CreateObject("Image")->AddComponent<engine::Image>();
    image->color.a = 0;
    engine::Vector2 from = panel->CanvasPosition();
    // The target is a canvas position, so the checks read CanvasPosition and not anchoredPosition.
    engine::Vector2 to = from + engine::Vector2{100, -50};
    tweens->Move(panel, to);
    tweens->Fade(image);
    // The three waits add up to 0.75, 1.05 and 1.85 s. At the first neither has begun, at the
    // second the fade is complete and the move under way, and at the third the move has arrived.
    Seconds(0.75f);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(panel->CanvasPosition().x, from.x);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_GT(panel->CanvasPosition().x, from.x);
    Seconds(0.8f);
    EXPECT_NEAR(panel->CanvasPosition().x, to.x, 1e-3f);
    EXPECT_NEAR(panel->CanvasPosition().y, to.y, 1e-3f);
}

TEST_F(TweenBaseTest, ScalesAndButtonPresses) {
    // Without a target the scale runs from 0.5 to 1; the call below passes 2 as its end.
    tweens->Scale(panel);
    EXPECT_EQ(Scale(panel), 0.5f);
    Seconds(0.85f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.0f);
    tweens->Scale(panel, 2.0f);
    Seconds(0.85f);
    EXPECT_FLOAT_EQ(Scale(panel), 2.0f);

    // In order: pressed scale, released scale, seconds. Release settles at 1.1, not back at 1, and
    // 0.15 s outlasts either 0.1 s step.
    tweens->parameters.buttonPressAnim = {0.8f, 1.1f, 0.1f};
    world.time().timeScale = 0;  // buttons in an open window still answer
    tweens->ButtonDown(panel);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Scale(panel), 0.8f);
    tweens->ButtonUp(panel);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(Scale(panel), 1.1f);
}

TEST_F(TweenBaseTest, RotateSpinsOnAndFishIdleNeverStops) {
    // Loops add up: ten turns of 30 degrees in half a second reach 300, where restarting loops
    // would end at 30.
    tweens->Rotate(panel, 30);
    Seconds(0.5f);
    EXPECT_NEAR(panel->transform().localRotation, 300.0f, 1e-2f) << "ten loops, each adding 30";
    auto* fish = world.CreateObject("Fish")->AddComponent<engine::RectTransform>();
    tweens->FishIdle(fish, 1.2f);
    Seconds(2.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(fish->transform()));
    EXPECT_EQ(fish->transform().localScale.x, 1.0f) << "only the height wobbles";
}

TEST_F(TweenBaseTest, AnimationsOfADestroyedTweenBaseEndSilently) {
    tweens->StartScreenHide(group, panel);
    // The group and panel are still alive, so the hide could run to its end; its event must not be
    // raised on a component that is gone.
    world.Destroy(&tweens->gameObject());
    Seconds(1.0f);
    EXPECT_TRUE(events.empty());
}

// Parameters asset ----------------------------------------------------------------------------

TEST(AnimationParametersTest, ShippedFileReadsAndAbsentFileGivesDefaults) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    AnimationParameters shipped = AnimationParameters::Read();
    EXPECT_GT(shipped.StartscreenParams().FadeTime, 0.0f);
    EXPECT_GT(shipped.ButtonPressParams().PressTime, 0.0f);
    engine::Assets::SetRoots(testing::TempDir() + "/no_such_assets_dir");
    AnimationParameters defaults = AnimationParameters::Read();
    EXPECT_EQ(defaults.TimeCounterParams().CountTimeRepeat,
              AnimationParameters{}.timeCounterAnim.CountTimeRepeat);
    // The asset root is shared state. Left on the absent directory, it would make later tests read
    // defaults.
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
}

TEST(AnimationParametersTest, GroupsReadInFullAndALeftOutGroupKeepsItsDefaults) {
    // Two groups are given in full and timeCounterAnim is left out, so its values must equal those
    // of a default-built struct.
    auto p = AnimationParameters::Parse("a.json", nlohmann::json::parse(R"({
        "startscreenAnim": {"FadeValue": 0.5, "FadeTime": 1, "EndscaleValue": 2},
        "buttonPressAnim": {"PressedScaleValue": 0.7, "UnpressedScaleValue": 1.05,
                            "PressTime": 0.2}})"));
    EXPECT_EQ(p.StartscreenParams().FadeValue, 0.5f);
    EXPECT_EQ(p.StartscreenParams().FadeTime, 1.0f);
    EXPECT_EQ(p.StartscreenParams().EndscaleValue, 2.0f);
    EXPECT_EQ(p.ButtonPressParams().PressedScaleValue, 0.7f);
    EXPECT_EQ(p.ButtonPressParams().UnpressedScaleValue, 1.05f);
    EXPECT_EQ(p.ButtonPressParams().PressTime, 0.2f);
    EXPECT_EQ(p.TimeCounterParams().EndScaleValue, TimeCounterAnim{}.EndScaleValue);
}

TEST(AnimationParametersTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // In order: a field left out, a negative time, an opacity above 1, a misspelt extra field, a
    // string for a number, a group name in the wrong letter case, and a root that is not an
    // object.
    const Case cases[] = {
        {R"({"startscreenAnim": {"FadeValue": 0, "FadeTime": 1}})",
         "a.json: startscreenAnim.EndscaleValue"},
        {R"({"buttonPressAnim": {"PressedScaleValue": 1, "UnpressedScaleValue": 1,
             "PressTime": -0.1}})",
         "a.json: buttonPressAnim.PressTime: expected seconds"},
        {R"({"timeCounterAnim": {"CountTimeRepeat": 1, "StartFadeValue": 1.5,
             "EndFadeValue": 0, "StartScaleValue": 1, "EndScaleValue": 1}})",
         "a.json: timeCounterAnim.StartFadeValue: expected an opacity"},
        {R"({"startscreenAnim": {"FadeValue": 0, "FadeTime": 1, "EndscaleValue": 1,
             "Fadevalue": 0}})",
         "a.json: startscreenAnim.Fadevalue: unknown field"},
        {R"({"startscreenAnim": {"FadeValue": "0", "FadeTime": 1, "EndscaleValue": 1}})",
         "a.json: startscreenAnim.FadeValue: expected a number"},
        {R"({"startScreenAnim": {}})", "a.json: startScreenAnim: unknown group"},
        {R"([1])", "a.json"},
    };
    for (const Case& c : cases) {
        try {
            AnimationParameters::Parse("a.json", nlohmann::json::parse(c.json));
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::AssetError& e) {
            // Looks for the text anywhere in the message, so the wording around it may change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " lacks " << c.message;
        }
    }
}

}  // namespace
}  // namespace game
