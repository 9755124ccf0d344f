#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/math/color.h"
#include "game/level/i_bonus_logic.h"

namespace engine {
class GameObject;
}
namespace quorvel::ads {
class IAdsService;
}

namespace game {

class BonusUI;
class IMoney;

/// The bonus level's coin pot. Every scoring merge of a bonus level adds its result to the
/// pot; when the level completes the pot is paid into the coin store and the bonus window
/// opens, where a rewarded advertisement pays the pot four times more (×5 in all).
///
/// In an ordinary level nothing is collected and Complete does nothing.
class BonusControl : public engine::Component, public IBonusLogic {
public:
    /// The placement name of the multiplying advertisement.
    static constexpr const char* kMultiplyReward = "bonus_control_multiply";

    /// Slot of the coin store; cleared when it holds no IMoney.
    engine::WeakRef<engine::Component> money;
    engine::WeakRef<BonusUI> bonusUI;
    bool isCompleteBonus = false;  // the pot has been paid: nothing more is collected
    std::int32_t coins = 0;        // the pot
    bool isBonus = false;          // this level is a bonus level
    /// The ×5 offer's button, hidden once it has paid.
    engine::WeakRef<engine::GameObject> multiplyButton;
    std::int32_t shotsLimit = 10;  // shots of a bonus level
    /// The bonus level has been set up.
    engine::SceneEvent<> onInit;
    /// The shots left changed.
    engine::SceneEvent<std::int32_t> onCurrentShotsCountChange;
    /// The ×5 advertisement paid.
    engine::SceneEvent<> onMultiplied;
    /// No advertisement could be shown for the ×5 offer: the pot stays as paid.
    engine::SceneEvent<> onMultiplyFailed;
    std::int32_t currentShots = 0;  // shots left, as last reported
    bool isMultiplied = false;      // the ×5 has been paid (once per level)

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    std::int32_t GetShotCount() override;
    void SetCurrentShotCount(std::int32_t shotsCount) override;
    void SetBonusLevel() override;
    /// Adds `count` to the pot in a bonus level.
    void CollectScore(std::int32_t count) override;
    /// Pays the pot and opens the bonus window, once, in a bonus level.
    void Complete() override;
    /// The chain's merge event: adds the merged value to the pot in a bonus level.
    void CollectScoreEvent(engine::Color color, std::int32_t count);
    /// Asks for the ×5 advertisement; when it pays, the pot is paid four times more.
    void Multiply();

    /// Resolves the coin store.
    void Start() override;

private:
    /// The coin store through its interface, clearing a slot that lacks it.
    IMoney* ResolveMoney();
    void AddToPot(std::int32_t count);

    std::shared_ptr<quorvel::ads::IAdsService> _ads;
};

}  // namespace game
