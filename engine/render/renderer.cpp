#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Every enabled renderer of every world; drawing filters by world, so no per-frame object scan.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::~Renderer() {
    if (registered_) std::erase(Registry(), this);
}

void Renderer::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Renderer::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

void Renderer::CollectDrawList(const World& world, std::vector<Renderer*>& out) {
    out.clear();
    for (Renderer* r : Registry()) {
        if (&r->gameObject().world() == &world && r->isActiveAndEnabled()) out.push_back(r);
    }
    // Instance ids grow with creation, so ties keep creation order without a stable sort.
    std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

}  // namespace engine
