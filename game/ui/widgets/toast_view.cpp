/*
 * Draws toasts through a canvas group, registered as the presenter from enable to disable. Present
 * sets the text, then fades the group in, waits and fades it out. LateUpdate works apart from
 * that, moving the view up by what footRoom reports.
 */
#include "game/ui/widgets/toast_view.h"

#include "engine/core/game_object.h"
#include "engine/platform/toast.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void ToastView::OnEnable() {
    if (engine::CanvasGroup* g = group.Get()) {
        g->alpha = 0;
        g->blocksRaycasts = false;
        g->interactable = false;
    }
    presenterId_ = engine::Toast::SetPresenter([this](const std::string& m) { Present(m); });
}

void ToastView::OnDisable() {
    // The registered lambda captures this, so it must not outlive the component.
    engine::Toast::ClearPresenter(presenterId_);
    presenterId_ = 0;
}

void ToastView::LateUpdate() {
    if (!footRoom) return;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The rest height is read once, before any offset is added; reading it every frame would pile
    // the foot room up.
    if (!rested_) {
        restY_ = rect->anchoredPosition.y;
        rested_ = true;
    }
    rect->anchoredPosition.y = restY_ + footRoom();
}

void ToastView::Present(const std::string& message) {
    if (engine::UIText* t = text.Get()) t->text = message;
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    engine::Tweens::KillTweensOf(*g);
    engine::WeakRef<engine::CanvasGroup> ref(g);
    float out = fadeTime;
    // With a fadeTime of 0.2 the fade in takes 0.2 s and the fade out 0.3 s. The weak reference
    // covers a group destroyed in between.
    engine::UiTweens::DoFade(*g, 1, fadeTime).SetUpdate(true).OnComplete([ref, out] {
        if (engine::CanvasGroup* shown = ref.Get())
            engine::UiTweens::DoFade(*shown, 0, out * 1.5f)
                .SetDelay(engine::Toast::kShortSeconds)
                .SetUpdate(true);
    });
}

}  // namespace game
