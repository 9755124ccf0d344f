#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class IContent;
class IMoney;
class ISkins;

/// A way of buying skins with coins: the coins, the content and the grid, each through a slot.
class BuyModuleBase : public engine::Component {
public:
    engine::WeakRef<engine::Component> money;      // IMoney
    engine::WeakRef<engine::Component> container;  // IContent
    engine::WeakRef<engine::Component> skins;      // ISkins

    /// Buys the item with this id.
    virtual void Buy(std::int32_t index) = 0;

    /// The skin with id 0 is always owned.
    void Start() override;

protected:
    IMoney* Money() const;
    IContent* Content() const;
    ISkins* Grid() const;
};

}  // namespace game
