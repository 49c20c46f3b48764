#pragma once
// A report's private work tables in the temporary directory: each is created
// under its prefix and a number no table there has yet, so a run never
// replaces another run's table (in this process or in another one sharing the
// directory), and each run deletes only the tables it created.

#include <memory>
#include <string>

class TTable;

class TRadnaTablica {
public:
    // `opisi` fills the field and index definitions of a new table.
    TRadnaTablica(const std::string& direktorij, const std::string& prefiks, void (*opisi)(TTable&));
    ~TRadnaTablica();  // closes and deletes the table (nothing when it is already gone)
    TRadnaTablica(const TRadnaTablica&) = delete;
    TRadnaTablica& operator=(const TRadnaTablica&) = delete;

    TTable* Tablica() const { return tablica_.get(); }  // open
    const std::string& Ime() const;

private:
    std::unique_ptr<TTable> tablica_;
};

// The pair of the open-item cards and the ageing: "TMPZatotv" + n, the item
// rows of the partners' cards, and "TMPZatotv2" + n, one row per partner with rows.
struct RadneTabliceZatvaranja {
    explicit RadneTabliceZatvaranja(const std::string& direktorij);
    TRadnaTablica stavke, partneri;
};
