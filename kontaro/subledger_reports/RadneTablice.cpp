#include "kontaro/subledger_reports/RadneTablice.h"

#include "platform/db/DbErrors.h"
#include "platform/db/Table.h"

#include <random>

namespace {

// Numbers from 0 to 99999, drawn apart in every process and every run.
int NoviBroj()
{
    static std::mt19937 slucaj{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99999)(slucaj);
}

void OpisStavaka(TTable& t)
{
    t.FieldDefs().Clear();
    t.FieldDefs().Add("record", ftAutoInc);
    t.FieldDefs().Add("partner", ftInteger);
    t.FieldDefs().Add("godinaRn", ftSmallint);
    t.FieldDefs().Add("brojRn", ftInteger);
    t.FieldDefs().Add("knjizenje", ftInteger);
    t.FieldDefs().Add("iznosRn", ftFloat);
    t.FieldDefs().Add("iznosPl", ftFloat);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("", "record", ixPrimary);
    t.IndexDefs().Add("sifra_god_broj", "partner;godinaRn;brojRn", ixCaseInsensitive);
}

void OpisPartnera(TTable& t)
{
    t.FieldDefs().Clear();
    t.FieldDefs().Add("record", ftAutoInc);
    t.FieldDefs().Add("sifra", ftInteger);
    t.FieldDefs().Add("naziv", ftString, 100);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("", "record", ixPrimary);
    t.IndexDefs().Add("sifra", "sifra", ixCaseInsensitive);
    t.IndexDefs().Add("naziv", "naziv", ixCaseInsensitive);
}

}  // namespace

TRadnaTablica::TRadnaTablica(const std::string& direktorij, const std::string& prefiks, void (*opisi)(TTable&))
    : tablica_(std::make_unique<TTable>())
{
    TTable& t = *tablica_;
    t.SetDatabaseName(direktorij);
    opisi(t);
    for (;;) {
        t.SetTableName(prefiks + std::to_string(NoviBroj()));
        if (t.Exists()) continue;  // in the store or as a Paradox file of the directory
        TableSchema shema;
        shema.Name = t.TableName();
        shema.Fields = t.FieldDefs();
        shema.Indexes = t.IndexDefs();
        try {
            // The store refuses a name taken meanwhile, and never replaces a table.
            t.GetStore()->CreateTable(shema);
            break;
        } catch (const EDBEngineError& e) {
            if (e.ErrorCode() != DbErrorCode::TableExists) throw;
        }
    }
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

const std::string& TRadnaTablica::Ime() const { return tablica_->TableName(); }

RadneTabliceZatvaranja::RadneTabliceZatvaranja(const std::string& direktorij)
    : stavke(direktorij, "TMPZatotv", OpisStavaka), partneri(direktorij, "TMPZatotv2", OpisPartnera)
{
}
