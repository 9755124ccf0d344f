/*
 * Makes and checks client ids of 32 lowercase hex digits, drawn from the system's random device or
 * derived from a seed. Both ways fill 16 bytes and share Hex for the text.
 */
#include "services/quorvel_analytics/client_id.h"

#include <cstdint>
#include <random>

namespace quorvel::analytics {

namespace {

// Changes the caller's bytes before writing them, high digit first: a byte 6 of 0xAB becomes 0x4B,
// written "4b", and a byte 8 of 0xFF becomes 0xBF.
std::string Hex(std::uint8_t (&bytes)[16]) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (std::uint8_t b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 0x0F];
    }
    return id;
}

// Advances state through the reference, so the two calls in FromSeed give different halves.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::string ClientIdText::Make() {
    // Not the game's seeded generator: an id must differ between installs, and drawing from
    // the game's would change the run that a seed gives.
    std::random_device device;
    std::uint8_t bytes[16];
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(device() & 0xFF);
    return Hex(bytes);
}

// The same seed gives the same id; each half is stored lowest byte first.
std::string ClientIdText::FromSeed(std::uint64_t seed) {
    std::uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const std::uint64_t v = SplitMix(seed);
        for (int i = 0; i < 8; ++i)
            bytes[half * 8 + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return Hex(bytes);
}

// Dashes and capitals fail; the version and variant digits are not checked.
bool ClientIdText::IsValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace quorvel::analytics
