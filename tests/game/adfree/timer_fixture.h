#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/adfree/date_time.h"

namespace game {

/// A world on an in-memory store with the calendar clock stopped at a known moment; each frame
/// moves the clock with real time, as a headless run does.
class TimerFixture : public ::testing::Test {
public:
    /// 2026-12-25T10:00:00Z.
    static constexpr std::int64_t kStartMs = 1'798'192'800'000;

    engine::MemoryPreferencesStore store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        engine::WallClock::SetFixed(kStartMs);
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        engine::WallClock::Reset();
        engine::Prefs::SetStore(nullptr);
    }
    /// A fresh process on the same store.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Step(1.0f / 60.0f);
            engine::WallClock::Advance(third_ == 2 ? 16 : 17);  // 50 ms every three frames
            third_ = (third_ + 1) % 3;
        }
    }
    static DateTime Start() { return DateTime{std::chrono::milliseconds{kStartMs}}; }

private:
    int third_ = 0;
};

}  // namespace game
