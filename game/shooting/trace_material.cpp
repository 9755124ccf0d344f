#include "game/shooting/trace_material.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"

namespace game {

void TraceMaterial::Update() {
    time += engine::Time::deltaTime() * kSpeed;
    // The picture repeats every whole offset: wrapping keeps float precision in long sessions.
    float offset = -(time - std::floor(time));
    if (auto* line = trace.Get()) line->textureOffset = offset;
    std::vector<engine::LineRenderer*> lines;
    gameObject().GetComponentsInChildren(lines);
    for (engine::LineRenderer* l : lines)
        l->textureOffset = offset;
}

}  // namespace game
