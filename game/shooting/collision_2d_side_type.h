#pragma once

namespace game {

/// Which side of a box a contact lies on, named from the other body's point of view.
enum class Collision2DSideType { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

/// Helpers on Collision2DSideType.
class Collision2DSideTypeExtensions {
public:
    /// Left and Right swap, Top and Bottom swap, None stays None.
    static constexpr Collision2DSideType Opposite(Collision2DSideType side) {
        switch (side) {
            case Collision2DSideType::Left:
                return Collision2DSideType::Right;
            case Collision2DSideType::Right:
                return Collision2DSideType::Left;
            case Collision2DSideType::Top:
                return Collision2DSideType::Bottom;
            case Collision2DSideType::Bottom:
                return Collision2DSideType::Top;
            case Collision2DSideType::None:
                break;
        }
        return Collision2DSideType::None;
    }
};

}  // namespace game
