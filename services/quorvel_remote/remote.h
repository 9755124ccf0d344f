#pragma once

#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/notification.h"
#include "services/quorvel_remote/i_remote.h"
#include "services/quorvel_remote/i_remote_logger.h"
#include "services/quorvel_remote/remote_settings.h"

#include "sdk/remote/remote_config_backend.h"

namespace quorvel::remote {

/// Remote configuration over the backend: the placement variant of the A/B test, read under a
/// key of its own for each application version, and the privacy text.
class Remote : public IRemote {
public:
    /// What the game binds: a Remote over our HTTP backend when the settings (or
    /// --remote-url) give a server address, otherwise RemoteDummy, which makes no network call
    /// at all. Throws QuorvelRemoteException when the settings asset is missing.
    static std::shared_ptr<IRemote> Create(const std::string& version = MERGELINE_VERSION);

    /// Loads the settings, builds the keys and registers the defaults with `backend`. Throws
    /// QuorvelRemoteException when the settings asset is missing.
    explicit Remote(std::shared_ptr<sdk::remote::RemoteConfigBackend> backend,
                    const std::string& version = MERGELINE_VERSION);

    /// "AB_" + project word + "_v" + the version with "_" for every ".".
    static std::string MakePlacementKey(const std::string& projectWord, const std::string& version);

    /// One fetch (cache age zero) and activation; OnFetch is raised when it ends, also when
    /// the fetch failed. The task completes once activation has started.
    Task Initialize() override;
    ads::PlacementType GetPlacementType() const override;
    std::string GetPrivacyText() const override;
    engine::Connection AddOnFetch(std::function<void()> callback) override;
    void RemoveOnFetch(engine::Connection& connection) override { connection.Disconnect(); }
    bool ShouldEnableFeatureTest() const override;
    bool ShouldEnableFeatureTest2() const override;

    const std::string& PlacementKey() const { return placementKey_; }
    const std::string& PrivacyKey() const { return privacyKey_; }

private:
    void OnActivated();

    std::unique_ptr<IRemoteLogger> logger_;
    std::shared_ptr<sdk::remote::RemoteConfigBackend> backend_;
    std::string placementKey_;
    std::string privacyKey_;
    engine::Notification<> onFetch_;
};

}  // namespace quorvel::remote
