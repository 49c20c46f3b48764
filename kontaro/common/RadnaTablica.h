#pragma once
// A report's private work table in the temporary directory: created under
// its prefix and a number no table there has yet, so a run never replaces
// another run's table (in this process or in another one sharing the
// directory), and deleted with the object, which deletes only its own table.
// A work table is either new and empty, or a copy of a table with its rows.

#include <memory>
#include <string>

class TTable;

namespace kontaro {

class TRadnaTablica {
public:
    // `opisi` fills the field and index definitions of a new table.
    TRadnaTablica(const std::string& direktorij, const std::string& prefiks, void (*opisi)(TTable&));
    // A copy of `izvor` of `izvorDirektorij`, its fields, indexes and rows; numbers from 0 to `najveciBroj`.
    TRadnaTablica(const std::string& direktorij, const std::string& prefiks, const std::string& izvorDirektorij,
                  const std::string& izvor, int najveciBroj = 99999);
    ~TRadnaTablica();  // closes and deletes the table (nothing when it is already gone)
    TRadnaTablica(const TRadnaTablica&) = delete;
    TRadnaTablica& operator=(const TRadnaTablica&) = delete;

    TTable* Tablica() const { return tablica_.get(); }  // open
    const std::string& Ime() const;

private:
    std::unique_ptr<TTable> tablica_;
};

}  // namespace kontaro
