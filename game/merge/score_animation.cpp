#include "game/merge/score_animation.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_renderer.h"

namespace game {

void ScoreAnimation::Launch(engine::Color color, std::int32_t count) {
    if (engine::ParticleSystem* ps = particle.Get()) {
        ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
        ps->startColor = color;
    }
    if (engine::TextRenderer* text = score.Get()) {
        char buffer[16] = "+";
        auto written = std::to_chars(buffer + 1, buffer + sizeof buffer, count);
        text->text.assign(buffer, written.ptr);
        text->color = color;
        // The rim stands out from the merged colour: the dark blues and purples get a light
        // one, which the usual dark rim would swallow on the dark field.
        float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        text->outlineColor = luma < kDarkLuma ? kLightRim : kDarkRim;
    }
    moved_ = 0;
    Move();
    if (engine::ParticleSystem* ps = particle.Get()) ps->Play();

    phase_ = Fade::Rising;
    fade_ = kFadeStart;
    FadeStep();
}

void ScoreAnimation::Update() {
    moved_ += engine::Time::deltaTime();
    Move();
    FadeStep();
}

void ScoreAnimation::Move() {
    // Eased out (quadratic), as a rise tween would be.
    float k = std::clamp(moved_ / kMoveSeconds, 0.0f, 1.0f);
    float e = 1 - (1 - k) * (1 - k);
    float scale = kStartScale + (kEndScale - kStartScale) * e;
    transform().SetPosition({startPoint.x, startPoint.y + kRise * e, 0});
    transform().localScale = {scale, scale, 0};
}

void ScoreAnimation::FadeStep() {
    float dt = engine::Time::deltaTime();
    if (phase_ == Fade::Rising) {
        if (fade_ >= 0.5f) {
            phase_ = Fade::Falling;
        } else {
            fade_ = std::min(0.5f, fade_ + kFadeSpeed * dt);
        }
    }
    if (phase_ == Fade::Falling) {
        if (fade_ <= 0) {
            phase_ = Fade::Idle;
            gameObject().SetActive(false);  // back to the pool
            return;
        }
        fade_ = std::max(0.0f, fade_ - kFadeSpeed * dt);
    }
    if (phase_ == Fade::Idle) return;
    if (engine::TextRenderer* text = score.Get()) text->color.a = Alpha();
}

}  // namespace game
