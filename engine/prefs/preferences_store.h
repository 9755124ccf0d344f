#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/prefs/pref_key.h"

namespace engine {

/// A stored preference value.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// The persistent key-value store: a string key maps to an int32, a float or a string.
/// An absent key reads as the caller's default. Reads never fail.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Starts saving every earlier write without waiting for it (the frame loop calls it at the
    /// end of each frame).
    virtual void Flush() = 0;
    /// Saves every earlier write, waiting at most `limit`; true when nothing is left unsaved
    /// that could be saved (call it at quit).
    virtual bool FlushAndWait(std::chrono::milliseconds limit) {
        (void)limit;
        Flush();
        return true;
    }
    /// Every key with its value, sorted by key (for the dump and tools).
    virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;

    /// Opens a transaction: writes from now on reach the file together, in one commit, once
    /// every open transaction has ended (they nest). Reads see the writes at once. Use it
    /// through PrefsTransaction; do not flush and wait inside one.
    virtual void BeginTransaction() {}
    /// Ends the innermost transaction.
    virtual void EndTransaction() {}
};

/// Static access to the process's store, as game code reads and writes preferences.
/// Until a store is set, an in-memory one serves.
class Prefs {
public:
    /// Routes every call to `store`, which the caller keeps alive while it is set;
    /// nullptr goes back to the internal in-memory store (its contents are kept).
    static void SetStore(PreferencesStore* store);
    /// The store in use: the one set, or the internal in-memory one.
    static PreferencesStore& Store();

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(const std::string& key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) {
        Store().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }

    /// Starts saving what was written, without waiting (the end of a frame).
    static void Flush() { Store().Flush(); }
    /// Saves what was written, waiting at most `limit` (quit, or the application sent to the
    /// background); true when nothing that could be saved is left.
    static bool FlushAndWait(std::chrono::milliseconds limit) {
        return Store().FlushAndWait(limit);
    }

    /// Booleans are stored as 1 and 0.
    static void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

    // Typed keys read their own default.
    static std::int32_t GetInt(const PrefKey<std::int32_t>& key) {
        return GetInt(key.name, key.defaultValue);
    }
    static float GetFloat(const PrefKey<float>& key) {
        return GetFloat(key.name, key.defaultValue);
    }
    static std::string GetString(const PrefKey<std::string>& key) {
        return GetString(key.name, key.defaultValue);
    }
    /// True only when the stored integer is 1 (so 2 reads false); absent reads the default.
    static bool GetBool(const PrefKey<bool>& key) {
        return GetInt(key.name, key.defaultValue ? 1 : 0) == 1;
    }
    /// The typed read that matches the key's type.
    template <class T>
    static T Get(const PrefKey<T>& key) {
        if constexpr (std::is_same_v<T, bool>) {
            return GetBool(key);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return GetInt(key);
        } else if constexpr (std::is_same_v<T, float>) {
            return GetFloat(key);
        } else {
            return GetString(key);
        }
    }
    static void Set(const PrefKey<std::int32_t>& key, std::int32_t value) { SetInt(key, value); }
    static void Set(const PrefKey<float>& key, float value) { SetFloat(key, value); }
    static void Set(const PrefKey<std::string>& key, const std::string& value) {
        SetString(key, value);
    }
    static void Set(const PrefKey<bool>& key, bool value) { SetBool(key, value); }

    // A key of another type would read with the plain default: refused at compile time.
    template <class T>
    static std::int32_t GetInt(const PrefKey<T>&) = delete;
    template <class T>
    static float GetFloat(const PrefKey<T>&) = delete;
    template <class T>
    static std::string GetString(const PrefKey<T>&) = delete;
    template <class T>
    static bool GetBool(const PrefKey<T>&) = delete;
};

}  // namespace engine
