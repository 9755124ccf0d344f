/*
 * Writes client calls as small JSON records to a shared outbox and keeps the launched component as
 * the one global instance.
 */
#include "sdk/analytics/app_metrica.h"

namespace sdk::analytics {

void AppMetrica::Record(nlohmann::json call) {
    // Calls made before an outbox is set are dropped.
    if (outbox_) outbox_->Record(kProvider, std::move(call));
}

void AppMetrica::SetUp() {
    Record({{"call", "SetUp"}, {"withKey", !apiKey_.empty()}});
}

void AppMetrica::Launch() {
    instance_.Reset(this);
    Record({{"call", "Launch"}});
}

void AppMetrica::ReportEvent(const std::string& name) {
    Record({{"call", "ReportEvent"}, {"name", name}});
}

void AppMetrica::ReportEvent(const std::string& name, const nlohmann::json& parameters) {
    Record({{"call", "ReportEvent"}, {"name", name}, {"parameters", parameters}});
}

void AppMetrica::OnDestroy() {
    // A later Launch may have registered another component, which must stay registered when this
    // one goes.
    if (instance_.Get() == this) instance_.Reset(nullptr);
}

}  // namespace sdk::analytics
