/*
 * Runs one language-code request at a time, each on a scene object of its own. RequestForCode
 * drops the previous definer, creates a new one, loads its settings and launches it; the answer
 * passes to the caller and the object is then destroyed.
 */
#include "services/quorvel_ads/location.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace quorvel::ads {

Location::~Location() {
    if (LocationDefiner* d = definer_.Get()) {
        // Abandoned before being destroyed, so the callback is gone whenever the object itself
        // goes.
        d->Abandon();
        d->gameObject().world().Destroy(&d->gameObject());
    }
}

void Location::RequestForCode(std::function<void(const std::string&)> onComplete) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Warning("[Location] no world to ask from");
        if (onComplete) onComplete(LocationDefiner::kDefaultCode);
        return;
    }
    if (LocationDefiner* old = definer_.Get()) {
        old->Abandon();
        world->Destroy(&old->gameObject());
    }
    engine::GameObject* object = world->CreateObject(kObjectName);
    // The answer may come after a scene load; the ads service waits for it.
    world->DontDestroyOnLoad(object);
    LocationDefiner* definer = object->AddComponent<LocationDefiner>();
    definer_ = definer;
    try {
        definer->LoadSettings();
    } catch (const std::exception& e) {
        // Without an address the request fails like a page that cannot be had.
        engine::Log::Error(std::string("[Location] ") + e.what());
        // LoadSettings may throw on a later field with Url already set, so it is cleared here.
        definer->Url.clear();
    }
    // The callback captures this reference instead of the Location, as onComplete may start
    // another request and so change definer_.
    engine::WeakRef<LocationDefiner> launched(definer);
    definer->Launch([launched, onComplete = std::move(onComplete)](const std::string& code) {
        if (onComplete) onComplete(code);
        engine::Log::Info("[Location] " + code);
        if (LocationDefiner* d = launched.Get()) d->gameObject().world().Destroy(&d->gameObject());
    });
}

}  // namespace quorvel::ads
