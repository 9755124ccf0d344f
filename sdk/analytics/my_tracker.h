#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/provider_outbox.h"

namespace sdk::analytics {

/// Our MyTracker client: initialised with a key, tracks events with text parameters. Line
/// forms: {"call":"Init","withKey":bool} and {"call":"TrackEvent","name":..,"parameters":{..}}.
class MyTracker {
public:
    static constexpr const char* kProvider = "mytracker";

    explicit MyTracker(std::shared_ptr<ProviderOutbox> outbox);
    /// The key itself is never written anywhere.
    void Init(const std::string& key);
    bool IsInitialized() const { return initialized_; }
    void TrackEvent(const std::string& name);
    void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters);

private:
    std::shared_ptr<ProviderOutbox> outbox_;
    bool initialized_ = false;
};

}  // namespace sdk::analytics
