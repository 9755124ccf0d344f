/*
 * Forwards events to MyTracker as regional text; in the editor the tracker is neither initialised
 * nor sent to, and each send writes one stub line instead.
 */
#include "services/quorvel_analytics/my_tracker_analytics.h"

#include "engine/core/log.h"
#include "services/quorvel_analytics/regional_text.h"

namespace quorvel::analytics {

MyTrackerAnalytics::MyTrackerAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                                       std::string myTrackerKey, char decimalSeparator,
                                       bool inEditor)
    : tracker_(std::move(outbox)),
      myTrackerKey_(std::move(myTrackerKey)),
      decimalSeparator_(decimalSeparator),
      inEditor_(inEditor) {}

void MyTrackerAnalytics::Initialize() {
    if (!inEditor_) tracker_.Init(myTrackerKey_);
    // Raised in the editor too, so whoever waits for readiness is not held up there.
    RaiseInitialized();
}

void MyTrackerAnalytics::Send(const std::string& s, const Parameters& parameters) {
    auto text = RegionalText::Of(parameters, decimalSeparator_);
    if (inEditor_) {
        engine::Log::Info(kEditorStubLine);
        return;
    }
    tracker_.TrackEvent(s, text);
}

// Tracks the name without any map; it is separate from the two-argument override and not reachable
// through IAnalyticsModule.
void MyTrackerAnalytics::Send(const std::string& s) {
    if (inEditor_) {
        engine::Log::Info(kEditorStubLine);
        return;
    }
    tracker_.TrackEvent(s);
}

}  // namespace quorvel::analytics
