// The random purchase: its price, the frame's ten hops over the page's locked skins, the one
// purchase at the end, and the button and badges that say whether a purchase is possible.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/skins/notification.h"
#include "game/skins/set_cost.h"

#include "tests/game/skins/skins_fixture.h"

namespace game {
namespace {

// Plays the random purchase on a built scene and checks what the player would see and what the
// store keeps. Scene stores the coins, builds the items and hooks its recorders to the buyer's
// events before Run, so signals raised at start are recorded too. BuyAndWatch then steps through
// an animation frame by frame, reading through FrameCell which cell holds the frame. Flags written
// straight to the store stand for owned skins and have to be there before the step that reads
// them.
struct BuyRandomTest : SkinsFixture {
    std::vector<std::int32_t> prices;
    std::vector<std::string> button;  // "on" / "off", in order
    int started = 0, ended = 0, moneyChanges = 0;

    // Balls 0..3 on page 0, 4..5 on page 1.
    void Scene(std::int32_t coins, std::vector<Item> items = {Skin(0), Skin(1), Skin(2), Skin(3),
                                                              Skin(4, 1), Skin(5, 1)}) {
        store.SetInt("Money", coins);
        Build(std::move(items));
        buy->onSetCost.Connect(buy, [this](std::int32_t p) { prices.push_back(p); });
        buy->onInteractable.Connect(buy, [this] { button.push_back("on"); });
        buy->onNotInteractable.Connect(buy, [this] { button.push_back("off"); });
        buy->onStartAnimation.Connect(buy, [this] { ++started; });
        buy->onEndAnimation.Connect(buy, [this] { ++ended; });
        money->AddListener([this] { ++moneyChanges; });
        Run();
        window->Open();
        Frames(1);
    }
    // Finds the cell through the frame's parent, since the frame is moved by reparenting. The
    // result is -1 when the frame is hidden, has no parent, or hangs under an object without a
    // SkinItem.
    std::int32_t FrameCell() const {
        engine::Transform* on = frame->transform().Parent();
        auto* cell = on ? on->gameObject().GetComponent<SkinItem>() : nullptr;
        return frame->activeSelf() && cell ? cell->GetItemId() : -1;
    }
    /// Buys, noting the cell under the frame in the middle of each hop's 0.2 s.
    std::vector<std::int32_t> BuyAndWatch() {
        // Six frames reach the middle of the first hop and twelve more the middle of the next, so
        // the tenth is read at frame 6 + 9 * 12 = 114. The last twelve frames pass the end at
        // frame 120, and the purchase is settled on return.
        std::vector<std::int32_t> hops;
        buy->BuyRandomItem();
        Frames(6);
        for (int hop = 1; hop <= BuyRandom::kHops; ++hop) {
            hops.push_back(FrameCell());
            if (hop < BuyRandom::kHops) Frames(12);
        }
        Frames(12);
        return hops;
    }
};

// The price is the number of owned skins times the unit, held down to the cap: 2 * 100 gives 200,
// while 3 * 50 = 150 is cut to 120. A zero unit or a zero cap makes the price 0.
TEST_F(BuyRandomTest, PriceFollowsTheSkinsOwnedUpToTheCap) {
    struct Case {
        int owned;
        std::int32_t unit, max, price;
    };
    const Case cases[] = {{1, 100, 500, 100}, {2, 100, 500, 200}, {4, 100, 500, 400},
                          {5, 100, 500, 500}, {6, 100, 500, 500}, {3, 50, 120, 120},
                          {2, 0, 500, 0},     {6, 100, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("owned " + std::to_string(c.owned) + ", unit " + std::to_string(c.unit) +
                     ", max " + std::to_string(c.max));
        world.reset();  // first: a world made while another lives returns to it when it goes
        world = std::make_unique<engine::World>();
        world->SetContainer(&container);
        world->BeginBuild();
        pages.clear();
        // Clears the flags of the case before, which would otherwise raise the owned count of a
        // smaller case.
        store.DeleteAll();
        for (int id = 0; id < c.owned; ++id)
            store.SetInt(std::to_string(id), 1);
        Build({Skin(0), Skin(1), Skin(2), Skin(3), Skin(4), Skin(5), Skin(6, 1)});
        // Unit and cap are set between Build and Run, so the buyer starts with this case's values.
        buy->costUnit = c.unit;
        buy->costMax = c.max;
        Run();
        EXPECT_EQ(buy->GetCurrentCost(), c.price);
    }
}

// Skin 0 is owned from the start, which leaves 1 to 3 as the pool. One purchase takes 100 of the
// 1000 coins, and with two skins owned the next costs 200, which the remaining 900 still cover.
TEST_F(BuyRandomTest, TenHopsOverThePagesLockedSkinsNeverTwiceInARowThenOnePurchase) {
    Scene(1000);
    EXPECT_EQ(buy->GetCurrentCost(), 100);
    std::vector<std::int32_t> hops = BuyAndWatch();
    ASSERT_EQ(hops.size(), 10u);
    for (std::size_t i = 0; i < hops.size(); ++i) {
        EXPECT_TRUE(hops[i] >= 1 && hops[i] <= 3) << "hop " << i << " on " << hops[i];
        if (i > 0) {
            EXPECT_NE(hops[i], hops[i - 1]) << "hop " << i;
        }
    }
    std::int32_t bought = hops.back();
    EXPECT_TRUE(Owned(bought)) << "the tenth is bought";
    EXPECT_EQ(content->GetCurrentSkin(), bought) << "and worn";
    EXPECT_EQ(store.GetInt("Money", -1), 900);
    EXPECT_EQ(moneyChanges, 1) << "the balance drops once";
    EXPECT_EQ(buy->GetCurrentCost(), 200);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(button.back(), "on");
    EXPECT_TRUE(Shown(Cell(bought)->currentIcon));
    EXPECT_FALSE(Shown(Cell(0)->currentIcon));
    EXPECT_FALSE(Shown(Cell(bought)->lockIcon));
}

// With a single locked skin the rule against repeats cannot hold, so all ten hops land on 3. With
// two left, avoiding the previous cell forces strict alternation.
TEST_F(BuyRandomTest, OneLockedSkinTakesEveryHopTwoAlternate) {
    store.SetInt("1", 1);
    store.SetInt("2", 1);
    Scene(1000);
    EXPECT_EQ(BuyAndWatch(), std::vector<std::int32_t>(10, 3));
    EXPECT_TRUE(Owned(3));

    Frames(1);
    // The pool follows the page, so only 4 and 5 are drawn now. The purchases cost at most 300 and
    // 400 with three and then four skins owned, and 1000 coins pay for both.
    buy->SetPage(1);  // 4 and 5
    std::vector<std::int32_t> hops = BuyAndWatch();
    for (std::size_t i = 1; i < hops.size(); ++i)
        EXPECT_NE(hops[i], hops[i - 1]);
    EXPECT_EQ(std::set<std::int32_t>(hops.begin(), hops.end()), (std::set<std::int32_t>{4, 5}));
    EXPECT_TRUE(Owned(hops.back()));
}

// Starting an animation reserves no coins: the balance is compared with the price again when the
// hops are over, and 40 is short of 100.
TEST_F(BuyRandomTest, TooPoorAtTheEndBuysNothingAndTakesNothing) {
    Scene(1000);
    buy->BuyRandomItem();
    Frames(30);
    store.SetInt("Money", 40);  // spent elsewhere meanwhile
    Seconds(2.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(store.GetInt("Money", -1), 40);
    for (std::int32_t id : {1, 2, 3})
        EXPECT_FALSE(Owned(id));
    EXPECT_EQ(content->GetCurrentSkin(), 0) << "choosing a locked skin changes nothing";
    EXPECT_EQ(button.back(), "off");
}

TEST_F(BuyRandomTest, TheButtonFollowsTheBalanceAndThePage) {
    Scene(99);
    EXPECT_EQ(button.back(), "off") << "99 is short of 100";
    money->AddMoney(1);
    EXPECT_EQ(button.back(), "on") << "a balance equal to the price will do";
    buy->BuyRandomItem();
    EXPECT_EQ(button.back(), "off") << "off for the whole animation";
    Seconds(2.2f);
    EXPECT_EQ(store.GetInt("Money", -1), 0);
    EXPECT_EQ(button.back(), "off") << "nothing left to pay 200 with";

    // Everything on page 0 owned: that page's button stays off however rich.
    store.SetInt("1", 1);
    // These flags reach the store without any event. The AddMoney below is what makes the button
    // look again, and by then page 0 has no locked skin left.
    store.SetInt("2", 1);
    store.SetInt("3", 1);
    money->AddMoney(5000);
    EXPECT_EQ(button.back(), "off");
    buy->BuyRandomItem();
    Frames(2);
    EXPECT_EQ(ended, 2) << "an empty pool ends at once";
    EXPECT_EQ(store.GetInt("Money", -1), 5000);
    buy->SetPage(1);
    EXPECT_EQ(button.back(), "on");
}

// Builds the scene by hand instead of calling Scene, because the badge has to be wired to the
// buyer before Run to hear the first announcement.
TEST_F(BuyRandomTest, BadgesTellAnywhereAndThePageShown) {
    store.SetInt("1", 1);
    store.SetInt("2", 1);
    store.SetInt("3", 1);  // page 0 all owned, page 1 not
    store.SetInt("Money", 1000);
    Build({Skin(0), Skin(1), Skin(2), Skin(3), Skin(4, 1), Skin(5, 1)});
    auto* badge = world->CreateObject("Badge")->AddComponent<Notification>();
    badge->notifyInfo = InterfaceTools::Slot<INotifyGetter>(buy);
    std::vector<std::string> heard;
    badge->onSmthAvailable.Connect(badge, [&] { heard.push_back("any"); });
    badge->onNotAvailable.Connect(badge, [&] { heard.push_back("none"); });
    badge->onPageAvailable.Connect(badge, [&] { heard.push_back("page"); });
    badge->onPageNotAvailable.Connect(badge, [&] { heard.push_back("not page"); });
    Run();
    // Guards the index below. Only the last two events count: the answer for all pages comes
    // first, then the one for the page shown.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], "any");
    EXPECT_EQ(heard.back(), "not page");
    heard.clear();
    buy->SetPage(1);
    EXPECT_EQ(heard.back(), "page") << "switching pages refreshes the badge at once";
    heard.clear();
    // With the balance at 0 both answers turn negative, and the exact comparison also proves that
    // one change of balance is announced once.
    money->DecMoney(1000);
    EXPECT_EQ(heard, (std::vector<std::string>{"none", "not page"}));

    world->Destroy(&badge->gameObject());
    Frames(1);
    // Cleared after the frame that follows Destroy, so whatever is heard from here on could only
    // come from a listener left behind.
    heard.clear();
    money->AddMoney(1000);
    EXPECT_TRUE(heard.empty()) << "a destroyed badge no longer listens";
}

// Deactivating the buyer half a second in cancels the purchase and still raises the end event. The
// wait of 2.5 s outlasts a full animation, so hops that resumed after reactivation would show up
// as a second end or a lower balance.
TEST_F(BuyRandomTest, ClosingMidAnimationBuysNothingAndBringsTheButtonBack) {
    Scene(1000);
    buy->BuyRandomItem();
    Frames(30);
    buy->gameObject().SetActive(false);
    buy->gameObject().SetActive(true);
    Seconds(2.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(store.GetInt("Money", -1), 1000);
    EXPECT_FALSE(buy->IsAnimating());
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(button.back(), "on");
}

TEST_F(BuyRandomTest, TheCostLabelShowsAPlainNumber) {
    auto* label = world->CreateObject("Cost")->AddComponent<engine::UIText>();
    auto* cost = label->gameObject().AddComponent<SetCost>();
    cost->cost.Reset(label);
    cost->SetCostValue(500);
    EXPECT_EQ(label->text, "500");
    // Five digits would reveal a thousands separator, which 500 cannot.
    cost->SetCostValue(12345);
    EXPECT_EQ(label->text, "12345");
}

}  // namespace
}  // namespace game
