/*
 * Supplies ledger reports with rows to print and a way to check the printed text. The writers put
 * heads and items into the year's directory and accounts and register rows into the common one; an
 * item belongs to the head with the same Knjizenje. A test writes its rows, builds the criteria
 * from the ranges given here, prints into mapa_ and picks lines out of the text with Redak. The
 * writers add rows without looking for what is there already, so each test chooses its own
 * numbers.
 */
#pragma once
// The fixture of the ledger's report tests: the test's own data tree (year
// 2024), writers of accounts, heads, items and register rows, and a report
// read back from its PDF.

#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/PdfTekst.h"
#include "kontaro/common/testing/RedTablice.h"
#include "kontaro/ledger/UvjetiIzvjestaja.h"
#include "kontaro/ledger/tests/GlavnaKnjigaTest.h"
#include "platform/base/DateFormat.h"

#include <string>
#include <utility>

namespace kontaro {

class IzvjestajiGKTest : public GlavnaKnjigaTest {
protected:
    using Polja = std::initializer_list<std::pair<const char*, Variant>>;

    static void Red(TTable* t, const std::string& put, Polja polja) { DodajRedTablice(t, put, polja); }
    static TDateTime Dan(int d, int m, int g = kGodina) { return EncodeDate(g, m, d); }
    // The year column is kGodina whatever year `datum` falls in.
    static void Glava(int knjizenje, int dokument, int broj, TDateTime datum)
    {
        TData d;
        Red(d.taDneGk,
            PutGodine,
            {{"Knjizenje", Variant(knjizenje)},
             {"Dokument", Variant(dokument)},
             {"Godina", Variant(kGodina)},
             {"Broj", Variant(broj)},
             {"Datum", Variant::FromDateTime(datum)}});
    }
    // The members from `opis` on have defaults, so a plain item needs only the first six values;
    // kdTip, partner and jedinica are then stored as 0.
    struct Linija {
        int knjizenje, redbr;
        std::string konto;
        double duguje, potrazuje;
        TDateTime datum;
        std::string opis = {};
        int kdTip = 0, partner = 0, jedinica = 0;
    };
    static void Stavka(const Linija& l)
    {
        TData d;
        Red(d.taStavGk,
            PutGodine,
            {{"Knjizenje", Variant(l.knjizenje)},
             {"Redbr", Variant(l.redbr)},
             {"Konto", Variant(l.konto)},
             {"Duguje", Variant(l.duguje)},
             {"Potrazuje", Variant(l.potrazuje)},
             {"Datum", Variant::FromDateTime(l.datum)},
             {"Opis", Variant(l.opis)},
             {"Kd_tip", Variant(l.kdTip)},
             {"Kd_partner", Variant(l.partner)},
             {"Jedinica", Variant(l.jedinica)}});
    }
    static void KontoPT(const std::string& konto, const std::string& naziv, const char* vrsta, int prihodTrosak)
    {
        TData d;
        Red(d.taKonta,
            PutSkupne,
            {{"Konto", Variant(konto)},
             {"Naziv", Variant(naziv)},
             {"Sintetika_analitika", Variant(vrsta)},
             {"Prihod_trosak", Variant(prihodTrosak)}});
    }
    static void Vrijednost(const std::string& popis, int sifra, const std::string& naziv)
    {
        TData d;
        Red(d.taVri_sif,
            PutSkupne,
            {{"Sifrarnik", Variant(popis)}, {"Sifra", Variant(sifra)}, {"Naziv", Variant(naziv)}});
    }
    // The texts are written out for 2024 and do not follow kGodina; if that year changes, they
    // have to be changed with it.
    static RasponDatuma Godina() { return {Dan(1, 1), Dan(31, 12), "01.01.2024", "31.12.2024"}; }
    static RasponKnjizenja SvaKnjizenja() { return {1, 999999, "1", "999999"}; }
    // Lines of the text that hold `tekst`, squeezed to single blanks.
    static std::string Redak(const std::string& pdf, const std::string& tekst)
    {
        // Takes the first line that holds `tekst` anywhere, not only at its beginning. The search
        // runs on the line as printed, before the blanks are squeezed, so a text that spans two
        // columns may not be found. No match gives an empty string.
        std::istringstream ulaz(pdf);
        std::string red;
        while (std::getline(ulaz, red))
            if (red.find(tekst) != std::string::npos) {
                // A blank is kept only after another character, which drops the leading ones and
                // shortens each run to one: "  Ukupno   5,00 " becomes "Ukupno 5,00".
                std::string s;
                for (char c : red)
                    if (c != ' ' || (!s.empty() && s.back() != ' ')) s += c;
                while (!s.empty() && s.back() == ' ') s.pop_back();
                return s;
            }
        return {};
    }

    ScratchDir mapa_;
};

}  // namespace kontaro
