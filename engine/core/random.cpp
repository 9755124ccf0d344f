/*
 * Keeps one Mersenne Twister and its last SetSeed value in a function-local static shared by the
 * whole class, so each draw advances the sequence that the next caller sees.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
struct State {
    std::uint32_t seed = 1;
    std::mt19937 gen{1};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Random::SetSeed(std::uint32_t seed) {
    S().seed = seed;
    S().gen.seed(seed);
}

std::uint32_t Random::Seed() {
    return S().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution's range is closed, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(S().gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(S().gen);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

std::mt19937& Random::Generator() {
    return S().gen;
}

}  // namespace engine
