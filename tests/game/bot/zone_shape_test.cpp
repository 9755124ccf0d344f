/*
 * Compares ZoneShape, built from a collider, with the collider itself on a grid of points: inside
 * or not, distance, and touching within a radius. The shape is built after the object is posed,
 * because the answers are compared in world space and include the parent's transform. A
 * default-made shape is checked apart.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "game/bot/zone_shape.h"

namespace game {
namespace {

// The bot's copy of a collider must answer as the collider itself does, wherever it sits.
TEST(ZoneShapeTest, AnswersAsTheColliderDoesForEveryKindOfShapeAndPose) {
    struct Case {
        const char* name;
        std::function<engine::Collider2D*(engine::GameObject&)> make;
    };
    const Case cases[] = {
        {"two boxes and a circle",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::CompositeCollider2D>();
             c->AddBox({0, 0}, {2, 1});
             c->AddBox({1.5f, 0}, {2, 1}, 10);
             c->AddCircle({3, 0}, 0.6f);
             return c;
         }},
        {"a concave outline",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::CompositeCollider2D>();
             // The notch makes it concave: {1.5, 1.5} lies within the outline's bounds but outside
             // the outline.
             c->AddPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
             return c;
         }},
        {"a circle with an offset",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::CircleCollider2D>();
             c->SetRadius(0.7f);
             c->SetOffset({0.3f, -0.2f});
             return c;
         }},
        {"an edge, which has no inside",
         [](engine::GameObject& o) {
             auto* c = o.AddComponent<engine::EdgeCollider2D>();
             c->SetPoints({{-1, 0}, {0.5f, 1}, {2, 0.2f}});
             return c;
         }},
    };
    for (const Case& c : cases) {
        for (bool posed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (posed ? ", turned and scaled" : ""));
            engine::World world;
            engine::GameObject* parent = world.CreateObject("parent");
            // Hung under a parent so that both poses count: 30 and 12 degrees add up to 42, and
            // the scales multiply to 1.5 by 1.2.
            engine::GameObject* o = world.CreateObject("zone", &parent->transform());
            if (posed) {
                parent->transform().localPosition = {0.4f, -0.7f, 0};
                parent->transform().localRotation = 30;
                parent->transform().localScale = {1.5f, 1.5f, 1};
                o->transform().localRotation = 12;
                o->transform().localScale = {1, 0.8f, 1};
            }
            engine::Collider2D* collider = c.make(*o);
            ZoneShape shape(*collider);
            int inside = 0;
            // About two thousand points for each pose; the odd offsets and steps tend to keep them
            // off the shapes' round-numbered borders, where rounding could decide the answer.
            for (float x = -3.03f; x < 5; x += 0.173f) {
                for (float y = -3.01f; y < 4; y += 0.161f) {
                    engine::Vector2 p{x, y};
                    bool in = collider->OverlapPoint(p);
                    inside += in ? 1 : 0;
                    ASSERT_EQ(shape.Contains(p), in) << x << ", " << y;
                    float d = engine::Vector2::Distance(collider->ClosestPoint(p), p);
                    ASSERT_NEAR(shape.Distance(p), d, 2e-4f) << x << ", " << y;
                    // The bound is strict: a point exactly 0.31 away does not touch.
                    ASSERT_EQ(shape.Touches(p, 0.31f), d < 0.31f) << x << ", " << y;
                }
            }
            // Guards against a grid that misses the shape, where both sides would agree on nothing
            // but outside points.
            bool hasArea = std::string(c.name).find("edge") == std::string::npos;
            EXPECT_EQ(inside > 10, hasArea);
        }
    }
}

TEST(ZoneShapeTest, AnEmptyShapeTouchesNothing) {
    ZoneShape none;
    EXPECT_FALSE(none.Contains({0, 0}));
    // With no shape to measure to, even a radius of 100 finds nothing.
    EXPECT_FALSE(none.Touches({0, 0}, 100));
}

}  // namespace
}  // namespace game
