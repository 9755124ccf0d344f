#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Item;

/// One cell of the skins grid. The skin's pictures are always shown; a locked cell lays its
/// veil and lock over them, an unlocked one shows its preview (what it adds when owned).
class SkinItem : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> preview;             // shown only while owned
    engine::WeakRef<engine::Image> back;                     // the item's Background
    engine::WeakRef<engine::Image> fore;                     // the item's Foreground
    engine::WeakRef<engine::GameObject> inactiveBackground;  // shown only while locked
    engine::WeakRef<engine::GameObject> lockIcon;            // shown only while locked
    engine::WeakRef<engine::GameObject> currentIcon;         // on the worn item's cell
    std::int32_t itemID = -1;
    /// A tap on the cell.
    engine::Notification<> onClick;

    /// Shows the item: its id, pictures, and whether it is owned.
    void SetSkinData(const Item& item);
    void SetCurrent(bool value);
    std::int32_t GetItemId() const { return itemID; }
    void Click() { onClick.Raise(); }
};

}  // namespace game
