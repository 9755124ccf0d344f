/*
 * Serves remote values by key from a backend, or hands out the dummy when no server address is
 * set. The constructor fixes both keys and registers their defaults, which has to come before the
 * first read. Initialize then runs fetch, activation and the OnFetch event in that order, while
 * the getters ask the backend afresh and keep no copy.
 */
#include "services/quorvel_remote/remote.h"

#include <chrono>
#include <cmath>

#include "services/quorvel_remote/remote_dummy.h"
#include "services/quorvel_remote/remote_logger.h"

#include "sdk/remote/http_remote_config.h"

namespace quorvel::remote {

std::shared_ptr<IRemote> Remote::Create(const std::string& version) {
    std::optional<RemoteSettings> settings = RemoteSettings::Load();
    // The call does not return, so the settings can be dereferenced below.
    if (!settings) RemoteLogger().ThrowNotSetupException();
    if (settings->Url.empty()) {
        RemoteLogger logger;
        logger.SetSettings(*settings);
        logger.LogWithoutFormat("No server address: every value stays its default");
        return std::make_shared<RemoteDummy>();
    }
    sdk::remote::HttpRemoteConfig::Options options;
    options.url = settings->Url;
    // Rounds because a float seldom holds a decimal exactly: 2.3f * 1000 is about 2299.99995,
    // which a plain cast would cut to 2299 ms instead of 2300.
    options.timeout = std::chrono::milliseconds(
        std::lround(static_cast<double>(settings->FetchTimeLimit) * 1000));
    options.maxBodyBytes = settings->MaxBodyBytes;
    return std::make_shared<Remote>(std::make_shared<sdk::remote::HttpRemoteConfig>(options),
                                    version);
}

Remote::Remote(std::shared_ptr<sdk::remote::RemoteConfigBackend> backend,
               const std::string& version)
    : logger_(std::make_unique<RemoteLogger>()), backend_(std::move(backend)) {
    // Loaded here as well as in Create, since the constructor is public and can be given a backend
    // directly.
    std::optional<RemoteSettings> settings = RemoteSettings::Load();
    if (!settings) logger_->ThrowNotSetupException();
    logger_->SetSettings(*settings);
    placementKey_ = MakePlacementKey(settings->ProjectNameForVariable, version);
    logger_->LogWithoutFormat("InitializeAbVariable " + placementKey_);
    privacyKey_ = settings->PrivacyPolicyVariable;
    backend_->SetDefaultsAsync({{placementKey_, "default"}, {privacyKey_, "base"}});
}

// Project word "Demo" and version "1.4.2" give "AB_Demo_v1_4_2", so a new version reads a
// different key and does not inherit the previous one's variant.
std::string Remote::MakePlacementKey(const std::string& projectWord, const std::string& version) {
    std::string v = version;
    for (char& c : v) {
        if (c == '.') c = '_';
    }
    return "AB_" + projectWord + "_v" + v;
}

Task Remote::Initialize() {
    logger_->LogWithoutFormat("Fetching data...");
    Task task;
    // The lambda's copy of the task shares its state with the returned one. It is marked before
    // activation is requested, so a completed task does not mean the new values are active;
    // OnFetch is the signal for that.
    backend_->FetchAsync(std::chrono::seconds(0), [this, task](bool) mutable {
        // Success or not, what is active now is what the game reads.
        task.MarkCompleted();
        backend_->ActivateAsync([this](bool) { OnActivated(); });
    });
    return task;
}

void Remote::OnActivated() {
    logger_->LogWithoutFormat("Remote Fetched! " + backend_->GetValue(placementKey_));
    logger_->LogWithoutFormat("Remote Fetched! " + backend_->GetValue(privacyKey_));
    onFetch_.Raise();
}

ads::PlacementType Remote::GetPlacementType() const {
    return ads::PlacementTypeFromText(backend_->GetValue(placementKey_));
}

std::string Remote::GetPrivacyText() const {
    return backend_->GetValue(privacyKey_);
}

engine::Connection Remote::AddOnFetch(std::function<void()> callback) {
    if (!callback) return {};
    return onFetch_.Connect(std::move(callback));
}

// The plain variant and its _win form both switch the feature on; any other placement leaves it
// off.
bool Remote::ShouldEnableFeatureTest() const {
    ads::PlacementType t = GetPlacementType();
    return t == ads::PlacementType::test || t == ads::PlacementType::test_win;
}

bool Remote::ShouldEnableFeatureTest2() const {
    ads::PlacementType t = GetPlacementType();
    return t == ads::PlacementType::test2 || t == ads::PlacementType::test2_win;
}

}  // namespace quorvel::remote
