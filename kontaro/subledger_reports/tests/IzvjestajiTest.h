/*
 * Gives each test its own set of database directories and points the program's global paths at
 * them, so that the writers here and the reports under test meet in the same tables. The base
 * SetUp has to run first in a derived fixture, because the writers use those paths as soon as they
 * are called. Each writer opens its table through a TData of its own, and one taking a
 * StranaIzvjestaja serves either ledger, as the side names the table. A finished report is turned
 * into text by Pdf and searched with Ima.
 */
#pragma once
// The fixture of the ledgers' report tests: the installed tree's resources,
// scratch shared, firm and business-year (2003) directories with the tables
// the dialog and the reports read, writers of documents, voucher lines and
// register rows, the dialog of a side, and a report read back from its PDF.
// OtvoreneStavkeTest adds what the open-item reports need: a temporary
// directory of the test's own for their work tables, and the matchings.

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/subledger_reports/UpitSaldakonti.h"
#include "platform/base/DateFormat.h"
#include "platform/db/Store.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/VclTesting.h"

#include <string>
#include <utility>

namespace kontaro {

class IzvjestajiTest : public LjuskaTest {
protected:
    using Polja = std::initializer_list<std::pair<const char*, Variant>>;

    // The tables of a directory are created before its global path is set. The code lists come
    // last, as Vrijednost writes through PutSkupne.
    void SetUp() override
    {
        LjuskaTest::SetUp();
        KreirajTablice(skupne_,
                       {"pop_sif.db", "vri_sif.db", "prekid.db", "vri_prekid.db", "partneri", "konta", "tecaj"});
        PutSkupne = skupne_.Path();
        KreirajTablice(firma_, {"prekidPar.db", "vri_prekidPar.db", "jedinice"});
        PutSkupnePar = firma_.Path();
        KreirajTablice(godina_, {"dnekup", "temkup", "zatkup", "dnedob", "temdob", "zatdob"});
        PutGodine = godina_.Path();
        TekucaGodina = "2003";
        // The short names become the prefixes of document numbers, as in "IRN 1/2003". The
        // supplier list has no rows for kinds 2 and 4, so a test that needs their labels must add
        // them.
        for (auto [popis, sifra, naziv, skr] : {std::tuple{"dokum_kup", 1, "Izlazni račun", "IRN"},
                                                std::tuple{"dokum_kup", 2, "Knjižna obavijest", "OKI"},
                                                std::tuple{"dokum_kup", 3, "Uplata kupca", "UPL"},
                                                std::tuple{"dokum_kup", 4, "Storno", "STO"},
                                                std::tuple{"dokum_dob", 1, "Ulazni račun", "URN"},
                                                std::tuple{"dokum_dob", 3, "Isplata", "ISP"},
                                                std::tuple{"nacini_placanja", 1, "Virman", "VIR"}})
            Vrijednost(popis, sifra, naziv, skr);
    }
    // Windows go before the base fixture is torn down, while the application and its main form
    // still stand.
    void TearDown() override
    {
        ZatvoriProzore();
        LjuskaTest::TearDown();
    }
    static void ZatvoriProzore()
    {
        // Counting down matters because a deleted form leaves the Screen's list: after deleting
        // form 1 of three, the last one moves to index 1 and an upward loop would step over it.
        // The main form is kept.
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i) != Application->MainForm()) delete Screen->Forms(i);
        ProcessPendingEvents();
    }

    static void Red(TTable* t, const std::string& put, Polja polja) { DodajRedTablice(t, put, polja); }
    // One table holds all the code lists; a row is told apart by the list's name together with its
    // code.
    static void Vrijednost(const std::string& popis, int sifra, const std::string& naziv, const std::string& skr = "")
    {
        TData d;
        Red(d.taVri_sif,
            PutSkupne,
            {{"Sifrarnik", Variant(popis)},
             {"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Skr_naziv", Variant(skr)}});
    }
    // Writes code and name only. A test that needs an address or account number adds the partner's
    // row itself through Red.
    static void Partner(int sifra, const std::string& naziv)
    {
        TData d;
        Red(d.taPartneri, PutSkupne, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    static void Konto(const std::string& konto, const std::string& naziv)
    {
        TData d;
        Red(d.taKonta,
            PutSkupne,
            {{"Konto", Variant(konto)}, {"Naziv", Variant(naziv)}, {"Sintetika_analitika", Variant("A")}});
    }
    // Units belong to the firm, so this row goes to PutSkupnePar and not to the shared directory.
    static void Jedinica(int sifra, const std::string& naziv)
    {
        TData d;
        Red(d.taJedinice, PutSkupnePar, {{"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}, {"Tip", Variant(1)}});
    }
    // The month defaults to March, so Dan(3) is 03.03.2003.
    static TDateTime Dan(int dan, int mjesec = 3) { return EncodeDate(2003, mjesec, dan); }
    // A document of the ledger: kind, number, partner, amount, date; further fields by name.
    static void Dokument(const StranaIzvjestaja& s, int knjizenje, int vrsta, int broj, int partner, double iznos,
                         TDateTime datum, Polja ostalo = {})
    {
        TData d;
        TTable* t = d.Tablica(s.dokumenti);
        OtvoriTablicu(t, PutGodine);
        t->Append();
        t->FieldByName("Knjizenje")->SetAsInteger(knjizenje);
        t->FieldByName("Dokument")->SetAsInteger(vrsta);
        t->FieldByName("Godina")->SetAsInteger(2003);
        t->FieldByName("Broj")->SetAsInteger(broj);
        t->FieldByName("Partner")->SetAsInteger(partner);
        t->FieldByName("Iznos")->SetAsFloat(iznos);
        t->FieldByName("Datum")->SetAsDateTime(datum);
        // Due 15 days after the document's date: one of 3 March falls due on 18 March.
        t->FieldByName("DatumDosp")->SetAsDateTime(datum + 15);
        // Only kind 3, a payment, gets the voucher type after the invoices' one. A storno gets the
        // invoices' type, so the storno of a payment must pass its own DokumTem.
        t->FieldByName("DokumTem")->SetAsInteger(vrsta == 3 ? s.temeljnicaRacuna + 1 : s.temeljnicaRacuna);
        t->FieldByName("BrojTemeljnice")->SetAsInteger(1);
        t->FieldByName("OpisKnj")->SetAsString("opis " + std::to_string(knjizenje));
        // The further fields are set last, so they override the defaults above, for example
        // BrojTemeljnice 0 for an opening item.
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // A `tip` of 0 stands for the side's invoice voucher type. Redbr is 1 on every line written
    // here, so lines of one voucher differ by their posting number.
    static void Stavka(const StranaIzvjestaja& s, int temeljnica, int knjizenje, const std::string& konto, int jedinica,
                       double duguje, double potrazuje, int tip = 0)
    {
        TData d;
        Red(d.Tablica(s.stavke),
            PutGodine,
            {{"DokumTem", Variant(tip ? tip : s.temeljnicaRacuna)},
             {"BrojTemeljnice", Variant(temeljnica)},
             {"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(1)},
             {"Konto", Variant(konto)},
             {"Jedinica", Variant(jedinica)},
             {"Duguje", Variant(duguje)},
             {"Potrazuje", Variant(potrazuje)}});
    }
    // The dialog of a side, opened as the menus open it.
    static TfmUpitSaldakonti* Upit(const StranaIzvjestaja& s, int izvjestaj)
    {
        s.dobavljaci ? Pozovi2200800DobavRepUpit(izvjestaj) : Pozovi2100800KupciRepUpit(izvjestaj);
        // The menu call hands nothing back, so the dialog is looked up by its class name. The
        // result is null when the form found is not a TfmUpitSaldakonti.
        return dynamic_cast<TfmUpitSaldakonti*>(FormaKlase(s.klasaUpita));
    }
    // The previews open now.
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        // The pointers are only borrowed: they dangle once ZatvoriProzore has deleted the forms.
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(f);
        return p;
    }
    std::string Pdf(report::TQuickRep& r) { return PdfTekst(r, izlaz_); }
    // A plain substring search: "IRN 1/2003" is also found in "*IRN 1/2003", so a check that it is
    // absent rules out the marked form too.
    static bool Ima(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

    // In order: the shared tables, the firm's tables, the business year's tables, and the place
    // where Pdf puts its output.
    ScratchDir skupne_, firma_, godina_, izlaz_;
};

class OtvoreneStavkeTest : public IzvjestajiTest {
protected:
    // PutTemp is set after the base paths and before any report is built, so the work tables land
    // in temp_.
    void SetUp() override
    {
        IzvjestajiTest::SetUp();
        PutTemp = temp_.Path();
    }
    // Invoice `racun` matched with payment `uplata` for `iznos`.
    static void Zatvaranje(const StranaIzvjestaja& s, int racun, int uplata, double iznos)
    {
        TData d;
        // Both keys are posting numbers (Knjizenje) and not the document numbers printed on the
        // reports. The amount may be less than either document, which leaves the rest open.
        Red(d.Tablica(s.zatvaranja),
            PutGodine,
            {{"KnjizenjeRn", Variant(racun)}, {"KnjizenjePl", Variant(uplata)}, {"Iznos", Variant(iznos)}});
    }
    // The tables standing in the temporary directory.
    int RadnihTablica() { return int(StoreForDirectory(temp_.Path())->TableNames().size()); }

    // Nothing else writes here, so RadnihTablica counts only the work tables that reports left
    // behind.
    ScratchDir temp_;
};

}  // namespace kontaro
