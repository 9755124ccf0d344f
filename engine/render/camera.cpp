/*
 * Tracks enabled cameras in one list shared by all worlds and converts between screen pixels and
 * world units. Enabling appends a camera and disabling removes it, so re-enabling moves it to the
 * back of the choice for main camera. The view and both conversions go through the same size
 * clamp, which keeps them consistent.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// A zero or negative size would divide by zero; keep the view a sliver instead.
float SafeSize(float orthographicSize) {
    return std::max(orthographicSize, 1e-4f);
}

// Enabled cameras in the order they were enabled; main() is the first live one.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() {
    // A camera destroyed while still registered would leave a dangling pointer in the list.
    if (registered_) std::erase(Registry(), this);
}

void Camera::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    return world ? MainIn(*world) : nullptr;
}

Camera* Camera::MainIn(const World& world) {
    for (Camera* c : Registry()) {
        // The list spans every world, so cameras of other worlds are skipped.
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Bounds2D Camera::ViewBounds() const {
    Vector2 c = transform().Position().XY();
    float h = SafeSize(orthographicSize);
    Vector2 half{h * Aspect(), h};
    return {c - half, c + half};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 c = transform().Position().XY();
    // Size 8 on a screen 800 pixels high gives 16 / 800 = 0.02 units per pixel. Screen y grows
    // downwards, hence the swapped subtraction for y.
    float unitsPerPixel = 2 * SafeSize(orthographicSize) / static_cast<float>(Screen::height());
    float x = c.x + (screen.x - 0.5f * static_cast<float>(Screen::width())) * unitsPerPixel;
    float y = c.y + (0.5f * static_cast<float>(Screen::height()) - screen.y) * unitsPerPixel;
    return {x, y, 0};
}

// Inverse of ScreenToWorldPoint for x and y; world z is ignored.
Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 c = transform().Position().XY();
    float pixelsPerUnit = static_cast<float>(Screen::height()) / (2 * SafeSize(orthographicSize));
    return {0.5f * static_cast<float>(Screen::width()) + (world.x - c.x) * pixelsPerUnit,
            0.5f * static_cast<float>(Screen::height()) - (world.y - c.y) * pixelsPerUnit};
}

}  // namespace engine
