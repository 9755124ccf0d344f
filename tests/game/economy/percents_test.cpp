// The progression list: cells and their states, choosing, taking an earned item for an
// advertisement, and the choice re-applied at start.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coloring.h"
#include "game/economy/percent_item_ui.h"
#include "game/economy/percents.h"
#include "game/economy/prefs_keys.h"

#include "tests/game/economy/percents_fixture.h"

namespace game {
namespace {

using State = PercentItemUI::State;

// Builds one list cell the way a scene prefab would, with every reference PercentItemUI uses in
// these tests wired by hand. Percents calls it through cellTemplate for each cell, and the last
// test calls it directly, so a part added to PercentItemUI has to be wired here for both.
engine::GameObject* BuildCell(engine::World& world) {
    engine::GameObject* cell = world.CreateObject("Percent Cell");
    cell->AddComponent<engine::Image>();
    auto* ui = cell->AddComponent<PercentItemUI>();
    ui->background = cell->AddComponent<Coloring>();
    auto child = [&](const char* name) { return world.CreateObject(name, &cell->transform()); };
    ui->percent = child("Percent")->AddComponent<engine::UIText>();
    ui->locked = child("Locked")->AddComponent<engine::Image>();
    ui->fillPart = child("Fill")->AddComponent<engine::Image>();
    ui->preview = child("Preview")->AddComponent<engine::Image>();
    ui->current = child("Current");
    ui->currentBall = child("Current Ball");
    ui->ads = child("Ads");
    return cell;
}

// Tests seed the store first, then call Build for the items, BuildList for the list and Run to
// start the scene. The order matters: the saved keys must be in place before the list reads them.
struct PercentsTest : PercentsFixture {
    Percents* list = nullptr;
    engine::GameObject *page0 = nullptr, *page1 = nullptr;
    std::vector<std::string> applied;

    // Needs Build to have run, since the list is handed the fixture's manager here. The listener
    // keeps only sprite names, so applied is the ordered record of every picture the list has sent
    // out.
    void BuildList() {
        list = Add<Percents>("Percents");
        list->tricks = manager;
        list->cellTemplate = engine::Template("Percent Cell", BuildCell);
        page0 = world->CreateObject("Page 0");
        page1 = world->CreateObject("Page 1");
        list->contents = {page0, page1};
        list->onChooseOrRestore.AddListener(
            [this](engine::Sprite s) { applied.push_back(s.name); });
    }
    std::vector<State> States() {
        std::vector<State> out;
        for (auto& c : list->tricksUI)
            out.push_back(c->Status());
        return out;
    }
    PercentItemUI* Cell(int i) { return list->tricksUI[static_cast<std::size_t>(i)].Get(); }
    // Switching the object off and on makes the list refill itself. Without the extra frame the
    // child counts would still include the cells being replaced.
    void Reopen() {
        list->gameObject().SetActive(false);
        list->gameObject().SetActive(true);
        Frames(1);  // the old cells go at the end of the frame
    }
};

TEST_F(PercentsTest, CellsShowEachItemsStateOnItsPage) {
    store.SetInt(PrefsKeys::Exp, 30);
    // Item ids here are the index plus 10, so the two flags below belong to items 0 and 1. With
    // the current index at 3, items 0 to 2 count as earned, and item 2 has no flag, which leaves
    // it Ready.
    store.SetInt(PrefsKeys::PercentsManagerCurrent, 3);
    store.SetInt("Percent.10", 1);
    store.SetInt("Percent.11", 1);
    Build(6);
    BuildList();
    Run();
    // Items 0 and 1 taken, 2 earned and not taken, 3 being earned, 4 and 5 ahead.
    EXPECT_EQ(States(), (std::vector<State>{State::Opened, State::Opened, State::Ready,
                                            State::Closed, State::Soon, State::Soon}));
    EXPECT_EQ(Cell(3)->percent->text, "30%");
    EXPECT_TRUE(Cell(2)->ads->activeSelf());
    EXPECT_TRUE(Cell(3)->fillPart->gameObject().activeSelf());
    EXPECT_FALSE(Cell(4)->preview->gameObject().activeSelf());
    // A page takes four items, so six items split into 4 and 2.
    EXPECT_EQ(page0->transform().ChildCount(), 4);
    EXPECT_EQ(page1->transform().ChildCount(), 2 + 8) << "items 4 and 5, then the placeholders";

    Reopen();
    EXPECT_EQ(list->tricksUI.size(), 6u) << "a refill does not duplicate cells";
    EXPECT_EQ(page1->transform().ChildCount(), 2 + 8) << "nor the placeholders";
    // Index 9 is the last of the ten children. A null Trick marks a placeholder, so this fails if
    // the refill appends the new item cells behind the placeholders.
    EXPECT_EQ(page1->transform().GetChild(9)->gameObject().GetComponent<PercentItemUI>()->Trick,
              nullptr)
        << "placeholders stay last";
}

TEST_F(PercentsTest, AFreshInstallShowsTheItemBeingEarnedClosedAtZero) {
    // The second argument gives the number of items already taken, here 0 and 1. No experience is
    // stored, so item 2 has to read 0% from the default.
    Build(4, 2);
    BuildList();
    Run();
    EXPECT_EQ(States(),
              (std::vector<State>{State::Opened, State::Opened, State::Closed, State::Soon}));
    EXPECT_EQ(Cell(2)->percent->text, "0%");
}

TEST_F(PercentsTest, ChoosingMarksOneCellPersistsAndSendsItsPicture) {
    Build(3, 2);
    manager->tricks[0].trickID = 0;  // id 0 must persist as any other
    BuildList();
    Run();
    EXPECT_TRUE(applied.empty()) << "nothing chosen yet";
    Cell(0)->Click();
    // The fallback of 1000 is the value for no choice, so reading 0 proves that id 0 was really
    // written and not taken for an empty choice.
    EXPECT_EQ(store.GetInt(PrefsKeys::PercentsChoosen, 1000), 0);
    Cell(1)->Click();
    // Choosing item 1 also has to put cell 0 back from Current to Opened.
    EXPECT_EQ(States(), (std::vector<State>{State::Opened, State::Current, State::Closed}));
    EXPECT_EQ(Cell(1)->preview->sprite.name, "open1");
    EXPECT_TRUE(Cell(1)->current->activeSelf());
    EXPECT_EQ(applied, (std::vector<std::string>{"open0", "open1"}));
    Cell(2)->Click();
    EXPECT_EQ(store.GetInt(PrefsKeys::PercentsChoosen, 0), 11) << "a locked item is not chosen";
    // Calls the list directly with an id no cell has; the stored 11, the id of item 1, must
    // survive.
    list->Choosen(999);
    EXPECT_EQ(store.GetInt(PrefsKeys::PercentsChoosen, 0), 11) << "no cell carries 999";

    // Reopening replaces the cells, so the Current mark can only come back from the stored id.
    Reopen();
    EXPECT_EQ(States(), (std::vector<State>{State::Opened, State::Current, State::Closed}))
        << "the choice is restored on reopening";
}

TEST_F(PercentsTest, AnEarnedItemIsTakenInTheListForAnAdvertisement) {
    // A current index of 1 with no unlock flag leaves item 0 earned but not taken.
    store.SetInt(PrefsKeys::PercentsManagerCurrent, 1);
    Build(2);
    BuildList();
    Run();
    ASSERT_EQ(Cell(0)->Status(), State::Ready);
    rewarded->answer = ScriptedRewarded::Answer::NotLoaded;
    Cell(0)->Click();
    EXPECT_EQ(Cell(0)->Status(), State::Ready);
    rewarded->answer = ScriptedRewarded::Answer::Grant;
    Cell(0)->Click();
    EXPECT_EQ(Cell(0)->Status(), State::Opened);
    EXPECT_TRUE(Item(0)->GetUnlocked());
    Cell(0)->Click();
    EXPECT_EQ(Cell(0)->Status(), State::Current) << "from now on a tap chooses it";
    // Two entries for three clicks: the refused request is recorded as well, while the last click
    // hits an opened cell and asks for no advertisement.
    EXPECT_EQ(rewarded->shown, (std::vector<std::string>{"get_new_item", "get_new_item"}));
}

TEST_F(PercentsTest, TheStoredChoiceIsAppliedAtStart) {
    store.SetInt(PrefsKeys::PercentsChoosen, 11);
    Build(3, 2);
    BuildList();
    // With the list closed, GameInit has to find the chosen item's picture without relying on an
    // open page.
    list->gameObject().SetActive(false);  // the list is not open at start
    Run();
    list->GameInit();
    EXPECT_EQ(applied, (std::vector<std::string>{"open1"}));
    // 1000 means nothing is chosen, so the second GameInit sends no picture and the count stays at
    // 1.
    store.SetInt(PrefsKeys::PercentsChoosen, 1000);
    list->GameInit();
    EXPECT_EQ(applied.size(), 1u) << "none chosen";
}

TEST(PercentItemUI, ThePercentIsTruncated) {
    engine::World world;
    auto* cell = BuildCell(world)->GetComponent<PercentItemUI>();
    struct Case {
        float value;
        const char* text;
        float fill;
    };
    // The value is clamped to 0..1 before use, so 1.5 gives 100% and -1 gives 0%. 0.999 becomes
    // 99.9 and is cut to 99. 0.29f is slightly below 0.29: multiplied by 100 as a float it rounds
    // to 29, but as a double it stays under 29 and would be cut to 28.
    for (Case c : {Case{0.999f, "99%", 0.999f}, Case{0.29f, "29%", 0.29f}, Case{1.5f, "100%", 1.0f},
                   Case{-1, "0%", 0}}) {
        cell->SetPercent(c.value);
        EXPECT_EQ(cell->percent->text, c.text);
        EXPECT_FLOAT_EQ(cell->fillPart->fillAmount, c.fill);
    }
}

}  // namespace
}  // namespace game
