#pragma once

#include "engine/prefs/preferences_store.h"

namespace engine {

/// Keeps the writes made during its life together: a crash sees all of them or none (a
/// purchase takes the coins and gives the item in one step). Scoped to one call on one
/// thread; transactions nest.
class PrefsTransaction {
public:
    /// Opens a transaction on the store in use.
    PrefsTransaction() : store_(Prefs::Store()) { store_.BeginTransaction(); }
    ~PrefsTransaction() { store_.EndTransaction(); }
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

private:
    PreferencesStore& store_;
};

}  // namespace engine
