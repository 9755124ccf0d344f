/*
 * Helpers that look at a preferences file from outside the store, through a separate SQLite
 * connection or as plain bytes, and gather the warnings logged meanwhile. Tests use them to
 * compare what the store says with what is on disk.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine::testing {

/// Runs one query straight on the file and returns the first column of the first row.
inline std::string RawQuery(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string out = "<cannot open>";
    // Without the create flag a missing file gives "<cannot open>" and is not made by the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        out = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // Copied before finalize, which frees the text. A NULL column gives "", while a failed
            // query gives "<no row>".
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

inline void RawExec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Collects warning lines while alive.
struct WarningWatch {
    std::vector<std::string> lines;
    // The sink holds this object's address, so the destructor must remove it.
    int id = Log::AddSink([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) lines.push_back(line);
    });
    ~WarningWatch() { Log::RemoveSink(id); }
};

}  // namespace engine::testing
