#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The platform's short message (a toast): a line of text shown for about two seconds over
/// whatever is on screen, then gone by itself. A phone shows its native one; the desktop has
/// none, so the game's UI registers a presenter that draws it in the game. Without a presenter
/// the message goes to the log only. Main thread only.
class Toast {
public:
    using Presenter = std::function<void(const std::string& text)>;

    /// Seconds a short message stays up.
    static constexpr float kShortSeconds = 2.0f;

    /// Shows `text` through the presenter (and always logs it).
    static void Show(const std::string& text);
    /// Makes `presenter` the one that draws messages; returns its id for ClearPresenter.
    static std::uint32_t SetPresenter(Presenter presenter);
    /// Removes the presenter `id`; a presenter set since then is kept.
    static void ClearPresenter(std::uint32_t id);
    static bool HasPresenter();
};

}  // namespace engine
