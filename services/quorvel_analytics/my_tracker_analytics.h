/*
 * Declares a text-map provider module that owns the tracker, its key, the number format and the
 * editor switch for its whole life.
 */
#pragma once

#include <memory>
#include <string>

#include "services/quorvel_analytics/module_base.h"

#include "sdk/analytics/my_tracker.h"

namespace quorvel::analytics {

/// The MyTracker module: initialises the tracker (outside the editor), then tracks text maps.
class MyTrackerAnalytics : public ModuleBase {
public:
    // Logged in place of each event sent in the editor.
    static constexpr const char* kEditorStubLine = "MyTracker Stub";

    MyTrackerAnalytics(std::shared_ptr<sdk::analytics::ProviderOutbox> outbox,
                       std::string myTrackerKey, char decimalSeparator, bool inEditor = false);

    void Initialize() override;
    void Send(const std::string& s, const Parameters& parameters) override;
    void Send(const std::string& s);

private:
    sdk::analytics::MyTracker tracker_;
    std::string myTrackerKey_;
    // Written into fractional numbers by Send; integers are unaffected.
    char decimalSeparator_;
    bool inEditor_;
};

}  // namespace quorvel::analytics
