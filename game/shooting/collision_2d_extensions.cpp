/*
 * Decides which side of a box a contact lies on by comparing angles around the box's centre. The
 * two overloads for colliders and collisions take the box from the collider's bounds and the first
 * contact point, then pass both to the angle version. Later contact points are ignored.
 */
#include "game/shooting/collision_2d_extensions.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"

namespace game {

namespace {

// Degrees in [0, 360).
float Angle(engine::Vector2 v) {
    // atan2 gives -180 to 180 degrees; the negative half is shifted up by a full turn.
    float a = std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg;
    return a < 0 ? a + 360 : a;
}

bool In(float c, float lo, float hi) {
    return c >= lo && c <= hi;
}

}  // namespace

Collision2DSideType Collision2DExtensions::GetContactSide(engine::Vector2 max,
                                                          engine::Vector2 center,
                                                          engine::Vector2 contact) {
    // The corner's angle a splits the circle into four sectors. With centre (0, 0) and max (2, 1),
    // a is about 26.6, so a contact at (1, 1), 45 degrees, falls between a and 90 and gives
    // Bottom.
    float a = Angle(max - center);
    float c = Angle(contact - center);
    // The bounds are inclusive and tested in this order, so a contact exactly on a corner's angle
    // counts as Left or Right. A contact at the centre has angle 0 and gives Left.
    if (In(c, 360 - a, 360) || In(c, 0, a)) return Collision2DSideType::Left;
    if (In(c, 180 - a, 180) || In(c, 180, 180 + a)) return Collision2DSideType::Right;
    if (In(c, a, 90) || In(c, 90, 180 - a)) return Collision2DSideType::Bottom;
    if (In(c, 180 + a, 270) || In(c, 270, 360 - a)) return Collision2DSideType::Top;
    return Collision2DSideType::None;
}

Collision2DSideType Collision2DExtensions::GetContactSide(const engine::Collider2D& collider) {
    std::vector<engine::ContactPoint2D> contacts;
    if (collider.GetContacts(contacts) == 0 || contacts.empty()) return Collision2DSideType::None;
    engine::Bounds2D box = collider.bounds();
    return GetContactSide(box.max, box.Center(), contacts.front().point);
}

Collision2DSideType Collision2DExtensions::GetContactSide(const engine::Collision2D& collision) {
    if (!collision.collider || collision.contacts.empty()) return Collision2DSideType::None;
    engine::Bounds2D box = collision.collider->bounds();
    return GetContactSide(box.max, box.Center(), collision.contacts.front().point);
}

}  // namespace game
