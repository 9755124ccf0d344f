#include "game/tutorial/tutorial_sorting_group.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace game {

// Orders the game gives are far below the lift, so a renderer at or above it is lifted.
void TutorialSortingGroup::Apply() {
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) {
        if (r->sortingOrder < sortingOrder) r->sortingOrder += sortingOrder;
    }
}

void TutorialSortingGroup::Restore() {
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) {
        if (r->sortingOrder >= sortingOrder) r->sortingOrder -= sortingOrder;
    }
}

}  // namespace game
