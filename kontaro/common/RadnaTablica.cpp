// A report's private work table in the temporary directory.
#include "kontaro/common/RadnaTablica.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Table.h"
#include "platform/db/TableUpkeep.h"

#include <random>

namespace kontaro {

namespace {

// Numbers from 0 to `najveci`, drawn apart in every process and every run.
int NoviBroj(int najveci)
{
    static std::mt19937 slucaj{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, najveci)(slucaj);
}

// Draws names until `napravi` makes a table of a name nobody has: it is
// not in the store nor a Paradox file of the directory, and the store
// refuses a name another process took meanwhile.
template <class Napravi>
void NoviNaziv(TTable& t, const std::string& prefiks, int najveci, Napravi napravi)
{
    for (;;) {
        t.SetTableName(prefiks + std::to_string(NoviBroj(najveci)));
        if (t.Exists()) continue;
        try {
            napravi();
            return;
        } catch (const EDBEngineError& e) {
            if (e.ErrorCode() != DbErrorCode::TableExists) throw;
        }
    }
}

}  // namespace

TRadnaTablica::TRadnaTablica(const std::string& direktorij, const std::string& prefiks, void (*opisi)(TTable&))
    : tablica_(std::make_unique<TTable>())
{
    TTable& t = *tablica_;
    t.SetDatabaseName(direktorij);
    // Each row is its own short write, so another workstation's report in the
    // directory never waits long; none of them waits for the disk.
    t.GetStore()->SetScratch(true);
    opisi(t);
    NoviNaziv(t, prefiks, 99999, [&t] {
        TableSchema shema;
        shema.Name = t.TableName();
        shema.Fields = t.FieldDefs();
        shema.Indexes = t.IndexDefs();
        t.GetStore()->CreateTable(shema);
    });
    t.Open();
}

TRadnaTablica::TRadnaTablica(const std::string& direktorij, const std::string& prefiks,
                             const std::string& izvorDirektorij, const std::string& izvor, int najveciBroj)
    : tablica_(std::make_unique<TTable>())
{
    TTable& t = *tablica_;
    t.SetDatabaseName(direktorij);
    // Each row is its own short write, so another workstation's report in the
    // directory never waits long; none of them waits for the disk.
    t.GetStore()->SetScratch(true);
    NoviNaziv(t, prefiks, najveciBroj, [&] { CopyTable(izvorDirektorij, izvor, direktorij, t.TableName(), false); });
    t.Open();
}

TRadnaTablica::~TRadnaTablica()
{
    try {
        tablica_->Close();
        if (tablica_->GetStore()->TableExists(tablica_->TableName())) tablica_->DeleteTable();
    } catch (...) {
        // A table that cannot be deleted stays behind; the report has been made.
    }
}

const std::string& TRadnaTablica::Ime() const
{
    return tablica_->TableName();
}

}  // namespace kontaro
