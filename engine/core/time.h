#pragma once

#include <cstdint>

namespace engine {

/// The clock values of the current frame; the world updates them.
struct TimeState {
    float deltaTime = 0;          // frame time x time scale
    float unscaledDeltaTime = 0;  // real frame time
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1;
    double time = 0;          // game time since start
    double unscaledTime = 0;  // real time since start
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
    bool inFixedStep = false;
};

/// Static access to the current world's clock, as game code reads it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
