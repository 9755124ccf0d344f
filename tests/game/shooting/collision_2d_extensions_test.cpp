#include <gtest/gtest.h>

#include "game/shooting/collision_2d_extensions.h"

namespace game {
namespace {

using Side = Collision2DSideType;

TEST(Collision2DExtensionsTest, TheSideComesFromTheContactAngleAroundTheBox) {
    // A wide box: its corner sits at about 26.6 degrees.
    const engine::Vector2 max{2, 1}, center{0, 0};
    struct Case {
        engine::Vector2 contact;
        Side side;
    };
    const Case cases[] = {
        {{3, 0}, Side::Left},    // right of the centre: the other body's left
        {{2, 1}, Side::Left},    // the corner angle itself still counts as Left
        {{2, -1}, Side::Left},   // 333.4 degrees
        {{-3, 0}, Side::Right},  // 180
        {{-2, 1}, Side::Right},  // 153.4: 180 - a
        {{0, 3}, Side::Bottom},  // above the centre: the other body's bottom
        {{1, 1}, Side::Bottom},  // 45
        {{0, -3}, Side::Top},    // 270
        {{-1, -1}, Side::Top},   // 225
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.contact.x << ", " << c.contact.y);
        EXPECT_EQ(Collision2DExtensions::GetContactSide(max, center, c.contact), c.side);
    }
}

TEST(Collision2DExtensionsTest, OppositeSwapsEachPair) {
    EXPECT_EQ(Collision2DSideTypeExtensions::Opposite(Side::Left), Side::Right);
    EXPECT_EQ(Collision2DSideTypeExtensions::Opposite(Side::Right), Side::Left);
    EXPECT_EQ(Collision2DSideTypeExtensions::Opposite(Side::Top), Side::Bottom);
    EXPECT_EQ(Collision2DSideTypeExtensions::Opposite(Side::Bottom), Side::Top);
    EXPECT_EQ(Collision2DSideTypeExtensions::Opposite(Side::None), Side::None);
}

}  // namespace
}  // namespace game
