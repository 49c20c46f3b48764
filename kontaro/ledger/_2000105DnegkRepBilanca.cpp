// The gross trial balance ("Brutto bilanca").
#include "kontaro/ledger/_2000105DnegkRepBilanca.h"

#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Prints a trial balance of six amounts per account, with an optional recapitulation in ten
// numbered rows and a total. The constructor builds the bands and then has PripremiBilancu work
// from the heads, items and rates, with kopija_ and rekapitulacija_ to hold the results. The
// detail handler reads the rows of kopija_ and decides which to show, while the summary handler
// copies rekapitulacija_ into its labels. Neither handler adds anything up, so the data must be
// ready before the report runs.
constexpr const char* kPolja[] = {"PsDuguje", "PsPotrazuje", "PrDuguje", "PrPotrazuje", "SaDuguje", "SaPotrazuje"};
// The same six amounts in the same order as kPolja and kRekap; the loops pair them by index alone.
constexpr const char* kImena[] = {"psDuguje", "psPotrazuje", "prDuguje", "prPotrazuje", "saDuguje", "saPotrazuje"};
// Formats for label names, filled with the row number: row 3 gives "ps3d", the total row "ps10d".
constexpr const char* kRekap[] = {"ps%dd", "ps%dp", "pr%dd", "pr%dp", "sa%dd", "sa%dp"};
// The account column and six amounts take 76 + 6 * 19 = 190 in width.
constexpr double kStupac = 76, kSirinaIznosa = 19;

Currency Iznos(double v)
{
    return Currency::FromDouble(v);
}

}  // namespace

// The report data is bound to the table of kopija_, so kopija_ has to be constructed before
// redovi_.
Tfm2000105DnegkRepBilanca::Tfm2000105DnegkRepBilanca(const UvjetiBilance& u)
    : TIzvjestajGlavneKnjige(u),
      u_(u),
      kopija_(999999),
      redovi_(kopija_.Tablica())
{
    TTable* glave = podaci_.taDneGk;
    TTable* stavke = podaci_.taStavGk;
    OtvoriTablice({glave, stavke}, PutGodine);
    // The rates table is handed to PripremiBilancu below and must be open by then.
    OtvoriTablice({podaci_.taVri_sif, podaci_.taTecaj}, PutSkupne);
    okvir.kriterij->Caption = "Konto: od " + u.konta.od + " do " + u.konta.do_;
    okvir.kriterij->Name = "lbKriterijKonto";
    RedKriterija("lbKriterijDatum", 16, KriterijDatuma(u.datumi));
    RedKriterija("lbKriterijDevizna",
                 21,
                 u.devize.da ? "Tečajna lista i valuta: " + u.devize.nazivListe + ", " + u.devize.nazivValute : "");

    constexpr double s = kSirinaIznosa;
    // The upper headings span two amount columns each, so they start at 76, 114 and 152.
    Stupci({{{"Početno stanje", kStupac, 2 * s, true},
             {"Promet", kStupac + 2 * s, 2 * s, true},
             {"Saldo", kStupac + 4 * s, 2 * s, true}},
            {{"Konto", 0, kStupac, false},
             {"Duguje", kStupac, s, true},
             {"Potražuje", kStupac + s, s, true},
             {"Duguje", kStupac + 2 * s, s, true},
             {"Potražuje", kStupac + 3 * s, s, true},
             {"Duguje", kStupac + 4 * s, s, true},
             {"Potražuje", kStupac + 5 * s, s, true}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Zoom = 120;
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 5);
    detail.Font = TReportFont{"Arial CE", 8};
    konto_ = &Prelomljen(TekstTrake(detail, "konto", 0, 0.5, kStupac - 1));
    // Remembered because the detail handler changes the size from row to row.
    kontoFontSize_ = konto_->Font.Size;
    for (int i = 0; i < 6; ++i) {
        iznosi_[i] = &TekstTrake(detail, kImena[i], kStupac + i * kSirinaIznosa, 0.5, kSirinaIznosa, "", true);
        iznosi_[i]->Font.Size = 7.5;
    }
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 9 + 11 * 4.5 + 2);
    summary.Font = TReportFont{"Arial CE", 8};
    summary.Enabled = u.rekapitulacija;
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlRekapitulacija", 0, 2, 80, "Rekapitulacija po razredima:").Font.Bold = true;
    for (int red = 0; red < 11; ++red) {
        // Rows 0 to 9 are 4.5 apart from 8 down; the total row gets 1.5 more, 8 + 45 + 1.5 = 54.5,
        // which leaves room for the line above it.
        const double vrh = 8 + red * 4.5 + (red == 10 ? 1.5 : 0);
        if (red == 10) CrtaTrake(summary, vrh - 0.8, okvir.sirina);
        TekstTrake(
            summary, "qrlRazred" + std::to_string(red), 20, vrh, 40, red == 10 ? "Ukupno:" : std::to_string(red));
        for (int i = 0; i < 6; ++i) {
            char ime[16];
            std::snprintf(ime, sizeof ime, kRekap[i], red);
            razredi_[red][i] = &TekstTrake(summary, ime, kStupac + i * kSirinaIznosa, vrh, kSirinaIznosa, "", true);
            if (red == 10) razredi_[red][i]->Font.Bold = true;
        }
    }
    summary.BeforePrint = [this](TQRCustomBand&, bool&) { rbSummaryBeforePrint(); };

    // On failure the exception leaves the constructor, so the caller gets no half-filled report.
    if (!PripremiBilancu(kopija_, glave, stavke, podaci_.taTecaj, u, rekapitulacija_)) throw EAbort();
    cekanje_.Zatvori();
}

void Tfm2000105DnegkRepBilanca::rbDetailBeforePrint(bool& ispisi)
{
    TTable* t = kopija_.Tablica();
    double v[6];
    bool ima = false;
    for (int i = 0; i < 6; ++i) {
        v[i] = t->FieldByName(kPolja[i])->AsFloat();
        // Tested as Currency, the type that is printed, so a remnant of the double too small for
        // it counts as zero.
        ima = ima || !Iznos(v[i]).IsZero();
    }
    const std::string konto = t->FieldByName("Konto")->AsString();
    const bool sinteticki = t->FieldByName("Sintetika_analitika")->AsString() == "S";
    // A row needs at least one amount other than zero, and its kind must be asked for: "S" rows by
    // sintetika, all others by analitika.
    if (!ima || (sinteticki ? !u_.sintetika : !u_.analitika)) {
        ispisi = false;
        return;
    }
    const std::string naziv = t->FieldByName("Naziv")->AsString();
    konto_->Font.Bold = sinteticki;
    // Set back first, or the increase below would pile up from one synthetic row to the next.
    konto_->Font.Size = kontoFontSize_;
    if (sinteticki) {
        const std::size_t n = konto.size();
        // Shorter codes print larger: "1" by 3, "12" by 2, "120" by 1, longer ones at the base
        // size.
        konto_->Font.Size += n == 1 ? 3 : n == 2 ? 2 : n == 3 ? 1 : 0;
        konto_->Caption = "Ukupno: " + konto + " " + naziv;
    } else {
        konto_->Caption = konto + " " + naziv;
    }
    for (int i = 0; i < 6; ++i) iznosi_[i]->Caption = TekstIznosa(Iznos(v[i]));
}

void Tfm2000105DnegkRepBilanca::rbSummaryBeforePrint()
{
    for (int red = 0; red < 11; ++red) {
        // Row 10 is taken ready-made like the others. Rows hidden by the detail handler do not
        // change these amounts.
        const SestIznosa& r = rekapitulacija_[std::size_t(red)];
        // The order must follow kRekap, as the labels in razredi_ were created in it.
        const Currency v[] = {r.psDuguje, r.psPotrazuje, r.prDuguje, r.prPotrazuje, r.saDuguje, r.saPotrazuje};
        for (int i = 0; i < 6; ++i) razredi_[red][i]->Caption = TekstIznosa(v[i]);
    }
}

}  // namespace kontaro
