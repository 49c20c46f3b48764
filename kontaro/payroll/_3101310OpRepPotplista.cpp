// The signature list: the columns, a line per employee paid in the chosen kind, the total.
#include "kontaro/payroll/_3101310OpRepPotplista.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/SifrePlace.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// The columns, mm.
constexpr double kRadnik = 12, kIznos = 100, kSirinaIznosa = 35, kPotpis = 142;

}  // namespace

// The returned literals live for the whole program, so callers never free them. A value outside
// the four cases gives an empty text, and the report title built from it would then end in " - ".
const char* NaslovVrsteIsplate(VrstaIsplate vrsta)
{
    switch (vrsta) {
        case VrstaIsplate::gotovina: return "GOTOVINA";
        case VrstaIsplate::tekuciRacun: return "TEKUĆI RAČUN";
        case VrstaIsplate::stednaKnjizica: return "ŠTEDNA KNJIŽICA";
        case VrstaIsplate::bonovi: return "BONOVI";
    }
    return "";
}

Tfm3101310OpRepPotplista::Tfm3101310OpRepPotplista(const KriterijiIsplate& k)
    : TListaIsplate(k, k.naslov + " - " + NaslovVrsteIsplate(k.vrsta), false)
{
    auto& zaglavlje = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "ColumnHeaderBand1", 7, 8, true);
    TekstTrake(zaglavlje, "qrlRedbr", 0, 1, 10, "R.br.", true);
    TekstTrake(zaglavlje, "qrlDjelatnik", kRadnik, 1, 80, "Djelatnik");
    // Without amounts the caption is only disabled, so the other columns keep their places.
    TekstTrake(zaglavlje, "lbZaIsplatu", kIznos, 1, kSirinaIznosa, "Za isplatu", true).Enabled = k.iznos;
    TekstTrake(zaglavlje, "qrlPotpis", kPotpis, 1, okvir.sirina - kPotpis, "Potpis");
    CrtaTrake(zaglavlje, 6.5, okvir.sirina);

    // A line of twice the height leaves room to sign; the signature's line at its foot.
    const double visina = k.dvostruko ? 14 : 7;
    auto& d = Detalj(radnici_, visina);
    d.Font = TReportFont{"Arial CE", 9};
    // Texts start 6 mm above the foot of the line: at 8 mm in a line of 14 and at 1 mm in a line
    // of 7. The signature rule follows the same foot, at 12.5 or 5.5 mm.
    const double vrh = visina - 6;
    auto* redbr = &TekstTrake(d, "lbRedbr", 0, vrh, 10, "", true);
    auto* radnik = &TekstTrake(d, "lbRadnik", kRadnik, vrh, 86);
    auto* iznos = &TekstTrake(d, "lbIznoszaisplatu", kIznos, vrh, kSirinaIznosa, "", true);
    iznos->Enabled = k.iznos;
    auto& potpis = d.Add<TQRShape>("shPotpis", kPotpis, visina - 1.5, okvir.sirina - kPotpis, 0.3);
    potpis.Shape = TShapeType::qrsHorLine;
    PrijeRetka([=, this] {
        if (!ImaRezultat()) return false;
        // The amount to pay is first split among the kinds of payment, by the two rates and the
        // employee's own way of payment; the part for this list's kind is then picked out. An
        // employee with parts in two kinds therefore appears on both lists, each time with that
        // part alone.
        const PodjelaIsplate p = PodijeliIsplatu(Iznos("IznosZaIsplatu"),
                                                 bonoviStopa_,
                                                 gotovinaStopa_,
                                                 static_cast<int>(SifraPolja(radnici_->FieldByName("Nacin_isplate"))));
        const Currency dio = DioIsplate(p, k_.vrsta);
        if (dio.IsZero()) return false;  // not paid in this kind
        redbr->Caption = std::to_string(BrojStavaka + 1);
        radnik->Caption = Djelatnik();
        iznos->Caption = TekstIznosa(dio, ",0.00");
        // Added even when the amount label is disabled, so `Ukupno()` gives the total whether or
        // not the list shows amounts. Rows with a zero part have already left above.
        ukupno_ = Dodano(ukupno_, dio.ToDouble());
        return true;
    });

    auto& zbroj = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "SummaryBand1", 8, 9, true);
    zbroj.KeepWithPrevious = true;
    zbroj.Enabled = k.iznos;
    CrtaTrake(zbroj, 0.5, okvir.sirina);
    // Begins 15 mm further left and is 15 mm wider than the amount label, which gives a long total
    // more room while both end at 135 mm.
    auto* ukupno = &TekstTrake(zbroj, "lbUkIznosZaisplatu", kIznos - 15, 2, kSirinaIznosa + 15, "", true);
    zbroj.BeforePrint = [this, ukupno](TQRCustomBand&, bool&) { ukupno->Caption = TekstIznosa(ukupno_); };
    // The earlier start handler is kept and called after the total is cleared, so each run sums
    // from zero.
    const auto pocetak = qrReport.BeforePrint;
    qrReport.BeforePrint = [this, pocetak](TQuickRep& r, bool& ispisi) {
        ukupno_ = Currency();
        pocetak(r, ispisi);
    };
}

}  // namespace kontaro
