#pragma once

namespace game {

class IMoney;

/// A view of the coin balance.
class ICoinUI {
public:
    virtual ~ICoinUI() = default;

    /// Binds the view to the balance it shows.
    virtual void SetMoney(IMoney* money) = 0;
};

}  // namespace game
