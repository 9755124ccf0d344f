/*
 * Keeps typed values in a hash map behind one mutex. The typed getters share the Get template and
 * the typed setters go through Set, so a key's last write decides both its value and its type.
 * Each method that touches the map takes the lock itself and, as the mutex is not recursive, must
 * not be called with it held.
 */
#include "engine/prefs/memory_preferences_store.h"

#include <algorithm>

#include "engine/math/float_bits.h"

namespace engine {

template <class T>
T MemoryPreferencesStore::Get(const std::string& key, const T& defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when the key holds another type; nothing is converted, so an int 1 read as
    // a float gives the default.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

std::int32_t MemoryPreferencesStore::GetInt(const std::string& key,
                                            std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

float MemoryPreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string MemoryPreferencesStore::GetString(const std::string& key,
                                              const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

void MemoryPreferencesStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void MemoryPreferencesStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void MemoryPreferencesStore::Set(const std::string& key, PrefValue value) {
    std::lock_guard lock(mutex);
    values.insert_or_assign(key, std::move(value));
}

bool MemoryPreferencesStore::Holds(const std::string& key, const PrefValue& value) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // Types are compared first, so std::get below cannot throw.
    if (it == values.end() || it->second.index() != value.index()) return false;
    if (const float* f = std::get_if<float>(&value)) {
        // Compared by bits because == would call NaN different from itself and 0 equal to -0.
        return engine::FloatBits(*f) == engine::FloatBits(std::get<float>(it->second));
    }
    return it->second == value;
}

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    values.erase(key);
}

void MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(mutex);
    values.clear();
}

std::vector<std::pair<std::string, PrefValue>> MemoryPreferencesStore::All() const {
    std::vector<std::pair<std::string, PrefValue>> out;
    {
        // Only the copy needs the lock; the sort works on `out`, and is needed because the hash
        // map has no useful order.
        std::lock_guard lock(mutex);
        out.assign(values.begin(), values.end());
    }
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace engine
