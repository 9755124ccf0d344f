/*
 * Answers reads from an in-memory copy and saves changes to an SQLite file from a background
 * thread. The constructor checks the file, loads its rows and settles on one of three modes; a
 * writer thread starts just for a writable file. After that a change goes through Queue into the
 * cache and the pending batch, and RunWriter hands the batch to Commit, merging it back if the
 * commit fails. The mutex guards the batch, counters and flags. The connection and its statements
 * are used without it, because they belong to the writer from its start until the destructor has
 * joined it.
 */
#include "engine/prefs/sqlite_preferences_store.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Stamped into the file's user_version at creation. CheckSchema treats a different number as a
// foreign file, so raising this without adding a migration would set every existing database
// aside.
constexpr int kSchemaVersion = 1;
// No affinity on `value`, so each row keeps the storage class it was written with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value) WITHOUT ROWID";

// These names are stored in each row and compared again by Load. Renaming one would make rows
// already on disk count as unreadable.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

/// A statement that finalizes itself; for the few one-off queries at open.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Prepared() const { return rc; }
    int Step() { return sqlite3_step(stmt); }
    sqlite3_stmt* Get() const { return stmt; }
    // Copies the column, because SQLite's pointer lasts only until the next step or finalize. The
    // byte count keeps embedded NUL characters, and SQL NULL becomes an empty string.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                   : std::string();
    }

private:
    // Must stay declared before `rc`: members initialize in this order, and preparing the
    // statement for `rc` writes the handle here. The other way round, the nullptr would overwrite
    // the handle.
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

// SQLITE_STATIC means SQLite keeps the pointer without copying, so `text` must stay alive and
// unchanged until the statement has been stepped and its bindings cleared.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// What SQLite says about the file itself; anything else (busy, locked, read-only, disk full,
/// I/O error, out of memory) is no reason to set the file aside.
bool IsCorrupt(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff gives 11, SQLITE_CORRUPT.
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

bool IsLocked(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

/// A file name as a URI, so that "?" or "#" in a folder name stay part of the path.
std::string FileUri(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned, because a negative char would index outside kHex. "#" (0x23) becomes "%23", and a
    // literal "%20" in a name becomes "%2520", so decoding gives back the same name.
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

/// Log lines stay single: SQLite's integrity report spans many lines.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    constexpr std::size_t kMax = 200;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// Local time to the second, such as "20250102-030405". Two calls within one second give the same
// text, which is why MoveAside also tries numbered names.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::string path_)
    : SqlitePreferencesStore(std::move(path_), Options{}) {}

SqlitePreferencesStore::SqlitePreferencesStore(std::string path_, Options options_)
    : path(std::move(path_)), options(options_) {
    namespace fs = std::filesystem;
    // File system errors are collected here instead of thrown. If the folder cannot be made, the
    // open below fails and reports the reason.
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    const int readWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    OpenOutcome first = Open(path, readWrite);
    first.reason = OneLine(first.reason);
    const std::string memoryOnly = "; keeping preferences in memory only";
    // Success does not imply writable: SQLite falls back to a read-only connection when the file
    // is write-protected, and Open records that in `mode`.
    if (first.result == OpenResult::Ok) {
        if (mode == Mode::ReadOnly) {
            Log::Warning("Preferences: \"" + path +
                         "\" is read-only; playing on with its values, but progress cannot be "
                         "saved");
        }
    } else if (!fs::is_regular_file(path, ec)) {
        Log::Warning("Preferences: cannot create \"" + path + "\" (" + first.reason + ")" +
                     memoryOnly);
    } else if (first.result == OpenResult::Failed) {
        // The file exists and was not found corrupt, so it stays in place and only reading is
        // attempted.
        OpenReadOnly(first);
    } else if (std::string moveError; !MoveAside(moveError)) {
        // The conditions of this chain do the work in order: MoveAside runs first, and only if it
        // succeeds does the next condition open a new file under the old name.
        Log::Warning("Preferences: \"" + path + "\" is unusable (" + first.reason +
                     ") and could not be moved aside (" + moveError + ")" + memoryOnly);
    } else if (OpenOutcome second = Open(path, readWrite);
               second.result == OpenResult::Ok && mode == Mode::Writable) {
        Log::Warning("Preferences: \"" + path + "\" was unusable (" + first.reason +
                     "); moved it to \"" + movedAsidePath + "\" and started a fresh database");
    } else {
        // Also reached when the second open succeeded but gave a read-only connection, so the
        // connection, mode and cache are all put back to the memory-only state.
        Close();
        mode = Mode::MemoryOnly;
        cache.DeleteAll();
        Log::Warning("Preferences: \"" + path + "\" was unusable (" + first.reason +
                     "); moved it to \"" + movedAsidePath +
                     "\" but a fresh database could not be created (" + OneLine(second.reason) +
                     ")" + memoryOnly);
    }

    if (mode == Mode::Writable) {
        // The writer may wait for a lock held elsewhere: it is off the frame, and it retries.
        sqlite3_busy_timeout(db, 100);
        // Started last, once the connection, cache and mode are settled. From here on the
        // constructor's thread must leave `db` alone.
        writer = std::thread([this] { RunWriter(); });
    } else if (mode == Mode::ReadOnly) {
        Close();  // everything is in the cache
    }
}

void SqlitePreferencesStore::OpenReadOnly(const OpenOutcome& why) {
    const std::string memoryOnly = "; keeping preferences in memory only";
    if (IsLocked(why.code)) {
        // Someone else is writing it: reading now could see half a write.
        Log::Warning("Preferences: cannot open \"" + path + "\" (" + why.reason +
                     "); the file is left as it is" + memoryOnly);
        return;
    }
    // A read-only folder: SQLite cannot make the journal files beside the database. Read it
    // through them when they exist, or as a file that nobody changes.
    OpenOutcome read;
    // The order matters: "mode=ro" still respects locks and journals, while "immutable=1" skips
    // locking and change detection, so it is the last resort. A path "/a#b/prefs.db" is first
    // tried as "file:/a%23b/prefs.db?mode=ro".
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        read = Open(FileUri(path) + query, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (read.result == OpenResult::Ok) {
            Log::Warning("Preferences: \"" + path + "\" can be read but not written (" +
                         why.reason +
                         "); playing on with its values, but progress cannot be "
                         "saved");
            return;
        }
    }
    Log::Warning("Preferences: cannot open \"" + path + "\" (" + why.reason + "; read-only: " +
                 OneLine(read.reason) + "); the file is left as it is" + memoryOnly);
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    if (writer.joinable()) {
        {
            // The flag and deadline change under the lock, so the writer cannot check its
            // condition, miss them and then sleep through the wake-up.
            std::lock_guard lock(mutex);
            stopping = true;
            stopBy = std::chrono::steady_clock::now() + options.closeWait;
        }
        wake.notify_all();
        writer.join();
    }
    // Only after the join may this thread touch the connection again. The notes come last so that
    // they include what the writer left on its way out.
    Close();
    WriteNotes();
}

// Goes from checks that leave the file's content alone to steps that change it: integrity, schema,
// journal mode, statements, load. Each failure closes the connection and leaves `mode` as it was,
// so the constructor can call this again with another name or flags.
SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::Open(const std::string& name,
                                                                 int flags) {
    // The message is built before Close, since sqlite3_errmsg needs the live connection.
    auto fail = [this](int rc, const std::string& what) {
        OpenOutcome out{IsCorrupt(rc) ? OpenResult::Corrupt : OpenResult::Failed,
                        what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), rc};
        Close();
        return out;
    };

    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    const bool writable = sqlite3_db_readonly(db, "main") == 0;

    {
        Statement check(db, "PRAGMA quick_check");
        if (check.Prepared() != SQLITE_OK) return fail(check.Prepared(), "quick_check");
        // SQLite does not read the content while opening, so a file that is no database shows
        // itself in this check and not in sqlite3_open_v2. A sound file yields a single row, "ok".
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc, "quick_check");
        std::string verdict = check.Text(0);
        if (verdict != "ok") {
            Close();
            return {OpenResult::Corrupt, "integrity check failed: " + verdict};
        }
    }

    if (OpenOutcome schema = CheckSchema(writable); schema.result != OpenResult::Ok) {
        Close();
        return schema;
    }

    if (writable) {
        // Only now that the file is known to be ours does its journal mode change. Another
        // process writing it in the old journal mode only delays that to the first commit.
        Statement journal(db, "PRAGMA journal_mode=WAL");
        if (journal.Prepared() != SQLITE_OK) return fail(journal.Prepared(), "journal");
        rc = journal.Step();
        if (rc == SQLITE_ROW) {
            wal = journal.Text(0) == "wal";
            if (!wal) {
                Close();
                return {OpenResult::Failed, "cannot keep a WAL journal beside it"};
            }
        } else if (!IsLocked(rc)) {
            // A lock is tolerated: `wal` stays false and Commit repeats the switch before its
            // first transaction.
            return fail(rc, "journal");
        }
        // In WAL mode NORMAL syncs at checkpoints rather than at each commit. Commits outlive a
        // crash of the process, but a power cut may lose the latest ones without damaging the
        // database.
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");

        const char* upsertSql =
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
        // Prepared once and reused by every commit. On a read-only connection they stay null,
        // which Close accepts.
        if ((rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove,
                                     nullptr)) != SQLITE_OK ||
            (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr)) !=
                SQLITE_OK) {
            return fail(rc, "prepare");
        }
    }

    OpenOutcome loaded = Load();
    if (loaded.result != OpenResult::Ok) {
        Close();
        return loaded;
    }
    // Set only after the load succeeded, so a mode other than MemoryOnly implies that the cache
    // was filled from the file.
    mode = writable ? Mode::Writable : Mode::ReadOnly;
    return loaded;
}

// Creates the table in an empty database, or checks that an existing one has exactly the expected
// layout. A mismatch is reported as Corrupt, which makes the constructor move the file aside.
SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::CheckSchema(bool writable) {
    auto sqliteError = [this](int rc, const std::string& what) {
        return OpenOutcome{IsCorrupt(rc) ? OpenResult::Corrupt : OpenResult::Failed,
                           what + ": " + sqlite3_errmsg(db), rc};
    };

    std::vector<std::string> tables;
    {
        Statement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        if (list.Prepared() != SQLITE_OK) return sqliteError(list.Prepared(), "schema");
        int rc;
        while ((rc = list.Step()) == SQLITE_ROW)
            tables.push_back(list.Text(0));
        if (rc != SQLITE_DONE) return sqliteError(rc, "schema");
    }

    if (tables.empty()) {
        if (!writable) return {};  // an empty file: nothing stored yet
        // Table and version go in as one transaction. A crash between them would otherwise leave a
        // table with version 0, which the next open would reject as foreign.
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                             "; COMMIT";
        int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The error text is taken before the ROLLBACK, which would replace it. sqlite3_exec
            // stops at the first failing statement, so the transaction may still be open here.
            OpenOutcome out = sqliteError(rc, "create");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return out;
        }
        return {};
    }

    OpenOutcome foreign{OpenResult::Corrupt, "not a preferences database"};
    // The list must match exactly: one additional table is enough to make the file foreign.
    if (tables != std::vector<std::string>{"prefs"}) return foreign;
    {
        Statement version(db, "PRAGMA user_version");
        if (version.Prepared() != SQLITE_OK || version.Step() != SQLITE_ROW ||
            sqlite3_column_int(version.Get(), 0) != kSchemaVersion) {
            return foreign;
        }
    }
    {
        // Columns in order, with `key` as the whole primary key.
        Statement info(db, "PRAGMA table_info(prefs)");
        if (info.Prepared() != SQLITE_OK) return foreign;
        std::vector<std::pair<std::string, int>> columns;
        while (info.Step() == SQLITE_ROW) {
            // In table_info, column 1 is the name and column 5 the position within the primary
            // key, counted from 1, with 0 for columns outside it.
            columns.emplace_back(info.Text(1), sqlite3_column_int(info.Get(), 5));
        }
        const std::vector<std::pair<std::string, int>> expected = {
            {"key", 1}, {"type", 0}, {"value", 0}};
        if (columns != expected) return foreign;
    }
    return {};
}

// Fills the cache with the rows whose type name and storage class agree. A row marked "int" that
// holds text is skipped and counted, and stays in the file.
SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::Load() {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (select.Prepared() != SQLITE_OK) {
        return {IsCorrupt(select.Prepared()) ? OpenResult::Corrupt : OpenResult::Failed,
                std::string("load: ") + sqlite3_errmsg(db), select.Prepared()};
    }
    cache.DeleteAll();
    int skipped = 0;
    int rc;
    sqlite3_stmt* row = select.Get();
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.Text(0);
        std::string type = select.Text(1);
        int storage = sqlite3_column_type(row, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            // A hand-edited huge amount reads as the most there can be, not as nothing.
            sqlite3_int64 v = std::clamp<sqlite3_int64>(sqlite3_column_int64(row, 2),
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
            cache.Set(key, static_cast<std::int32_t>(v));
            continue;
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps NaN as NULL.
            cache.Set(key, storage == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(row, 2)));
            continue;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            cache.Set(key, select.Text(2));
            continue;
        }
        ++skipped;
    }
    // An error midway empties the cache, so a partly read file is never served as if it were
    // complete.
    if (rc != SQLITE_DONE) {
        cache.DeleteAll();
        return {IsCorrupt(rc) ? OpenResult::Corrupt : OpenResult::Failed,
                std::string("load: ") + sqlite3_errmsg(db), rc};
    }
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) +
                     " unreadable entries in \"" + path + "\"");
    }
    return {};
}

// Can be called repeatedly: the pointers are reset, and SQLite ignores null in both finalize and
// close. The destructor relies on this after a read-only open has already closed.
void SqlitePreferencesStore::Close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    upsert = remove = removeAll = nullptr;
    // _v2: a one-off statement still open during a failed Open finalizes later, and the
    // connection goes with it instead of leaking.
    sqlite3_close_v2(db);
    db = nullptr;
}

bool SqlitePreferencesStore::MoveAside(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    // Tries "base", then "base-2", "base-3" and so on. The "-wal" name is checked too, so the
    // journal moved below does not replace one kept from earlier.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // The database goes first: if this rename fails, nothing has moved and the journals still lie
    // beside their file.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    movedAsidePath = target;
    // The journal files belong to the moved file; a fresh database must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) {
            fs::rename(path + suffix, target + suffix, ec);
            if (ec) fs::remove(path + suffix, ec);
        }
    }
    return true;
}

std::int32_t SqlitePreferencesStore::GetInt(const std::string& key,
                                            std::int32_t defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

float SqlitePreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    return cache.GetFloat(key, defaultValue);
}

std::string SqlitePreferencesStore::GetString(const std::string& key,
                                              const std::string& defaultValue) const {
    return cache.GetString(key, defaultValue);
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
    return cache.HasKey(key);
}

std::vector<std::pair<std::string, PrefValue>> SqlitePreferencesStore::All() const {
    return cache.All();
}

void SqlitePreferencesStore::SetInt(const std::string& key, std::int32_t value) {
    Queue(key, value);
}

void SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    Queue(key, value);
}

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
    Queue(key, value);
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
    Queue(key, std::nullopt);
}

// Applies a change to the cache and to the pending batch under one lock, so the two cannot drift
// apart. An empty `value` stands for deletion.
void SqlitePreferencesStore::Queue(const std::string& key, std::optional<PrefValue> value) {
    bool first;
    {
        std::lock_guard lock(mutex);
        // Many callers write the same value every frame: those change nothing, on disk either
        // (the cache is the file with every queued change applied).
        if (value ? cache.Holds(key, *value) : !cache.HasKey(key)) return;
        if (value) {
            cache.Set(key, *value);
        } else {
            cache.DeleteKey(key);
        }
        if (mode != Mode::Writable) return;  // kept for the session only
        first = pending.Empty();
        // Only the first change of a batch starts the clock. Restarting it with each change would
        // let a steady stream of writes postpone the commit indefinitely.
        if (first) pendingSince = std::chrono::steady_clock::now();
        // The last state of a key wins: setting it to 1, then 2, then deleting it leaves one
        // entry, a deletion, though `queuedChanges` rises by three.
        pending.changes.insert_or_assign(key, std::move(value));
        ++queuedChanges;
    }
    // Later changes need no wake-up, because the writer already has a non-empty batch to deal
    // with.
    if (first) wake.notify_one();
}

void SqlitePreferencesStore::DeleteAll() {
    bool first;
    {
        std::lock_guard lock(mutex);
        cache.DeleteAll();
        if (mode != Mode::Writable) return;
        first = pending.Empty();
        if (first) pendingSince = std::chrono::steady_clock::now();
        // Changes queued earlier are dropped, since the clearing would erase them anyway. Those
        // made after this call join the new batch and are applied after the clearing.
        pending = Batch{};
        pending.clearFirst = true;
        ++queuedChanges;
    }
    if (first) wake.notify_one();
}

void SqlitePreferencesStore::Flush() {
    {
        std::lock_guard lock(mutex);
        if (!pending.Empty() && !flushAsked) {
            flushAsked = true;
            wake.notify_one();
        }
    }
    // Called after the lock is released: WriteNotes takes the same non-recursive mutex and would
    // deadlock inside the block.
    WriteNotes();
}

bool SqlitePreferencesStore::FlushAndWait(std::chrono::milliseconds limit) {
    bool done = true;
    {
        std::unique_lock lock(mutex);
        if (writer.joinable()) {
            // The goal is fixed at the time of the call. With 7 changes queued and 5 saved, it
            // waits until 7 are saved, even if other threads raise the queue to 9 meanwhile.
            const std::uint64_t target = queuedChanges;
            flushAsked = true;
            wake.notify_one();
            // Waiting releases the mutex, which the writer needs to take the batch. On a timeout
            // the result is false, but the changes remain with the writer.
            done = saved.wait_for(lock, limit, [&] { return savedChanges >= target; });
        }
    }
    WriteNotes();
    return done;
}

void SqlitePreferencesStore::BeginTransaction() {
    std::lock_guard lock(mutex);
    ++openTransactions;
}

void SqlitePreferencesStore::EndTransaction() {
    {
        std::lock_guard lock(mutex);
        // An end without a begin is ignored. With two nested transactions the inner end takes the
        // count from 2 to 1 and returns; the outer one reaches 0 and wakes the writer, which may
        // have been held back by the count alone.
        if (openTransactions == 0 || --openTransactions > 0) return;
    }
    wake.notify_one();
}

std::uint64_t SqlitePreferencesStore::QueuedChanges() const {
    std::lock_guard lock(mutex);
    return queuedChanges;
}

std::uint64_t SqlitePreferencesStore::SavedChanges() const {
    std::lock_guard lock(mutex);
    return savedChanges;
}

// Holds the mutex except while waiting and during Commit. Each round takes the whole pending
// batch, tries to save it, and on failure merges it back and pauses. The loop ends when closing
// with nothing left, or after a failed commit once the closing deadline has passed.
void SqlitePreferencesStore::RunWriter() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex);
    std::chrono::milliseconds retry = options.retryMin;
    bool failing = false;
    for (;;) {
        wake.wait(lock, [this] { return stopping || (!pending.Empty() && openTransactions == 0); });
        if (pending.Empty()) break;  // closing, and everything is saved
        // With the default delay of 8 ms, a change 5 ms after the first still joins this commit. A
        // flush or closing skips the wait.
        if (!flushAsked && !stopping) {
            // Let the rest of the frame's changes join this commit.
            wake.wait_until(lock, pendingSince + options.gatherDelay,
                            [this] { return flushAsked || stopping; });
        }
        // A transaction opened meanwhile: its first writes must not go without the rest.
        if (openTransactions > 0 && !stopping) continue;
        flushAsked = false;
        // The batch and the counter are read under the same lock, so `through` covers exactly the
        // changes up to this batch. Changes made during the commit go to the next one.
        Batch batch = std::exchange(pending, Batch{});
        const std::uint64_t through = queuedChanges;

        // Callers can read and queue while the disk is busy, because Commit uses only the batch
        // and state that belongs to this thread.
        lock.unlock();
        std::string error;
        bool ok = Commit(batch, error);
        lock.lock();

        if (ok) {
            savedChanges = through;
            saved.notify_all();
            if (failing)
                Note(LogLevel::Info, "Preferences: saving to \"" + path + "\" works again");
            failing = false;
            retry = options.retryMin;
            continue;
        }
        // Back in the queue, under whatever was written meanwhile.
        if (!pending.clearFirst) {
            // try_emplace leaves newer values alone: if a=1 and b=2 failed and a=3 arrived
            // meanwhile, the queue becomes a=3, b=2. If a DeleteAll arrived instead, the failed
            // batch is outdated and this whole step is skipped.
            for (auto& [key, value] : batch.changes)
                pending.changes.try_emplace(key, std::move(value));
            // A clearing that failed still has to run before the merged changes, or old keys would
            // survive on disk.
            pending.clearFirst = batch.clearFirst;
            // Equal sizes mean that no key outside the failed batch was queued meanwhile, so the
            // gathering time is counted from this failure.
            if (pending.changes.size() == batch.changes.size()) pendingSince = Clock::now();
        }
        // Limits the log to one warning per outage; the next success clears the flag and reports
        // the recovery.
        if (!failing) {
            Note(LogLevel::Warning, "Preferences: could not save to \"" + path + "\" (" +
                                        OneLine(error) + "); will try again");
            failing = true;
        }
        if (stopping && Clock::now() >= stopBy) break;
        // Remembered so that only a close that begins during the pause ends it early. If closing
        // had already begun, the condition would be true at once and the retries would spin
        // without a pause.
        const bool wasStopping = stopping;
        Clock::time_point until = Clock::now() + retry;
        if (stopping) until = std::min(until, stopBy);
        // Closing cuts the pause short: one more try at once, then until the deadline.
        wake.wait_until(lock, until, [&] { return stopping && !wasStopping; });
        // With the defaults the pauses are 25, 50, 100, 200, 400 and 800 ms, then 1000 ms each,
        // until a success resets them to 25.
        retry = std::min(retry * 2, options.retryMax);
    }
    if (!pending.Empty()) {
        Note(LogLevel::Warning, "Preferences: " + std::to_string(pending.changes.size()) +
                                    " changes could not be saved to \"" + path +
                                    "\" before closing");
    }
}

// Runs a prepared statement once and makes it ready for reuse, also after a failure. Clearing the
// bindings drops the pointers into the batch that BindText left without copying.
bool SqlitePreferencesStore::Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Writes the batch as one transaction, so the file gets all of it or nothing. It runs without the
// mutex and must not touch the queue or the cache.
bool SqlitePreferencesStore::Commit(const Batch& batch, std::string& error) {
    auto fail = [&] {
        // Read before the ROLLBACK, which would overwrite the message. SQLite may already have
        // rolled back by itself, for instance on a full disk; autocommit is then on again and no
        // ROLLBACK is needed.
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Has to come before BEGIN, because SQLite cannot switch to WAL inside a transaction.
    if (!wal) {
        if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail();
        wal = true;
    }
    // IMMEDIATE takes the write lock up front, so a conflict with another process shows here,
    // before any row has been written.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (batch.clearFirst && !Step(removeAll)) return fail();
    for (const auto& [key, value] : batch.changes) {
        if (!value) {
            BindText(remove, 1, key);
            if (!Step(remove)) return fail();
            continue;
        }
        BindText(upsert, 1, key);
        // The type name and the bound storage class must match the pairs that Load accepts, or the
        // value would be skipped at the next start.
        if (const auto* i = std::get_if<std::int32_t>(&*value)) {
            sqlite3_bind_text(upsert, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            sqlite3_bind_text(upsert, 2, kTypeFloat, -1, SQLITE_STATIC);
            // Every float fits a double exactly, so the cast back in Load returns the same number.
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_text(upsert, 2, kTypeString, -1, SQLITE_STATIC);
            BindText(upsert, 3, std::get<std::string>(*value));
        }
        if (!Step(upsert)) return fail();
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

// The caller must hold the mutex, as RunWriter does here; taking it again would deadlock.
void SqlitePreferencesStore::Note(LogLevel level, std::string line) {
    notes.emplace_back(level, std::move(line));
}

void SqlitePreferencesStore::WriteNotes() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the list under the lock, and logging follows after it, so slow log
        // output does not hold up the writer or other callers. Each note is logged once, even if
        // two threads arrive together.
        lines.swap(notes);
    }
    for (const auto& [level, line] : lines)
        Log::Write(level, line);
}

}  // namespace engine
