// The stock voucher reports: recapitulation, itemised list, documents by account.
#include "kontaro/stock/_2401004RobRepTemeljnice.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

// Builds three reports on the same voucher lines: a recapitulation by account and unit, an
// itemised list of one voucher, and the documents of one or all accounts. A common base opens the
// tables, sets the index and supplies account grouping, texts and the closing total, while each
// derived constructor adds its range, columns and detail handler. Amounts flow one way: the detail
// handler adds each line to grupa_, the group footer prints it and adds it to ukupno_, and the
// summary prints ukupno_. Rows of one group must be adjacent in the index for this to work.
void ZbrojTemeljnice::Dodaj(double dug, double pot)
{
    duguje = Dodano(duguje, dug);
    potrazuje = Dodano(potrazuje, pot);
}

// Joins two sums directly as they are held, without the conversion from double that single lines
// need.
ZbrojTemeljnice& ZbrojTemeljnice::operator+=(const ZbrojTemeljnice& z)
{
    duguje += z.duguje;
    potrazuje += z.potrazuje;
    return *this;
}

// The index passed in has to serve both the range that the derived class sets and its grouping, so
// that equal keys follow each other.
TIzvjestajTemeljniceRobe::TIzvjestajTemeljniceRobe(const std::string& naslov, int kopije, const char* indeks)
    : TObrazacIzvjestaja(naslov, kopije),
      temrob_(podaci_.taTemrob),
      redovi_(temrob_)
{
    OtvoriTablice({temrob_, podaci_.taDnerob}, PutGodine);
    OtvoriTablicu(podaci_.taKonta, PutSkupne);
    temrob_->SetIndexName(indeks);
    qrReport.DataSet = &redovi_;
    qrReport.PrintIfEmpty = false;
    okvir.naslov->Height = 11;
    // Both sums are cleared at the start of each run. The derived reports leave this handler as it
    // is; assigning another one would lose the reset.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { grupa_ = ukupno_ = {}; };
}

TIzvjestajTemeljniceRobe::~TIzvjestajTemeljniceRobe() = default;

double TIzvjestajTemeljniceRobe::Duguje() const
{
    return temrob_->FieldByName("Duguje")->AsFloat();
}

double TIzvjestajTemeljniceRobe::Potrazuje() const
{
    return temrob_->FieldByName("Potrazuje")->AsFloat();
}

// Names are kept by account code, so each account is searched for once. An unknown code is stored
// with an empty name and prints as the code alone with a space after it.
std::string TIzvjestajTemeljniceRobe::TekstKonta(const std::string& konto)
{
    auto it = konta_.find(konto);
    if (it == konta_.end()) {
        TTable* t = podaci_.taKonta;
        it = konta_.emplace(konto, t->FindKey({Variant(konto)}) ? t->FieldByName("Naziv")->AsString() : std::string())
                 .first;
    }
    return konto + " " + it->second;
}

// A known unit gives its code and name, an unknown one its bare number, and 0 without an entry an
// empty text.
std::string TIzvjestajTemeljniceRobe::TekstJedinice(int jedinica)
{
    if (const JedinicaRobe* j = opis_.Jedinica(jedinica)) return j->sifra + " " + j->naziv;
    return jedinica != 0 ? std::to_string(jedinica) : std::string();
}

// Returns an empty text when the posting has no header, and then leaves datum and skladiste
// untouched, so a caller that passes them must set them beforehand. Either pointer may be null. A
// kind without a short name shows its number: kind 5, year 2001, number 17 begins "5 2001/17 od ".
std::string TIzvjestajTemeljniceRobe::TekstDokumenta(int knjizenje, TDateTime* datum, int* skladiste)
{
    TTable* d = podaci_.taDnerob;
    if (!d->FindKey({Variant(knjizenje)})) return {};
    const GlavaRobe g = GlavaRobe::Procitaj(d);
    if (datum) *datum = g.datum;
    if (skladiste) *skladiste = g.skladiste;
    const auto skr = opis_.SkrNazivVrste(g.dokument);
    return (skr ? *skr : std::to_string(g.dokument)) + " " + std::to_string(g.godina) + "/" + std::to_string(g.broj) +
           " od " + DateToStr(g.datum);
}

// Builds heading, detail and footer for grouping by account and hands back the detail band with
// its labels. The caller must give the band a handler that fills them and adds each line to
// grupa_, because the group itself only clears and prints that sum. The parameter zadnji names the
// one label whose content differs between the reports.
TIzvjestajTemeljniceRobe::TrakeKonta TIzvjestajTemeljniceRobe::GrupaKonta(const char* zadnji)
{
    auto& grupa = qrReport.AddGroup("rbGroup", 6, "");
    grupa.KeyOf = [this] { return temrob_->FieldByName("Konto")->AsString(); };
    grupa.Font = TReportFont{"Arial CE", 9, true};
    auto* konto = &TekstTrake(grupa, "konto", 0, 1, okvir.sirina);
    // The heading opens the group, so this is where its sum is cleared. The label pointer is
    // captured by value because the local variable is gone by the time the report runs.
    grupa.BeforePrint = [this, konto](TQRCustomBand&, bool&) {
        konto->Caption = TekstKonta(temrob_->FieldByName("Konto")->AsString());
        grupa_ = {};
    };
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 4.5);
    detail.Font = TReportFont{"Arial CE", 8};
    TrakeKonta t{&detail,
                 &TekstTrake(detail, "knjizenje", 0, 0, 18),
                 &TekstTrake(detail, "dokument", 20, 0, 68),
                 &TekstTrake(detail, zadnji, 90, 0, 40),
                 &TekstTrake(detail, "duguje", 130, 0, 30, "", true),
                 &TekstTrake(detail, "potrazuje", 160, 0, 30, "", true)};
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    podnozje.KeepWithPrevious = true;
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8, true};
    TekstTrake(podnozje, "qrlUkupnoKonto", 20, 0.5, 60, "Ukupno konto");
    auto* dug = &TekstTrake(podnozje, "ktoDuguje", 130, 0.5, 30, "", true);
    auto* pot = &TekstTrake(podnozje, "ktoPotrazuje", 160, 0.5, 30, "", true);
    // The report total receives whole groups here, not single lines; a group whose footer did not
    // run would be absent from it.
    podnozje.BeforePrint = [this, dug, pot](TQRCustomBand&, bool&) {
        dug->Caption = TekstIznosa(grupa_.duguje);
        pot->Caption = TekstIznosa(grupa_.potrazuje);
        ukupno_ += grupa_;
    };
    return t;
}

void TIzvjestajTemeljniceRobe::DodajUkupno(const std::string& natpis)
{
    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 9, true);
    summary.KeepWithPrevious = true;
    CrtaTrake(summary, 0.5, okvir.sirina);
    TekstTrake(summary, "qrlUkupno", 20, 2, 60, natpis);
    auto* dug = &TekstTrake(summary, "UkupnoDuguje", 130, 2, 30, "", true);
    auto* pot = &TekstTrake(summary, "UkupnoPotrazuje", 160, 2, 30, "", true);
    // Reads ukupno_ only when the summary prints, after the group footers have filled it.
    summary.BeforePrint = [this, dug, pot](TQRCustomBand&, bool&) {
        dug->Caption = TekstIznosa(ukupno_.duguje);
        pot->Caption = TekstIznosa(ukupno_.potrazuje);
    };
}

// Each printed line is a group footer that stands for all lines of one account and unit; the lines
// themselves are only summed.
Tfm2401004RobRepTemrek::Tfm2401004RobRepTemrek(const KriterijiTemeljniceRobe& k)
    : TIzvjestajTemeljniceRobe(k.naslov + " broj " + std::to_string(k.broj), k.kopije, "dokumTem_brojT_konto_oj")
{
    // Equal ends on the first two index columns hold the report to one voucher, and the remaining
    // columns order its lines for the grouping below.
    temrob_->SetRange({Variant(k.tip), Variant(k.broj)}, {Variant(k.tip), Variant(k.broj)});
    Stupci({{{"Konto", 0, 90, false},
             {"Jedinica", 90, 40, false},
             {"Duguje", 130, 30, true},
             {"Potražuje", 160, 30, true}}});
    // With height 0 the band takes no room on the page, but its handler still runs for each line.
    // It sums the amounts and notes the account and unit for the footer.
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.BeforePrint = [this](TQRCustomBand&, bool&) {
        konto_ = temrob_->FieldByName("Konto")->AsString();
        jedinica_ = int(temrob_->FieldByName("Jedinica")->AsInteger());
        grupa_.Dodaj(Duguje(), Potrazuje());
    };
    // The group is the pair (account, unit) itself, never their joined text:
    // account "660" of unit 12 and "6601" of unit 2 stay two lines.
    auto& grupa = qrReport.AddGroup("rbGroup", 0, "");
    grupa.KeyOf = [this] {
        return temrob_->FieldByName("Konto")->AsString() + '\x1f' +
               std::to_string(temrob_->FieldByName("Jedinica")->AsInteger());
    };
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 5);
    grupa.FooterBand = &podnozje;
    podnozje.Font = TReportFont{"Arial CE", 8};
    auto* konto = &TekstTrake(podnozje, "konto", 0, 0.5, 90);
    auto* jedinica = &TekstTrake(podnozje, "jedinica", 90, 0.5, 40);
    auto* dug = &TekstTrake(podnozje, "duguje", 130, 0.5, 30, "", true);
    auto* pot = &TekstTrake(podnozje, "potrazuje", 160, 0.5, 30, "", true);
    // The footer prints when the data stands on the next group: it shows what its own lines left.
    podnozje.BeforePrint = [this, konto, jedinica, dug, pot](TQRCustomBand&, bool&) {
        konto->Caption = TekstKonta(konto_);
        jedinica->Caption = TekstJedinice(jedinica_);
        dug->Caption = TekstIznosa(grupa_.duguje);
        pot->Caption = TekstIznosa(grupa_.potrazuje);
        ukupno_ += grupa_;
        // This group has no heading handler to clear the sum, so the footer does it, and only
        // after the sum has gone into the report total.
        grupa_ = {};
    };
    DodajUkupno("Ukupno");
}

// Lists every line of one voucher under its account, using the shared account grouping with the
// unit as the varying column.
Tfm2401005RobRepTemspec::Tfm2401005RobRepTemspec(const KriterijiTemeljniceRobe& k)
    : TIzvjestajTemeljniceRobe(k.naslov + " broj " + std::to_string(k.broj), k.kopije, "dok_broj_kto_knj_rb")
{
    temrob_->SetRange({Variant(k.tip), Variant(k.broj)}, {Variant(k.tip), Variant(k.broj)});
    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false},
             {"Dokument", 20, 68, false},
             {"Jedinica", 90, 40, false},
             {"Duguje", 130, 30, true},
             {"Potražuje", 160, 30, true}}});
    const TrakeKonta t = GrupaKonta("jedinica");
    // The handler holds its own copy of the label pointers, since t ends with the constructor.
    t.detail->BeforePrint = [this, t](TQRCustomBand&, bool&) {
        // The amounts are read once and serve both the group sum and the printed texts.
        const double dug = Duguje(), pot = Potrazuje();
        grupa_.Dodaj(dug, pot);
        const int knj = int(temrob_->FieldByName("Knjizenje")->AsInteger());
        t.knjizenje->Caption = std::to_string(knj);
        t.dokument->Caption = TekstDokumenta(knj);
        t.zadnji->Caption = TekstJedinice(int(temrob_->FieldByName("Jedinica")->AsInteger()));
        t.duguje->Caption = FormatFloat(kFormatIznosa, dug);
        t.potrazuje->Caption = FormatFloat(kFormatIznosa, pot);
    };
    DodajUkupno("Ukupno temeljnica");
}

// Covers the lines of one account or of all. The index narrows by account only; the dates belong
// to the documents, so the detail handler checks them line by line.
Tfm2401006RobRepKontospec::Tfm2401006RobRepKontospec(const KriterijiKontospecRobe& k)
    : TIzvjestajTemeljniceRobe(k.naslov, k.kopije, "kto_knj"),
      k_(k)
{
    if (!k.svaKonta) {
        temrob_->SetRange({Variant(k.konto)}, {Variant(k.konto)});
        // The range may hold every code that begins with the account; only the account itself is wanted.
        temrob_->OnFilterRecord = [this](TDataSet& t, bool& prihvati) {
            prihvati = t.FieldByName("Konto")->AsString() == k_.konto;
        };
        temrob_->SetFiltered(true);
    }
    okvir.kriterij->Name = "lbKriterijIspisakonto";
    okvir.kriterij->Caption =
        k.svaKonta ? std::string("Specifikacija za sva konta") : "Specifikacija za konto " + k.konto;
    RedKriterija("lbKriterijispisaDatum", 16, "Datumi dokumenata od " + k.odTekst + " do " + k.doTekst);
    Stupci({{{"Konto", 0, 90, false}},
            {{"Knjiženje", 0, 18, false},
             {"Dokument", 20, 68, false},
             {"Skladište", 90, 40, false},
             {"Duguje", 130, 30, true},
             {"Potražuje", 160, 30, true}}});
    // The labels are kept in a member because the handler is a method of the class and not a
    // lambda with its own copy.
    trake_ = GrupaKonta("skladiste");
    trake_.detail->BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbDetailBeforePrint(ispisi); };
    DodajUkupno("Ukupno izvještaj");
}

// A line ends in one of three ways: left out altogether, added to the sums without being printed,
// or added and printed.
void Tfm2401006RobRepKontospec::rbDetailBeforePrint(bool& ispisi)
{
    const int knj = int(temrob_->FieldByName("Knjizenje")->AsInteger());
    // Both get a value first, because TekstDokumenta does not write to them when the document is
    // not found.
    TDateTime datum = 0;
    int skladiste = 0;
    const std::string dokument = TekstDokumenta(knj, &datum, &skladiste);
    // A line without its document has no date: it stays out, as one dated outside the range.
    if (dokument.empty() || datum < k_.odDatuma || datum > k_.doDatuma) {
        ispisi = false;
        return;
    }
    const double dug = Duguje(), pot = Potrazuje();
    // The sum comes before the check for recapitulation only, so that the account footers and the
    // total are the same whether or not the lines are printed.
    grupa_.Dodaj(dug, pot);
    ispisi = !k_.samoRekap;
    if (!ispisi) return;
    trake_.knjizenje->Caption = std::to_string(knj);
    trake_.dokument->Caption = dokument;
    // The column shows the warehouse from the document's header, not the unit of the voucher line.
    // Warehouse 3 prints as "3" with its name, or as "3" alone when it has no entry.
    const JedinicaRobe* j = opis_.Jedinica(skladiste);
    trake_.zadnji->Caption = std::to_string(skladiste) + (j ? " " + j->naziv : std::string());
    trake_.duguje->Caption = FormatFloat(kFormatIznosa, dug);
    trake_.potrazuje->Caption = FormatFloat(kFormatIznosa, pot);
}

}  // namespace kontaro
