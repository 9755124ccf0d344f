/*
 * Opens a SQLite database read-only, runs one query and copies column text into C++ strings before
 * closing it again. Both public helpers pass a callback to one shared row loop, and the callback's
 * result decides whether stepping goes on.
 */
#include "tests/support/sqlite_query.h"

#include <sqlite3.h>

namespace support {

namespace {

// Runs `sql` read-only and hands each row to `row`; false when the file does not open.
template <class Row>
bool EachRow(const std::string& path, const char* sql, Row row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!row(stmt)) break;
        }
    }
    // A statement left open would keep sqlite3_close from closing the connection, so it is
    // finalized first; null is accepted.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return true;
}

std::string Column(sqlite3_stmt* stmt, int i) {
    const unsigned char* text = sqlite3_column_text(stmt, i);
    // A NULL column comes back as a null pointer, which std::string cannot be built from.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::string QueryText(const std::string& path, const char* sql) {
    std::string out = "<no row>";
    bool opened = EachRow(path, sql, [&out](sqlite3_stmt* stmt) {
        out = Column(stmt, 0);
        return false;
    });
    return opened ? out : "<cannot open>";
}

std::map<std::string, std::string> QueryPairs(const std::string& path, const char* sql) {
    std::map<std::string, std::string> rows;
    EachRow(path, sql, [&rows](sqlite3_stmt* stmt) {
        // A repeated first column keeps the later row's value.
        rows[Column(stmt, 0)] = Column(stmt, 1);
        return true;
    });
    return rows;
}

}  // namespace support
