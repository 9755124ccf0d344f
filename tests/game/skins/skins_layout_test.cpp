// The skins window and its button at phone size: nothing covers anything else, on the start
// screen or in either tab of the window, and all of it stays on screen.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scenes/economy_ui.h"
#include "scenes/game_ui.h"
#include "scenes/skins_ui.h"

namespace game {
namespace {

struct Box {
    std::string name;
    engine::UiRect rect;
};

// Takes corners 0 and 2 as the lowest and highest: (10, 20) and (110, 60) give a rect at (10, 20)
// of size 100 by 40. The object must have a RectTransform, as it is used unchecked.
engine::UiRect CanvasRect(engine::GameObject* o) {
    engine::Vector2 c[4];
    o->GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
    return {c[0], c[2] - c[0]};
}

// Each box is checked against the screen once and against the boxes after it, so a pair is
// reported a single time.
void ExpectApart(const std::vector<Box>& boxes, const engine::UiRect& screen) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const engine::UiRect& a = boxes[i].rect;
        EXPECT_TRUE(screen.Contains(a.min) && screen.Contains(a.max())) << boxes[i].name;
        // Both rects shrink by 1 on each side, so neighbours that touch or share a sliver still
        // pass: spans 0..100 and 99..200 become 1..99 and 100..199.
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(a.Inset(1).Overlaps(boxes[j].rect.Inset(1)))
                << boxes[i].name << " covers " << boxes[j].name;
    }
}

// Shown children of `parent`; the nodes in `open` count by their children instead.
std::vector<Box> ShownParts(engine::Transform& parent,
                            const std::vector<engine::GameObject*>& open) {
    std::vector<Box> boxes;
    for (engine::Transform* child : parent.Children()) {
        engine::GameObject* o = &child->gameObject();
        // Hidden nodes are dropped before `open` is looked at, so both tab panels can be listed
        // there and only the shown one adds its parts.
        if (!o->activeSelf() || !o->GetComponent<engine::RectTransform>()) continue;
        if (o->name == "Selection Frame") continue;  // laid over a cell by design
        if (std::find(open.begin(), open.end(), o) != open.end()) {
            for (Box& inner : ShownParts(*child, open))
                boxes.push_back(std::move(inner));
        } else {
            boxes.push_back({o->name, CanvasRect(o)});
        }
    }
    return boxes;
}

struct SkinsLayoutTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    scenes::GameUi ui;
    scenes::SkinsUi skins;
    engine::UiRect screen;

    void SetUp() override {
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        engine::Prefs::SetStore(&store);
        // The scene function fills `ui` and `skins`, so they can be used only after LoadScene. The
        // skins part is built last and is given the finished `ui`.
        world.RegisterScene("Game", [&](engine::World& w) {
            ui = scenes::BuildGameUi(w);
            scenes::BuildEconomyUi(w, ui);
            skins = scenes::BuildSkinsUi(w, ui, 2);
        });
        world.LoadScene("Game");
        // A frame runs before any corner is read, so the rects are those of a running scene.
        world.Step(1.0f / 60);
        screen = CanvasRect(ui.startScreen);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

TEST_F(SkinsLayoutTest, TheStartScreensSkinsButtonCoversNothing) {
    std::vector<Box> boxes = ShownParts(ui.startRect->transform(), {});
    // Without this the test would also pass with the button missing or hidden, since it would then
    // cover nothing.
    ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [](const Box& b) { return b.name == "Skins Button"; }));
    ExpectApart(boxes, screen);
}

TEST_F(SkinsLayoutTest, EitherTabKeepsEveryPartApart) {
    skins.root->SetActive(true);
    for (bool guns : {false, true}) {
        SCOPED_TRACE(guns ? "guns" : "balls");
        // Both tabs are set on each pass, one on and the other off, so nothing is left over from
        // the pass before.
        scenes::ShowTabLook(skins.balls, !guns);
        scenes::ShowTabLook(skins.guns, guns);
        world.Step(1.0f / 60);
        std::vector<Box> boxes =
            ShownParts(skins.main->transform(), {skins.balls.panel, skins.guns.panel});
        // Guards against an empty pass: a tab whose parts were hidden would have nothing to
        // overlap.
        EXPECT_GE(boxes.size(), guns ? 7u : 11u);
        ExpectApart(boxes, screen);
    }
}

}  // namespace
}  // namespace game
