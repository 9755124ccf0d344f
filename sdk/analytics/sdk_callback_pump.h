#pragma once

#include <functional>

#include "engine/core/component.h"

namespace sdk::analytics {

/// Hands the provider SDKs' completion callbacks to the main loop, as their libraries do on a
/// phone: posted from any thread, run at the next frame by a persistent scene object.
class SdkCallbackPump : public engine::Component {
public:
    /// Queues `callback` for the next frame of the current world (made on first use); with no
    /// world it runs at once.
    static void Post(std::function<void()> callback);
    /// Runs what is queued (the pump's frame; tests without a world).
    static void RunPending();

    void Update() override { RunPending(); }
};

}  // namespace sdk::analytics
