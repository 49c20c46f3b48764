/*
 * Sets up one test's data and drives the document windows over it. SetUp prepares the tables, then
 * the switches, code lists and partner 100; a test adds heads, lines and matchings, and Otvori
 * opens a window on them. The helpers take a StranaSaldakonti, which gives the table names and
 * voucher codes of the customer or supplier side, so one test body can serve both ledgers. The
 * writing helpers work through a TData local to the call, so what a test and a window share is the
 * stored rows, not a cursor.
 */
#pragma once
// The fixture of the ledgers' window tests, on the documents' shared fixture:
// the year tables the document windows open, the switches and code lists of
// both sides, partner 100, and helpers that write documents, lines, matchings
// and partners.

#include "kontaro/common/testing/DokumentiTest.h"
#include "kontaro/subledgers/ObrasciDokumenata.h"

#include <string>
#include <utility>

namespace kontaro {

class SaldakontiTest : public DokumentiTest {
protected:
    // A derived fixture calls this first and changes switches afterwards: Stavke sets both
    // auto_porev switches to 0, and in the other order the 1 written here would win.
    void SetUp() override
    {
        DokumentiTest::SetUp();
        PripremiTablice({"dnekup",
                         "temkup",
                         "zatkup",
                         "dnedob",
                         "temdob",
                         "zatdob",
                         "_lockKup",
                         "_lockDob",
                         "_lockPorev",
                         "_lockFink",
                         "ira",
                         "ura",
                         "dnegk",
                         "stavgk"});
        Prekidac("temeljnice_kup", 1);
        Prekidac("temeljnice_dob", 1);
        Prekidac("auto_porev_kup", 1);
        Prekidac("auto_porev_dob", 1);
        // Code 1 in these lists is the value Dokument writes into both VAT type fields of a head.
        // The tuples must all deduce to one type, or the braced list does not compile.
        for (auto [popis, sifra, naziv] : {std::tuple{"tip_ira", 1, "Knjiga izlaznih računa"},
                                           std::tuple{"tip_ira_unos", 1, "Osnovica i porez po stopi"},
                                           std::tuple{"tip_ura", 1, "Knjiga ulaznih računa"},
                                           std::tuple{"tip_ura_unos", 1, "Osnovica i porez po stopi"},
                                           std::tuple{"nacini_placanja", 1, "Virman"}})
            Vrijednost(popis, sifra, naziv);
        Partner(100, "Alfa d.o.o.", "Zagreb");
    }
    // Windows go while the base fixture still stands. A test may have closed them itself, so
    // closing has to work with none open.
    void TearDown() override
    {
        ZatvoriProzore();
        DokumentiTest::TearDown();
    }
    // Every window goes, a document's head and line edits cancelled first.
    static void ZatvoriProzore()
    {
        DokumentiTest::ZatvoriProzore([](TCustomForm* f) {
            // The cast lets windows of other kinds pass with nothing to cancel. Lines stand before
            // the head, since they belong to it.
            if (auto* d = dynamic_cast<TfmDokumentSaldakonti*>(f)) Prekini({d->StavkeUredjivanja(), d->Uredjivanje()});
        });
    }
    // Changes the switch's row if there is one and adds it otherwise, so a repeated call replaces
    // the value: 1 from SetUp and then 0 leaves one row with 0.
    void Prekidac(const std::string& ime, int vrijednost)
    {
        TData d;
        OtvoriTablicu(d.taPrekidPar, PutSkupnePar);
        if (d.taPrekidPar->Locate("Prekidac", {Variant(ime)}))
            d.taPrekidPar->Edit();
        else
            d.taPrekidPar->Append();
        d.taPrekidPar->FieldByName("Prekidac")->SetAsString(ime);
        d.taPrekidPar->FieldByName("Sifra")->SetAsInteger(vrijednost);
        d.taPrekidPar->Post();
    }
    void Partner(int sifra, const std::string& naziv, const std::string& mjesto, const std::string& maticni = "")
    {
        TData d;
        Red(d.taPartneri,
            PutSkupne,
            {{"Sifra", Variant(sifra)},
             {"Naziv", Variant(naziv)},
             {"Mjesto", Variant(mjesto)},
             {"Maticni_broj", Variant(maticni)}});
    }
    // A stored document head of the ledger; fields by name over the defaults.
    void Dokument(const StranaSaldakonti& s, Polja polja)
    {
        TData d;
        TTable* t = d.Tablica("ta" + s.dokumenti);
        OtvoriTablicu(t, PutGodine);
        t->Append();
        // Without overrides the head is an invoice on voucher 1 of the invoice code. Knjizenje and
        // Broj have no default, so the caller gives them.
        t->FieldByName("Dokument")->SetAsInteger(1);
        t->FieldByName("Godina")->SetAsInteger(2003);
        t->FieldByName("Datum")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("DatumDosp")->SetAsDateTime(EncodeDate(2003, 3, 12));
        t->FieldByName("Partner")->SetAsInteger(100);
        t->FieldByName("Iznos")->SetAsFloat(100);
        t->FieldByName("DokumTem")->SetAsInteger(s.temeljnicaRacuna);
        t->FieldByName("BrojTemeljnice")->SetAsInteger(1);
        t->FieldByName(s.tipPdv)->SetAsInteger(1);
        t->FieldByName(s.tipUnosaPdv)->SetAsInteger(1);
        // Runs after the defaults so that the caller's value wins: {"Dokument", 4} turns the
        // invoice into a storno head.
        for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // The line goes on voucher 1 of the invoice code, as Dokument's defaults do, even if the head
    // was given another voucher. A side passed as 0 is stored as 0, not left null.
    void Stavka(const StranaSaldakonti& s, int knjizenje, int redbr, const std::string& konto, double duguje,
                double potrazuje)
    {
        TData d;
        Red(d.Tablica("ta" + s.stavke),
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Redbr", Variant(redbr)},
             {"Konto", Variant(konto)},
             {"Duguje", Variant(duguje)},
             {"Potrazuje", Variant(potrazuje)},
             {"DokumTem", Variant(s.temeljnicaRacuna)},
             {"BrojTemeljnice", Variant(1)}});
    }
    // The invoice's posting comes first, then the payment's. The document, year and number of both
    // ends stay unset unless given in `ostalo`.
    void Zatvaranje(const StranaSaldakonti& s, int knjizenjeRn, int knjizenjePl, double iznos, Polja ostalo = {})
    {
        TData d;
        TTable* t = d.Tablica("ta" + s.zatvaranja);
        OtvoriTablicu(t, PutGodine);
        t->Append();
        t->FieldByName("KnjizenjeRn")->SetAsInteger(knjizenjeRn);
        t->FieldByName("KnjizenjePl")->SetAsInteger(knjizenjePl);
        t->FieldByName("Iznos")->SetAsFloat(iznos);
        for (const auto& [polje, vrijednost] : ostalo) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    // Opens a window of a kind through its opener, from the menus ("meni") or as a picker.
    static TfmDokumentSaldakonti* Otvori(const StranaSaldakonti& s, int vrsta, const std::string& nacin = "meni")
    {
        const std::string klasa = KlasaDokumenta(s, vrsta);
        if (vrsta == vdRacun) s.dobavljaci ? Pozovi2200100RacunDob(nacin) : Pozovi2100100RacunKup(nacin);
        if (vrsta == vdObavijest) s.dobavljaci ? Pozovi2200200ObavijestDob(nacin) : Pozovi2100200ObavijestKup(nacin);
        if (vrsta == vdUplata) s.dobavljaci ? Pozovi2200300UplataDob(nacin) : Pozovi2100300UplataKup(nacin);
        // The window is looked up by class name after opening; the result is null when the form
        // found is not a document window.
        return dynamic_cast<TfmDokumentSaldakonti*>(FormaKlase(klasa));
    }
    // Types into an edit as a person would: focus, select all, type.
    static void Upisi(TCustomEdit* edit, const std::string& tekst)
    {
        // A failed ASSERT leaves this helper but not the calling test, which runs on.
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SelectAll();
        // Typing nothing would leave the selected text in place, so an empty text is entered as a
        // backspace that deletes the selection.
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }
    static int Broj(TTable* t, const char* polje) { return int(t->FieldByName(polje)->AsInteger()); }
};

}  // namespace kontaro
