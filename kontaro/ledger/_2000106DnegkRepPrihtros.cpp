// "Prihodi i troškovi za menadžere".
#include "kontaro/ledger/_2000106DnegkRepPrihtros.h"

#include "platform/base/Errors.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Builds a grouped report of income and cost accounts from a prepared copy of the chart, with
// totals and optional bar charts. The constructor lays out the bands and prepares the figures,
// while the sums are made later, as the rows print. The detail handler adds each printed account
// to prihodi_ or troskovi_ and to its chart series, and the group footer and the summary then read
// those sums. The results therefore depend on rows coming sorted by Prihod_trosak and on the reset
// before each run.
constexpr double kIznos = 110, kSirina = 26;  // the three amount columns

// A name of 30 characters or fewer comes back whole.
std::string Prvih30(const std::string& naziv)
{
    // 30 characters, not bytes: a UTF-8 sequence stays whole.
    std::size_t i = 0;
    for (int n = 0; i < naziv.size() && n < 30; ++n) {
        // One step takes the lead byte and then its continuation bytes, those of the form
        // 10xxxxxx. In "Troškovi" four steps leave i at 5, because "š" takes two bytes.
        ++i;
        while (i < naziv.size() && (static_cast<unsigned char>(naziv[i]) & 0xC0) == 0x80) ++i;
    }
    return naziv.substr(0, i);
}

}  // namespace

// redovi_ is built on the table of kopija_, and members are initialised in the order the class
// declares them, so kopija_ must stay declared before redovi_.
Tfm2000106DnegkRepPrihtros::Tfm2000106DnegkRepPrihtros(const UvjetiPrihtros& u)
    : TIzvjestajGlavneKnjige(u),
      u_(u),
      kopija_(99999),
      redovi_(kopija_.Tablica()),
      faktor_(FaktorGodine(u.datumi))
{
    TTable* glave = podaci_.taDneGk;
    TTable* stavke = podaci_.taStavGk;
    OtvoriTablice({glave, stavke}, PutGodine);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taTecaj}, PutSkupne);
    okvir.kriterij->Caption = KriterijDatuma(u.datumi);
    okvir.kriterij->Name = "lbKriterijDatum";
    RedKriterija("lbKriterijDevizna",
                 16,
                 u.devize.da ? "Tečajna lista i valuta: " + u.devize.nazivListe + ", " + u.devize.nazivValute : "");
    RedKriterija("lbKriterijJedinice",
                 21,
                 u.samoJedinica ? "Poslovna jedinica: " + std::to_string(u.jedinica) + " " + u.nazivJedinice : "");

    // The first amount heading starts 8 to the left of its column for its longer text but keeps
    // the right edge: 102 + 34 = 136, the same as 110 + 26. The next two columns then begin at 136
    // and 162.
    Stupci({{{"Naziv prihoda - troška", 0, kIznos, false},
             {"Iznos za razdoblje", kIznos - 8, kSirina + 8, true},
             {"Godišnji prosjek", kIznos + kSirina, kSirina, true},
             {"Mjesečni prosjek", kIznos + 2 * kSirina, kSirina, true}}});

    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    qrReport.Zoom = 100;
    auto& grupa = qrReport.AddGroup("rbGroup", 8, "");
    // A new group starts where this value changes, so rows of one kind must be adjacent. The index
    // chosen at the end of the constructor sees to that.
    grupa.KeyOf = [this] { return kopija_.Tablica()->FieldByName("Prihod_trosak")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 10, true};
    lbPrihtros_ = &TekstTrake(grupa, "lbPrihtros", 0, 2, 80);
    grupa.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Kept in a member so that the footer knows which kind it closes without reading the
        // dataset, which may have moved on by then.
        vrsta_ = int(kopija_.Tablica()->FieldByName("Prihod_trosak")->AsInteger());
        lbPrihtros_->Caption = vrsta_ == 1 ? "PRIHODI" : "TROŠKOVI";
    };

    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    konto_ = &TekstTrake(detail, "konto", 0, 0, kIznos - 2);
    const char* imena[] = {"iznosRazd", "iznosGod", "iznosMjes"};
    for (int i = 0; i < 3; ++i) iznosi_[i] = &TekstTrake(detail, imena[i], kIznos + i * kSirina, 0, kSirina, "", true);
    detail.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rgGroupFooter", 7);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    lbUkupno_ = &TekstTrake(podnozje, "lbUkupno", 0, 1.5, 80);
    DodajZbroj(podnozje, "lbPrihodTrosak", 1.5, ukupno_);
    // The two chart bands hang one below the other under the footer, and the footer's handler
    // decides for each group which of them prints.
    auto& grafPrihodi = qrReport.AddChildBand(podnozje, "rbGrafPrihodi", 92);
    auto& grafTroskovi = qrReport.AddChildBand(grafPrihodi, "rbGrafTroskovi", 92);
    auto& prihodi = Graf(grafPrihodi, "chPrihodi", "Grafički prikaz prihoda");
    auto& troskovi = Graf(grafTroskovi, "chTroskovi", "Grafički prikaz troškova");
    serijaPrihodi_ = &prihodi.Chart.AddSeries<chart::TBarSeries>();
    serijaTroskovi_ = &troskovi.Chart.AddSeries<chart::TBarSeries>();
    podnozje.BeforePrint = [this, &grafPrihodi, &grafTroskovi](TQRCustomBand&, bool&) {
        lbUkupno_->Caption = vrsta_ == 1 ? "Ukupno prihodi:" : "Ukupno troškovi:";
        // All detail rows of the group have been added by now, so the running sum is the group
        // total.
        Popuni(ukupno_, vrsta_ == 1 ? prihodi_ : troskovi_, faktor_);
        // At most one chart follows a footer: the one of the group just closed, and neither when
        // charts were not asked for.
        grafPrihodi.Enabled = u_.grafovi && vrsta_ == 1;
        grafTroskovi.Enabled = u_.grafovi && vrsta_ == 2;
    };

    auto& summary = qrReport.AddBand(TQRBandType::rbSummary, "rbSummary", 20);
    summary.KeepWithPrevious = true;  // a total never heads a page alone
    summary.Font = TReportFont{"Arial CE", 9, true};
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlPrihodi", 0, 2, 80, "Prihodi");
    DodajZbroj(summary, "lbUkPrihod", 2, ukPrihod_);
    TekstTrake(summary, "qrlTroskovi", 0, 7, 80, "Troškovi");
    DodajZbroj(summary, "lbUkTrosak", 7, ukTrosak_);
    CrtaTrake(summary, 12, okvir.sirina);
    lbDobitak_ = &TekstTrake(summary, "lbDobitak", 0, 13.5, 80);
    DodajZbroj(summary, "lbUkDobitak", 13.5, ukDobitak_);
    auto& grafDobit = qrReport.AddChildBand(summary, "rbGrafDobit", 92);
    grafDobit.Enabled = u.grafovi;
    auto& dobit = Graf(grafDobit, "chDobit", "Odnos prihoda, troškova i dobiti");
    serijaDobit_ = &dobit.Chart.AddSeries<chart::TImageBarSeries>();
    serijaDobit_->ValueFormat = ",0.00";
    serijaDobit_->Image = chart::CylinderPicture();
    // Runs after the last row, when both sums are complete. The points are added here because the
    // chart band below the summary prints only afterwards.
    summary.BeforePrint = [this](TQRCustomBand&, bool&) {
        Popuni(ukPrihod_, prihodi_, faktor_);
        Popuni(ukTrosak_, troskovi_, faktor_);
        lbDobitak_->Caption = troskovi_ > prihodi_   ? "GUBITAK"
                              : troskovi_ < prihodi_ ? "DOBITAK"
                                                     : "Nema dobitka i gubitka";
        // The sign is kept: income of 300 and costs of 500 print "GUBITAK" with -200.
        const Currency razlika = prihodi_ - troskovi_;
        Popuni(ukDobitak_, razlika, faktor_);
        serijaDobit_->Add(prihodi_.ToDouble(), "Prihod");
        serijaDobit_->Add(troskovi_.ToDouble(), "Trošak");
        serijaDobit_->Add(razlika.ToDouble(), troskovi_ < prihodi_ ? "Dobitak" : "Gubitak");
    };

    // The list type is spelled out because the pointers have different series types, from which
    // the loop could not deduce one.
    for (chart::TChartSeries* serija :
         std::initializer_list<chart::TChartSeries*>{serijaPrihodi_, serijaTroskovi_, serijaDobit_}) {
        serija->ColorEachPoint = true;
        serija->Marks.Visible = true;
        serija->Marks.Style = chart::TSeriesMarksStyle::smsPercent;
    }

    // Without this reset a second run over the same object would add to the sums of the first: 500
    // would show as 1000, and each bar would appear twice.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        prihodi_ = troskovi_ = Currency();
        serijaPrihodi_->Clear();
        serijaTroskovi_->Clear();
        serijaDobit_->Clear();
    };

    const bool gotovo = PripremiPrihodeITroskove(kopija_, glave, stavke, podaci_.taTecaj, u);
    // Throwing from the constructor means that no report object comes into being. The members
    // already built, cekanje_ among them, are destroyed on the way out.
    if (!gotovo) throw EAbort();
    TTable* t = kopija_.Tablica();
    // The range applies to the current index, so the index must be set first. Values 1 to 2 keep
    // income and costs, in that order, and leave out the accounts that are neither.
    t->SetIndexName("prihod_trosak_konto");
    t->SetRange({Variant(1)}, {Variant(2)});
    t->First();
    cekanje_.Zatvori();
}

// The chart spans the full width and takes 86 of the band's height of 92, leaving 3 above and 3
// below.
chart::TQRChart& Tfm2000106DnegkRepPrihtros::Graf(TQRCustomBand& traka, const std::string& ime,
                                                  const std::string& naslov)
{
    auto& g = traka.Add<chart::TQRChart>(ime, 0, 3, okvir.sirina, 86);
    g.Chart.Title.Text = {naslov};
    return g;
}

// Stores the three new labels in the caller's array, which Popuni later fills, so the order here
// must match the order there: period, year, month.
void Tfm2000106DnegkRepPrihtros::DodajZbroj(TQRCustomBand& traka, const std::string& ime, double vrh,
                                            TQRLabel* (&stupci)[3])
{
    const char* sufiksi[] = {"Razd", "God", "Mje"};
    for (int i = 0; i < 3; ++i)
        stupci[i] = &TekstTrake(traka, ime + sufiksi[i], kIznos + i * kSirina, vrh, kSirina, "", true);
    stupci[1]->Name = ime + "God";
    stupci[2]->Name = ime + "Mje";
}

// With a factor of 4, an amount of 300.00 gives 1200.00 a year and 100.00 a month. The month is
// taken from the unrounded product, and totals are scaled as totals, so a scaled total can differ
// by cents from the sum of the rows above it.
void Tfm2000106DnegkRepPrihtros::Popuni(TQRLabel* (&stupci)[3], Currency iznos, double faktor)
{
    const double a = iznos.ToDouble();
    stupci[0]->Caption = TekstIznosa(iznos);
    stupci[1]->Caption = TekstIznosa(Currency::FromDouble(faktor * a));
    stupci[2]->Caption = TekstIznosa(Currency::FromDouble(faktor * a / 12));
}

void Tfm2000106DnegkRepPrihtros::rbDetailBeforePrint(bool& ispisi)
{
    TTable* t = kopija_.Tablica();
    const auto iznos = [t](const char* polje) { return Currency::FromDouble(t->FieldByName(polje)->AsFloat()); };
    const Currency prD = iznos("PrDuguje"), prP = iznos("PrPotrazuje");
    // An account with no turnover but with a figure in SaDuguje or SaPotrazuje does not count as
    // empty and still prints.
    const bool bezPrometa = prD.IsZero() && prP.IsZero() && iznos("SaDuguje").IsZero() && iznos("SaPotrazuje").IsZero();
    // Synthetic rows are dropped whatever the options say, empty ones unless prazni is set.
    // Returning here also keeps them out of the sums and the charts, so the totals match the
    // printed rows.
    if (t->FieldByName("Sintetika_analitika")->AsString() == "S" || (bezPrometa && !u_.prazni)) {
        ispisi = false;
        return;
    }
    const std::string naziv = t->FieldByName("Naziv")->AsString();
    konto_->Caption = u_.sifraKonta ? t->FieldByName("Konto")->AsString() + " " + naziv : naziv;
    const bool prihod = t->FieldByName("Prihod_trosak")->AsInteger() == 1;
    // Only one side counts: an income account with 50 in PrDuguje and 800 in PrPotrazuje enters
    // with 800, not 750.
    const Currency a = prihod ? prP : prD;
    Popuni(iznosi_, a, faktor_);
    if (prihod) {
        prihodi_ = prihodi_ + a;
        serijaPrihodi_->Add(a.ToDouble(), Prvih30(naziv));
    } else {
        troskovi_ = troskovi_ + a;
        serijaTroskovi_->Add(a.ToDouble(), Prvih30(naziv));
    }
}

}  // namespace kontaro
