#include <atomic>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"

namespace engine {

namespace {
// Serves until the app sets its own store, so code that runs early (or a test) never meets a
// missing store.
MemoryPreferencesStore& FallbackStore() {
    static MemoryPreferencesStore store;
    return store;
}
std::atomic<PreferencesStore*> current{nullptr};
}  // namespace

void Prefs::SetStore(PreferencesStore* store) {
    current.store(store);
}

PreferencesStore& Prefs::Store() {
    PreferencesStore* store = current.load();
    return store ? *store : FallbackStore();
}

}  // namespace engine
