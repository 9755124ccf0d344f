/*
 * Keeps three sets of text values: defaults, active ones, and fetched ones waiting for activation.
 * FetchAsync fills fetched_ and leaves reads unchanged; ActivateAsync moves it into active_ and
 * saves it, and the constructor loads that saved set in a later run. GetValue looks in active_
 * before defaults_. ParseAnswer checks both server answers and the saved text.
 */
#include "sdk/remote/http_remote_config.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/prefs/preferences_store.h"

namespace sdk::remote {

namespace {

constexpr const char* kAnswerName = "remote configuration answer";

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(Options options) : options_(std::move(options)) {
    LoadActive();
}

HttpRemoteConfig::~HttpRemoteConfig() {
    // The request's callback captures this, so it must not run after destruction.
    if (request_ != 0 && client_) client_->Cancel(request_);
}

void HttpRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
}

void HttpRemoteConfig::FetchAsync(std::chrono::seconds cacheAge, std::function<void(bool)> onDone) {
    auto now = std::chrono::steady_clock::now();
    // Only a successful fetch sets lastFetch_, so a failed one does not extend the cache. With a
    // cacheAge of 3600 s and a success 600 s ago, no request is sent.
    if (cacheAge.count() > 0 && lastFetch_ && now - *lastFetch_ < cacheAge) {
        if (onDone) onDone(true);  // what was fetched last is fresh enough
        return;
    }
    if (request_ != 0 && client_) client_->Cancel(request_);  // the newer fetch wins
    engine::HttpRequest request = engine::HttpRequest::Get(options_.url);
    request.timeout = options_.timeout;
    request.maxBodyBytes = options_.maxBodyBytes;
    request.headers.emplace_back("Accept", "application/json");
    // Shared with the request's callback, and still here when the client takes no request.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onDone));
    auto finish = [done](bool ok) {
        if (*done) (*done)(ok);
    };
    client_ = &engine::Http::Client();
    request_ = client_->Send(std::move(request), [this, finish](const engine::HttpResponse& r) {
        request_ = 0;
        // Starts as the client's error; ParseAnswer replaces it when the body is rejected.
        std::string why = r.error;
        std::optional<std::map<std::string, std::string>> entries;
        if (r.Ok()) entries = ParseAnswer(r.body, why);
        if (!entries) {
            engine::Log::Info("Remote configuration not fetched: " + why);
            finish(false);
            return;
        }
        fetched_ = std::move(entries);
        lastFetch_ = std::chrono::steady_clock::now();
        finish(true);
    });
    if (request_ == 0) finish(false);  // the client is shut down: the game is quitting
}

void HttpRemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    // Compared before the move below empties fetched_. Values equal to the active ones report
    // false but are still saved.
    bool changed = fetched_.has_value() && *fetched_ != active_;
    if (fetched_) {
        // The whole set is replaced, so a key absent from the new answer falls back to its
        // default.
        active_ = std::move(*fetched_);
        fetched_.reset();
        SaveActive();
    }
    if (onDone) onDone(changed);
}

std::string HttpRemoteConfig::GetValue(const std::string& key) const {
    // An active empty text counts as a value and hides the default.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

std::optional<std::map<std::string, std::string>> HttpRemoteConfig::ParseAnswer(
    std::string_view body, std::string& why) {
    nlohmann::json doc;
    try {
        doc = engine::Assets::ParseJson(body, kAnswerName);
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        why = std::string(kAnswerName) + ": entries: expected an object";
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : doc["entries"].items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The value's JSON text is kept: 5 becomes "5" and true becomes "true".
            out[key] = value.dump();
        } else {
            why = std::string(kAnswerName) + ": entries." + key + ": expected a text";
            // One null, array or nested object rejects the whole answer, including entries already
            // read.
            return std::nullopt;
        }
    }
    return out;
}

void HttpRemoteConfig::LoadActive() {
    std::string saved = engine::Prefs::GetString(kActiveValuesKey, "");
    if (saved.empty()) return;
    std::string why;
    // Kept in the answer's own shape, so one reader serves both.
    if (auto entries = ParseAnswer(saved, why)) {
        active_ = std::move(*entries);
    } else {
        engine::Log::Warning(std::string("Remote configuration: the values kept from the last "
                                         "run are unreadable, defaults serve: ") +
                             why);
    }
}

void HttpRemoteConfig::SaveActive() const {
    // Numbers and booleans are texts by now, so a server's {"entries":{"speed":5}} is saved as
    // {"entries":{"speed":"5"}} and reads back as the same map.
    nlohmann::json doc = {{"entries", active_}};
    engine::Prefs::SetString(kActiveValuesKey, doc.dump());
}

}  // namespace sdk::remote
