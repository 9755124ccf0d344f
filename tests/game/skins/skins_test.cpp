// The skins grid and window: a cell per skin on its page, choosing owned skins, and the
// screens and advertisements that frame opening, closing and switching tabs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/skins/skins_fixture.h"

namespace game {
namespace {

struct SkinsTest : SkinsFixture {
    std::vector<std::string> tabs;
    std::vector<std::int32_t> clicks, outside;
    std::vector<SpritePair> chosen;
    // -1 means no page was reported, as pages count from 0.
    std::int32_t startPage = -1;

    void Scene() {
        // Ids 0 to 2 go to page 0 and ids 3 and 4 to page 1, which gives the pages 3 and 2 cells.
        Build({Skin(0), Skin(1), Skin(2), Skin(3, 1), Skin(4, 1)});
        // Connected before Run, because the grid's start already reports a page and a choice.
        grid->onShowTab.Connect(grid, [this](std::string tab) { tabs.push_back(tab); });
        grid->onClickContent.Connect(grid, [this](std::int32_t id) { clicks.push_back(id); });
        // The lambda's parameter picks the overload: this one hears the id of the chosen skin, the
        // next its pair of sprites.
        grid->AddChooseListener([this](std::int32_t id) { outside.push_back(id); });
        grid->AddChooseListener([this](const SpritePair& p) { chosen.push_back(p); });
        grid->choosePageToOutsideEvent.Connect(grid, [this](std::int32_t p) { startPage = p; });
        Run();
    }
};

TEST_F(SkinsTest, CellsSitOnTheirPagesAndTheWornOneIsMarked) {
    // The grid takes the worn skin from the store when it starts, so both keys are written before
    // Scene.
    store.SetInt("3", 1);
    store.SetInt("CurrentSkin", 3);
    Scene();
    EXPECT_EQ(pages[0]->transform().Children().size(), 3u);
    EXPECT_EQ(pages[1]->transform().Children().size(), 2u);
    EXPECT_EQ(startPage, 1) << "the grid opens on the worn skin's page";
    EXPECT_TRUE(Shown(Cell(3)->currentIcon));
    EXPECT_FALSE(Shown(Cell(0)->currentIcon));
    EXPECT_TRUE(Shown(Cell(0)->preview)) << "the first skin is owned";
    EXPECT_FALSE(Shown(Cell(0)->lockIcon));
    EXPECT_TRUE(Shown(Cell(1)->lockIcon));
    EXPECT_TRUE(Shown(Cell(1)->inactiveBackground));
    EXPECT_FALSE(Shown(Cell(1)->preview));
    EXPECT_EQ(Cell(4)->fore.Get()->sprite, engine::Sprite("fore4"));
    EXPECT_EQ(Cell(4)->back.Get()->sprite, engine::Sprite("back4"));
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(outside.back(), 3) << "the start runs the choice's step once";

    // A second update has to reuse the three cells; making them anew would leave six on the page.
    grid->UpdateSkins();
    EXPECT_EQ(pages[0]->transform().Children().size(), 3u) << "cells are made once";
}

TEST_F(SkinsTest, ALockedCellOnlyReportsTheTapAnOwnedOneIsWorn) {
    Scene();
    // The start has reported the worn skin already; clearing leaves only what the taps cause.
    outside.clear();
    Cell(2)->Click();
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{2}));
    // Skin 0 is worn when nothing is stored, and a tap on a locked cell leaves it so.
    EXPECT_EQ(content->GetCurrentSkin(), 0);
    EXPECT_TRUE(outside.empty());

    content->UnlockSkinContent(2);
    // The cells are brought up to date after the unlock, before the next tap.
    grid->UpdateSkins();
    Cell(2)->Click();
    EXPECT_EQ(content->GetCurrentSkin(), 2);
    EXPECT_EQ(store.GetInt("CurrentSkin", -1), 2);
    EXPECT_TRUE(Shown(Cell(2)->currentIcon));
    EXPECT_FALSE(Shown(Cell(0)->currentIcon));
    EXPECT_EQ(outside, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(chosen.back(), Skin(2).spritePair);

    Cell(2)->Click();  // the worn one again: nothing stored anew, the step runs again
    EXPECT_EQ(outside, (std::vector<std::int32_t>{2, 2}));
}

TEST_F(SkinsTest, FromTheEndScreenTheBallsTabHidesTheBannerAndTheGunsTabShowsIt) {
    Scene();
    // Sets the screen that PreviousScreen gives back, so it comes before opening.
    grid->SetEndscreen();
    grid->OpenWindow();
    EXPECT_EQ(interstitial->targets, (std::vector<std::string>{"skins_balls"}));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(PlayHolds::IsHeld("Skins Window")) << "the window holds play";
    EXPECT_EQ(screen->GetCurrentScreen(), "skins_balls");
    EXPECT_EQ(grid->PreviousScreen(), "end");
    ASSERT_FALSE(banner->shows.empty());
    // Only the last entry matters, because the banner may be switched more than once on the way.
    EXPECT_FALSE(banner->shows.back());

    grid->ShowAdsOnBallTabClick();  // the tab shown: nothing
    EXPECT_EQ(interstitial->targets.size(), 1u);
    grid->ShowAdsOnGunsTabClick();
    EXPECT_EQ(interstitial->targets.back(), "skins_guns");
    EXPECT_EQ(interstitial->targets.size(), 2u);
    EXPECT_EQ(screen->GetCurrentScreen(), "skins_guns");
    EXPECT_TRUE(banner->shows.back());
    // Opening reports its tab as well as switching does, and the ignored tap on the shown tab adds
    // no third entry.
    EXPECT_EQ(tabs, (std::vector<std::string>{"skins_balls", "skins_guns"}));
}

TEST_F(SkinsTest, ClosingFromTheGunsTabReopensOnIt) {
    Scene();
    grid->SetStartscreen();
    grid->OpenWindow();
    grid->ShowAdsOnGunsTabClick();
    grid->CloseWindow();
    // The interstitial on closing is aimed at the screen being returned to, not at the tab being
    // left.
    EXPECT_EQ(interstitial->targets.back(), "startscreen");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(PlayHolds::IsHeld("Skins Window"));
    // IsOpen is false already, but the object's own flag is looked at only after a frame has
    // passed.
    Frames(1);
    EXPECT_FALSE(window->gameObject().activeSelf()) << "closed, the window's object goes";
    EXPECT_EQ(screen->GetCurrentScreen(), "startscreen");

    // Opened a second time without naming a tab, the grid goes by the one it was closed on.
    grid->OpenWindow();
    EXPECT_EQ(interstitial->targets.back(), "skins_guns");
    EXPECT_EQ(screen->GetCurrentScreen(), "skins_guns");
    EXPECT_EQ(tabs.back(), "skins_guns");
    EXPECT_TRUE(banner->shows.back()) << "the guns tab keeps the banner";
}

TEST_F(SkinsTest, TheWindowWaitsForTheInterstitialAndASecondTapIsIgnored) {
    Scene();
    interstitial->later = true;
    grid->OpenWindow();
    // The first show hasn't ended, so this call must not ask for another: one target is recorded,
    // not two.
    grid->OpenWindow();
    EXPECT_EQ(interstitial->targets.size(), 1u);
    EXPECT_FALSE(window->IsOpen());
    // Stands for the player closing the advertisement; the window opens inside this call, without
    // a frame.
    interstitial->pendingEnd();
    EXPECT_TRUE(window->IsOpen());

    grid->CloseWindow();
    EXPECT_TRUE(banner->shows.back()) << "the banner comes back before the interstitial ends";
    EXPECT_TRUE(window->IsOpen());
    // Closing has parked its own callback over the one from opening, so this call ends the close.
    interstitial->pendingEnd();
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(SkinsTest, AnInterstitialEndingAfterTheSceneIsGoneDoesNothing) {
    Scene();
    interstitial->later = true;
    grid->OpenWindow();
    // Copied out so that it can be called once the world, and the grid with it, is destroyed.
    // TearDown resets the world again, which does nothing on an empty pointer.
    std::function<void()> end = interstitial->pendingEnd;
    world.reset();
    end();  // must not touch the destroyed grid
    // Getting here is the whole check: a callback that still used the grid would be touching freed
    // memory.
    SUCCEED();
}

}  // namespace
}  // namespace game
