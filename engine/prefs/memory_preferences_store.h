#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prefs/preferences_store.h"

namespace engine {

/// Preferences held in memory only: the store for tests and the fallback when no file can be
/// used. A key holds one type at a time; reading it as another type gives the default.
/// Safe to call from several threads.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// Nothing to write: memory is all there is.
    void Flush() override {}
    std::vector<std::pair<std::string, PrefValue>> All() const override;

    /// Stores any value (the SQLite store fills its cache through this).
    void Set(const std::string& key, PrefValue value);
    /// True when the key holds exactly this type and value (bitwise for floats, so -0 and NaN
    /// count as themselves).
    bool Holds(const std::string& key, const PrefValue& value) const;

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;

    mutable std::mutex mutex;
    std::unordered_map<std::string, PrefValue> values;
};

}  // namespace engine
