// The list of pay periods.
#include "kontaro/payroll/_3101301OpRepRazdoblja.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Builds the pattern piece by piece: the leading comma asks for thousands separators, and each
// decimal adds a zero that prints even when the digit is 0. For 1234.5 with 2 decimals the pattern
// is ",0.00" and the text 1,234.50, with the locale's own signs; with 0 decimals the decimal point
// goes too.
std::string TekstBroja(double broj, int decimala, bool tisuce)
{
    std::string uzorak = tisuce ? ",0" : "0";
    if (decimala > 0) uzorak += "." + std::string(decimala, '0');
    return FormatFloat(uzorak, broj);
}

// The sign is added after the formatting, so the rate must already be in percent: 5.5 gives
// 5.500%.
std::string TekstStope(double stopa)
{
    return TekstBroja(stopa, 3) + "%";
}

Tfm3101301OpRepRazdoblja::Tfm3101301OpRepRazdoblja(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* t = podaci_.taRazdoblja;
    OtvoriTablicu(t, PutSkupnePar);
    // Any range still on the table goes first. The empty index name selects the primary key, and
    // SetRange works on the current index, so both steps must come before it.
    t->CancelRange();
    t->SetIndexName("");
    if (k.svi)
        Kriterij("Kriterij ispisa po šifri razdoblja: sva Razdoblja");
    else {
        // Both bounds belong to the range, so the same code twice lists that one period.
        t->SetRange({Variant(k.od)}, {Variant(k.doo)});
        Kriterij("Kriterij ispisa po šifri razdoblja: od " + k.od + " do " + k.doo);
    }
    // Left edges and widths repeat those of the labels below, row for row; move a heading and its
    // label together. Both rows end at 190.
    Stupci({{{"Razdoblje", 0, 20, false},
             {"Početak i kraj", 21, 42, false},
             {"Naziv", 64, 70, false},
             {"Fond sati", 135, 20, true},
             {"Datum isplate", 160, 30, false}},
            {{"Zajamčena pl.", 0, 24, true},
             {"Najniža plaća", 25, 24, true},
             {"Osobni odbitak", 50, 25, true},
             {"Vrijed. boda", 76, 22, true},
             {"PMGFS", 99, 18, true},
             {"Isplata gotovina", 118, 36, true},
             {"Isplata bonovi", 155, 35, true}}});
    auto& d = Detalj(t, 10);
    auto* sifra = &TekstTrake(d, "qrSifra", 0, 0.5, 20);
    auto* datumi = &TekstTrake(d, "qrPocetakKraj", 21, 0.5, 42);
    auto* naziv = &TekstTrake(d, "qrNaziv", 64, 0.5, 70);
    auto* sati = &TekstTrake(d, "qrBrojSati", 135, 0.5, 20, "", true);
    auto* isplata = &TekstTrake(d, "qrDatumIsplate", 160, 0.5, 30);
    auto* zajamcena = &TekstTrake(d, "qrZajamcenaPlaca", 0, 5, 24, "", true);
    auto* najniza = &TekstTrake(d, "qrNajnizaPlaca", 25, 5, 24, "", true);
    auto* odbitak = &TekstTrake(d, "qrOsobniOdbitak", 50, 5, 25, "", true);
    auto* bod = &TekstTrake(d, "qrVrijednostBoda", 76, 5, 22, "", true);
    auto* pmgfs = &TekstTrake(d, "qrPmgfs", 99, 5, 18, "", true);
    auto* gotovina = &TekstTrake(d, "qrGotovinaStopa", 118, 5, 36, "", true);
    auto* bonovi = &TekstTrake(d, "qrBonoviStopa", 155, 5, 35, "", true);
    // Runs for each period after the constructor has ended, so it captures the label pointers by
    // value; a reference to these locals would dangle.
    PrijeRetka([=] {
        const auto f = [t](const char* ime) { return t->FieldByName(ime); };
        sifra->Caption = f("Sifra")->AsString();
        datumi->Caption = TekstDatuma(f("Pocetak")) + " - " + TekstDatuma(f("Kraj"));
        naziv->Caption = f("Naziv")->AsString();
        sati->Caption = f("BrojSati")->AsString();
        isplata->Caption = TekstDatuma(f("DatumIsplate"));
        zajamcena->Caption = TekstBroja(f("ZajamcenaPlaca")->AsFloat(), 2);
        najniza->Caption = TekstBroja(f("NajnizaPlaca")->AsFloat(), 2);
        odbitak->Caption = TekstBroja(f("OsobniOdbitak")->AsFloat(), 2);
        bod->Caption = TekstBroja(f("VrijednostBoda")->AsFloat(), 3);
        pmgfs->Caption = std::to_string(f("Pmgfs")->AsInteger());
        gotovina->Caption = TekstStope(f("GotovinaStopa")->AsFloat());
        bonovi->Caption = TekstStope(f("BonoviStopa")->AsFloat());
        return true;
    });
    Zbroj("Ukupno razdoblja u izvještaju: ");
}

}  // namespace kontaro
