/*
 * Logs each message, then hands it to the one registered presenter, whose id lets an outdated
 * owner's clear do nothing.
 */
#include "engine/platform/toast.h"

#include "engine/core/log.h"

namespace engine {

namespace {

struct Slot {
    Toast::Presenter presenter;
    // 0 until the first SetPresenter and after a clear; handed-out ids start at 1.
    std::uint32_t id = 0;
    std::uint32_t lastId = 0;
};

Slot& Current() {
    static Slot slot;
    return slot;
}

}  // namespace

void Toast::Show(const std::string& text) {
    Log::Info("Toast: " + text);
    // A copy: the presenter may replace itself while it runs.
    Presenter presenter = Current().presenter;
    if (presenter) presenter(text);
}

std::uint32_t Toast::SetPresenter(Presenter presenter) {
    Slot& s = Current();
    s.presenter = std::move(presenter);
    s.id = ++s.lastId;
    return s.id;
}

void Toast::ClearPresenter(std::uint32_t id) {
    Slot& s = Current();
    // If presenter 1 was replaced by 2, ClearPresenter(1) stops here and 2 stays.
    if (s.id != id) return;
    s.presenter = nullptr;
    s.id = 0;
}

bool Toast::HasPresenter() {
    return static_cast<bool>(Current().presenter);
}

}  // namespace engine
