/*
 * Builds the scrollable list of progression cells, lets the player choose an opened item and
 * remembers the choice. Fill creates the cells and gives them a state and a click action; a tap
 * then leads either to Choose or to a rewarded advertisement that unlocks the item first. Choose
 * marks the cell and passes its id to Choosen, which stores it and sends the picture to
 * onChooseOrRestore. Restore repeats that path for the stored id, and GameInit sends the picture
 * without needing any cells.
 */
#include "game/economy/percents.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/preferences_store.h"
#include "game/economy/i_managing_part.h"
#include "game/economy/i_percent.h"
#include "game/economy/interface_tools.h"
#include "game/economy/percent_item_ui.h"
#include "game/economy/prefs_keys.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_rewarded.h"

namespace game {

void Percents::Construct(std::shared_ptr<quorvel::ads::IAdsService> ads) {
    _ads = std::move(ads);
}

void Percents::InjectFrom(engine::Container& c) {
    // Without a bound service _ads is left as it was, and OfferForAds checks it for null at the
    // tap.
    if (c.IsBound<quorvel::ads::IAdsService>()) Construct(c.Resolve<quorvel::ads::IAdsService>());
}

IPercent* Percents::Progression() const {
    return InterfaceTools::GetInteface<IPercent>(tricks);
}

void Percents::OnEnable() {
    for (auto& cell : tricksUI) {
        if (PercentItemUI* c = cell.Get()) gameObject().world().Destroy(&c->gameObject());
    }
    // Fill returns early when there are enough entries, even if their cells are destroyed, so the
    // list must be emptied for a rebuild with current states.
    tricksUI.clear();
    Fill();
    Restore();
}

// After OnEnable has filled the list, Fill returns early but Restore still runs, so listeners can
// hear the same picture twice.
void Percents::Start() {
    Fill();
    Restore();
}

void Percents::Fill() {
    IPercent* progression = Progression();
    // The check for an empty contents also protects the size() - 1 and back() below.
    if (!progression || !cellTemplate || contents.empty()) return;
    std::vector<IManagingPart*> items = progression->GetTricks();
    engine::World& world = gameObject().world();
    // Enable and start both fill: the second one finds every item already has its cell.
    if (tricksUI.size() >= items.size()) return;
    for (IManagingPart* item : items) {
        auto category = static_cast<std::size_t>(item->GetCategory());
        // A category beyond the pages goes to the last one: category 5 with 3 pages uses index 2.
        engine::GameObject* page = contents[std::min(category, contents.size() - 1)].Get();
        engine::GameObject* object =
            world.Instantiate(cellTemplate, page ? &page->transform() : nullptr);
        PercentItemUI* cell = object ? object->GetComponent<PercentItemUI>() : nullptr;
        if (!cell) continue;
        cell->Trick = item;
        tricksUI.emplace_back(cell);
        float p = progression->GetProgressForTrick(item);
        // Full progress on a locked item makes it Ready, to be unlocked by an advertisement. With
        // three items, the first unlocked and the second current at 0, the cells become Opened,
        // Closed and Soon.
        if (p >= 1 && item->GetUnlocked()) {
            cell->Status(PercentItemUI::State::Opened);
            SetChoosable(cell);
        } else if (p >= 1) {
            cell->Status(PercentItemUI::State::Ready);
            OfferForAds(cell);
        } else if (p <= 0) {
            // The index equals the item count once all are earned, so it is checked before it is
            // used.
            bool atCurrent =
                static_cast<std::size_t>(progression->GetCurrentTrick()) < items.size() &&
                items[static_cast<std::size_t>(progression->GetCurrentTrick())] == item;
            cell->Status(atCurrent ? PercentItemUI::State::Closed : PercentItemUI::State::Soon);
        } else {
            cell->Status(PercentItemUI::State::Closed);
        }
        cell->SetPercent(p);
    }
    engine::GameObject* lastPage = contents.back().Get();
    engine::Transform* last = lastPage ? &lastPage->transform() : nullptr;
    // Placeholders get no Trick and no click action, and they stay out of tricksUI, so the size
    // check above counts item cells alone.
    for (std::int32_t i = 0; i < onPageMockCount; ++i) {
        engine::GameObject* object = world.Instantiate(cellTemplate, last);
        PercentItemUI* cell = object ? object->GetComponent<PercentItemUI>() : nullptr;
        if (!cell) continue;
        cell->Status(PercentItemUI::State::Soon);
        placeholders_.emplace_back(object);
    }
    // Zeroed so that later refills do not create the placeholders again; OnEnable does not destroy
    // them.
    onPageMockCount = 0;
    // Placeholders stay after the items on the last page, whatever refills came since.
    for (auto& p : placeholders_) {
        if (engine::GameObject* o = p.Get(); o && last) {
            o->transform().SetParent(nullptr, false);
            o->transform().SetParent(last, false);
        }
    }
}

void Percents::SetChoosable(PercentItemUI* cell) {
    // The cell keeps this function, so weak references avoid calling into a list or cell that is
    // gone.
    engine::WeakRef<Percents> self(this);
    engine::WeakRef<PercentItemUI> weak(cell);
    cell->onClick = [self, weak] {
        if (self && weak) self->Choose(weak.Get());
    };
}

void Percents::OfferForAds(PercentItemUI* cell) {
    engine::WeakRef<Percents> self(this);
    engine::WeakRef<PercentItemUI> weak(cell);
    cell->onClick = [self, weak] {
        Percents* list = self.Get();
        auto rewarded = list && list->_ads ? list->_ads->GetRewarded() : nullptr;
        if (!rewarded) return;
        rewarded->ShowReward(
            "get_new_item",
            [self, weak] {
                // Looked up again because the reward can arrive long after the tap, when OnEnable
                // may have replaced the cells.
                Percents* l = self.Get();
                PercentItemUI* c = weak.Get();
                IPercent* progression = l ? l->Progression() : nullptr;
                if (!c || !progression) return;
                progression->OpenTrick(c->Trick);
                c->Status(PercentItemUI::State::Opened);
                // Replaces the advertisement action, so the next tap chooses the item. The reward
                // itself opens the item without choosing it.
                l->SetChoosable(c);
            },
            nullptr);
    };
}

void Percents::Choose(PercentItemUI* cell) {
    // The earlier choice goes back to Opened first, which leaves a single Current cell.
    for (auto& other : tricksUI) {
        if (PercentItemUI* c = other.Get(); c && c->Status() == PercentItemUI::State::Current)
            c->Status(PercentItemUI::State::Opened);
    }
    cell->Status(PercentItemUI::State::Current);
    if (cell->Trick) Choosen(cell->Trick->GetId());
}

std::int32_t Percents::Choosen() const {
    return engine::Prefs::GetInt(PrefsKeys::PercentsChoosen);
}

void Percents::Choosen(std::int32_t id) {
    PercentItemUI* carrier = nullptr;
    for (auto& c : tricksUI) {
        if (PercentItemUI* cell = c.Get(); cell && cell->Trick && cell->Trick->GetId() == id) {
            carrier = cell;
            break;
        }
    }
    // An id that no cell carries is neither stored nor announced.
    if (!carrier) return;
    // Compared with the key's own default: item 0 chosen on a fresh install must be stored.
    if (id != Choosen()) engine::Prefs::Set(PrefsKeys::PercentsChoosen, id);
    // Raised even when the id was already stored, since Restore relies on it to announce the saved
    // choice.
    onChooseOrRestore.Invoke(carrier->Trick->GetVisual().Open);
}

void Percents::Restore() {
    std::int32_t id = Choosen();
    for (auto& c : tricksUI) {
        if (PercentItemUI* cell = c.Get(); cell && cell->Trick && cell->Trick->GetId() == id) {
            // For an opened cell this is the same as a tap: Choose marks it Current, and the
            // stored id is not written again.
            cell->Click();
            return;
        }
    }
}

void Percents::GameInit() {
    IPercent* progression = Progression();
    if (!progression) return;
    std::int32_t id = Choosen();
    // Searches the progression and not the cells, so it works before Fill has run. It stores
    // nothing, and an unknown id raises no event.
    for (IManagingPart* item : progression->GetTricks()) {
        if (item->GetId() == id) {
            onChooseOrRestore.Invoke(item->GetVisual().Open);
            return;
        }
    }
}

}  // namespace game
