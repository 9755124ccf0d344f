/*
 * Forwards reads and writes to the clock of World::Current(), which throws when no world exists.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {

float Time::deltaTime() {
    // During a fixed step the world sets this to fixedDeltaTime, so FixedUpdate reads the step
    // length.
    return World::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDeltaTime;
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, which halts game time instead of reversing it.
    World::Current().time().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return World::Current().time().time;
}
double Time::unscaledTime() {
    return World::Current().time().unscaledTime;
}
std::int64_t Time::frameCount() {
    return World::Current().time().frameCount;
}
int Time::targetFrameRate() {
    return World::Current().time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().time().targetFrameRate = fps;
}

}  // namespace engine
