#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/analytics/provider_outbox.h"

namespace sdk::analytics {

/// Our Facebook app-events client. Init completes at the next frame (the SDK's own
/// callback), after which events are logged with their typed parameters:
/// {"call":"LogAppEvent","name":..,"valueToSum":null,"parameters":{..}}.
class FacebookSdk {
public:
    static constexpr const char* kProvider = "facebook";

    explicit FacebookSdk(std::shared_ptr<ProviderOutbox> outbox);

    bool IsInitialized() const { return *initialized_; }
    /// Completes later on the main loop; `onInitComplete` runs then.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    /// `parameters` is a JSON object of names to texts and numbers.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::json& parameters);
    /// The app link that opened the game ("" when none), delivered on the main loop.
    void GetAppLink(std::function<void(const std::string& url)> callback);
    void ClearAppLink();
    void FetchDeferredAppLinkData(std::function<void(const std::string& url)> callback);

private:
    std::shared_ptr<ProviderOutbox> outbox_;
    // Shared with a completion still queued when the client goes.
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

}  // namespace sdk::analytics
