/*
 * Checks the world-space box and corners that a SpriteRenderer derives from its size and its
 * transform, including a parent's scale and position, rotation in degrees and a mirrored scale.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

TEST(SpriteRendererTest, BoundsFollowSizeScaleAndRotation) {
    World world;
    auto* parent = world.CreateObject("Parent");
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localPosition = {1, 1, 0};
    auto* sr = world.CreateObject("Sprite", &parent->transform())->AddComponent<SpriteRenderer>();
    sr->size = {1, 0.5f};

    // The size 1 by 0.5 doubles to 2 by 1 around the parent's position (1, 1), giving x 0 to 2 and
    // y 0.5 to 1.5.
    Bounds2D b = sr->GetBounds();
    EXPECT_NEAR(b.min.x, 0, 1e-5f);
    EXPECT_NEAR(b.max.x, 2, 1e-5f);
    EXPECT_NEAR(b.min.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.5f, 1e-5f);

    sr->transform().localRotation = 90;  // the wide side turns upright
    b = sr->GetBounds();
    EXPECT_NEAR(b.Size().x, 1, 1e-4f);
    EXPECT_NEAR(b.Size().y, 2, 1e-4f);

    sr->size = {1, 1};
    sr->transform().localRotation = 45;
    EXPECT_NEAR(sr->GetBounds().Size().x, 2 * std::sqrt(2.0f), 1e-4f);

    // The drawn corners turn with the transform too, counter-clockwise.
    Vector2 corners[4];
    sr->transform().localRotation = 90;
    sr->WorldCorners(corners);
    // The scaled corner (-1, -1) turns to (1, -1) and moves by (1, 1) to (2, 0).
    EXPECT_NEAR(corners[0].x, 2, 1e-4f);  // bottom left of the picture is now bottom right
    EXPECT_NEAR(corners[0].y, 0, 1e-4f);
}

TEST(SpriteRendererTest, NegativeScaleStillGivesAnOrderedBox) {
    World world;
    auto* sr = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    // Mirroring swaps the left and right edges, so min and max must still come out sorted.
    sr->transform().localScale = {-3, 1, 1};
    Bounds2D b = sr->GetBounds();
    EXPECT_LT(b.min.x, b.max.x);
    EXPECT_NEAR(b.Size().x, 3, 1e-5f);
}

}  // namespace
}  // namespace engine
