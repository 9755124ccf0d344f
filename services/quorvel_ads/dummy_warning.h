#pragma once

#include "engine/core/log.h"

namespace quorvel::ads {

/// The line every do-nothing ads operation writes, so a build without a network says so.
inline constexpr const char* kDummyWarning = "[IAds] You are using Dummy class now";

inline void WarnDummy() {
    engine::Log::Warning(kDummyWarning);
}

}  // namespace quorvel::ads
