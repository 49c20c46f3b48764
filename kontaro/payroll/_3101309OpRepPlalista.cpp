// The pay list: the columns, a line per employee with a result, the totals.
#include "kontaro/payroll/_3101309OpRepPlalista.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Lays out a pay list whose eleven amount columns all come from one table of caption and field
// pairs. The constructor places the captions, the row labels and the total labels, then installs
// callbacks that fill them at print time. The start of a run zeroes `ukupno_`, each accepted row
// adds to it, and the summary band prints it, so the totals hold only in that order. The start and
// summary callbacks also run the handler that was there before them.
struct Stupac {
    const char *natpis, *polje;
};
// The position in this table is also the column on the page and the index into `ukupno_`. `polje`
// is both the field read and the end of the label names, as in "lbBrutto1" and "lbUkBrutto1". An
// entry short of `kIznosa` would leave null pointers, which the string building below cannot take.
constexpr Stupac kStupci[Tfm3101309OpRepPlalista::kIznosa] = {{"Brutto plaća", "Brutto1"},
                                                              {"Doprinosi", "DoprinosiIz"},
                                                              {"Bolov. firma", "BolPod"},
                                                              {"Bolov. fond", "BolFond"},
                                                              {"Dohodak", "Dohodak"},
                                                              {"Fakt.odbit.", "Faktor_odbitaka"},
                                                              {"Odbici", "Iznos_odbitaka"},
                                                              {"Osnovica", "OsnovicaZaPorez"},
                                                              {"Porez", "Porez"},
                                                              {"Prirez", "Prirez"},
                                                              {"Za isplatu", "IznosZaIsplatu"}};
// The columns, mm: the number, the employee, then the amounts side by side.
constexpr double kRadnik = 9, kPrviIznos = 62, kSirinaIznosa = 19.5;

// Left edge of amount `i` in mm: 62 for the first, 81.5 for the second, 257 for the last, which at
// 19 mm wide ends at 276.
double Lijevo(int i)
{
    return kPrviIznos + kSirinaIznosa * i;
}

}  // namespace

Tfm3101309OpRepPlalista::Tfm3101309OpRepPlalista(const KriterijiIsplate& k) : TListaIsplate(k, k.naslov, true)
{
    // The column captions in bold: the number, the employee, the eleven amounts.
    auto& zaglavlje = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 7, 8, true);
    TekstTrake(zaglavlje, "qrlStupac1", 0, 1, 8, "R.br.", true);
    TekstTrake(zaglavlje, "qrlStupac2", kRadnik, 1, 50, "Djelatnik");
    // The two captions above hold numbers 1 and 2, so the amounts run from "qrlStupac3" to
    // "qrlStupac13".
    for (int i = 0; i < kIznosa; ++i)
        TekstTrake(
            zaglavlje, "qrlStupac" + std::to_string(i + 3), Lijevo(i), 1, kSirinaIznosa - 0.5, kStupci[i].natpis, true);
    CrtaTrake(zaglavlje, 6.5, okvir.sirina);

    auto& d = Detalj(radnici_, 5);
    d.Font = TReportFont{"Arial CE", 8};
    auto* redbr = &TekstTrake(d, "lbRedbr", 0, 0.3, 8, "", true);
    auto* radnik = &TekstTrake(d, "lbRadnik", kRadnik, 0.3, 52);
    std::array<TQRLabel*, kIznosa> iznosi{};
    for (int i = 0; i < kIznosa; ++i)
        iznosi[i] = &TekstTrake(d, std::string("lb") + kStupci[i].polje, Lijevo(i), 0.3, kSirinaIznosa - 0.5, "", true);
    // Captures by value because the label pointers and the `iznosi` array are locals of the
    // constructor, gone by the time a row is printed.
    PrijeRetka([=, this] {
        // Leaving before the sums are touched keeps an employee without a result out of the
        // totals.
        if (!ImaRezultat()) return false;
        redbr->Caption = std::to_string(BrojStavaka + 1);
        radnik->Caption = Djelatnik();
        for (int i = 0; i < kIznosa; ++i) {
            const Currency iznos = Iznos(kStupci[i].polje);
            iznosi[i]->Caption = TekstIznosa(iznos);
            ukupno_[i] = Dodano(ukupno_[i], iznos.ToDouble());
        }
        return true;
    });

    auto& zbroj = Zbroj("Ukupno djelatnika u izvještaju: ");
    zbroj.Height = 13;
    zbroj.Font = TReportFont{"Arial CE", 8, true};
    lbUkupnoStavaka->Top = 7;
    TekstTrake(zbroj, "lbSveukupno", kRadnik, 1.5, 50, "Sveukupno");
    std::array<TQRLabel*, kIznosa> ukupno{};
    for (int i = 0; i < kIznosa; ++i)
        ukupno[i] =
            &TekstTrake(zbroj, std::string("lbUk") + kStupci[i].polje, Lijevo(i), 1.5, kSirinaIznosa - 0.5, "", true);
    // The copy has to be taken before the assignment below replaces the handler, or the work of
    // the earlier one would be lost.
    const auto prije = zbroj.BeforePrint;
    zbroj.BeforePrint = [this, prije, ukupno](TQRCustomBand& b, bool& ispisi) {
        prije(b, ispisi);
        for (int i = 0; i < kIznosa; ++i) ukupno[i]->Caption = TekstIznosa(ukupno_[i]);
    };
    const auto pocetak = qrReport.BeforePrint;
    qrReport.BeforePrint = [this, pocetak](TQuickRep& r, bool& ispisi) {
        // Without this, a second run of the same report would add to the first: a column of 100
        // would print as 200.
        ukupno_.fill(Currency());
        pocetak(r, ispisi);
    };
}

}  // namespace kontaro
