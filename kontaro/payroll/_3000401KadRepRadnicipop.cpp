// The list of employees.
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/DjelatniciIspisa.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Prints one line an employee, with unit headings when the list is ordered by unit, and holds the
// text helpers that the record cards also use. The constructor opens the tables, selects the
// employees, then builds the heading, the group and the detail band. Printing comes later:
// callbacks read the current row of the employees' table and fill the labels. The lookups move the
// cursor of the jobs, units or code list table, so a name has to be read straight after its own
// search.
std::string NazivIliInace(TTable* tablica, const TField* sifra, const std::string& inace)
{
    // The null test comes first, so no search is made for a missing code. "Naziv" is read from the
    // row the search has just found.
    if (!sifra->IsNull() && NadjiPoIndeksu(tablica, "", {Variant(SifraPolja(sifra))}))
        return sifra->AsString() + " " + tablica->FieldByName("Naziv")->AsString();
    return inace;
}

std::string SifraINaziv(TTable* tablica, const TField* sifra, const std::string& nema)
{
    return NazivIliInace(tablica, sifra, Trim(sifra->AsString() + nema));  // no code: "???" alone
}

std::string ImeDjelatnika(TTable* radnici, bool sImenom)
{
    std::string ime = Trim(radnici->FieldByName("Titula")->AsString());
    for (const char* polje : {"Prezime", "Ime"}) {
        if (!sImenom && std::string(polje) == "Ime") break;
        const std::string dio = radnici->FieldByName(polje)->AsString();
        if (dio.empty()) continue;
        // The space goes in only when something already stands before the word, so a missing title
        // or surname leaves no gap.
        ime += (ime.empty() ? "" : " ") + dio;
    }
    return ime;
}

Tfm3000401KadRepRadnicipop::Tfm3000401KadRepRadnicipop(const KriterijiIspisa& k) : TObrazacPlace(k.naslov, k.kopije)
{
    TTable* r = podaci_.taRadnici;
    TTable* jedinice = podaci_.taJedinice;
    TTable* poslovi = podaci_.taPoslovi;
    TTable* vri = podaci_.taVri_sif;
    OtvoriTablice({r, jedinice, poslovi}, PutSkupnePar);
    OtvoriTablicu(vri, PutSkupne);
    Kriterij(OdaberiDjelatnike(r, k));

    // Left edge and width of a column are repeated in the detail labels below; change them
    // together. The last column ends at 174 + 16 = 190.
    Stupci({{{"Šifra", 0, 10, true},
             {"Prezime i ime", 12, 38, false},
             {"Funkcija", 51, 22, false},
             {"Radno mjesto", 74, 34, false},
             {"Kvalifik.", 109, 14, false},
             {"Jedinica", 124, 12, true},
             {"Zaposlen", 138, 17, false},
             {"Rođen", 156, 17, false},
             {"Otišao", 174, 16, false}}});

    // The heading of each unit, when listed by unit.
    auto& grupa = qrReport.AddGroup("QRGroup1", 7, "");
    grupa.Font = TReportFont{"Arial CE", 9, true};
    grupa.KeyOf = [r] { return r->FieldByName("Jedinica")->AsString(); };
    // A heading follows from a change of unit between neighbouring rows, so it makes sense only
    // when the rows come by unit.
    grupa.Enabled = k.redoslijed == 2;
    auto* jedinica = &TekstTrake(grupa, "qrlJedinica", 0, 1.5, okvir.sirina);
    grupa.BeforePrint = [r, jedinice, jedinica](TQRCustomBand&, bool&) {
        const TField* sifra = r->FieldByName("Jedinica");
        jedinica->Caption = SifraPolja(sifra) == 0
                                ? std::string("Neraspoređeni")
                                : SifraINaziv(jedinice, sifra, " ne postoji u šifrarniku klasifikacija");
    };

    auto& d = Detalj(r, 5);
    auto* sifra = &TekstTrake(d, "qrSifra", 0, 0.5, 10, "", true);
    auto* ime = &TekstTrake(d, "qrPrezimeIme", 12, 0.5, 38);
    auto* funkcija = &TekstTrake(d, "qrFunkcija", 51, 0.5, 22);
    auto* posao = &TekstTrake(d, "qrPosao", 74, 0.5, 34);
    auto* kvalifikacija = &TekstTrake(d, "qrKvalifikacija", 109, 0.5, 14);
    auto* jed = &TekstTrake(d, "qrJedinica", 124, 0.5, 12, "", true);
    auto* zaposlen = &TekstTrake(d, "qrZaposlen", 138, 0.5, 17);
    auto* rodjen = &TekstTrake(d, "qrRodjen", 156, 0.5, 17);
    auto* otisao = &TekstTrake(d, "qrOtisao", 174, 0.5, 16);
    for (TQRLabel* l : {ime, funkcija, posao}) Prelomljen(*l);
    // Runs after the constructor has ended, hence the capture by value: label pointers, tables and
    // a copy of the criteria.
    PrijeRetka([=] {
        if (!IspisujeSe(r, k)) return false;
        sifra->Caption = r->FieldByName("Sifra")->AsString();
        ime->Caption = ImeDjelatnika(r, true);
        funkcija->Caption = r->FieldByName("Funkcija")->AsString();
        posao->Caption = SifraINaziv(poslovi, r->FieldByName("Posao"), " ???");
        // A successful search leaves `vri` on the entry whose short name is read next; an unknown
        // qualification prints blank.
        kvalifikacija->Caption = UnosPopisa(vri, "kvalifikacije", SifraPolja(r->FieldByName("Kvalifikacija")))
                                     ? vri->FieldByName("Skr_naziv")->AsString()
                                     : std::string();
        jed->Caption = r->FieldByName("Jedinica")->AsString();
        zaposlen->Caption = TekstDatuma(r->FieldByName("Datum_zaposlenja"));
        rodjen->Caption = TekstDatuma(r->FieldByName("Datum_rodjenja"));
        otisao->Caption = TekstDatuma(r->FieldByName("Prestao_datum"));
        return true;
    });
    Zbroj("Ukupno djelatnika u izvještaju: ");
}

}  // namespace kontaro
