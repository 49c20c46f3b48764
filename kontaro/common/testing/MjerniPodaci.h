#pragma once
// What the benchmarks build their data with: a temporary directory holding the
// program's tables, removed when it goes; a row appended by field names; and
// bare SQLite on a store file, for the same work done without the table layer.

#include "kontaro/data/Instalacija.h"
#include "kontaro/data/Shema.h"
#include "platform/base/Croatian.h"
#include "platform/db/Table.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kontaro {

// A directory of its own in the temporary folder with the named tables made.
struct PrivremenaMapa {
    std::string put;
    PrivremenaMapa(std::initializer_list<const char*> tablice)
    {
        std::string predlozak = (std::filesystem::temp_directory_path() / "kontaro-bench-XXXXXX").string();
        if (!mkdtemp(predlozak.data())) throw std::runtime_error("mkdtemp");
        put = predlozak;
        for (const char* t : tablice) KreirajTablicu(put, *OpisPoTablici(t));
    }
    ~PrivremenaMapa()
    {
        std::error_code greska;
        std::filesystem::remove_all(put, greska);
    }
    PrivremenaMapa(const PrivremenaMapa&) = delete;
    PrivremenaMapa& operator=(const PrivremenaMapa&) = delete;
};

inline void DodajRed(TTable* t, std::initializer_list<std::pair<const char*, Variant>> polja)
{
    t->Append();
    for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
    t->Post();
}

// Bare SQLite on a store file with the store's collations: statements run as they are, a
// number read from the first row.
class GolaBaza {
public:
    explicit GolaBaza(const std::string& datoteka, int zastavice = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(datoteka.c_str(), &db_, zastavice, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("sqlite3_open " + datoteka);
        }
        sqlite3_create_collation(db_, "HR_CI", SQLITE_UTF8, nullptr, Usporedi<CroatianCompareText>);
        sqlite3_create_collation(db_, "HR_CS", SQLITE_UTF8, nullptr, Usporedi<CroatianCompareStr>);
    }
    ~GolaBaza() { sqlite3_close(db_); }
    GolaBaza(const GolaBaza&) = delete;
    GolaBaza& operator=(const GolaBaza&) = delete;
    void Izvrsi(const std::string& sql)
    {
        char* greska = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &greska) != SQLITE_OK) {
            const std::string tekst = greska ? greska : "sqlite3_exec";
            sqlite3_free(greska);
            throw std::runtime_error(tekst);
        }
    }
    double Broj(const std::string& sql, int stupac = 0)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        double v = 0;
        if (sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_double(s, stupac);
        sqlite3_finalize(s);
        return v;
    }
    sqlite3* Db() const { return db_; }

private:
    template <int (*usporedi)(std::string_view, std::string_view)>
    static int Usporedi(void*, int la, const void* a, int lb, const void* b)
    {
        return usporedi(std::string_view(static_cast<const char*>(a), std::size_t(la)),
                        std::string_view(static_cast<const char*>(b), std::size_t(lb)));
    }
    sqlite3* db_ = nullptr;
};

}  // namespace kontaro
