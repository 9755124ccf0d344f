/*
 * Plays a reveal in two parts: Prepare sets the resting look, and Launch builds one sequence on
 * top of it. Launch does not call Prepare, so the glow fades up from zero only when Prepare ran
 * first. Missing references drop their own steps, while the closing callback is appended in every
 * case.
 */
#include "game/ui/widgets/animate_preview.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void AnimatePreview::Prepare() {
    if (engine::Graphic* g = previewGlow.Get()) g->color.a = 0;
    if (engine::GameObject* p = previewTransform.Get())
        p->transform().localScale = engine::Vector3::One();
}

void AnimatePreview::Launch() {
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
    engine::Sequence s = engine::Tweens::NewSequence().SetUpdate(true).SetLink(*this);
    engine::GameObject* preview = previewTransform.Get();
    if (preview) s.Append(engine::Tweens::DoScale(preview->transform(), scaleTarget, scaleTime));
    // Settling to 1 shares the glow's step when there is a glow, and otherwise takes a step of its
    // own. Joining without a glow would put it beside the swell, two tweens pulling one scale.
    if (engine::Graphic* g = previewGlow.Get()) {
        s.Append(engine::UiTweens::DoFade(*g, 1, 0.3f));
        if (preview) s.Join(engine::Tweens::DoScale(preview->transform(), 1, scaleTime));
    } else if (preview) {
        s.Append(engine::Tweens::DoScale(preview->transform(), 1, scaleTime));
    }
    engine::WeakRef<AnimatePreview> self(this);
    s.AppendCallback([self] {
        AnimatePreview* a = self.Get();
        if (!a) return;
        if (engine::GameObject* b = a->buttonMain.Get()) {
            engine::Tweens::DoScale(b->transform(), 1.1f, 0.6f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUpdate(true);
        }
        a->onAnimationFinish.Raise();
    });
}

}  // namespace game
