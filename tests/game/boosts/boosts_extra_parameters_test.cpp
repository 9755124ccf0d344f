/*
 * Follows a value given to a ball through to its look and its events. A kind listed in
 * boostVisuals swaps the number for an icon and announces the duration, the boost and whether it
 * is a roll-back; an ordinary value undoes that. The duration comes from the living adapter, so
 * the fixture sets one up beside the ball.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/boosts/rollback.h"

#include "tests/game/boosts/boost_fixture.h"

namespace game::testing {
namespace {

class BoostsExtraParametersTest : public BoostFixture {
protected:
    BoostsExtraParameters* params = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::TextRenderer* number = nullptr;
    // What was raised, in order, as text, so that one comparison checks both sequence and content.
    // Times are cut to whole seconds.
    std::vector<std::string> events;

    void SetUp() override {
        BoostFixture::SetUp();
        // Only kind -1 gets a boost, with an action time of 5 s; kind -2 has an icon further down
        // but nothing behind it.
        auto* back = MakeSpeedBoost<Rollback>(-2, 5, 0.5f);
        auto* adapter = world.CreateObject("Boosts")->AddComponent<BoostsAdapter>();
        adapter->boosts = {{-1, back}};
        auto* ball = world.CreateObject("Ball");
        icon =
            world.CreateObject("Icon", &ball->transform())->AddComponent<engine::SpriteRenderer>();
        number =
            world.CreateObject("Text", &ball->transform())->AddComponent<engine::TextRenderer>();
        params = ball->AddComponent<BoostsExtraParameters>();
        params->boostVisuals = {{-2, engine::Sprite("slow")}, {-1, engine::Sprite("back")}};
        body =
            world.CreateObject("Body", &ball->transform())->AddComponent<engine::SpriteRenderer>();
        params->ballVisual.Reset(body);
        params->icon.Reset(icon);
        params->text.Reset(number);
        params->onBoostSetted.AddListener(
            [this](engine::Sprite s) { events.push_back("boost " + s.name); });
        params->onBoostTimeSetted.AddListener(
            [this](float t) { events.push_back("time " + std::to_string(static_cast<int>(t))); });
        params->onNotBoostSetted.AddListener([this] { events.push_back("not boost"); });
        params->isRollbackSetted.AddListener(
            [this](bool r) { events.push_back(r ? "rollback" : "no rollback"); });
        // The adapter subscribes when it starts, so a frame must pass before it can answer a
        // duration.
        world.Step(1.0f / 60.0f);
    }
};

TEST_F(BoostsExtraParametersTest, ABoostValueShowsItsIconAndAnnouncesItself) {
    std::vector<BoostsExtraParameters*> appeared;
    // OnBoostAppear is static and this listener writes to a local vector, so it must be removed
    // when the test ends.
    engine::ScopedListener<BoostsExtraParameters*> tutorial(
        BoostsExtraParameters::OnBoostAppear,
        [&](BoostsExtraParameters* p) { appeared.push_back(p); });
    // A number is put there first, so that the check for an empty text proves it was cleared.
    number->text = "0";
    params->SetBallValue(-1);
    EXPECT_EQ(params->BallValue(), -1);
    EXPECT_EQ(icon->sprite.name, "back");
    EXPECT_EQ(number->text, "");
    EXPECT_FALSE(number->enabled()) << "the ball writes its stored 0 after this: keep it hidden";
    EXPECT_EQ(events, (std::vector<std::string>{"time 5", "boost back", "rollback"}));
    EXPECT_EQ(appeared, (std::vector<BoostsExtraParameters*>{params}));
    body->sortingOrder = 30;  // the chain re-orders its balls: the icon stays over the body
    // The icon takes over the body's order during a frame, not at the moment the order is set.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(icon->sortingOrder, 30);

    // A kind without a boost answers 0 seconds; a queue ball tells no tutorial.
    events.clear();
    params->isEnqued = true;
    params->SetBallValue(-2);
    EXPECT_EQ(events, (std::vector<std::string>{"time 0", "boost slow", "no rollback"}));
    // Still the single entry from the first value: the queued ball raised its own events but not
    // the static one.
    EXPECT_EQ(appeared.size(), 1u);

    // An ordinary value after a boost clears the icon and shows the number again.
    events.clear();
    // No time and no roll-back flag come with an ordinary value, so a listener learns from
    // onNotBoostSetted alone that the boost is over.
    params->SetBallValue(4);
    EXPECT_EQ(icon->sprite.name, "");
    EXPECT_TRUE(number->enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"not boost"}));
}

}  // namespace
}  // namespace game::testing
