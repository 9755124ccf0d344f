/*
 * Decides whether an interstitial may start, from the wall-clock time of the last start and the
 * taps since. The constructor hangs IsAvailable and Launched on the blocks and CountTap on a
 * per-frame handler. A block asks IsAvailable before a show and calls Launched when it starts,
 * which stores the time in the preferences and clears the taps. These hooks hold a bare this, so
 * the destructor has to take them off.
 */
#include "services/quorvel_ads/limitations.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences_store.h"

namespace quorvel::ads {

namespace {

// Half the minimum, so that subtracting it from a present-day clock value cannot overflow, while
// the difference still exceeds an ordinary time limit.
constexpr std::int64_t kMinimumTime = std::numeric_limits<std::int64_t>::min() / 2;

std::int64_t SystemSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Limitations::Limitations(const QuorvelAdsSettings& settings, std::vector<IInterstitialBase*> blocks,
                         engine::World& world, WallClock clock)
    : settings_(settings),
      blocks_(std::move(blocks)),
      world_(world),
      clock_(clock ? std::move(clock) : WallClock(SystemSeconds)) {
    for (IInterstitialBase* block : blocks_) {
        if (!block) continue;
        block->SetIsInterstitialCanLaunch([this] { return IsAvailable(); });
        block->SetInterstitialLaunched([this] { Launched(); });
    }
    // The handler is a single persistent object: a later pacing (a new run of the service in
    // the same process) takes it over rather than making a copy that would remove itself.
    auto* handler = world_.FindObjectOfType<InterstitialLimitationsHandler>(true);
    // A handler already being destroyed counts as none, since its frame calls are about to end.
    if (!handler || handler->gameObject().IsDestroying()) {
        handler = world_.CreateObject(InterstitialLimitationsHandler::kObjectName)
                      ->AddComponent<InterstitialLimitationsHandler>();
    }
    handler->lateUpdate = [this] { CountTap(); };
    handler_.Reset(handler);
}

Limitations::~Limitations() {
    if (InterstitialLimitationsHandler* handler = handler_.Get()) handler->lateUpdate = nullptr;
    for (IInterstitialBase* block : blocks_) {
        if (!block) continue;
        block->SetIsInterstitialCanLaunch(nullptr);
        block->SetInterstitialLaunched(nullptr);
    }
}

bool Limitations::IsAvailable() const {
    if (!settings_.EnableLimitations) return true;
    const std::string stored = engine::Prefs::GetString(kTimerKey, "");
    const std::int64_t last = stored.empty() ? kMinimumTime : ParseTime(stored);
    const bool timeOk = static_cast<double>(clock_() - last) >= settings_.TimeLimit;
    // Both limits are inclusive: with TimeLimit 30 and ClicksLimit 3, a start at 1000 allows the
    // next at 1030 once taps_ is 3. Without a stored time only the taps can hold it back.
    return timeOk && taps_ >= settings_.ClicksLimit;
}

void Limitations::Launched() {
    engine::Prefs::SetString(kTimerKey, FormatTime(clock_()));
    taps_ = 0;
}

void Limitations::CountTap() {
    // Adds at most one per frame, however many presses that frame had.
    if (world_.input().pointerPressedThisFrame()) ++taps_;
}

std::string Limitations::FormatTime(std::int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

std::int64_t Limitations::ParseTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return kMinimumTime;
    in >> std::ws;
    // Text left after the seconds makes the value unreadable, so "2024-01-02 03:04:05x" gives the
    // minimum.
    if (!in.eof()) return kMinimumTime;
    // Lets mktime work out whether daylight saving applied at that date; the zero from the
    // initialiser would claim it did not.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return t == static_cast<std::time_t>(-1) ? kMinimumTime : static_cast<std::int64_t>(t);
}

}  // namespace quorvel::ads
