/*
 * Keeps one process-wide queue of callbacks that Post fills and RunPending empties, normally from
 * the pump component's Update. Post adds a pump object to the current world when it finds none
 * there, and runs the callback directly when there is no world or it is being torn down.
 */
#include "sdk/analytics/sdk_callback_pump.h"

#include <deque>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sdk::analytics {

namespace {
std::mutex mutex;
std::deque<std::function<void()>> pending;
constexpr const char* kObjectName = "Analytics SDK Callbacks";
}  // namespace

void SdkCallbackPump::Post(std::function<void()> callback) {
    if (!callback) return;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world || world->IsTearingDown()) {
        callback();
        return;
    }
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(callback));
    }
    if (!world->FindObjectOfType<SdkCallbackPump>(true)) {
        engine::GameObject* object = world->CreateObject(kObjectName);
        world->DontDestroyOnLoad(object);
        object->AddComponent<SdkCallbackPump>();
    }
}

void SdkCallbackPump::RunPending() {
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(mutex);
            if (pending.empty()) return;
            next = std::move(pending.front());
            pending.pop_front();
        }
        // Run unlocked, so a callback may Post another one, which then runs in this same loop.
        next();
    }
}

}  // namespace sdk::analytics
