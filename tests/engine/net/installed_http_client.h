#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/http.h"

namespace nettest {

/// A real client installed as the game's for one test, and frames stepped the way the
/// application steps them: the network's answers drained, then the world's frame.
class InstalledHttpClient {
public:
    InstalledHttpClient() { engine::Http::SetClient(&client); }
    ~InstalledHttpClient() {
        engine::Http::SetClient(nullptr);
        client.Shutdown();
    }
    InstalledHttpClient(const InstalledHttpClient&) = delete;
    InstalledHttpClient& operator=(const InstalledHttpClient&) = delete;

    /// One frame of 1/60 s.
    void Frame(engine::World& world) {
        engine::Http::Drain();
        world.Step(1.0f / 60.0f);
    }

    /// Frames until `done`, sleeping a little between them; false when `limit` of real time
    /// passed first (a result that never comes fails the test instead of hanging it).
    bool FramesUntil(engine::World& world, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame(world);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::CurlHttpClient client;
};

}  // namespace nettest
