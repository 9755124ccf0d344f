/*
 * Sets up the provider's component on a scene object that outlives scene loads, then reports
 * events through the provider's shared instance. Initialize must run first to create that
 * component; without an instance, events are dropped.
 */
#include "services/quorvel_analytics/app_metrica_analytics.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "services/quorvel_analytics/typed_json.h"

namespace quorvel::analytics {

AppMetricaAnalytics::AppMetricaAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                                         std::string appmetricaKey)
    : outbox_(std::move(outbox)), appmetricaKey_(std::move(appmetricaKey)) {}

void AppMetricaAnalytics::Initialize() {
    using sdk::analytics::AppMetrica;
    if (engine::World* world = engine::World::CurrentOrNull()) {
        // The resource when the scenes supply one; else the bare provider object.
        engine::GameObject* object = world->HasTemplate(AppMetrica::kResourceName)
                                         ? world->Instantiate(AppMetrica::kResourceName)
                                         : world->CreateObject(AppMetrica::kResourceName);
        AppMetrica* component = object->GetComponent<AppMetrica>();
        // A template may already carry the component; the bare object does not, so it is added
        // here.
        if (!component) component = object->AddComponent<AppMetrica>();
        world->DontDestroyOnLoad(object);
        // The outbox and key are given before SetUp and Launch, so both are in place when those
        // run.
        component->SetOutbox(outbox_);
        component->SetApiKey(appmetricaKey_);
        component->SetUp();
        component->Launch();
        component_.Reset(component);
    } else {
        engine::Log::Warning("[IAnalytics] AppMetrica needs a scene: its events are dropped");
    }
    // Raised without a world too: the hub counts one report from every module and would otherwise
    // never become ready.
    RaiseInitialized();
}

void AppMetricaAnalytics::Send(const std::string& s, const Parameters& parameters) {
    // Goes through the instance, not component_, and silently skips the event when there is none.
    if (auto* instance = sdk::analytics::AppMetrica::Instance()) {
        instance->ReportEvent(s, TypedJson(parameters));
    }
}

void AppMetricaAnalytics::Send(const std::string& s) {
    if (auto* instance = sdk::analytics::AppMetrica::Instance()) instance->ReportEvent(s);
}

}  // namespace quorvel::analytics
