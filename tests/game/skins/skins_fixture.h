/*
 * Builds a small skins scene in a bare world for tests to drive frame by frame, with the
 * advertisements replaced by doubles that record calls. SetUp installs the store, binds the ads
 * service and the screen holder into the container and opens the build; Build then makes the
 * objects and fills their slots, and Run closes the build and steps the first frame. Build
 * therefore has to come between SetUp and Run, and a listener that should hear what the start
 * raises has to be connected before Run. The world owns the scene objects, so the raw pointers
 * kept here are good only until it is reset.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/interface_tools.h"
#include "game/economy/money_store.h"
#include "game/level/play_holds.h"
#include "game/skins/buy_random.h"
#include "game/skins/content_manager.h"
#include "game/skins/skin_item.h"
#include "game/skins/skins.h"
#include "game/skins/skins_ui_window.h"
#include "game/startup/screen_manager.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/i_banner.h"
#include "services/quorvel_ads/i_interstitial_base.h"

namespace game {

/// An interstitial that records the screens it was asked to show towards and ends each show
/// at once, or keeps it for the test to end.
class RecordingInterstitial : public quorvel::ads::IInterstitialBase {
public:
    // When false, the end callback runs before ShowInterstitial returns, so a test sees the result
    // at once; when true it is parked in `pendingEnd` until the test calls it.
    bool later = false;
    std::vector<std::string> targets;
    // Holds only the latest parked callback: another show with `later` set replaces it. The
    // fixture owns the interstitial, so the callback can outlive the world.
    std::function<void()> pendingEnd;

    bool InterstitialIsLoaded() const override { return true; }
    void RequestInterstitial(bool) override {}
    void ShowInterstitial(const std::string& target, std::function<void()> onEnd,
                          std::function<void()>, bool) override {
        // Recorded before the end callback runs, so if that callback shows another interstitial
        // the targets still stand in call order.
        targets.push_back(target);
        if (later) {
            pendingEnd = std::move(onEnd);
        } else if (onEnd) {
            onEnd();
        }
    }
    void SetEnabled(bool) override {}
    quorvel::ads::InterstitialLaunchCondition GetIsInterstitialCanLaunch() const override {
        return {};
    }
    void SetIsInterstitialCanLaunch(quorvel::ads::InterstitialLaunchCondition) override {}
    std::function<void()> GetInterstitialLaunched() const override { return {}; }
    void SetInterstitialLaunched(std::function<void()>) override {}
    engine::Connection AddListenerOnPaidEvent(quorvel::ads::PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection& c) override { c.Disconnect(); }
};

/// A banner that remembers whether it was last shown or hidden.
class RecordingBanner : public quorvel::ads::IBanner {
public:
    std::vector<bool> shows;  // true: shown, false: hidden, in call order

    void RequestBanner() override {}
    void ShowBanner() override { shows.push_back(true); }
    void HideBanner() override { shows.push_back(false); }
    float GetBannerHeight() const override { return 0; }
    bool IsLoaded() const override { return true; }
    engine::Connection AddBannerShowListener(std::function<void(bool)>) override { return {}; }
    void RemoveBannerShowListener(engine::Connection& c) override { c.Disconnect(); }
    void SetEnabled(bool) override {}
    engine::Connection AddOnBannerLoad(std::function<void()>) override { return {}; }
    void RemoveOnBannerLoad(engine::Connection& c) override { c.Disconnect(); }
    engine::Connection AddListenerOnPaidEvent(quorvel::ads::PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection& c) override { c.Disconnect(); }
};

/// A world with an in-memory store, the recording ads and a screen holder, and a small skins
/// scene: the content, its grid with one container per page, a window, a coin store and the
/// random purchase. Build with Items(...), then Run().
struct SkinsFixture : ::testing::Test {
    // One frame at 60 per second; Frames steps by it and Seconds divides by it.
    static constexpr float kFrame = 1.0f / 60.0f;

    // Declared ahead of `world`, like the container: members are destroyed in reverse order, so
    // both outlast a world that is still alive then.
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<RecordingInterstitial> interstitial = std::make_shared<RecordingInterstitial>();
    std::shared_ptr<RecordingBanner> banner = std::make_shared<RecordingBanner>();
    std::shared_ptr<ScreenManager> screen = std::make_shared<ScreenManager>("startscreen");
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();

    // Null until Build fills them, and dangling once the world is reset, since the world owns the
    // objects.
    ContentManager* content = nullptr;
    Skins* grid = nullptr;
    SkinsUI::Window* window = nullptr;
    MoneyStore* money = nullptr;
    BuyRandom* buy = nullptr;
    engine::GameObject* frame = nullptr;
    // Indexed by category: pages[1] is where skins made with page 1 go.
    std::vector<engine::GameObject*> pages;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // Holds are reached through static calls, so one left by an earlier test would otherwise
        // carry over into this one.
        PlayHolds::ReleaseAll();
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetCurrentInterstitial(interstitial);
        ads->SetBanner(banner);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        container.BindInstance<ICurrentScreen>(screen);
        world->SetContainer(&container);
        // The build stays open until Run, so components start with their slots already filled.
        world->BeginBuild();
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();  // while its world is still there to take the time scale
        // The world goes before the store is taken away, so a component that uses Prefs while
        // being destroyed still finds one.
        world.reset();
        engine::Prefs::SetStore(nullptr);
    }

    /// A ball skin; `page` is its category.
    static Item Skin(std::int32_t id, std::int32_t page = 0) {
        Item item;
        item.itemName = "Skin " + std::to_string(id);
        item.itemId = id;
        item.categoryId = page;
        // The pictures carry the id, so Skin(4, 1) has "back4" and "fore4" and a test can tell
        // whose picture a cell shows.
        item.spritePair = {engine::Sprite("back" + std::to_string(id)),
                           engine::Sprite("fore" + std::to_string(id))};
        return item;
    }

    /// The scene over `items`, in `pageCount` pages.
    void Build(std::vector<Item> items, int pageCount = 2) {
        engine::GameObject* data = world->CreateObject("Skins");
        content = data->AddComponent<ContentManager>();
        // Set before the build ends, so the list is complete when the grid starts.
        content->skins = std::move(items);
        money = data->AddComponent<MoneyStore>();
        engine::GameObject* windowObj = world->CreateObject("Skins Window");
        windowObj->AddComponent<engine::RectTransform>();
        window = windowObj->AddComponent<SkinsUI::Window>();
        for (int i = 0; i < pageCount; ++i) {
            engine::GameObject* page =
                world->CreateObject("Page " + std::to_string(i), &windowObj->transform());
            page->AddComponent<engine::RectTransform>();
            pages.push_back(page);
        }
        frame = world->CreateObject("Selection Frame", &windowObj->transform());
        frame->AddComponent<engine::RectTransform>();
        // The frame and the window begin hidden; the pages under the window keep their own active
        // flag.
        frame->SetActive(false);
        windowObj->SetActive(false);

        engine::GameObject* gridObj = world->CreateObject("Ball Skins");
        grid = gridObj->AddComponent<Skins>();
        grid->window.Reset(window);
        grid->container = InterfaceTools::Slot<IContent>(content);
        for (engine::GameObject* page : pages)
            grid->contents.emplace_back(page);
        // Makes one cell with the six parts its SkinItem refers to. It captures nothing from
        // Build, so it can still run after Build has returned.
        grid->cellTemplate = engine::Template("Cell", [](engine::World& w) {
            engine::GameObject* cell = w.CreateObject("Cell");
            cell->AddComponent<engine::RectTransform>();
            auto* item = cell->AddComponent<SkinItem>();
            auto part = [&](const char* name) {
                engine::GameObject* o = w.CreateObject(name, &cell->transform());
                o->AddComponent<engine::RectTransform>();
                return o;
            };
            // These two slots take the Image, as the grid puts sprites there; the other four take
            // the object itself, which is switched on or off.
            item->back.Reset(part("Back")->AddComponent<engine::Image>());
            item->fore.Reset(part("Fore")->AddComponent<engine::Image>());
            item->preview.Reset(part("Preview"));
            item->inactiveBackground.Reset(part("Veil"));
            item->lockIcon.Reset(part("Lock"));
            item->currentIcon.Reset(part("Current"));
            return cell;
        });
        // Shares the content, the grid and the money store with the rest of the scene, so a
        // purchase shows in the same objects the tests look at.
        buy = gridObj->AddComponent<BuyRandom>();
        buy->money = InterfaceTools::Slot<IMoney>(money);
        buy->container = InterfaceTools::Slot<IContent>(content);
        buy->skins = InterfaceTools::Slot<ISkins>(grid);
        buy->selectionFrame.Reset(frame);
    }
    /// Ends the build and runs the first frame (starts).
    void Run() {
        world->EndBuild();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(kFrame);
    }
    // Adds half a frame before cutting to an integer: 0.5 s is 30 frames, but a float quotient of
    // 29.999 would be cut to 29.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Goes through the content's list because the grid is asked by item, not by id. Null for an id
    // that the content doesn't have.
    SkinItem* Cell(std::int32_t id) {
        for (const Item& item : content->skins)
            if (item.itemId == id) return grid->GetSkinItem(item);
        return nullptr;
    }
    // Reads the store directly: the key is the bare id and 1 means owned, so Owned(3) looks for
    // "3". A missing key reads as 0, not owned.
    bool Owned(std::int32_t id) const { return store.GetInt(std::to_string(id), 0) == 1; }
    // False for an empty reference as well as a hidden object. Only the object's own flag counts,
    // so a cell's part can be shown while the window above it is hidden.
    static bool Shown(const engine::WeakRef<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
};

}  // namespace game
