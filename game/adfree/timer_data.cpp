/*
 * Turns the list of stored timers into compact JSON text and back. Reading is strict: the first
 * bad entry rejects the whole text with a reason that names its place, such as
 * ActiveTimers[2].Guid, and the caller's list changes only after the entire text has passed.
 */
#include "game/adfree/timer_data.h"

#include <set>

#include <nlohmann/json.hpp>

namespace game {

std::string Timers::ToJson() const {
    // Starting from an explicit array makes an empty list come out as [] rather than null, which
    // FromJson would refuse as not a list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TimerData& t : ActiveTimers) {
        nlohmann::ordered_json entry;
        entry["Guid"] = t.Guid;
        entry["TargetDateTime"] = FormatIso8601(t.TargetDateTime);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["ActiveTimers"] = std::move(list);
    return root.dump();
}

bool Timers::FromJson(const std::string& text, Timers& out, std::string& why) {
    // The false turns parse exceptions off: bad text comes back as a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        why = "not JSON";
        return false;
    }
    if (!root.is_object() || !root.contains("ActiveTimers") || !root["ActiveTimers"].is_array()) {
        why = "ActiveTimers: missing or not a list";
        return false;
    }
    Timers read;
    std::set<std::string> seen;
    std::size_t i = 0;
    for (const nlohmann::json& entry : root["ActiveTimers"]) {
        std::string at = "ActiveTimers[" + std::to_string(i++) + "]";
        if (!entry.is_object()) {
            why = at + ": not an object";
            return false;
        }
        auto guid = entry.find("Guid");
        if (guid == entry.end() || !guid->is_string()) {
            why = at + ".Guid: missing or not text";
            return false;
        }
        auto target = entry.find("TargetDateTime");
        DateTime moment{};
        // The type test must come before get, which throws on a value that is not text.
        if (target == entry.end() || !target->is_string() ||
            !ParseIso8601(target->get<std::string>(), moment)) {
            why = at + ".TargetDateTime: missing or not a UTC date like 2026-12-25T18:00:00Z";
            return false;
        }
        // insert reports false in its second member when the id is already in the set.
        if (!seen.insert(guid->get<std::string>()).second) {
            why = at + ".Guid: \"" + guid->get<std::string>() + "\" twice";
            return false;
        }
        read.ActiveTimers.push_back({guid->get<std::string>(), moment});
    }
    out = std::move(read);
    return true;
}

}  // namespace game
