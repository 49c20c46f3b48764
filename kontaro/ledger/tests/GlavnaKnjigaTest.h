/*
 * Writes ledger rows straight into the data tables and reads them back, without going through a
 * window. Each helper opens its table through a TData of its own, and the readers copy rows into
 * plain structs that outlive it. Accounts go to the shared path, while heads and items take the
 * path of a year, by default the current PutGodine. For another year, NovaGodina has to create the
 * directory before a helper is given the path from PutGodineFirme. TearDown removes the windows a
 * test left open before the base class clears up.
 */
#pragma once
// The fixture of the ledger's tests: a data tree of the test's own (business
// year 2024 of the demo firm, further years made from the template), helpers
// that write accounts, heads and items, and readers of what was posted.

#include "kontaro/common/testing/VlastitoStablo.h"
#include "platform/base/DateTime.h"
#include "platform/base/Paths.h"
#include "platform/db/TableUpkeep.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <string>
#include <vector>

namespace kontaro {

class GlavnaKnjigaTest : public VlastitoStablo {
protected:
    // An item as Stavke reads it back. NovaStavka leaves datum and opis unset, so these two matter
    // for rows the program itself has posted.
    struct Stavka {
        int knjizenje, redbr;
        std::string konto;
        double duguje, potrazuje;
        TDateTime datum;
        std::string opis;
    };
    struct Glava {
        int knjizenje, dokument, godina, broj;
        TDateTime datum;
    };

    void SetUp() override
    {
        VlastitoStablo::SetUp();
        // Lock waits are cut to nothing for each test, so a test that holds a lock does not slow
        // the run.
        CekanjeZakljucavanja = [](int) {};
    }
    void TearDown() override
    {
        // Goes from the last form to the first because each delete shortens the Screen's list;
        // counting upwards would skip forms. The main form is left alone.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        // Events still queued are run after the windows are gone and before the base class takes
        // its turn.
        ProcessPendingEvents();
        VlastitoStablo::TearDown();
    }

    // For 2023 this gives the firm's path followed by "\godina2023".
    static std::string PutGodineFirme(int godina) { return PutFirme + "\\godina" + std::to_string(godina); }
    // A further business year of the firm, empty, from the template.
    static void NovaGodina(int godina)
    {
        // Both paths are in the program's backslash form, so they pass through MapPath before the
        // copy.
        CopyDataDirectory(MapPath(PutPrograma + "data\\prazneGod"), MapPath(PutGodineFirme(godina)));
    }
    // The account goes to the shared tables and so counts for all years. vrsta is stored as given,
    // "A" unless the caller says otherwise.
    static void Konto(const std::string& konto, const std::string& naziv, const char* vrsta = "A")
    {
        TData d;
        OtvoriTablicu(d.taKonta, PutSkupne);
        d.taKonta->Append();
        d.taKonta->FieldByName("Konto")->SetAsString(konto);
        d.taKonta->FieldByName("Naziv")->SetAsString(naziv);
        d.taKonta->FieldByName("Sintetika_analitika")->SetAsString(vrsta);
        d.taKonta->Post();
    }
    // put selects the tables and godina fills the Godina field and the date, 1 March of that year.
    // They are independent, so a head for another year needs both.
    static void NovaGlava(int knjizenje, int dokument, int broj, const std::string& put = PutGodine,
                          int godina = kGodina)
    {
        TData d;
        OtvoriTablicu(d.taDneGk, put);
        d.taDneGk->Append();
        d.taDneGk->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taDneGk->FieldByName("Dokument")->SetAsInteger(dokument);
        d.taDneGk->FieldByName("Godina")->SetAsInteger(godina);
        d.taDneGk->FieldByName("Broj")->SetAsInteger(broj);
        d.taDneGk->FieldByName("Datum")->SetAsDateTime(EncodeDate(godina, 3, 1));
        d.taDneGk->Post();
    }
    // Redbr is 1 on every call, so the helper suits tests that do not depend on the order of items
    // within a posting.
    static void NovaStavka(int knjizenje, const std::string& konto, double duguje, double potrazuje,
                           const std::string& put = PutGodine)
    {
        TData d;
        OtvoriTablicu(d.taStavGk, put);
        d.taStavGk->Append();
        d.taStavGk->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        d.taStavGk->FieldByName("Redbr")->SetAsInteger(1);
        d.taStavGk->FieldByName("Konto")->SetAsString(konto);
        d.taStavGk->FieldByName("Duguje")->SetAsFloat(duguje);
        d.taStavGk->FieldByName("Potrazuje")->SetAsFloat(potrazuje);
        d.taStavGk->Post();
    }
    // No index is chosen, so the heads come in the table's default order.
    static std::vector<Glava> Glave(const std::string& put = PutGodine)
    {
        TData d;
        OtvoriTablicu(d.taDneGk, put);
        std::vector<Glava> g;
        for (d.taDneGk->First(); !d.taDneGk->Eof(); d.taDneGk->Next())
            g.push_back({int(d.taDneGk->FieldByName("Knjizenje")->AsInteger()),
                         int(d.taDneGk->FieldByName("Dokument")->AsInteger()),
                         int(d.taDneGk->FieldByName("Godina")->AsInteger()),
                         int(d.taDneGk->FieldByName("Broj")->AsInteger()),
                         d.taDneGk->FieldByName("Datum")->AsDateTime()});
        return g;
    }
    // The items of one posting in their order.
    static std::vector<Stavka> Stavke(int knjizenje, const std::string& put = PutGodine)
    {
        TData d;
        OtvoriTablicu(d.taStavGk, put);
        d.taStavGk->SetIndexName("knjizenje_redbr");
        // The range works on the current index, so the index has to be set first. Giving only the
        // posting number takes in all its row numbers, and a posting without items yields an empty
        // vector.
        d.taStavGk->SetRange({Variant(knjizenje)}, {Variant(knjizenje)});
        std::vector<Stavka> s;
        for (d.taStavGk->First(); !d.taStavGk->Eof(); d.taStavGk->Next())
            s.push_back({knjizenje,
                         int(d.taStavGk->FieldByName("Redbr")->AsInteger()),
                         d.taStavGk->FieldByName("Konto")->AsString(),
                         d.taStavGk->FieldByName("Duguje")->AsFloat(),
                         d.taStavGk->FieldByName("Potrazuje")->AsFloat(),
                         d.taStavGk->FieldByName("Datum")->AsDateTime(),
                         d.taStavGk->FieldByName("Opis")->AsString()});
        return s;
    }
    // Counts the items of all postings in the year, not of one.
    static int BrojStavki(const std::string& put = PutGodine)
    {
        TData d;
        OtvoriTablicu(d.taStavGk, put);
        return d.taStavGk->RecordCount();
    }
};

}  // namespace kontaro
