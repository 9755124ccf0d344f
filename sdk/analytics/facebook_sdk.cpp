/*
 * Records Facebook calls in a shared outbox and hands completions to a callback pump instead of
 * running them in place, so callers get their results after the method has returned.
 */
#include "sdk/analytics/facebook_sdk.h"

#include "sdk/analytics/sdk_callback_pump.h"

namespace sdk::analytics {

FacebookSdk::FacebookSdk(std::shared_ptr<ProviderOutbox> outbox) : outbox_(std::move(outbox)) {}

void FacebookSdk::Init(std::function<void()> onInitComplete) {
    outbox_->Record(kProvider, {{"call", "Init"}});
    // Captures the shared flag and not the client, so a completion that outlives the client still
    // writes to live memory. The flag is set before the callback runs, which therefore already
    // sees IsInitialized() as true.
    SdkCallbackPump::Post([flag = initialized_, done = std::move(onInitComplete)] {
        *flag = true;
        if (done) done();
    });
}

void FacebookSdk::ActivateApp() {
    outbox_->Record(kProvider, {{"call", "ActivateApp"}});
}

void FacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                              const nlohmann::json& parameters) {
    nlohmann::json call = {{"call", "LogAppEvent"}, {"name", name}, {"parameters", parameters}};
    // Without a value the key is still written, as JSON null, so the record keeps the same fields.
    call["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json();
    outbox_->Record(kProvider, std::move(call));
}

void FacebookSdk::GetAppLink(std::function<void(const std::string&)> callback) {
    outbox_->Record(kProvider, {{"call", "GetAppLink"}});
    SdkCallbackPump::Post([callback = std::move(callback)] {
        if (callback) callback("");
    });
}

void FacebookSdk::ClearAppLink() {
    outbox_->Record(kProvider, {{"call", "ClearAppLink"}});
}

void FacebookSdk::FetchDeferredAppLinkData(std::function<void(const std::string&)> callback) {
    outbox_->Record(kProvider, {{"call", "FetchDeferredAppLinkData"}});
    SdkCallbackPump::Post([callback = std::move(callback)] {
        if (callback) callback("");
    });
}

}  // namespace sdk::analytics
