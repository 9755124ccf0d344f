#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/notification.h"
#include "engine/core/object.h"
#include "services/quorvel_ads/ad_network_pump.h"
#include "services/quorvel_ads/ads_environment.h"
#include "services/quorvel_ads/i_ads_logger.h"
#include "services/quorvel_ads/i_ads_service.h"
#include "services/quorvel_ads/i_interstitial.h"
#include "services/quorvel_ads/limitations.h"
#include "services/quorvel_ads/quorvel_ads_settings.h"
#include "services/quorvel_analytics/i_analytics.h"

namespace quorvel::ads {

/// The game's advertising facade. Initialize learns the language code, picks the main or
/// the alternative network ("ru", "be", "uk"), reads that network's settings asset, makes
/// the three blocks for the placement variant, applies the stored ads switch, attaches the
/// pacing and requests the first ads.
class AdsService : public IAdsService {
public:
    static constexpr const char* kAdsEnabledKey = "AdsShowLogic.Ads";
    static constexpr const char* kPersonalizedKey = "GoogleAds.PersonilizedAds";

    AdsService(std::shared_ptr<analytics::IAnalytics> analytics, std::shared_ptr<IAdsLogger> logger,
               AdsEnvironment environment = {});
    ~AdsService() override;

    /// Throws QuorvelAdsException (settings asset missing) or engine::AssetError (bad
    /// settings) when the code arrives during the call, before any block exists; a code that
    /// arrives later logs the error instead and releases `onInterstitialLoaded`.
    void Initialize(PlacementType placementType, std::function<void()> onInterstitialLoaded,
                    bool isSplash) override;
    Placements GetPlacements() const override { return placements_; }
    bool IsPersonalized() const override;
    void SetPersonalized(bool value) override;
    void DisableAds() override;
    std::shared_ptr<IBanner> GetBanner() const override { return banner_; }
    void SetBanner(std::shared_ptr<IBanner> banner) override { banner_ = std::move(banner); }
    std::shared_ptr<IRewarded> GetRewarded() const override { return rewarded_; }
    void SetRewarded(std::shared_ptr<IRewarded> rewarded) override {
        rewarded_ = std::move(rewarded);
    }
    std::shared_ptr<IInterstitialBase> GetCurrentInterstitial() const override {
        return currentInterstitial_;
    }
    void SetCurrentInterstitial(std::shared_ptr<IInterstitialBase> interstitial) override {
        currentInterstitial_ = std::move(interstitial);
    }
    bool GetAdsEnabled() const override;
    void SetAdsEnabled(bool value) override;
    void EnableAds(bool isSplash) override;
    engine::Connection AddListenerOnPaidEvent(PaidListener listener) override;
    void RemoveListenerOnPaidEvent(engine::Connection& connection) override;

    /// Whether the blocks are the alternative network's; false until initialised.
    bool IsAlternative() const { return alternative_; }
    bool IsInitialized() const { return network_ != nullptr; }
    /// The network in use; null until initialised.
    sdk::ads::AdNetwork* Network() const { return network_.get(); }
    /// The full-screen ads on screen now (for the card that plays them), else null.
    std::shared_ptr<sdk::ads::AdObject> ShowingInterstitial() const;
    std::shared_ptr<sdk::ads::AdObject> ShowingRewarded() const;
    /// Whether the banner strip is up, and how tall it is in pixels.
    bool IsBannerVisible() const;
    const QuorvelAdsSettings& Settings() const { return settings_; }
    /// The pacing; null when ads were off at initialisation.
    Limitations* GetLimitations() const { return limitations_.get(); }

private:
    void OnCode(const std::string& code, PlacementType placementType, bool isSplash);
    /// A code that arrived after Initialize returned could not be acted on.
    void ReportFailure(const std::string& what);
    void SelectPlacements(PlacementType placementType, const std::string& file);
    void CreateBlocks();
    void RequestAds(bool isSplash);
    engine::World& World() const;

    std::shared_ptr<analytics::IAnalytics> analytics_;
    std::shared_ptr<IAdsLogger> logger_;
    AdsEnvironment environment_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for a late code answer

    QuorvelAdsSettings settings_;
    PlacementMap placementMap_;
    Placements placements_;
    std::function<void()> onInterstitialLoaded_;
    bool alternative_ = false;
    bool requested_ = false;  // Initialize was called

    engine::Notification<const RevenueReport&, const std::string&, const std::string&>
        paidListeners_;

    // Declared before the blocks, which talk to it until they are gone.
    std::unique_ptr<sdk::ads::AdNetwork> network_;
    engine::WeakRef<AdNetworkPump> pump_;
    std::shared_ptr<IRewarded> rewarded_;
    std::shared_ptr<IBanner> banner_;
    std::shared_ptr<IInterstitial> interstitial_;
    std::shared_ptr<IInterstitialBase> currentInterstitial_;
    std::vector<engine::Connection> blockPaid_;
    // After the blocks: it takes its hooks off them as it goes.
    std::unique_ptr<Limitations> limitations_;
};

}  // namespace quorvel::ads
