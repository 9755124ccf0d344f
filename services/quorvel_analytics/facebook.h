#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/quorvel_analytics/module_base.h"

#include "sdk/analytics/facebook_sdk.h"

namespace quorvel::analytics {

/// The Facebook app-events module: ready once the SDK has initialised and the app is
/// activated; events before that are held, class-wide.
class Facebook : public ModuleBase {
public:
    static constexpr const char* kFbInitKey = "FbInit";

    /// One held event: its name and parameter map as received.
    struct HeldEvent {
        std::string name;
        nlohmann::json parameters;
    };

    explicit Facebook(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                      bool inEditor = false);

    void Initialize() override;
    void Send(const std::string& s, const Parameters& parameters) override;

    sdk::analytics::FacebookSdk& Sdk() { return sdk_; }
    static std::vector<HeldEvent>& Held() { return held_; }

private:
    void Activate();

    inline static std::vector<HeldEvent> held_;
    sdk::analytics::FacebookSdk sdk_;
    bool inEditor_;
    // Ends with the module, so a late SDK callback finds nothing to call.
    std::shared_ptr<Facebook*> self_ = std::make_shared<Facebook*>(this);
};

}  // namespace quorvel::analytics
