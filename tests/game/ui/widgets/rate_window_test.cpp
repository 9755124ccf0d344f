/*
 * Builds a rate window with five stars and follows a rating from the choice to its result. Choose
 * lights the stars up to the choice, dims the rest and makes the rate button tappable; Rate then
 * closes the window, reports the number through onRated, and either opens the store page or raises
 * onLowRating. The address opener is replaced by one that records, and listeners collect what the
 * window and stars report. The opener and the play holds are global, so SetUp and TearDown both
 * reset the holds and TearDown removes the opener.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/open_address.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/play_holds.h"
#include "game/ui/widgets/rate_window.h"
#include "game/ui/widgets/star.h"
#include "game/ui/widgets/store_page.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

constexpr engine::Color kBase = engine::Color::Hex(0x34406e);
constexpr engine::Color kLit = engine::Color::Hex(0xffc93c);
constexpr engine::Color kDim = engine::Color::Hex(0x171d36);

struct RateWindowTest : EconomyFixture {
    RateWindow* window = nullptr;
    engine::Button* rate = nullptr;
    std::vector<Star*> stars;
    std::vector<engine::Image*> backs;
    std::vector<engine::GameObject*> icons, digits;
    std::vector<std::pair<engine::Transform*, float>> springs;
    std::vector<std::string> opened;
    std::vector<std::int32_t> ratings;
    int lowRatings = 0;

    void SetUp() override {
        EconomyFixture::SetUp();
        PlayHolds::ReleaseAll();
        engine::OpenAddress::SetOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
        window = Add<RateWindow>("Rate Window");
        rate = Add<engine::Button>("Rate Button");
        window->rateButton.Reset(rate);
        for (int i = 0; i < 5; ++i) {
            auto* back = Add<engine::Image>("Star " + std::to_string(i + 1));
            engine::GameObject* icon = world->CreateObject("Icon", &back->transform());
            engine::GameObject* digit = world->CreateObject("Digit", &back->transform());
            auto* star = back->gameObject().AddComponent<Star>();
            star->buttonElements = {engine::WeakRef<engine::Image>(back),
                                    engine::WeakRef<engine::GameObject>(icon),
                                    engine::WeakRef<engine::GameObject>(digit)};
            // A state is a colour, the child to show and a scale. The digit belongs to the base
            // state, and the icon serves both the lit and the dimmed one.
            star->baseState = {kBase, engine::WeakRef<engine::GameObject>(digit), 1};
            star->activeState = {kLit, engine::WeakRef<engine::GameObject>(icon), 1.1f};
            star->disabledState = {kDim, engine::WeakRef<engine::GameObject>(icon), 0.9f};
            // The listener only records the request, so the tests check which scale a star asks
            // for and not the size it ends up with.
            star->startScaleAnimation.AddListener(
                [this](engine::Transform* t, float s) { springs.emplace_back(t, s); });
            window->stars.emplace_back(star);
            stars.push_back(star);
            backs.push_back(back);
            icons.push_back(icon);
            digits.push_back(digit);
        }
        window->onRated.AddListener([this](std::int32_t r) { ratings.push_back(r); });
        window->onLowRating.AddListener([this] { ++lowRatings; });
        Run();
    }
    void TearDown() override {
        // The opener captures this fixture, so it has to go before the fixture does, or a later
        // call would reach a destroyed object.
        engine::OpenAddress::SetOpener(nullptr);
        PlayHolds::ReleaseAll();
        EconomyFixture::TearDown();
    }
    std::vector<engine::Color> Colours() const {
        std::vector<engine::Color> c;
        for (engine::Image* b : backs)
            c.push_back(b->color);
        return c;
    }
};

TEST_F(RateWindowTest, OpensWithNoStarChosenAndRateNotYetTappable) {
    window->Open();
    EXPECT_TRUE(PlayHolds::IsHeld("Rate Window"));
    EXPECT_EQ(Colours(), std::vector<engine::Color>(5, kBase));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(digits[i]->activeSelf());
        EXPECT_FALSE(icons[i]->activeSelf());
    }
    EXPECT_FALSE(rate->interactable);
    // Calling Rate directly goes past the disabled button, so the window itself must refuse while
    // no star is chosen.
    window->Rate();
    EXPECT_TRUE(window->IsOpen()) << "no rating to send yet";
    EXPECT_TRUE(ratings.empty());
}

TEST_F(RateWindowTest, TheStarsUpToTheChoiceLightAndTheRestDim) {
    window->Open();
    // Drops whatever was recorded up to the opening, so that the five entries counted below are
    // those of Choose, one for each star.
    springs.clear();
    window->Choose(3);
    EXPECT_EQ(window->Chosen(), 3);
    EXPECT_EQ(Colours(), (std::vector<engine::Color>{kLit, kLit, kLit, kDim, kDim}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(icons[i]->activeSelf());
        EXPECT_FALSE(digits[i]->activeSelf());
    }
    ASSERT_EQ(springs.size(), 5u);
    EXPECT_EQ(springs[0].first, &backs[0]->transform());
    // With a choice of 3, index 2 is the last lit star and asks for 1.1, while index 3 is the
    // first dimmed one and asks for 0.9.
    EXPECT_FLOAT_EQ(springs[2].second, 1.1f);
    EXPECT_FLOAT_EQ(springs[3].second, 0.9f);
    EXPECT_TRUE(rate->interactable);

    // A second choice replaces the first; out of range is clamped to the stars.
    window->Choose(9);
    EXPECT_EQ(Colours(), std::vector<engine::Color>(5, kLit));
    // The lower bound is 1 and not 0, so a number out of range cannot take a choice back.
    window->Choose(-2);
    EXPECT_EQ(window->Chosen(), 1);
}

TEST_F(RateWindowTest, AHighRatingOpensTheStorePageALowOneStaysInTheGame) {
    struct Case {
        std::int32_t stars;
        bool store;
    };
    // The cases sit on both sides of the limit: 4 is the lowest rating that opens the store and 3
    // the highest that does not. One window serves all four, so each Open must accept a new choice
    // after the last Rate.
    for (Case c : {Case{5, true}, Case{4, true}, Case{3, false}, Case{1, false}}) {
        SCOPED_TRACE(c.stars);
        opened.clear();
        lowRatings = 0;
        window->Open();
        window->Choose(c.stars);
        window->Rate();
        EXPECT_FALSE(window->IsOpen());
        EXPECT_FALSE(PlayHolds::IsHeld("Rate Window"));
        // ratings is not cleared between the cases, so only its last entry belongs to this one.
        EXPECT_EQ(ratings.back(), c.stars);
        if (c.store) {
            EXPECT_EQ(opened,
                      (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                                std::string(StorePage::kPackageIdentifier)}));
            EXPECT_EQ(lowRatings, 0);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(lowRatings, 1);
        }
    }
}

TEST_F(RateWindowTest, AStarOpensTheSameStorePageAndShowsAtFullSize) {
    backs[0]->transform().localScale = {1.1f, 1.1f, 1.1f};
    // Switching the object off and on makes the star enable again, which puts its scale back to
    // one; otherwise the 1.1 set above would remain.
    backs[0]->gameObject().SetActive(false);
    backs[0]->gameObject().SetActive(true);
    EXPECT_EQ(backs[0]->transform().localScale, engine::Vector3::One());
    stars[0]->OpenGamePage();
    EXPECT_EQ(opened, (std::vector<std::string>{StorePage::Address()}));
}

}  // namespace
}  // namespace game
