/*
 * Turns each tracker call into a JSON object and queues it in the shared outbox under the
 * provider's name.
 */
#include "sdk/analytics/my_tracker.h"

namespace sdk::analytics {

MyTracker::MyTracker(std::shared_ptr<ProviderOutbox> outbox) : outbox_(std::move(outbox)) {}

void MyTracker::Init(const std::string& key) {
    initialized_ = true;
    outbox_->Record(kProvider, {{"call", "Init"}, {"withKey", !key.empty()}});
}

void MyTracker::TrackEvent(const std::string& name) {
    outbox_->Record(kProvider, {{"call", "TrackEvent"}, {"name", name}});
}

void MyTracker::TrackEvent(const std::string& name,
                           const std::map<std::string, std::string>& parameters) {
    // The name and parameters are captured by copy, because the outbox may build the JSON on its
    // writer thread after this call has returned.
    outbox_->Record(kProvider, [name, parameters] {
        return nlohmann::json{{"call", "TrackEvent"}, {"name", name}, {"parameters", parameters}};
    });
}

}  // namespace sdk::analytics
