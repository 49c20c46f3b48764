// The work of the code-list import (TPrArt, ImportForm.h): the medium's tables read and checked,
// copied into the register's folders, the articles merged.
#include "brissa/pos/CodeListImport.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/OpenRegistry.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Schema.h"
#include "brissa/pos/SchemaUpkeep.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/ParadoxReader.h"
#include "platform/db/Session.h"
#include "platform/db/TableUpkeep.h"

namespace brissa {

namespace {

// Brings articles and tariffs from an import folder into the register's own databases. A table is
// first checked against the program's definition, then copied over its namesake, and the transfer
// articles are finally merged into the register's by code. The helpers above these steps settle
// folder and drive names, and SifarnikeDrziDrugaKopija tells whether another copy of the program
// is using the target tables. An empty folder name stands for the current folder.
std::string MapaNaDisku(const std::string& mapa)
{
    return MapPath(mapa.empty() ? "." : mapa);
}

// Local definitions are searched before global ones. A file found in neither gives null, which
// ProvjeriTablicuMedija reports as wrong fields.
const DefinicijaTablice* Definicija(const std::string& datoteka)
{
    const DefinicijaTablice* def = NadjiDefiniciju(TabliceLokal(), datoteka);
    return def ? def : NadjiDefiniciju(TabliceGlobal(), datoteka);
}

void Preuzmi(TDataSet& u, TDataSet& iz, const char* polje)
{
    u.FieldByName(polje)->SetValue(iz.FieldByName(polje)->Value());
}

}  // namespace

std::string MapaMedija(const std::string& medij)
{
    // An empty name returns at once, as back() must not be called on an empty string.
    if (medij.empty()) return medij;
    char zadnji = medij.back();
    return zadnji == ':' || zadnji == '\\' || zadnji == '/' ? medij : medij + "\\";
}

char DisketniPogon(const std::string& medij)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // letters outside ASCII can have.
    char c = medij.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(medij[0])));
    return c == 'A' || c == 'B' ? c : 0;
}

std::string ProvjeriTablicuMedija(const std::string& mapa, const std::string& datoteka)
{
    std::string dir = MapaNaDisku(mapa);
    if (!ParadoxFileExists(dir, datoteka)) return "Na mediju " + mapa + " nema datoteke " + datoteka + ".";
    const DefinicijaTablice* def = Definicija(datoteka);
    // The file is opened before the definition is looked at, so a damaged file is reported as
    // damaged and not as one with foreign fields. Errors are logged and returned as text instead
    // of being thrown on.
    try {
        TableSchema schema = OpenParadoxTable(dir, datoteka)->Schema();
        if (!def || !PoljaKaoDefinicija(schema.Fields, def->Polja))
            return "Polja datoteke " + datoteka + " nisu polja šifarnika ove blagajne.";
    } catch (const std::exception& e) {
        ZapisiGreskuBaze(e);
        return "Datoteka " + datoteka + " nije ispravna:\r\n" + OpisGreske(e);
    }
    return "";
}

void PrenesiTablicuMedija(const std::string& mapa, const std::string& datoteka, const std::string& baza)
{
    ImportParadoxTable(MapaNaDisku(mapa), datoteka, PutanjaGrupe(baza), OsnovnoIme(datoteka));
    ObnoviTablicu(datoteka, baza);
}

bool SifarnikeDrziDrugaKopija()
{
    for (auto [baza, datoteka] : {std::pair{"Lokal", "ART_RN.DB"}, {"Global", "POR_RN.DB"}}) {
        // This table object only carries the database and file names for the query; the loop does
        // not open it.
        TMyTable t;
        t.SetDatabaseName(baza);
        t.SetTableName(datoteka);
        if (OtvaranjaDrugihKopija(&t) > 0) return true;
    }
    return false;
}

void SpojiArtikle(TMyTable& tArt, TMyTable& tArt2)
{
    TDatabase* baza = TDatabase::FindDatabase(tArt.DatabaseName());
    // Without a registered database the merge still runs, but with no transaction around it.
    if (baza) baza->StartTransaction();
    try {
        for (tArt2.First(); !tArt2.Eof(); tArt2.Next()) {
            // FindKey needs tArt ordered by Code. When it succeeds, it also leaves tArt on the
            // found record, which is the one Edit changes below.
            if (!tArt.FindKey({tArt2.FieldByName("Code")->Value()})) {
                tArt.Append();
                for (const char* polje :
                     {"Code", "Sifra", "Naziv", "JedMjere", "BarCode", "Tarifa", "Cijena1", "Cijena2", "Porez"})
                    Preuzmi(tArt, tArt2, polje);
            } else {
                tArt.Edit();
                std::string sifra = tArt2.FieldByName("Sifra")->AsString();
                // A one-character quick code is the register's own.
                if (!(SimpleCodes && CharCount(sifra) == 1)) tArt.FieldByName("Sifra")->SetAsString(sifra);
                for (const char* polje : {"Naziv", "JedMjere", "BarCode"})
                    if (!tArt2.FieldByName(polje)->AsString().empty()) Preuzmi(tArt, tArt2, polje);
                if (tArt2.FieldByName("Tarifa")->AsInteger() != 0) Preuzmi(tArt, tArt2, "Tarifa");
                // Cijena1 decides for all three fields, so that they stay consistent. An incoming
                // Cijena1 of 0 with a Cijena2 of 5 leaves the stored prices and Porez as they
                // were.
                if (tArt2.FieldByName("Cijena1")->AsFloat() != 0)
                    for (const char* polje : {"Cijena1", "Cijena2", "Porez"}) Preuzmi(tArt, tArt2, polje);
            }
            tArt.Post();
        }
        if (baza) baza->Commit();
    } catch (...) {
        // A record still being edited is dropped before the rollback, so the table returns to
        // browsing. The error then goes on to the caller.
        if (tArt.State() != dsBrowse) tArt.Cancel();
        if (baza) baza->Rollback();
        throw;
    }
}

}  // namespace brissa
