#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

namespace game {

class Coloring;
class IManagingPart;

/// One cell of the progression list: an item (or a placeholder) with its state.
class PercentItemUI : public engine::Component {
public:
    enum class State { Opened = 0, Ready = 1, Closed = 2, Soon = 3, Current = 4 };

    engine::WeakRef<Coloring> background;
    engine::WeakRef<engine::UIText> percent;
    engine::WeakRef<engine::Image> locked;
    engine::WeakRef<engine::Image> fillPart;  // filled by the item's progress
    engine::WeakRef<engine::Image> preview;
    engine::WeakRef<engine::GameObject> current;      // marks the chosen item
    engine::WeakRef<engine::GameObject> currentBall;  // marks the chosen item
    engine::WeakRef<engine::GameObject> ads;          // the advertisement badge
    engine::Color defaultTextOutline = engine::Color::Black();
    engine::Color adsTextOutline = engine::Color::Black();
    /// What a tap does; set by the list.
    std::function<void()> onClick;
    /// The item, or none for a placeholder.
    IManagingPart* Trick = nullptr;

    State Status() const { return status; }
    /// Stores the state and shows its look.
    void Status(State value);
    /// Runs `onClick`, if set.
    void Click();
    /// Shows the item's pictures and its progress (0..1) as a fill and as a truncated percent.
    void SetPercent(float value);

private:
    State status = State::Soon;
};

}  // namespace game
