#pragma once
// The bare SQLite side of the table benchmarks: a connection to a store file
// with the store's collation and pragmas, a whole record read from a
// statement, and rows appended with one prepared statement.

#include "BenchTable.h"

#include "platform/base/Croatian.h"
#include "platform/db/Store.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace bench_table {

inline int BareCollate(void*, int la, const void* a, int lb, const void* b)
{
    return CroatianCompareText(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

inline sqlite3* OpenBare(const std::string& dir)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(StoreFileName(dir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation(db, "HR_CI", SQLITE_UTF8, nullptr, BareCollate);
    sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 10000);
    return db;
}

inline sqlite3_stmt* PrepareBare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    return s;
}

// Reads every column of the row, as a cursor delivers a whole record.
struct BareRecord {
    std::int64_t rid = 0, id = 0;
    std::string naziv;
    double iznos = 0;
    void Read(sqlite3_stmt* s)
    {
        rid = sqlite3_column_int64(s, 0);
        id = sqlite3_column_int64(s, 1);
        naziv.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                     static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
        iznos = sqlite3_column_double(s, 3);
    }
};

// Rows from..from+count of the article table, in transactions of Batch rows.
inline void BareInsert(sqlite3* db, const char* table, int from, int count)
{
    std::string sql = std::string("INSERT INTO \"") + table + "\"(\"Id\", \"Naziv\", \"Iznos\") VALUES(?1, ?2, ?3)";
    sqlite3_stmt* s = PrepareBare(db, sql);
    for (int start = from; start < from + count; start += Batch) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = start; i < start + Batch && i < from + count; ++i) {
            std::string w = Word(i);
            sqlite3_bind_int64(s, 1, i);
            sqlite3_bind_text(s, 2, w.data(), static_cast<int>(w.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(s, 3, i * 0.25);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
}

}  // namespace bench_table
