/*
 * Keeps one panel source under the number of its installation, and a clear works only with that
 * number.
 */
#include "engine/debug/debug_overlay.h"

#include <utility>

namespace engine {

namespace {
DebugOverlay::Source source;
std::uint64_t sourceToken = 0;
std::uint64_t lastToken = 0;
}  // namespace

std::uint64_t DebugOverlay::SetSource(Source s) {
    source = std::move(s);
    // Numbers start at 1, leaving 0 for the cleared state; after a second install, token 1 clears
    // nothing.
    sourceToken = ++lastToken;
    return sourceToken;
}

void DebugOverlay::ClearSource(std::uint64_t token) {
    if (token != sourceToken) return;
    source = nullptr;
    sourceToken = 0;
}

bool DebugOverlay::HasSource() {
    return static_cast<bool>(source);
}

std::vector<DebugPanel> DebugOverlay::Collect() {
    std::vector<DebugPanel> panels;
    if (!open_ || !source) return panels;
    ++collections_;
    source(panels);
    return panels;
}

}  // namespace engine
