#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The run's one random generator: seeded once (`--seed`), so a run is reproducible.
class Random {
public:
    static void SetSeed(std::uint32_t seed);
    static std::uint32_t Seed();
    /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace engine
