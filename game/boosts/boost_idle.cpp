/*
 * Blinks a set of sprites with one two-loop colour tween per live renderer, each pass starting the
 * next from a completion callback. Blinking records its tweens in blinks_, which StopBlink and
 * OnDestroy use to kill them. Call StopBlink before starting afresh, or a second chain runs beside
 * the first.
 */
#include "game/boosts/boost_idle.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace game {

namespace {
constexpr float kBlinkSeconds = 0.4f;  // to the colour; as long again back
}

void BoostIdle::SetColorIndex(std::int32_t v) {
    // With three colours, 2 stays 2 while 3 and -1 become 0.
    colorIndex_ = v >= static_cast<std::int32_t>(blinkColors.size()) || v < 0 ? 0 : v;
}

void BoostIdle::Blinking() {
    if (blinkColors.empty()) return;
    engine::Color color = blinkColors[static_cast<std::size_t>(colorIndex_)];
    engine::SpriteRenderer* last = nullptr;
    for (auto& ref : ballSpriteRenderers) {
        // Finds the last renderer still alive: if a dead one at the end of the list were chosen,
        // no tween would start the next pass.
        if (engine::SpriteRenderer* r = ref.Get()) last = r;
    }
    engine::WeakRef<BoostIdle> self(this);
    for (auto& ref : ballSpriteRenderers) {
        engine::SpriteRenderer* r = ref.Get();
        if (!r) continue;
        bool isLast = r == last;
        // The callback is built before its tween exists, so this shared slot gives it the handle
        // to erase afterwards.
        auto slot = std::make_shared<engine::Tween>();
        engine::Tween t = engine::Tweens::DoColor(*r, color, kBlinkSeconds)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(2, engine::LoopType::Yoyo)
                              .SetLink(*this)
                              .OnComplete([self, slot, isLast] {
                                  BoostIdle* idle = self.Get();
                                  if (!idle) return;
                                  std::erase(idle->blinks_, *slot);
                                  if (!isLast) return;
                                  idle->SetColorIndex(idle->colorIndex_ + 1);
                                  idle->Blinking();
                              });
        *slot = t;
        blinks_.push_back(t);
    }
}

void BoostIdle::StopBlink() {
    std::vector<engine::Tween> running;
    // Emptied first, so a callback erasing from blinks_ cannot disturb the loop below.
    running.swap(blinks_);
    for (engine::Tween& t : running)
        t.Kill();
    for (auto& ref : ballSpriteRenderers) {
        if (engine::SpriteRenderer* r = ref.Get()) r->color = engine::Color::White();
    }
    colorIndex_ = 0;
}

void BoostIdle::OnDestroy() {
    for (engine::Tween& t : blinks_)
        t.Kill();
    blinks_.clear();
}

}  // namespace game
