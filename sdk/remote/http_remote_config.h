#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"

#include "sdk/remote/remote_config_backend.h"

namespace sdk::remote {

/// Our remote configuration backend: one GET of a JSON document {"entries": {"key": "value"}}
/// through the game's HTTP client. Activated values live in the preferences store, so a run
/// starts from what the last one activated.
class HttpRemoteConfig : public RemoteConfigBackend {
public:
    /// Where the activated values are kept between runs.
    static constexpr const char* kActiveValuesKey = "RemoteConfig.ActiveValues";

    struct Options {
        std::string url;  // http:// or https:// only
        std::chrono::milliseconds timeout{5000};
        std::size_t maxBodyBytes = 256u << 10;
    };

    explicit HttpRemoteConfig(Options options);
    /// A fetch in flight is dropped: its completion will not run.
    ~HttpRemoteConfig() override;
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    void SetDefaultsAsync(std::map<std::string, std::string> defaults) override;
    void FetchAsync(std::chrono::seconds cacheAge, std::function<void(bool)> onDone) override;
    void ActivateAsync(std::function<void(bool)> onDone) override;
    std::string GetValue(const std::string& key) const override;

    /// The entries of a server answer, or why it is not one (the answer is then ignored
    /// whole). Values are texts; numbers and booleans are taken as their text.
    static std::optional<std::map<std::string, std::string>> ParseAnswer(std::string_view body,
                                                                         std::string& why);

private:
    void LoadActive();
    void SaveActive() const;

    Options options_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // not yet activated
    std::optional<std::chrono::steady_clock::time_point> lastFetch_;
    engine::HttpClient* client_ = nullptr;  // the one the fetch went to
    engine::HttpRequestId request_ = 0;
};

}  // namespace sdk::remote
