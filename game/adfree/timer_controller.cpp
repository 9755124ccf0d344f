/*
 * Keeps a list of named target dates in the preferences and runs a countdown object for those
 * still ahead. LaunchService comes first, because it loads the list that CreateTimer needs.
 * Listeners belong in place before that, since a stored timer already due looks for its listener
 * at that moment. Loaded and new timers both pass through CreateInstance, and a countdown that
 * runs out returns through CompleteTimer.
 */
#include "game/adfree/timer_controller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences_store.h"
#include "game/adfree/simple_time_provider.h"
#include "game/adfree/timer.h"
#include "game/economy/prefs_keys.h"

namespace game {

TimerController::TimerController() : TimerController(std::make_shared<SimpleTimeProvider>()) {}

TimerController::TimerController(std::shared_ptr<ITimeProvider> timeProvider)
    : timeProvider_(std::move(timeProvider)) {}

TimerController::~TimerController() {
    // Countdowns outliving their service would call back into it.
    for (auto& t : _timerInstances) {
        if (Timer* timer = t.Get()) timer->Shutdown();
    }
}

void TimerController::LaunchService(std::function<void()> onComplete) {
    const std::string& key = PrefsKeys::TimerControllerTimers.name;
    std::string stored = engine::Prefs::GetString(PrefsKeys::TimerControllerTimers);
    Timers loaded;
    std::string why;
    if (!stored.empty() && !Timers::FromJson(stored, loaded, why)) {
        engine::Log::Warning(key + ": unreadable timer list ignored (" + why + ")");
        loaded = Timers();
    }
    _data = std::move(loaded);

    // A copy: a completion at launch may save or clean the list.
    std::vector<TimerData> entries = _data->ActiveTimers;
    for (const TimerData& entry : entries)
        CreateInstance(entry, FindCallback(entry.Guid, true));

    // CreateInstance just notes the ids of due timers; they leave the loaded list here, after the
    // loop.
    auto& active = _data->ActiveTimers;
    for (const std::string& id : _guidsForRemove) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const TimerData& t) { return t.Guid == id; }),
                     active.end());
    }
    _guidsForRemove.clear();

    for (auto& t : _timerInstances) {
        if (Timer* timer = t.Get()) {
            engine::Log::Info("Recreate " + timer->GetTimerGuid() + " Target Date " +
                              timer->GetTargetTime());
        }
    }
    if (onComplete) onComplete();
}

void TimerController::CreateTimer(const std::string& guid, DateTime targetDatetime) {
    if (!_data) throw std::logic_error(kNotInitialized);
    // The check goes by the loaded list, not by running countdowns: after CleanMono the id is
    // still refused and its old target stays.
    for (const TimerData& t : _data->ActiveTimers) {
        if (t.Guid == guid) {
            engine::Log::Info("Timer already exist " + guid);
            return;
        }
    }
    TimerData data{guid, targetDatetime};
    _data->ActiveTimers.push_back(data);
    // Saved before the countdown is made, so the timer is already stored when the start handlers
    // run.
    Save();
    CreateInstance(data, FindCallback(guid, true));
}

void TimerController::CreateInstance(const TimerData& data,
                                     std::shared_ptr<ICallbackExecutor> listener) {
    DateTime now = timeProvider_->GetCurrentTime();
    // A target equal to now counts as due: the listener hears the completion at once, and no
    // object is made and no start is announced.
    if (data.TargetDateTime - now <= Ticks::zero()) {
        if (listener) listener->ExecuteWhenComplete();
        _guidsForRemove.push_back(data.Guid);
        return;
    }
    engine::World& world = engine::World::Current();
    auto* timer = world.CreateObject("Timer " + data.Guid)->AddComponent<Timer>();
    timer->Construct(this, data, listener, [this](const std::string& id) { CompleteTimer(id); });
    // A copy: a start handler may register or remove listeners.
    auto callbacks = _callbacks;
    for (auto& c : callbacks) {
        if (c->GetTimerGuid() == data.Guid) c->ExecuteWhenStart();
    }
    // Listed after the start handlers have run, so IsUnderTimer and GetTimer do not find this
    // timer from inside them.
    _timerInstances.emplace_back(timer);
    timer->Launch(timeProvider_->GetCurrentTime());
}

void TimerController::CompleteTimer(const std::string& guid) {
    Timer* timer = GetTimer(guid);
    if (!timer) {
        engine::Log::Info("Timer not exist " + guid);
        return;
    }
    // A listener may shut the timer down, so it is looked up again through this weak reference
    // before its later use.
    engine::WeakRef<Timer> ref(timer);
    // This copies the list, so a listener can remove itself during the loop. The timer is still
    // listed and stored meanwhile: CreateTimer with the same id is refused from inside a
    // completion handler.
    auto listeners = timer->GetCallbackExecutor();
    for (auto& l : listeners)
        l->ExecuteWhenComplete();
    // A listener may have cleaned the service already.
    _timerInstances.erase(std::remove_if(_timerInstances.begin(), _timerInstances.end(),
                                         [&](const engine::WeakRef<Timer>& t) {
                                             return !t.Get() || t.Get() == ref.Get();
                                         }),
                          _timerInstances.end());
    if (_data) {
        auto& active = _data->ActiveTimers;
        auto it = std::find_if(active.begin(), active.end(),
                               [&](const TimerData& t) { return t.Guid == guid; });
        if (it != active.end()) active.erase(it);
    }
    Save();
    // Shutdown comes last because a timer that ran out is still inside its end action here, and
    // guid refers to its own id.
    if (Timer* t = ref.Get()) t->Shutdown();
}

bool TimerController::IsUnderTimer(const std::string& guid) const {
    return GetTimer(guid) != nullptr;
}

Timer* TimerController::GetTimer(const std::string& guid) const {
    for (auto& t : _timerInstances) {
        Timer* timer = t.Get();
        // A timer that was shut down exists until the end of the frame; the IsDestroying check
        // keeps it from being found.
        if (timer && !timer->IsDestroying() && timer->GetTimerGuid() == guid) return timer;
    }
    return nullptr;
}

std::shared_ptr<ICallbackExecutor> TimerController::FindCallback(const std::string& guid,
                                                                 bool log) const {
    for (auto& c : _callbacks) {
        if (c->GetTimerGuid() == guid) return c;
    }
    if (log) engine::Log::Info("Callback For " + guid + " Not Found");
    return nullptr;
}

void TimerController::AddCallback(std::shared_ptr<ICallbackExecutor> callbackExecutor) {
    if (!callbackExecutor ||
        std::find(_callbacks.begin(), _callbacks.end(), callbackExecutor) != _callbacks.end()) {
        return;
    }
    _callbacks.push_back(callbackExecutor);
    // A listener joining a running timer hears its ticks and completion from now on, but not the
    // start that has passed.
    if (Timer* timer = GetTimer(callbackExecutor->GetTimerGuid())) {
        timer->AddCallbackExecutor(callbackExecutor);
    }
}

void TimerController::RemoveCallback(const std::shared_ptr<ICallbackExecutor>& callbackExecutor) {
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callbackExecutor);
    if (it == _callbacks.end()) return;
    // The timer shares ownership of the listener, so without this step it would go on calling it.
    if (Timer* timer = GetTimer(callbackExecutor->GetTimerGuid())) {
        timer->RemoveCallbackExecutor(callbackExecutor);
    }
    _callbacks.erase(it);
}

void TimerController::Save() const {
    // Before LaunchService there is no loaded list, and writing then would replace the stored
    // timers.
    if (!_data) return;
    engine::Prefs::Set(PrefsKeys::TimerControllerTimers, _data->ToJson());
}

void TimerController::DestroyAll() {
    // The list is emptied before the shutdowns, so a lookup made during them finds no timer.
    auto instances = std::move(_timerInstances);
    _timerInstances.clear();
    for (auto& t : instances) {
        if (Timer* timer = t.Get()) timer->Shutdown();
    }
}

void TimerController::Clean() {
    DestroyAll();
    engine::Prefs::DeleteKey(PrefsKeys::TimerControllerTimers.name);
}

void TimerController::CleanMono() {
    // The loaded list and the preferences stay untouched, so a later LaunchService can resume the
    // timers from their target dates.
    DestroyAll();
}

}  // namespace game
