#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;

/// Tints of a button's colour transition, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds of real time
};

/// A clickable element: a click (pointer down and up on it, no drag taken elsewhere between)
/// raises onClick while it is interactable. Its look follows its state: normal, highlighted
/// (pointer over it), pressed (held down on it, pointer still over it) or disabled (not
/// interactable, itself or through a canvas group above).
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    static constexpr std::uint32_t kKind = kind::kButton;
    using KindClass = Button;
    Button() { MarkKind(kKind); }

    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    SceneEvent<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// SpriteSwap: pictures per state (an empty one keeps the normal picture). The target must
    /// be an Image.
    Sprite highlightedSprite;
    Sprite pressedSprite;
    Sprite disabledSprite;
    /// The graphic whose look changes; the first graphic on this object when left empty.
    WeakRef<Graphic> targetGraphic;

    /// interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyState(bool instant);

    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;
    State shown_ = State::Normal;
    Sprite normalSprite_;  // SpriteSwap: the picture to go back to
};

}  // namespace engine
