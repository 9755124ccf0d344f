/*
 * Each send goes into the stream first and then on to the wrapped hub, so the console can list
 * what the game sent.
 */
#include "game/console/analytics_recorder.h"

#include <stdexcept>

namespace game {

AnalyticsRecorder::AnalyticsRecorder(std::shared_ptr<quorvel::analytics::IAnalytics> hub)
    : hub_(std::move(hub)) {
    if (!hub_) throw std::invalid_argument("AnalyticsRecorder: no hub to pass sends on to");
}

void AnalyticsRecorder::Send(const std::string& s, quorvel::analytics::Parameters parameters,
                             bool withoutBaseParameters) {
    // Recorded before the call below moves `parameters` away; the stream only reads them.
    stream_.Record(s, parameters);
    hub_->Send(s, std::move(parameters), withoutBaseParameters);
}

void AnalyticsRecorder::Send(const std::string& s, bool withoutBaseParameters) {
    stream_.Record(s, {});
    hub_->Send(s, withoutBaseParameters);
}

}  // namespace game
