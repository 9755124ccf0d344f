/*
 * Hands out score pop-ups and starts them. Both Launch forms get one from Take, which reuses an
 * inactive pop-up or makes a new child, then switch it on and play it. It becomes free again by
 * deactivating itself when its fade ends. Null is returned when none can be made.
 */
#include "game/merge/score_animations_control.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/merge/score_animation.h"

namespace game {

ScoreAnimation* ScoreAnimationsControl::Take() {
    for (const auto& ref : scoreAnimations) {
        ScoreAnimation* a = ref.Get();
        // A pop-up being destroyed may be inactive too, but must not be reused.
        if (a && !a->gameObject().activeSelf() && !a->gameObject().IsDestroying()) return a;
    }
    if (!scoreAnimationTemplate) return nullptr;
    engine::GameObject* o = gameObject().world().Instantiate(scoreAnimationTemplate, &transform());
    ScoreAnimation* a = o ? o->GetComponent<ScoreAnimation>() : nullptr;
    if (!a) {
        if (o) gameObject().world().Destroy(o);
        return nullptr;
    }
    // Pop-ups that someone else destroyed leave the list as new ones join it.
    std::erase_if(scoreAnimations, [](const engine::WeakRef<ScoreAnimation>& r) { return !r; });
    scoreAnimations.emplace_back(a);
    return a;
}

ScoreAnimation* ScoreAnimationsControl::Launch(engine::Color color, std::int32_t count) {
    ScoreAnimation* a = Take();
    if (!a) return nullptr;
    a->gameObject().SetActive(true);
    a->Launch(color, count);
    return a;
}

ScoreAnimation* ScoreAnimationsControl::Launch(engine::Color color, std::int32_t count,
                                               engine::Vector2 point) {
    ScoreAnimation* a = Take();
    if (!a) return nullptr;
    // Set before Launch, which places the pop-up there at once.
    a->startPoint = point;
    a->gameObject().SetActive(true);
    a->Launch(color, count);
    return a;
}

}  // namespace game
