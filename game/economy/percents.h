#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}
namespace quorvel::ads {
class IAdsService;
}

namespace game {

class IManagingPart;
class IPercent;
class PercentItemUI;

/// The progression list: a cell per item on its category's page, the state of each, and the
/// chosen item ("Percents.Choosen."), which persists and is re-applied at start (GameInit).
class Percents : public engine::Component {
public:
    /// Slot of the progression (IPercent).
    engine::WeakRef<engine::Component> tricks;
    /// Builds one cell (an object with a PercentItemUI).
    engine::Template cellTemplate;
    /// One container per category (page).
    std::vector<engine::WeakRef<engine::GameObject>> contents;
    /// Placeholder cells added once, after the items, on the last page.
    std::int32_t onPageMockCount = 8;
    /// The item cells of the current fill.
    std::vector<engine::WeakRef<PercentItemUI>> tricksUI;
    /// Carries the chosen item's Open sprite to whatever shows it (the launcher's SetSkin).
    engine::SceneEvent<engine::Sprite> onChooseOrRestore;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> ads);
    void InjectFrom(engine::Container& c) override;

    /// Refills the list and restores the chosen cell.
    void OnEnable() override;
    void Start() override;

    /// The chosen item id; 1000 while none is chosen.
    std::int32_t Choosen() const;
    /// Chooses the item with this id when a cell carries it.
    void Choosen(std::int32_t id);
    /// Taps the chosen item's cell again, if there is one.
    void Restore();
    /// Re-applies the stored choice at start: raises onChooseOrRestore with its Open sprite.
    void GameInit();

private:
    void Fill();
    void Choose(PercentItemUI* cell);
    void SetChoosable(PercentItemUI* cell);
    void OfferForAds(PercentItemUI* cell);
    IPercent* Progression() const;

    std::shared_ptr<quorvel::ads::IAdsService> _ads;
    std::vector<engine::WeakRef<engine::GameObject>> placeholders_;
};

}  // namespace game
