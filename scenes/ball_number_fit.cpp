#include "scenes/ball_number_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"

namespace scenes {

namespace {

constexpr float kBody = 0.96f;        // the body sprite's share of the ball's diameter
constexpr float kFullSize = 0.66f;    // font size per diameter: digits about 0.4 of the body
constexpr float kWidestShare = 0.8f;  // of the body: a long number keeps clear of the rim

}  // namespace

BallNumberFit* BallNumberFit::Attach(engine::TextRenderer& text, float diameter, float restScale) {
    auto* fit = text.gameObject().AddComponent<BallNumberFit>();
    fit->text_ = &text;
    float scale = restScale > 0 ? restScale : 1.0f;
    fit->fullSize = FullSize(diameter) / scale;
    fit->maxWidth = diameter * kBody * kWidestShare / scale;
    fit->Fit();
    return fit;
}

float BallNumberFit::FullSize(float diameter) {
    return diameter * kFullSize;
}

void BallNumberFit::LateUpdate() {
    if (text_ && text_->text != fitted_) Fit();
}

void BallNumberFit::Fit() {
    engine::TextRenderer* text = text_;
    if (!text) return;
    // The value's own text breaks long numbers over two lines; on a ball one line reads at a
    // glance, so the break goes and the size gives way instead.
    text->text.erase(std::remove(text->text.begin(), text->text.end(), '\n'), text->text.end());
    text->fontSize = fullSize;
    float width = text->LocalSize().x;
    if (width > maxWidth) text->fontSize = fullSize * maxWidth / width;
    fitted_ = text->text;
}

}  // namespace scenes
