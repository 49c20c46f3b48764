#pragma once
// The shared fixture of the document windows' tests (the journal, the cash
// desk, the subledger documents): the installed tree's resources, scratch
// shared, firm and business-year (2003) directories with the code lists,
// switches, partners, accounts and units every document window opens and the
// year tables a test names, stand-in pickers for the registers not built in,
// writers of rows and register entries, and the windows closed after a test.

#include "kontaro/common/Registar.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/common/testing/ZamjenskiRegistar.h"
#include "kontaro/common/testing/ZatvaranjeProzora.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/VclTesting.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kontaro {

class DokumentiTest : public LjuskaTest {
protected:
    using Polja = std::initializer_list<std::pair<const char*, Variant>>;

    // The directories and their tables, the year's being `godina`; the paths and year 2003 current.
    void PripremiTablice(std::initializer_list<const char*> godina)
    {
        KreirajTablice(skupne_, {"pop_sif.db", "vri_sif.db", "prekid.db", "vri_prekid.db", "partneri", "konta"});
        PutSkupne = skupne_.Path();
        KreirajTablice(firma_, {"prekidPar.db", "vri_prekidPar.db", "jedinice"});
        PutSkupnePar = firma_.Path();
        KreirajTablice(godina_, godina);
        PutGodine = godina_.Path();
        TekucaGodina = "2003";
        zamjenski_ = RegistrirajZamjenskeRegistre();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        for (const std::string& k : zamjenski_) OdregistrirajFormu(k);
        LjuskaTest::TearDown();
    }
    // Every window but the main one goes; `prekini` first ends what a document
    // window of the test still edits, a register's edit is cancelled here.
    static void ZatvoriProzore(const std::function<void(TCustomForm*)>& prekini = {}) { ZatvoriProzoreTesta(prekini); }
    // Cancels whichever of the tables is being edited or inserted into.
    static void Prekini(std::initializer_list<TTable*> tablice)
    {
        for (TTable* t : tablice)
            if (t->State() == dsEdit || t->State() == dsInsert) t->Cancel();
    }

    // A row written into a table (opened on `put` when it is not open yet).
    static void Red(TTable* t, const std::string& put, Polja polja) { DodajRedTablice(t, put, polja); }
    // A row written into the table of a data module component ("taKonta").
    static void Red(const std::string& komponenta, const std::string& put, Polja polja)
    {
        TData d;
        Red(d.Tablica(komponenta), put, polja);
    }
    static void Konto(const std::string& konto, const std::string& naziv, const char* vrsta = "A")
    {
        Red("taKonta",
            PutSkupne,
            {{"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}, {"Sintetika_analitika", Variant(vrsta)}});
    }
    static void Vrijednost(const std::string& popis, int sifra, const std::string& naziv, const std::string& skr = "")
    {
        Red("taVri_sif",
            PutSkupne,
            {{"Sifrarnik", Variant(popis)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Skr_naziv", Variant(skr)}});
    }

    ScratchDir skupne_, firma_, godina_;
    std::vector<std::string> zamjenski_;
};

}  // namespace kontaro
