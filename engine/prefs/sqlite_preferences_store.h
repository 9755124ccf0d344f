#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"

struct sqlite3;       // SQLite's connection, kept opaque so that only our .cpp sees SQLite
struct sqlite3_stmt;  // a prepared statement

namespace engine {

/// Preferences in one SQLite database file (the app uses <data-dir>/prefs.db).
///
/// Writes never touch the disk on the caller's thread: each Set/Delete updates the in-memory
/// copy (so reads see it at once) and joins a queue of pending changes. A writer thread commits
/// what has accumulated as one transaction in a WAL journal (synchronous=NORMAL), within a few
/// milliseconds of the first change or at once after Flush(). A committed value survives a
/// crash or `kill -9` of the process. When a commit fails (another process holds the write
/// lock, the disk is full), the changes stay queued and the writer tries again a little later,
/// for as long as the store lives; one warning says so, another when saving works again.
///
/// A file that opens read-only (its permissions, or a read-only folder) is read and kept as it
/// is: the game plays on with its values, and one warning says that progress cannot be saved.
/// Only a file SQLite reports as corrupt or not a database (or one that holds no preferences
/// table of ours) is moved aside as "<name>.corrupt-<timestamp>" (with its -wal and -shm
/// files) for a fresh database. When the file cannot be opened at all (folder missing, file
/// locked exclusively), the store keeps working in memory only and leaves the file untouched.
/// The constructor never throws for these.
///
/// Lines for the log are written on the caller's thread (at open, at Flush() and at close),
/// never on the writer's. Safe to call from several threads.
class SqlitePreferencesStore : public PreferencesStore {
public:
    /// Tunables; the defaults suit the game.
    struct Options {
        /// How long the destructor waits for the writer to save what is still queued.
        std::chrono::milliseconds closeWait{2000};
        /// How long changes gather before the writer commits them without a Flush().
        std::chrono::milliseconds gatherDelay{8};
        /// First pause after a failed commit; it doubles up to `retryMax`.
        std::chrono::milliseconds retryMin{25};
        std::chrono::milliseconds retryMax{1000};
    };

    explicit SqlitePreferencesStore(std::string path);
    SqlitePreferencesStore(std::string path, Options options);
    /// Saves what is queued, waiting at most `Options::closeWait`.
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
    /// Has the writer commit what is queued now; does not wait for it.
    void Flush() override;
    /// Commits what is queued and waits at most `limit`; true when everything written so far
    /// is on disk (or can never be: a read-only or memory-only store).
    bool FlushAndWait(std::chrono::milliseconds limit) override;
    std::vector<std::pair<std::string, PrefValue>> All() const override;
    /// The writer commits nothing while a transaction is open, so the transaction's writes
    /// land in one commit.
    void BeginTransaction() override;
    void EndTransaction() override;

    /// The database file given to the constructor.
    const std::string& Path() const { return path; }
    /// True when writes reach the file (false when read-only or in memory only).
    bool IsPersistent() const { return mode == Mode::Writable; }
    /// True when the file was read but cannot be written.
    bool IsReadOnly() const { return mode == Mode::ReadOnly; }
    /// Where an unusable file was moved at open; empty when nothing was moved.
    const std::string& MovedAsidePath() const { return movedAsidePath; }
    /// Changes accepted so far (unchanged values are not counted).
    std::uint64_t QueuedChanges() const;
    /// How many of those the writer has committed; equal to QueuedChanges() once all are saved.
    std::uint64_t SavedChanges() const;

private:
    enum class Mode { Writable, ReadOnly, MemoryOnly };
    enum class OpenResult { Ok, Corrupt, Failed };
    struct OpenOutcome {
        OpenResult result = OpenResult::Ok;
        std::string reason;
        int code = 0;  // SQLite's result code, when it gave one
    };
    /// The changes of one commit: the final state of each key (nullopt: deleted), after an
    /// optional clearing of every key.
    struct Batch {
        bool clearFirst = false;
        std::map<std::string, std::optional<PrefValue>> changes;
        bool Empty() const { return !clearFirst && changes.empty(); }
    };

    OpenOutcome Open(const std::string& name, int flags);
    OpenOutcome CheckSchema(bool writable);
    OpenOutcome Load();
    void Close();
    bool MoveAside(std::string& error);
    void OpenReadOnly(const OpenOutcome& why);

    void Queue(const std::string& key, std::optional<PrefValue> value);
    void RunWriter();
    bool Commit(const Batch& batch, std::string& error);
    bool Step(sqlite3_stmt* stmt);
    void Note(LogLevel level, std::string line);
    void WriteNotes();

    std::string path;
    Options options;
    std::string movedAsidePath;
    Mode mode = Mode::MemoryOnly;
    sqlite3* db = nullptr;  // the writer's alone once it runs
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool wal = false;
    MemoryPreferencesStore cache;  // the file's content with every queued change applied

    mutable std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    std::condition_variable saved;
    Batch pending;
    std::chrono::steady_clock::time_point pendingSince;
    std::uint64_t queuedChanges = 0;
    std::uint64_t savedChanges = 0;
    bool flushAsked = false;
    int openTransactions = 0;  // the writer waits while any is open
    bool stopping = false;
    std::chrono::steady_clock::time_point stopBy;
    std::vector<std::pair<LogLevel, std::string>> notes;  // from the writer, for the log
    std::thread writer;
};

}  // namespace engine
