#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "services/quorvel_analytics/parameter_value.h"

namespace game {

/// The events the hub sent in this run, for the developer console: the latest sends with
/// their parameters, and how many times each event went out.
class AnalyticsStream {
public:
    /// One send, as the game made it (the hub adds its base parameters to its own copy).
    struct Entry {
        std::string event;
        std::string parameters;  // "count=2, level=3, screen_name=game"
        int count = 0;           // sends of this event in this run, this one included
    };

    /// Sends kept for the list; the counts cover every send.
    static constexpr std::size_t kKept = 40;

    /// One send; `listed` false only counts it (an old send beyond the list's reach). The
    /// client id, the same on every event, is left out of the text.
    void Record(const std::string& event, const quorvel::analytics::Parameters& parameters,
                bool listed = true);
    /// Newest first.
    const std::deque<Entry>& Latest() const { return latest_; }
    /// Sends of `event` in this run.
    int Count(const std::string& event) const;
    int Total() const { return total_; }

private:
    std::deque<Entry> latest_;
    std::map<std::string, int> counts_;
    int total_ = 0;
};

}  // namespace game
