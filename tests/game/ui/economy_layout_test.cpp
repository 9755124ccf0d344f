// The economy's parts sit on the start screen and in the end window without covering anything
// else there, and stay on screen.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "scenes/economy_ui.h"
#include "scenes/game_ui.h"

namespace game {
namespace {

struct Box {
    std::string name;
    engine::UiRect rect;
};

engine::UiRect CanvasRect(engine::GameObject* o) {
    engine::Vector2 c[4];
    o->GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
    return {c[0], c[2] - c[0]};
}

template <class C>
Box Of(C* part) {
    engine::GameObject* o = &part->gameObject();
    return {o->name, CanvasRect(o)};
}
Box Of(engine::GameObject* o) {
    return {o->name, CanvasRect(o)};
}

// No two boxes share more than their border, and each lies inside `screen`.
void ExpectApart(const std::vector<Box>& boxes, const engine::UiRect& screen) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const engine::UiRect& a = boxes[i].rect;
        EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max())) << boxes[i].name;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(a.Inset(1).Overlaps(boxes[j].rect.Inset(1)))
                << boxes[i].name << " covers " << boxes[j].name;
    }
}

struct EconomyLayoutTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    scenes::GameUi ui;
    scenes::EconomyUi economy;
    engine::UiRect screen;

    void SetUp() override {
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);  // the ball colours
        engine::Prefs::SetStore(&store);
        world.RegisterScene("Game", [&](engine::World& w) {
            ui = scenes::BuildGameUi(w);
            economy = scenes::BuildEconomyUi(w, ui);
        });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
        screen = CanvasRect(ui.startScreen);  // it fills the canvas
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

// Every shown child of `parent` with a rectangle; `open` lists the nodes whose children count
// instead of themselves.
std::vector<Box> ShownParts(engine::Transform& parent,
                            const std::vector<engine::GameObject*>& open = {}) {
    std::vector<Box> boxes;
    for (engine::Transform* child : parent.Children()) {
        engine::GameObject* o = &child->gameObject();
        if (!o->activeSelf() || !o->GetComponent<engine::RectTransform>()) continue;
        if (std::find(open.begin(), open.end(), o) != open.end()) {
            for (Box& inner : ShownParts(*child))
                boxes.push_back(std::move(inner));
        } else {
            boxes.push_back(Of(o));
        }
    }
    return boxes;
}

TEST_F(EconomyLayoutTest, StartScreenCounterCoversNothing) {
    ExpectApart(ShownParts(ui.startRect->transform()), screen);
}

TEST_F(EconomyLayoutTest, WonEndWindowKeepsEveryPartApart) {
    ui.end.main->sizeDelta.y = scenes::EconomyUi::kWonPanelHeight;
    ui.end.root->SetActive(true);
    economy.rewards.root->SetActive(true);
    world.Step(1.0f / 60);
    ui.retryButton->gameObject().SetActive(false);  // a win offers Next
    std::vector<Box> boxes = ShownParts(ui.end.main->transform(), {economy.rewards.root});
    EXPECT_GE(boxes.size(), 10u);
    ExpectApart(boxes, screen);
    // The counter is a badge on the panel's top edge: clear of the top bar's level above it.
    engine::UiRect panel = CanvasRect(&ui.end.main->gameObject());
    engine::UiRect counter = CanvasRect(economy.endCoins.root);
    EXPECT_LT(counter.min.y, panel.max().y);
    EXPECT_GT(counter.max().y, panel.max().y);
}

TEST_F(EconomyLayoutTest, OfferButtonsAndPictureApart) {
    ui.end.main->sizeDelta.y = scenes::EconomyUi::kWonPanelHeight;
    ui.end.root->SetActive(true);
    economy.offer.root->SetActive(true);
    world.Step(1.0f / 60);
    const scenes::EconomyUi::Offer& o = economy.offer;
    for (engine::GameObject* button : {o.freeButton, o.adsButton})
        ExpectApart({Of(o.picture), Of(button), Of(o.noThanks)}, screen);
}

}  // namespace
}  // namespace game
