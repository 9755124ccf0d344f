/*
 * Passes events to the Facebook SDK as typed JSON, or keeps them in a list shared by the class
 * until the SDK is initialised. Activation then sends the held events in arrival order, handles
 * app links and only after that raises the ready notification.
 */
#include "services/quorvel_analytics/facebook.h"

#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/typed_json.h"

namespace quorvel::analytics {

Facebook::Facebook(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox, bool inEditor)
    : sdk_(std::move(outbox)), inEditor_(inEditor) {}

void Facebook::Initialize() {
    if (sdk_.IsInitialized()) {
        Activate();
        return;
    }
    std::weak_ptr<Facebook*> self = self_;
    sdk_.Init([self] {
        // The module may be gone when the SDK calls back; the weak pointer then fails to lock and
        // nothing runs.
        if (auto alive = self.lock()) (*alive)->Activate();
    });
}

void Facebook::Activate() {
    sdk_.ActivateApp();
    std::vector<HeldEvent> held;
    held.swap(held_);
    for (const HeldEvent& e : held) {
        if (!e.parameters.is_null()) sdk_.LogAppEvent(e.name, std::nullopt, e.parameters);
    }
    if (!inEditor_) {
        if (engine::Prefs::HasKey(kFbInitKey)) {
            std::weak_ptr<Facebook*> self = self_;
            sdk_.GetAppLink([self](const std::string&) {
                if (auto alive = self.lock()) (*alive)->sdk_.ClearAppLink();
            });
        } else {
            // Written on the first activation outside the editor, so later ones take the branch
            // above.
            engine::Prefs::SetInt(kFbInitKey, 1);
            sdk_.FetchDeferredAppLinkData([](const std::string&) {});
        }
    }
    RaiseInitialized();
}

void Facebook::Send(const std::string& s, const Parameters& parameters) {
    nlohmann::json typed = TypedJson(parameters);
    if (sdk_.IsInitialized()) {
        sdk_.LogAppEvent(s, std::nullopt, typed);
    } else {
        held_.push_back({s, std::move(typed)});
    }
}

}  // namespace quorvel::analytics
