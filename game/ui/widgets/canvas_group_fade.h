#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Fades a group out and in on request, on real time; a new fade starts where the running
/// one has got to.
class CanvasGroupFade : public engine::Component {
public:
    engine::WeakRef<engine::CanvasGroup> group;
    float fadeTime = 0.2f;

    void Hide();
    void Show();

private:
    void FadeTo(float alpha);
};

}  // namespace game
