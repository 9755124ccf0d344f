/*
 * Counts and completes each event, then hands it to the provider modules. Send raises a stored
 * per-event counter, adds the base parameters, refuses absent values, and then delivers, or holds
 * the event until Initialize has built the modules. Each module reports ready once; the last
 * report raises the hub's own notification and sends the launch events. Client id, counters,
 * first-launch flag and retention date live in the preferences, so they carry over between runs.
 */
#include "services/quorvel_analytics/analytics.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/wall_clock.h"
#include "engine/prefs/preferences_store.h"
#include "services/quorvel_analytics/app_metrica_analytics.h"
#include "services/quorvel_analytics/client_id.h"
#include "services/quorvel_analytics/date_time_text.h"
#include "services/quorvel_analytics/facebook.h"
#include "services/quorvel_analytics/firebase_analytics.h"
#include "services/quorvel_analytics/flurry_analytics.h"
#include "services/quorvel_analytics/my_tracker_analytics.h"
#include "services/quorvel_analytics/regional_text.h"

namespace quorvel::analytics {

namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

// Names each absent parameter on its own line, with an extra hint when screen_name is among them.
std::string NullParametersMessage(const std::string& s, const Parameters& parameters) {
    std::string message =
        "Analytics can't send null parameters - you must specify next parameters of " + s + "\n\n";
    bool screenName = false;
    for (const auto& [name, value] : parameters) {
        if (!value.IsAbsent()) continue;
        message += name + "\n";
        screenName = screenName || name == "screen_name";
    }
    if (screenName) {
        message += "\nMaybe, you should specify screen_name value in your ScreenManager script\n";
    }
    return message;
}

void AddBase(Parameters& parameters, const std::string& key, ParameterValue value) {
    // As a dictionary's Add: a key the caller already used is an error, not an overwrite.
    if (!parameters.emplace(key, std::move(value)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    key);
    }
}

}  // namespace

Analytics::Analytics(AnalyticsDependencies dependencies) : deps_(std::move(dependencies)) {
    settings_ = deps_.settings ? *deps_.settings : AnalyticsSettings::Load();
    logger_.SetSettings(settings_);

    clientId_ = engine::Prefs::GetString(kClientIdKey, "");
    // An empty value is replaced silently, as on a first run; a malformed one is logged first. An
    // id from makeClientId is stored unchecked, so it must pass IsValid too or the next start
    // replaces it.
    if (!ClientIdText::IsValid(clientId_)) {
        if (!clientId_.empty()) {
            engine::Log::Warning(std::string(AnalyticsLogger::kPrefix) + kClientIdKey +
                                 " held no valid id: a new one replaces it");
        }
        clientId_ = deps_.makeClientId ? deps_.makeClientId() : ClientIdText::Make();
        engine::Prefs::SetString(kClientIdKey, clientId_);
    }

    sdk::analytics::OutboxOptions outbox;
    outbox.folder = deps_.analyticsFolder;
    outbox.upload.url = deps_.collectorUrl.empty() ? settings_.CollectorUrl : deps_.collectorUrl;
    outbox.upload.queueLimit = settings_.CollectorQueueLimit;
    outbox.upload.batchSize = settings_.CollectorBatchSize;
    outbox.upload.timeout = settings_.CollectorTimeout;
    outbox_ = std::make_shared<sdk::analytics::ProviderOutbox>(outbox, deps_.transport);
}

Analytics::~Analytics() {
    moduleConnections_.clear();
    // The modules go first: they hold the outbox, which writes what is left as it goes.
    modules_.clear();
}

std::vector<std::unique_ptr<IAnalyticsModule>> Analytics::MakeModules() {
    if (deps_.makeModules) return deps_.makeModules();
    const char separator = RegionalText::DeviceDecimalSeparator();
    std::vector<std::unique_ptr<IAnalyticsModule>> list;
    list.push_back(std::make_unique<FirebaseAnalytics>(outbox_));
    list.push_back(
        std::make_unique<FlurryAnalytics>(outbox_, settings_.FlurryKey, logger_, separator));
    list.push_back(std::make_unique<Facebook>(outbox_));
    list.push_back(std::make_unique<AppMetricaAnalytics>(outbox_, settings_.AppmetricaKey));
    list.push_back(
        std::make_unique<MyTrackerAnalytics>(outbox_, settings_.MyTrackerKey, separator));
    return list;
}

void Analytics::Initialize() {
    if (initializeCalled_) {
        // A second list would never report ready: the one call is all there is.
        logger_.LogWithoutFormat("Initialize called again: ignored");
        return;
    }
    initializeCalled_ = true;
    modules_ = MakeModules();
    // What was sent before the providers existed reaches them now; those not yet ready hold it.
    std::deque<SentEvent> held;
    held.swap(held_);
    for (const SentEvent& e : held)
        Deliver(e.name, e.parameters);
    for (auto& module : modules_) {
        // Subscribed before the module starts, because a module may report ready inside
        // Initialize, as AppMetricaAnalytics does.
        moduleConnections_.push_back(module->AddOnInitialize([this] { OnModuleInitialized(); }));
        module->Initialize();
    }
}

void Analytics::OnModuleInitialized() {
    ++initializedModules_;
    // modules_ is complete before the first module starts, so an early report cannot match the
    // size too soon: with five modules, reports one to four return here and the fifth goes on.
    if (initializedModules_ != modules_.size()) return;
    moduleConnections_.clear();
    onInitialize_.Raise();
    // Listeners have run by now with the flag not yet cleared by the hub; it is cleared only after
    // ev_first_open has been sent.
    if (GetIsFirstLaunch()) Send("ev_first_open", false);
    SetIsFirstLaunch(false);
    if (deps_.sessionManager && deps_.sessionManager->ShouldSendSessionStart()) {
        Send("ev_session_start", false);
    }
    CheckRetention();
}

// Without a session manager session_number is 0. Without a current-screen function screen_name is
// absent, which makes Send throw.
void Analytics::CommonParameters(const std::string&, Parameters& parameters,
                                 bool withoutBaseParameters, std::int32_t count) {
    if (withoutBaseParameters) return;
    AddBase(parameters, "client_id", clientId_);
    AddBase(parameters, "count", count);
    AddBase(parameters, "session_number",
            deps_.sessionManager ? deps_.sessionManager->GetSessionNumber() : 0);
    AddBase(parameters, "screen_name",
            deps_.currentScreen ? ParameterValue(deps_.currentScreen()) : ParameterValue());
}

void Analytics::Send(const std::string& s, Parameters parameters, bool withoutBaseParameters) {
    // The event name is itself the preference key, so it must not match another stored key. With 2
    // stored, this send gets count 3. The counter moves even when base parameters are left out or
    // the event is refused below.
    const std::int32_t count = engine::Prefs::GetInt(s, 0) + 1;
    engine::Prefs::SetInt(s, count);
    CommonParameters(s, parameters, withoutBaseParameters, count);
    // Checked after the base parameters are added, so a missing screen_name is caught, and before
    // delivery, so no module receives a refused event.
    for (const auto& [name, value] : parameters) {
        if (value.IsAbsent()) throw std::invalid_argument(NullParametersMessage(s, parameters));
    }
    if (initializeCalled_) {
        Deliver(s, parameters);
    } else {
        // Bounded: a hub that is never initialised must not grow for ever.
        if (held_.size() >= kSentLogLimit) held_.pop_front();
        // Held with its finished parameters: count, session and screen are those of the moment of
        // sending, not of delivery.
        held_.push_back({s, parameters});
    }
    if (sent_.size() >= kSentLogLimit) sent_.pop_front();
    sent_.push_back({s, parameters});
    // A first open plans the retention event one day ahead, unless one is already pending. Sent at
    // second 1000000, it sets the target to 1086400.
    if (s == "ev_first_open" && !RetentionTarget()) {
        engine::Prefs::SetString(
            kRetentionKey, DateTimeText::Format(engine::WallClock::NowSeconds() + kDaySeconds));
    }
    logger_.Log(s, parameters);
}

void Analytics::Send(const std::string& s, bool withoutBaseParameters) {
    Send(s, Parameters{}, withoutBaseParameters);
}

// Reaches nobody while modules_ is empty, which is why Send holds events before Initialize.
void Analytics::Deliver(const std::string& s, const Parameters& parameters) {
    for (auto& module : modules_)
        module->Send(s, parameters);
}

// Nothing is pending when the key is missing, the text is not a date, or the date is the minimum
// one, which CheckRetention writes once the event is sent.
std::optional<std::int64_t> Analytics::RetentionTarget() const {
    if (!engine::Prefs::HasKey(kRetentionKey)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(kRetentionKey, DateTimeText::kMinDate);
    const std::optional<std::int64_t> target = DateTimeText::Parse(text);
    if (!target) {
        engine::Log::Warning(std::string(AnalyticsLogger::kPrefix) + kRetentionKey + ": '" + text +
                             "' is not a date: no retention is pending");
        return std::nullopt;
    }
    if (*target == DateTimeText::MinDateSeconds()) return std::nullopt;
    return target;
}

void Analytics::CheckRetention() {
    const std::optional<std::int64_t> target = RetentionTarget();
    if (!target) return;
    const std::int64_t now = engine::WallClock::NowSeconds();
    // The window is one day long, both ends included: a target of 1086400 is met from 1086400 to
    // 1172800. On the first run the target is still a day away, so this returns.
    if (*target - now > 0) return;
    if (*target + kDaySeconds - now < 0) return;
    Send("ev_retention", false);
    // Marked done only after Send returns, so an event that was refused stays pending.
    engine::Prefs::SetString(kRetentionKey, DateTimeText::kMinDate);
}

bool Analytics::ShouldSendSessionStart() const {
    return deps_.sessionManager && deps_.sessionManager->ShouldSendSessionStart();
}

// An unset key reads as 1, so a fresh install counts as a first launch.
bool Analytics::GetIsFirstLaunch() const {
    return engine::Prefs::GetInt(kIsFirstLaunchKey, 1) == 1;
}

void Analytics::SetIsFirstLaunch(bool value) {
    engine::Prefs::SetBool(kIsFirstLaunchKey, value);
}

engine::Connection Analytics::AddOnInitialize(std::function<void()> callback) {
    if (!callback) return {};
    return onInitialize_.Connect(std::move(callback));
}

}  // namespace quorvel::analytics
