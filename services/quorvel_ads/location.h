#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "services/quorvel_ads/location_definer.h"

namespace quorvel::ads {

/// The language code the ads service chooses its network by: a "Location Definer Mono" scene
/// object fetches it and is destroyed once it has answered.
class Location {
public:
    static constexpr const char* kObjectName = "Location Definer Mono";

    Location() = default;
    /// A request still running is dropped: its callback will not run.
    ~Location();
    Location(const Location&) = delete;
    Location& operator=(const Location&) = delete;

    /// `onComplete` gets the code on the main loop, from a later frame: the page's code, the
    /// empty text when the page has none, "default" when the page could not be fetched.
    void RequestForCode(std::function<void(const std::string&)> onComplete);

private:
    engine::WeakRef<LocationDefiner> definer_;
};

}  // namespace quorvel::ads
