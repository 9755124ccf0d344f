/*
 * Loads the reminder settings from JSON: ReadAll walks the asset folder and hands each JSON file
 * to Read, which checks it field by field, so one bad file ends the whole load with an exception
 * instead of a shorter list.
 */
#include "game/notifications/local_notification.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/number_range.h"

namespace game {

LocalNotification LocalNotification::Read(const std::string& file) {
    nlohmann::json json = engine::Assets::ReadJson(file);
    engine::JsonReader r(file, json);
    LocalNotification n;
    ChannelData& c = n.data;
    c.id = r.String("id");
    // Channels are looked up and registered by this id, so an empty one is refused here.
    if (c.id.empty()) r.Fail("id", "a channel needs an id");
    c.name = r.String("name");
    c.description = r.String("description");
    c.title = r.String("title");
    c.textKey = r.String("textKey");
    c.hour = r.Int("hour", engine::NumberRange{0, 23, "hour of the day of delivery"});
    c.min = r.Int("min", engine::NumberRange{0, 59, "minute of delivery"});
    c.sec = r.Int("sec", engine::NumberRange{0, 59, "second of delivery"});
    c.dayDelay = r.Int("dayDelay", engine::NumberRange{0, 365, "days after today"});
    return n;
}

std::vector<LocalNotification> LocalNotification::ReadAll() {
    std::vector<LocalNotification> all;
    for (const std::string& name : engine::Assets::List(kFolder)) {
        // The length test comes first because size() is unsigned: for a name of 3 characters,
        // size() - 5 would wrap to a huge position and compare would throw.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        all.push_back(Read(std::string(kFolder) + "/" + name));
    }
    return all;
}

}  // namespace game
