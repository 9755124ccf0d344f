/*
 * Checks a slice that starts on a base sprite, changes to a transition sprite a single time, and
 * has its width set apart from its height.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosts/radial_sprite.h"

namespace game {
namespace {

TEST(RadialSpriteTest, SwitchesOnceAndSetsTheWidth) {
    engine::World world;
    auto* o = world.CreateObject("Slice");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->size = {1, 2};
    auto* radial = o->AddComponent<RadialSprite>();
    radial->renderer.Reset(r);
    radial->baseSprite = engine::Sprite("circle");
    radial->transitionSprite = engine::Sprite("ring");
    radial->SetUp();
    EXPECT_EQ(r->sprite.name, "circle");
    radial->Change();
    EXPECT_EQ(r->sprite.name, "ring");
    EXPECT_TRUE(radial->Changed());
    // SetUp does not clear the changed flag.
    radial->SetUp();
    radial->Change();  // changed already: stays on the base sprite SetUp put back
    EXPECT_EQ(r->sprite.name, "circle");
    // Only x is replaced, so the size goes from {1, 2} to {0.3, 2}.
    radial->SetSliceWidth(0.3f);
    EXPECT_EQ(r->size, (engine::Vector2{0.3f, 2}));
}

}  // namespace
}  // namespace game
