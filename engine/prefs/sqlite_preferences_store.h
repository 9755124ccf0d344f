#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"

struct sqlite3;       // SQLite's connection, kept opaque so that only our .cpp sees SQLite
struct sqlite3_stmt;  // a prepared statement

namespace engine {

/// Preferences in one SQLite database file (the app uses <data-dir>/prefs.db).
///
/// Durability: every Set/Delete is its own committed transaction in a WAL journal with
/// synchronous=NORMAL. Once the call returns, the value survives a crash or `kill -9` of the
/// process (the commit is in the operating system's hands). A power loss or an OS crash may
/// lose the most recent commits (not fsynced until the next checkpoint), but never leaves the
/// file inconsistent. Flush() therefore has nothing left to do.
///
/// Reads come from an in-memory copy loaded at open; they never touch the disk.
///
/// A file that is not a database, fails its integrity check or has a foreign schema is moved
/// aside as "<name>.corrupt-<timestamp>" (with its -wal and -shm files) and a fresh database
/// takes its place; one warning line says so. When no database can be used at all (folder not
/// writable, file locked, disk error), the store keeps working in memory only, also with one
/// warning line, and leaves any existing file untouched. The constructor never throws for these.
///
/// Safe to call from several threads.
class SqlitePreferencesStore : public PreferencesStore {
public:
    explicit SqlitePreferencesStore(std::string path);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    /// A no-op: each write is already committed when it returns.
    void Flush() override {}
    std::vector<std::pair<std::string, PrefValue>> All() const override;

    /// The database file given to the constructor.
    const std::string& Path() const { return path; }
    /// False when the store fell back to memory only.
    bool IsPersistent() const { return db != nullptr; }
    /// Where an unusable file was moved at open; empty when nothing was moved.
    const std::string& MovedAsidePath() const { return movedAsidePath; }

private:
    enum class OpenResult { Ok, Unusable, Transient };
    struct OpenOutcome {
        OpenResult result = OpenResult::Ok;
        std::string reason;
    };

    OpenOutcome Open();
    OpenOutcome CheckSchema();
    OpenOutcome Load();
    void Close();
    bool MoveAside(std::string& error);
    void Write(const std::string& key, PrefValue value);
    void WriteFailed(const std::string& what);

    std::string path;
    std::string movedAsidePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool writeFailing = false;  // a failure was logged; quiet until a write succeeds again
    std::mutex writeMutex;      // keeps the database and the cache in the same order
    MemoryPreferencesStore cache;
};

}  // namespace engine
