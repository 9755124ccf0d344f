/*
 * Builds a cell per item, turns taps into choices and moves between the screens around the skins
 * window. A tap travels from the cell through onChoose to OnClick, which checks ownership, stores
 * the id in the content, moves the marker and tells the listeners. The content's change
 * notification leads back to Reload, so changes made elsewhere show up as well. Opening and
 * closing put their remaining steps in a callback given to Interstitial, and share busy_,
 * _previousScreen and _previousTab.
 */
#include "game/skins/skins.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "game/economy/interface_tools.h"
#include "game/skins/i_content.h"
#include "game/skins/skin_item.h"
#include "game/skins/skins_ui_window.h"
#include "game/startup/i_current_screen.h"
#include "game/startup/screen_names.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_ads/i_interstitial_base.h"
#include "services/quorvel_remote/i_remote.h"

namespace game {

void Skins::Construct(std::shared_ptr<quorvel::ads::IAdsService> ads,
                      std::shared_ptr<ICurrentScreen> screenHandler,
                      std::shared_ptr<quorvel::remote::IRemote>) {
    _ads = std::move(ads);
    _screen = std::move(screenHandler);
}

void Skins::InjectFrom(engine::Container& c) {
    Construct(c.TryResolve<quorvel::ads::IAdsService>(), c.TryResolve<ICurrentScreen>(),
              c.TryResolve<quorvel::remote::IRemote>());
}

IContent* Skins::Content() const {
    return InterfaceTools::GetInteface<IContent>(container);
}

SkinItem* Skins::GetSkinItem(const Item& item) {
    for (auto& cell : skinsUI) {
        if (SkinItem* c = cell.Get(); c && c->GetItemId() == item.itemId) return c;
    }
    return nullptr;
}

void Skins::UpdateSkins() {
    Reload();
}

void Skins::Reload() {
    IContent* content = Content();
    if (!content) return;
    // A copy is enough for showing ownership, since Item::IsUnlocked looks the flag up by id in
    // the preferences.
    skins = content->GetAllSkins();
    // Cells are built once; later calls take the other branch and refresh them by id, so an item
    // that joins the list afterwards gets no cell.
    if (skinsUI.empty() && cellTemplate && !contents.empty()) {
        engine::World& world = gameObject().world();
        for (const Item& item : skins) {
            // Clamped to the last container: with three containers, category 5 lands on index 2. A
            // negative category would turn into a huge unsigned number and land there too.
            auto page = std::min(static_cast<std::size_t>(item.categoryId), contents.size() - 1);
            engine::GameObject* parent = contents[page].Get();
            engine::GameObject* object =
                world.Instantiate(cellTemplate, parent ? &parent->transform() : nullptr);
            SkinItem* cell = object ? object->GetComponent<SkinItem>() : nullptr;
            if (!cell) continue;
            cell->SetSkinData(item);
            // Captured by value, because item refers to an element of skins, which the next Reload
            // overwrites.
            std::int32_t id = item.itemId;
            cell->onClick.Connect(this, [this, id] {
                // OnClick runs inside this call while the grid is enabled, so the choice is
                // already made when chooseWithButton is raised.
                onChoose.Raise(id);
                if (IContent* c = Content(); c && c->IsUnlocked(id)) chooseWithButton.Raise();
            });
            skinsUI.emplace_back(cell);
        }
    } else {
        for (const Item& item : skins) {
            if (SkinItem* cell = GetSkinItem(item)) cell->SetSkinData(item);
        }
    }
    MarkCurrent();
}

void Skins::MarkCurrent() {
    std::int32_t current = GetCurrentSkin();
    for (auto& cell : skinsUI) {
        if (SkinItem* c = cell.Get()) c->SetCurrent(c->GetItemId() == current);
    }
}

// Searches the content's live list rather than the skins copy, so the answer does not depend on an
// earlier Reload.
SpritePair Skins::GetCurrentSkinObject() const {
    IContent* content = Content();
    if (!content) return {};
    std::int32_t current = content->GetCurrentSkin();
    for (const Item& item : content->GetAllSkins())
        if (item.itemId == current) return item.spritePair;
    return {};
}

engine::ListenerId Skins::AddChooseListener(std::function<void(const SpritePair&)> l) {
    return onChooseObject.Add(std::move(l));
}

void Skins::RemoveChooseListener(engine::ListenerId id) {
    onChooseObject.Remove(id);
}

// Separate from the SpritePair overload: an id returned here belongs to chooseToOutside and must
// go to RemoveListener, not RemoveChooseListener.
engine::ListenerId Skins::AddChooseListener(std::function<void(std::int32_t)> l) {
    return chooseToOutside.Add(std::move(l));
}

void Skins::RemoveListener(engine::ListenerId id) {
    chooseToOutside.Remove(id);
}

void Skins::ClearListeners() {
    chooseToOutside.Clear();
}

std::int32_t Skins::GetCurrentSkin() const {
    IContent* content = Content();
    // Without content the result is -1, below the range the catalog accepts for ids.
    return content ? content->GetCurrentSkin() : -1;
}

void Skins::OnClick(std::int32_t itemID) {
    // Raised before the ownership check, so taps on locked cells are heard too.
    onClickContent.Raise(itemID);
    IContent* content = Content();
    if (!content) return;
    if (!test && !content->IsUnlocked(itemID)) return;
    content->SetCurrentSkin(itemID);
    // The content's notification reloads the grid only when the id changed and Start has
    // subscribed; this call covers the other cases.
    MarkCurrent();
    AfterChoice();
}

void Skins::AfterChoice() {
    chooseToOutside.Raise(GetCurrentSkin());
    onChooseObject.Raise(GetCurrentSkinObject());
}

void Skins::OnEnable() {
    Reload();
    // Guards against a second registration, which would run OnClick twice for one tap.
    if (!listening_) {
        chooseListener_ = onChoose.Add([this](std::int32_t id) { OnClick(id); });
        listening_ = true;
    }
}

void Skins::OnDisable() {
    if (listening_) onChoose.Remove(chooseListener_);
    listening_ = false;
}

void Skins::Start() {
    IContent* content = Content();
    Reload();  // the content's own start may have owned its first item since the cells were made
    // Runs even without content, in which case listeners get id -1 and an empty pair.
    AfterChoice();
    if (!content) return;
    contentListener_ = content->AddListener([this] { Reload(); });
    std::int32_t current = content->GetCurrentSkin();
    for (const Item& item : content->GetAllSkins()) {
        // Looks up the worn item's page; when the worn id matches no item, no page is announced.
        if (item.itemId == current) choosePageToOutsideEvent.Raise(item.categoryId);
    }
}

void Skins::OnDestroy() {
    // Zero stands for no subscription, as when Start found no content.
    if (IContent* content = Content(); content && contentListener_) {
        content->RemoveListener(contentListener_);
    }
    contentListener_ = 0;
}

// Screens and advertisements.

void Skins::SetScreen(const std::string& name) {
    if (_screen) _screen->SetCurrentScreen(name);
}

void Skins::ShowBanner(bool show) {
    auto banner = _ads ? _ads->GetBanner() : nullptr;
    if (!banner) return;
    if (show) {
        banner->ShowBanner();
    } else {
        banner->HideBanner();
    }
}

void Skins::Interstitial(const std::string& target, std::function<void()> then) {
    auto interstitial = _ads ? _ads->GetCurrentInterstitial() : nullptr;
    // With nothing to show, the continuation runs before this function returns, so callers must
    // have set their state, such as busy_, beforehand.
    if (!interstitial) {
        if (then) then();
        return;
    }
    // The advertisement may end after the scene has gone: a dead grid hears nothing.
    engine::WeakRef<Skins> self(this);
    std::function<void()> after;
    if (then) {
        after = [self, then] {
            if (self.Get()) then();
        };
    }
    // The same continuation serves both callbacks, so the flow goes on whether the interstitial
    // ends or fails.
    interstitial->ShowInterstitial(target, after, after, false);
}

void Skins::SetStartscreen() {
    SetScreen(ScreenNames::StartScreen);
}

void Skins::SetEndscreen() {
    SetScreen(ScreenNames::End);
}

void Skins::OpenWindow() {
    SkinsUI::Window* w = window.Get();
    if (busy_ || (w && w->IsOpen())) return;  // a second tap while the first is under way
    busy_ = true;
    Interstitial(_previousTab, [this] {
        // Cleared first, so the window can be closed again once this callback is done.
        busy_ = false;
        Reload();
        // The screen is read after the interstitial, and any screen other than these two leaves
        // the screen, banner and tab as they are while the window still opens.
        std::string screen = _screen ? _screen->GetCurrentScreen() : "";
        if (screen == ScreenNames::End) {
            EnterFromEndscreen();
        } else if (screen == ScreenNames::StartScreen) {
            EnterFromStartscreen();
        }
        if (SkinsUI::Window* win = window.Get()) win->Open();
    });
}

void Skins::CloseWindow() {
    SkinsUI::Window* w = window.Get();
    if (busy_ || (w && !w->IsOpen())) return;
    busy_ = true;
    ShowBanner(true);
    // Falls back to the end screen when the window was never entered through one of the Enter
    // methods.
    std::string target = _previousScreen.empty() ? ScreenNames::End : _previousScreen;
    Interstitial(target, [this] {
        busy_ = false;
        Back();
        if (SkinsUI::Window* win = window.Get()) win->Close();
    });
}

void Skins::EnterFromStartscreen() {
    _previousScreen = ScreenNames::StartScreen;
    SetScreen(_previousTab);
    // The banner is hidden on the balls tab and shown on the guns tab; the tab handlers below keep
    // the same rule.
    ShowBanner(_previousTab != ScreenNames::SkinsBalls);
    onShowTab.Raise(_previousTab);
}

void Skins::EnterFromEndscreen() {
    _previousScreen = ScreenNames::End;
    SetScreen(_previousTab);
    ShowBanner(_previousTab != ScreenNames::SkinsBalls);
    onShowTab.Raise(_previousTab);
}

void Skins::Back() {
    std::string shown = _screen ? _screen->GetCurrentScreen() : "";
    // Must precede SetScreen, which replaces the name read above. Closing on "skins_guns" stores
    // that tab, so the next OpenWindow returns to it.
    if (shown == ScreenNames::SkinsBalls || shown == ScreenNames::SkinsGuns) _previousTab = shown;
    SetScreen(_previousScreen);
}

void Skins::ShowAdsOnBallTabClick() {
    if (_screen && _screen->GetCurrentScreen() == ScreenNames::SkinsBalls) return;
    // Holds the tab being left while the window is open; Back overwrites it with the tab shown at
    // closing.
    _previousTab = ScreenNames::SkinsGuns;
    // No continuation is passed, so the tab switches at once instead of waiting for the
    // interstitial to end.
    Interstitial(ScreenNames::SkinsBalls, nullptr);
    SetScreen(ScreenNames::SkinsBalls);
    ShowBanner(false);
    onShowTab.Raise(ScreenNames::SkinsBalls);
}

void Skins::ShowAdsOnGunsTabClick() {
    if (_screen && _screen->GetCurrentScreen() == ScreenNames::SkinsGuns) return;
    _previousTab = ScreenNames::SkinsBalls;
    Interstitial(ScreenNames::SkinsGuns, nullptr);
    SetScreen(ScreenNames::SkinsGuns);
    ShowBanner(true);
    onShowTab.Raise(ScreenNames::SkinsGuns);
}

}  // namespace game
