#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

// What every fuzz target shares: the input as text, and the loaders' promise that bad data
// is refused with one clean line (an engine::AssetError naming the file) and nothing else.
namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run with `what` when a promise does not hold: libFuzzer keeps the input.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline bool IsOneLine(std::string_view message) {
    for (char c : message) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return !message.empty();
}

/// Once per process: the shipped assets as the roots, warnings off stderr (they are many).
inline void SetUp() {
    static bool done = [] {
        engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)done;
}

/// Parses `text` as `file` and hands the tree to `read`. An AssetError must be one line that
/// names the file; any other exception escapes and ends the run as a crash.
template <class Read>
void ParseThen(std::string_view text, const std::string& file, Read&& read) {
    SetUp();
    try {
        read(engine::Assets::ParseJson(text, file));
    } catch (const engine::AssetError& e) {
        std::string_view message = e.what();
        Require(IsOneLine(message), "an asset error is one printable line");
        Require(message.rfind(file + ": ", 0) == 0, "an asset error names the file first");
    }
}

}  // namespace fuzz
