/*
 * Puts in place the records that the prints share and turns a print into text that tests can
 * search. SetUp adds the firm's line and the footer setting to the base fixture's tables; Doprinos
 * and Suma then write a period's results. Upit and Kadrovska open the request windows and Pregledi
 * finds the previews, while Pdf gives a report's text to Ima, Broj and Redovi. Results have to be
 * written before the print that is to show them is made.
 */
#pragma once
// The fixture of the staff and payroll prints' tests: the registers' fixture
// with a firm line and a footer setting, the previews open now, a print read
// back from its PDF, and the request windows opened through their openers.

#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/payroll/_3000400KadRepUpit.h"
#include "kontaro/payroll/_3101300OpRepUpit.h"
#include "kontaro/payroll/tests/PlacaTest.h"

#include <vector>

namespace kontaro {

class IzvjestajiPlaceTest : public PlacaTest {
protected:
    void SetUp() override
    {
        PlacaTest::SetUp();
        KreirajTablice(skupne_, {"partneri"});
        TData d;
        // The line's key is the number in TekuciPartner, so a lookup of the current partner finds
        // this row.
        DodajRed(d.taPartneri,
                 PutSkupne,
                 {{"Sifra", Variant(TekstUBroj(TekuciPartner))},
                  {"Naziv", Variant("Obrt Šimić")},
                  {"Mjesto", Variant("Đakovo")},
                  {"Ulica", Variant("Žitna 3")}});
        DodajRed(d.taSistem, PutSistem, {{"Naziv", Variant("cright_report")}, {"Vrijednost", Variant("(c) Kontaro")}});
    }
    // Goes through the screen's forms and keeps those that cast to the preview class; the pointers
    // are borrowed and hold only while the windows live.
    static std::vector<Tfm0002000Preview*> Pregledi()
    {
        std::vector<Tfm0002000Preview*> p;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* f = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) p.push_back(f);
        return p;
    }
    // Null when the lookup gives no window of this class, so a test checks the pointer before
    // using it.
    static Tfm3101300OpRepUpit* Upit(int izvjestaj)
    {
        Pozovi3101300OpRepUpit(izvjestaj);
        return dynamic_cast<Tfm3101300OpRepUpit*>(FormaKlase("Tfm3101300OpRepUpit"));
    }
    static Tfm3000400KadRepUpit* Kadrovska(int izvjestaj)
    {
        Pozovi3000400KadRepUpit(izvjestaj);
        return dynamic_cast<Tfm3000400KadRepUpit*>(FormaKlase("Tfm3000400KadRepUpit"));
    }
    // A contribution row and an employee's totals row of a period (the fields given, the others empty).
    static void Doprinos(const std::string& razdoblje, int radnik, int sifra, int tip, double iznos)
    {
        TData d;
        DodajRed(d.taOpDoprinosi,
                 PutSkupnePar,
                 {{"Razdoblje", Variant(razdoblje)},
                  {"Radnik", Variant(radnik)},
                  {"SifraDoprinosa", Variant(sifra)},
                  {"Tip_doprinosa", Variant(tip)},
                  {"Iznos", Variant(iznos)}});
    }
    // No field is worked out from another: an employee has something to pay out only if
    // IznosZaIsplatu is among those given.
    static void Suma(const std::string& razdoblje, int radnik,
                     std::initializer_list<std::pair<const char*, double>> polja)
    {
        TData d;
        TTable* t = d.taOpSuma;
        OtvoriTablicu(t, PutSkupnePar);
        t->Append();
        t->FieldByName("Razdoblje")->SetAsString(razdoblje);
        t->FieldByName("Radnik")->SetAsInteger(radnik);
        for (const auto& [polje, v] : polja) t->FieldByName(polje)->SetAsFloat(v);
        t->Post();
    }
    std::string Pdf(report::TQuickRep& r, bool raspored = true) { return PdfTekst(r, izlaz_, raspored); }
    static bool Ima(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }
    // The search moves on by one character, so matches may overlap: " - - " holds " - " twice,
    // sharing the middle blank.
    static int Broj(const std::string& t, const std::string& s)
    {
        int n = 0;
        for (auto i = t.find(s); i != std::string::npos; i = t.find(s, i + 1)) ++n;
        return n;
    }
    // The lines of the text that hold `s`.
    static std::vector<std::string> Redovi(const std::string& t, const std::string& s)
    {
        std::vector<std::string> r;
        std::size_t i = 0;
        while (i < t.size()) {
            const auto kraj = t.find('\n', i);
            const std::string red = t.substr(i, kraj == std::string::npos ? std::string::npos : kraj - i);
            if (red.find(s) != std::string::npos) r.push_back(red);
            // The last line may lack a line break: "a\nb" gives "a", then "b" and stops here.
            if (kraj == std::string::npos) break;
            i = kraj + 1;
        }
        return r;
    }
    ScratchDir izlaz_;
};

}  // namespace kontaro
