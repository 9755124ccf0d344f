#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A button of a debug panel; pressing it runs `onPress` on the main loop.
struct DebugButton {
    std::string label;
    std::function<void()> onPress;
};

/// One titled section of the developer console: lines of text, then buttons.
struct DebugPanel {
    std::string title;
    std::vector<std::string> lines;
    std::vector<DebugButton> buttons;
};

/// The developer console's seam: whoever knows the game's state installs a source that fills
/// the panels, and the renderer asks for them only while the console is open. Closed, the
/// console costs one flag test per frame: the source is never called.
///
/// Class-wide, like the window it is drawn over. Main loop only.
class DebugOverlay {
public:
    using Source = std::function<void(std::vector<DebugPanel>&)>;

    static bool IsOpen() { return open_; }
    static void SetOpen(bool open) { open_ = open; }
    /// The console key (F1 or the backquote) was pressed.
    static void Toggle() { open_ = !open_; }

    /// Installs the source of the panels; returns a token for ClearSource, so that an old
    /// owner going away cannot remove a newer one's source.
    static std::uint64_t SetSource(Source source);
    /// Removes the source if `token` is still the installed one.
    static void ClearSource(std::uint64_t token);
    static bool HasSource();

    /// The panels now: calls the source. Empty when closed or without a source.
    static std::vector<DebugPanel> Collect();
    /// How many times Collect reached the source (tests and benchmarks read it).
    static std::uint64_t Collections() { return collections_; }

private:
    static inline bool open_ = false;
    static inline std::uint64_t collections_ = 0;
};

}  // namespace engine
