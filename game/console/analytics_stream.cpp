/*
 * Counts sends by event name and in total, and keeps the newest ones as text, so the counts stay
 * complete after old entries leave the list.
 */
#include "game/console/analytics_stream.h"

namespace game {

void AnalyticsStream::Record(const std::string& event,
                             const quorvel::analytics::Parameters& parameters, bool listed) {
    // A new event starts at 0 in the map, so its first send gets count 1.
    const int count = ++counts_[event];
    ++total_;
    if (!listed) return;
    std::string text;
    for (const auto& [name, value] : parameters) {
        if (name == "client_id") continue;
        if (!text.empty()) text += ", ";
        text += name + "=" + value.ToString();
    }
    latest_.push_front({event, std::move(text), count});
    if (latest_.size() > kKept) latest_.pop_back();
}

int AnalyticsStream::Count(const std::string& event) const {
    auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace game
