#include "engine/prefs/sqlite_preferences_store.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kSchemaVersion = 1;
// No affinity on `value`, so each row keeps the storage class it was written with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value) WITHOUT ROWID";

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
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                   : std::string();
    }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // also what a statement on a foreign file ends in
            return false;
        default:  // busy, locked, disk full, I/O error, out of memory: not the file's fault
            return true;
    }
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

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::string path_) : path(std::move(path_)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    OpenOutcome first = Open();
    if (first.result == OpenResult::Ok) return;
    first.reason = OneLine(first.reason);

    const std::string memoryOnly = "; keeping preferences in memory only";
    if (!fs::is_regular_file(path, ec)) {
        Log::Warning("Preferences: cannot create \"" + path + "\" (" + first.reason + ")" +
                     memoryOnly);
        return;
    }
    if (first.result == OpenResult::Transient) {
        Log::Warning("Preferences: cannot open \"" + path + "\" (" + first.reason +
                     "); the file is left as it is" + memoryOnly);
        return;
    }
    std::string moveError;
    if (!MoveAside(moveError)) {
        Log::Warning("Preferences: \"" + path + "\" is unusable (" + first.reason +
                     ") and could not be moved aside (" + moveError + ")" + memoryOnly);
        return;
    }
    OpenOutcome second = Open();
    second.reason = OneLine(second.reason);
    if (second.result == OpenResult::Ok) {
        Log::Warning("Preferences: \"" + path + "\" was unusable (" + first.reason +
                     "); moved it to \"" + movedAsidePath + "\" and started a fresh database");
    } else {
        Log::Warning("Preferences: \"" + path + "\" was unusable (" + first.reason +
                     "); moved it to \"" + movedAsidePath +
                     "\" but a fresh database could not be created (" + second.reason + ")" +
                     memoryOnly);
    }
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    Close();
}

SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::Open() {
    auto fail = [this](int rc, const std::string& what) {
        OpenOutcome out{IsTransient(rc) ? OpenResult::Transient : OpenResult::Unusable,
                        what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
        Close();
        return out;
    };

    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        return {OpenResult::Unusable, "the file is read-only"};
    }

    {
        Statement check(db, "PRAGMA quick_check");
        if (check.Prepared() != SQLITE_OK) return fail(check.Prepared(), "quick_check");
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc, "quick_check");
        std::string verdict = check.Text(0);
        if (verdict != "ok") {
            Close();
            return {OpenResult::Unusable, "integrity check failed: " + verdict};
        }
    }

    if (OpenOutcome schema = CheckSchema(); schema.result != OpenResult::Ok) {
        Close();
        return schema;
    }

    // Only now that the file is known to be ours does its journal mode change.
    {
        Statement journal(db, "PRAGMA journal_mode=WAL");
        if (journal.Prepared() != SQLITE_OK) return fail(journal.Prepared(), "journal");
        rc = journal.Step();
        if (rc != SQLITE_ROW) return fail(rc, "journal");
        if (journal.Text(0) != "wal") {
            Close();
            return {OpenResult::Unusable, "no WAL journal"};
        }
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    const char* upsertSql =
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &removeAll, nullptr)) != SQLITE_OK) {
        return fail(rc, "prepare");
    }

    OpenOutcome loaded = Load();
    if (loaded.result != OpenResult::Ok) Close();
    return loaded;
}

SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::CheckSchema() {
    auto sqliteError = [this](int rc, const std::string& what) {
        return OpenOutcome{IsTransient(rc) ? OpenResult::Transient : OpenResult::Unusable,
                           what + ": " + sqlite3_errmsg(db)};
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
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                             "; COMMIT";
        int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            OpenOutcome out = sqliteError(rc, "create");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return out;
        }
        return {};
    }

    OpenOutcome foreign{OpenResult::Unusable, "not a preferences database"};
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
            columns.emplace_back(info.Text(1), sqlite3_column_int(info.Get(), 5));
        }
        const std::vector<std::pair<std::string, int>> expected = {
            {"key", 1}, {"type", 0}, {"value", 0}};
        if (columns != expected) return foreign;
    }
    return {};
}

SqlitePreferencesStore::OpenOutcome SqlitePreferencesStore::Load() {
    Statement select(db, "SELECT key, type, value FROM prefs");
    if (select.Prepared() != SQLITE_OK) {
        return {IsTransient(select.Prepared()) ? OpenResult::Transient : OpenResult::Unusable,
                std::string("load: ") + sqlite3_errmsg(db)};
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
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                cache.Set(key, static_cast<std::int32_t>(v));
                continue;
            }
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
    if (rc != SQLITE_DONE) {
        cache.DeleteAll();
        return {IsTransient(rc) ? OpenResult::Transient : OpenResult::Unusable,
                std::string("load: ") + sqlite3_errmsg(db)};
    }
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) +
                     " unreadable entries in \"" + path + "\"");
    }
    return {};
}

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
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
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
    Write(key, value);
}

void SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqlitePreferencesStore::Write(const std::string& key, PrefValue value) {
    std::lock_guard lock(writeMutex);
    // Many callers write the same value every frame; skip the disk for those, unless the disk
    // has been refusing writes (the cached value may never have reached it).
    if (!writeFailing && cache.Holds(key, value)) return;
    if (db) {
        BindText(upsert, 1, key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_text(upsert, 2, kTypeInt, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_text(upsert, 2, kTypeFloat, -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_text(upsert, 2, kTypeString, -1, SQLITE_STATIC);
            BindText(upsert, 3, std::get<std::string>(value));
        }
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
        } else {
            WriteFailed("save \"" + key + "\"");
        }
    }
    // The session keeps the value even when the disk refused it.
    cache.Set(key, std::move(value));
}

void SqlitePreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(writeMutex);
    if (!cache.HasKey(key)) return;
    if (db) {
        BindText(remove, 1, key);
        int rc = sqlite3_step(remove);
        sqlite3_reset(remove);
        sqlite3_clear_bindings(remove);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
        } else {
            WriteFailed("delete \"" + key + "\"");
        }
    }
    cache.DeleteKey(key);
}

void SqlitePreferencesStore::DeleteAll() {
    std::lock_guard lock(writeMutex);
    if (db) {
        int rc = sqlite3_step(removeAll);
        sqlite3_reset(removeAll);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
        } else {
            WriteFailed("delete all");
        }
    }
    cache.DeleteAll();
}

void SqlitePreferencesStore::WriteFailed(const std::string& what) {
    if (writeFailing) return;
    writeFailing = true;
    Log::Warning("Preferences: could not " + what + " in \"" + path + "\": " + sqlite3_errmsg(db));
}

}  // namespace engine
