/*
 * Drives a banner through load, show, hide and revenue on a configurable ad network and checks the
 * order in which analytics lines and listener calls land in one shared journal. A test calls Make,
 * acts on the block, then calls Settle so that queued results arrive before the expectations read
 * them. A test that needs other network settings calls MakeNetwork before Make, because the block
 * is built on the network.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/quorvel_ads/banner.h"

#include "tests/services/quorvel_ads/ad_block_fixture.h"

namespace quorvel::ads {
namespace {

struct BannerTest : AdBlockFixture {
    std::unique_ptr<Banner> block;
    std::vector<engine::Connection> connections;

    // SetEnabled runs before the listeners are attached, so nothing it might announce gets into
    // the journal.
    void Make(bool enabled = true) {
        block = std::make_unique<Banner>("ban-unit", analytics, *network, world);
        block->SetEnabled(enabled);
        connections.push_back(block->AddBannerShowListener(
            [this](bool shown) { journal.push_back(shown ? "shown" : "hidden"); }));
        connections.push_back(block->AddOnBannerLoad(Note("OnBannerLoad")));
    }
};

TEST_F(BannerTest, LoadsHiddenThenShowsAndReportsRevenueOnTheMainLoop) {
    Make();
    block->RequestBanner();
    Settle();
    EXPECT_TRUE(block->IsLoaded());
    EXPECT_FALSE(block->IsVisible());
    EXPECT_FLOAT_EQ(block->GetBannerHeight(), network->Settings().bannerHeight);
    block->ShowBanner();
    Settle(0);
    EXPECT_TRUE(block->IsVisible());
    // The start line comes before the load callback, and revenue comes last. A price of 0.0002 is
    // written in exponent form as 2e-04, so the expected text has to keep that form.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"ad_ban_start placement_id=ban-unit", "OnBannerLoad",
                                        "shown", "ad_ban_paid placement_id=ban-unit price=2e-04"}));
    EXPECT_FALSE(analytics.offMainLoop);
}

TEST_F(BannerTest, AFailedLoadHasNoHeightAndTellsListenersHidden) {
    sdk::ads::AdNetworkSettings settings;
    settings.fillRate = 0;
    MakeNetwork(settings);
    Make();
    block->RequestBanner();
    Settle();
    EXPECT_FALSE(block->IsLoaded());
    EXPECT_EQ(block->GetBannerHeight(), 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
}

TEST_F(BannerTest, DisabledNeitherLoadsNorShowsButStillHides) {
    Make(false);
    block->RequestBanner();
    block->ShowBanner();
    block->HideBanner();
    Settle();
    EXPECT_FALSE(block->IsLoaded());
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
}

// Two finished requests must leave one paid dispatcher, not two, and the revenue of the later show
// still has to arrive.
TEST_F(BannerTest, RequestsKeepOneLivePaidDispatcher) {
    Make();
    block->RequestBanner();
    Settle();
    block->RequestBanner();
    Settle();
    EXPECT_EQ(Dispatchers("Banner Paid Dispatcher"), 1u);
    block->ShowBanner();
    Settle(0);
    EXPECT_EQ(journal.back(), "ad_ban_paid placement_id=ban-unit price=2e-04");
}

}  // namespace
}  // namespace quorvel::ads
