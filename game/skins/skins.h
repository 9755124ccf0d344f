#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "engine/core/scene_event.h"
#include "engine/core/template.h"
#include "game/skins/i_skins.h"
#include "game/skins/item.h"

namespace engine {
class GameObject;
}
namespace quorvel::ads {
class IAdsService;
}
namespace quorvel::remote {
class IRemote;
}

namespace game {

class ICurrentScreen;
class IContent;
class SkinItem;
namespace SkinsUI {
class Window;
}

/// The skins grid of one tab: a cell per item on its page, the worn item's marker, and
/// choosing an owned item with a tap. The balls' grid also runs the window: it is entered from
/// the start or the end screen, each tab is reported as its own screen, and opening, closing
/// and switching tabs are framed by interstitials and banner changes.
class Skins : public engine::Component, public ISkins {
public:
    engine::WeakRef<SkinsUI::Window> window;
    /// Slot of the content (IContent).
    engine::WeakRef<engine::Component> container;
    /// One cell container per category (page).
    std::vector<engine::WeakRef<engine::GameObject>> contents;
    /// Builds one cell (an object with a SkinItem).
    engine::Template cellTemplate;
    /// The page of the worn item, at start (the grid opens on it).
    engine::SceneEvent<std::int32_t> choosePageToOutsideEvent;
    /// A tap on an owned item's cell.
    engine::SceneEvent<> chooseWithButton;
    /// Every tap on a cell, with its item id.
    engine::SceneEvent<std::int32_t> onClickContent;
    /// The tab the window shows now: "skins_balls" or "skins_guns".
    engine::SceneEvent<std::string> onShowTab;
    /// Lets locked items be chosen.
    bool test = false;

    std::vector<Item> skins;                         // copy of the content's list
    std::vector<engine::WeakRef<SkinItem>> skinsUI;  // the cells
    engine::Notification<std::int32_t> onChoose;     // a cell's tap, with its id
    engine::Notification<SpritePair> onChooseObject;
    engine::Notification<std::int32_t> chooseToOutside;

    void Construct(std::shared_ptr<quorvel::ads::IAdsService> ads,
                   std::shared_ptr<ICurrentScreen> screenHandler,
                   std::shared_ptr<quorvel::remote::IRemote> remote);
    void InjectFrom(engine::Container& c) override;

    SkinItem* GetSkinItem(const Item& item) override;
    void UpdateSkins() override;
    void Choose(std::int32_t id) override { OnClick(id); }
    SpritePair GetCurrentSkinObject() const override;
    engine::ListenerId AddChooseListener(std::function<void(const SpritePair&)> l) override;
    void RemoveChooseListener(engine::ListenerId id) override;

    engine::ListenerId AddChooseListener(std::function<void(std::int32_t)> l);
    void RemoveListener(engine::ListenerId id);
    void ClearListeners();
    std::int32_t GetCurrentSkin() const;
    /// A tap on the item's cell: chooses it when owned (or in test).
    void OnClick(std::int32_t itemID);

    void SetStartscreen();
    void SetEndscreen();
    /// An interstitial towards the tab, then the window opens on it.
    void OpenWindow();
    /// The banner comes back; an interstitial towards the screen left, then the window closes.
    void CloseWindow();
    void EnterFromStartscreen();
    void EnterFromEndscreen();
    void Back();
    void ShowAdsOnBallTabClick();
    void ShowAdsOnGunsTabClick();

    /// The screen the window was entered from, and the tab it opens on.
    const std::string& PreviousScreen() const { return _previousScreen; }
    const std::string& PreviousTab() const { return _previousTab; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    IContent* Content() const;
    void Reload();
    void AfterChoice();
    void MarkCurrent();
    void SetScreen(const std::string& name);
    void ShowBanner(bool show);
    /// Asks for an interstitial towards `target`; `then` runs when it ends or fails (at once
    /// without an ads service).
    void Interstitial(const std::string& target, std::function<void()> then);

    std::shared_ptr<quorvel::ads::IAdsService> _ads;
    std::shared_ptr<ICurrentScreen> _screen;
    std::string _previousScreen;
    std::string _previousTab = "skins_balls";
    engine::ListenerId contentListener_ = 0;
    bool listening_ = false;
    engine::ListenerId chooseListener_ = 0;
    bool busy_ = false;  // an interstitial before opening or closing is under way
};

}  // namespace game
