// The pay slips: the head, the gross earnings, the contributions, the
// compensations, the deductions and the payment block of each employee.
#include "kontaro/payroll/_3101304OpRepPlalistici.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/IspisIsplate.h"
#include "kontaro/payroll/SifrePlace.h"
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// The columns of the slip's rows, mm.
constexpr double kNaziv = 0, kStopa = 100, kSati = 132, kIznos = 155;
// With the left edges above, the rate runs from 100 to 130, the hours from 132 to 152 and the
// amount from 155 to 190, so a wider column needs the next one moved.
constexpr double kSirinaStope = 30, kSirinaSati = 20, kSirinaIznosa = 35;

// The sections between semicolons are for positive, negative and zero values. The last is a single
// space, so a zero leaves the column blank.
constexpr const char* kFormatStope = ",0.000%;; ";
constexpr const char* kFormatSati = "0;; ";
constexpr const char* kFormatDijela = ",0.00;; ";

// Zero hours come out blank because of the format's last section.
std::string Sati(std::int64_t sati)
{
    return FormatFloat(kFormatSati, static_cast<double>(sati));
}

// A null counts as 0, so what it prints depends on the format: blank with a blank zero section, a
// written zero with a plain one such as ",0.000%".
std::string Broj(const TField* polje, const char* format)
{
    return FormatFloat(format, polje->IsNull() ? 0.0 : polje->AsFloat());
}

// A band's heading in bold and its column captions under it, with a line below.
void Naslov(TQRCustomBand& traka, double vrh, const char* naslov,
            std::initializer_list<std::tuple<const char*, double, double, bool>> stupci, double sirina)
{
    // The block needs a little over 9 mm from vrh: captions at 4.5 and the line at 9. With vrh 7
    // the line falls at 16, just inside a band of 16.5, so moving the heading down means a higher
    // band.
    auto& n = TekstTrake(traka, std::string("lb") + naslov, 0, vrh, sirina, naslov);
    n.Font = TReportFont{"Arial CE", 9, true};
    int i = 0;
    for (const auto& [natpis, lijevo, w, desno] : stupci) {
        auto& s = TekstTrake(traka, traka.Name + "Stupac" + std::to_string(++i), lijevo, vrh + 4.5, w, natpis, desno);
        s.Font.Bold = true;
    }
    CrtaTrake(traka, vrh + 9, sirina);
}

// A total line: its text in bold, and its amount under the amounts.
TQRLabel& Ukupno(TQRCustomBand& traka, const std::string& ime, double vrh, const std::string& tekst)
{
    // The text stops at 130, which leaves the hours column free for a total beside it. The amount
    // label is returned empty, for the caller to fill when the band prints.
    auto& t = TekstTrake(traka, "lb" + ime, 0, vrh, kStopa + kSirinaStope, tekst);
    t.Font.Bold = true;
    return TekstTrake(traka, "lb" + ime + "Iznos", kIznos, vrh, kSirinaIznosa, "", true);
}

}  // namespace

// Opens the tables, selects the employees and builds the bands once. When the report runs, the
// head's callback narrows the rows and contributions to one employee and clears z_; the section
// bands then add each printed amount to z_, their footers print the totals, and the last footer
// works out the payment. Each section's footer also carries the heading of the next section, so
// the bands depend on their order.
Tfm3101304OpRepPlalistici::Tfm3101304OpRepPlalistici(const KriterijiIsplate& k)
    : TObrazacPlace(k.naslov, k.kopije),
      k_(k),
      radnici_(podaci_.taRadnici),
      redovi_(podaci_.taOpVrsteRada),
      doprinosi_(podaci_.taOpDoprinosi),
      suma_(podaci_.taOpSuma),
      razdoblja_(podaci_.taRazdoblja)
{
    OtvoriTablice({radnici_, razdoblja_, podaci_.taJedinice, redovi_, suma_, doprinosi_, podaci_.taPoslovi},
                  PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taVrsteRada, podaci_.taDoprinosi}, PutSkupne);
    // Only the firm line over a slip, and the footer in 4 points; the title is the slip's own.
    for (const char* ime : {"QRSysData1", "QRSysData2"})
        if (auto* c = okvir.zaglavlje->FindControl(ime)) c->Enabled = false;
    okvir.naslov->Enabled = false;
    if (auto* c = dynamic_cast<TQRLabel*>(okvir.podnozje->FindControl("lbCRight"))) c->Font.Size = 4;
    // Needs radnici_ open, as it sets which employees the report goes through. The text it returns
    // is printed on the closing page.
    const std::string kriterij = OdaberiZaIsplatu(radnici_, k);

    // The order is binding. Brutto creates the row source that Nadoknade uses and starts the list
    // dijelovi_ to which the later ones append; Isplata hangs its footer on the band made by
    // Obustave. The order is also that of the sections on the slip.
    Glava();
    Brutto();
    Doprinosi();
    Nadoknade();
    Obustave();
    Isplata();

    auto& zbroj = Zbroj("Ukupno ispisanih djelatnika u izvještaju: ");
    // The count goes on a page of its own, not under the last slip. Criterion 2 has no such page.
    zbroj.ForceNewPage = true;
    zbroj.Enabled = k.kriterij != 2;
    // Moved down to make room for the criterion text at 2; the band is made higher to hold both.
    lbUkupnoStavaka->Top = 8;
    zbroj.Height = 14;
    TekstTrake(zbroj, "lbKriterij", 0, 2, okvir.sirina, kriterij);

    // The handler already set is kept and called at the end of the new one, with the same ispisi,
    // so its own preparation and its decision still count.
    const auto prije = qrReport.BeforePrint;
    qrReport.BeforePrint = [this, prije](TQuickRep& r, bool& ispisi) {
        // The period is found once per run and the cursor stays on it: the head, the union dues
        // and the payment rates all read this record. The head checks whether the record is really
        // the period asked for.
        razdoblja_->SetIndexName("");
        razdoblja_->FindKey({Variant(k_.razdoblje)});
        // An earlier run leaves the rows and contributions narrowed to its last employee. The
        // indexes set next are the ones the head's ranges and its search in suma_ count on.
        for (TTable* t : {redovi_, doprinosi_, suma_}) t->CancelRange();
        redovi_->SetIndexName("razd_radnik");
        doprinosi_->SetIndexName("razd_radnik_tipdopr");
        suma_->SetIndexName("");
        prije(r, ispisi);
    };
}

Tfm3101304OpRepPlalistici::~Tfm3101304OpRepPlalistici() = default;

// Finds the work type of the current row and tests its kind, both limits included. It also leaves
// taVrsteRada on that record, and the callers read the name from there, so they must call this
// first. A row whose work type is not found gives false and is neither printed nor added. Gross
// earnings ask for 1 to 1 and compensations for 2 to 5, so no row falls into both.
bool Tfm3101304OpRepPlalistici::VrstaRada(int od, int doo)
{
    TTable* v = podaci_.taVrsteRada;
    if (!NadjiPoIndeksu(v, "", {Variant(redovi_->FieldByName("VrstaRada")->AsInteger())})) return false;
    const std::int64_t tip = SifraPolja(v->FieldByName("Tip_rada"));
    return tip >= od && tip <= doo;
}

// Builds the head and sets the callback that prepares everything else on the slip: which rows
// belong to the employee, whether there is a slip at all, and totals that start from zero.
void Tfm3101304OpRepPlalistici::Glava()
{
    const double w = okvir.sirina;
    auto& d = Detalj(radnici_, 43);
    // Every slip starts on a new page.
    d.ForceNewPage = true;
    auto& naslov = TekstTrake(d, "naslov", 0, 0, w, k_.naslov);
    naslov.Font = TReportFont{"Arial CE", 12, true};
    naslov.Alignment = TAlignment::taCenter;
    auto& okvirGlave = d.Add<TQRShape>("shGlava", 0, 7, w, 24);
    okvirGlave.Shape = TShapeType::qrsRectangle;
    // A caption takes the first 36 mm and the value follows it; without one the value starts at x.
    // With x 2 and width 64 the value runs from 38 to 102, clear of the right-hand column at 106.
    const auto polje = [&d](const char* ime, double x, double y, double sirina, const char* natpis, bool podebljano) {
        if (natpis) TekstTrake(d, std::string("lb") + ime + "Natpis", x, y, 36, natpis);
        auto& t = TekstTrake(d, std::string("lb") + ime, x + (natpis ? 36 : 0), y, sirina);
        t.Font.Bold = podebljano;
        return &t;
    };
    auto* razdobljeNaziv = polje("RazdobljeNaziv", 2, 8, 100, nullptr, true);
    auto* razdoblje = polje("Razdoblje", 2, 13.5, 64, "Obračunsko razdoblje", true);
    auto* djelatnik = polje("Djelatnik", 2, 19, 64, "Djelatnik", true);
    auto* jedinica = polje("Jedinica", 2, 24.5, 64, "Poslovna jedinica", false);
    auto* posao = polje("Posao", 106, 8, 46, "Radno mjesto", false);
    auto* funkcija = polje("Funkcija", 106, 13.5, 46, "Funkcija", false);
    auto* bod = polje("VrijednostBoda", 106, 19, 46, "Vrijednost boda", false);
    auto* sifra = polje("Sifra", 106, 24.5, 46, "Matični broj", false);
    Naslov(d,
           33,
           "BRUTTO PRIMANJA",
           {{"Naziv vrste rada", kNaziv, 90, false},
            {"Stopa/koeficijent", kStopa, kSirinaStope, true},
            {"Broj sati", kSati, kSirinaSati, true},
            {"Iznos", kIznos, kSirinaIznosa, true}},
           w);

    // Runs before the sub-detail bands of the same employee, so the ranges and flags set here are
    // in force when they print.
    PrijeRetka([=, this] {
        const Variant radnik(radnici_->FieldByName("Sifra")->AsInteger());
        // Equal bounds on period and employee leave just this employee's rows for the period.
        redovi_->SetRange({Variant(k_.razdoblje), radnik}, {Variant(k_.razdoblje), radnik});
        // The third key part holds the contribution type at 1, so other types stay off the slip
        // and out of the net pay.
        doprinosi_->SetRange({Variant(k_.razdoblje), radnik, Variant(1)}, {Variant(k_.razdoblje), radnik, Variant(1)});
        // A slip needs both earnings rows and a sums record. The search also places suma_ on the
        // record from which the deductions are read, and it is skipped when there are no rows.
        const bool listic = !redovi_->IsEmpty() && suma_->FindKey({Variant(k_.razdoblje), radnik});
        // Returning false stops only the head. The other bands print even when empty, so without
        // this an employee with no slip would still get headings and totals.
        for (TQRCustomBand* b : dijelovi_) b->Enabled = listic;
        // Counts the deduction rows still to come. It has run below zero by the end of a slip, so
        // it must be set again for each employee; 0 gives no rows.
        obustavaLijevo_ = listic ? 4 : 0;
        if (!listic) return false;
        // Without this the totals of one employee would run on into the next slip.
        z_ = Zbrojevi{};

        TTable* r = razdoblja_;
        // The search at the start of the run may have found nothing, so the code is compared
        // before the dates, name and point value are used; otherwise they stay blank.
        const bool imaRazdoblje = !r->IsEmpty() && r->FieldByName("Sifra")->AsString() == k_.razdoblje;
        razdoblje->Caption =
            imaRazdoblje ? TekstDatuma(r->FieldByName("Pocetak")) + " - " + TekstDatuma(r->FieldByName("Kraj")) : "";
        razdobljeNaziv->Caption = imaRazdoblje ? r->FieldByName("Naziv")->AsString() : "";
        bod->Caption = imaRazdoblje && !r->FieldByName("VrijednostBoda")->IsNull()
                           ? FloatToStr(r->FieldByName("VrijednostBoda")->AsFloat())
                           : "";
        djelatnik->Caption = ImeDjelatnika(radnici_, true);
        const TField* jed = radnici_->FieldByName("Jedinica");
        jedinica->Caption = NazivIliInace(podaci_.taJedinice, jed, jed->AsString());
        const TField* p = radnici_->FieldByName("Posao");
        posao->Caption = NazivIliInace(podaci_.taPoslovi, p, p->AsString());
        funkcija->Caption = radnici_->FieldByName("Funkcija")->AsString();
        sifra->Caption = radnici_->FieldByName("Sifra")->AsString();
        return true;
    });
}

// Prints the rows of kind 1 and adds up their hours and amounts. The footer closes the section and
// opens the contributions.
void Tfm3101304OpRepPlalistici::Brutto()
{
    // Owned by the report, while the bands hold a bare pointer to it, so it must live as long as
    // they do. The compensations go through the same rows again by way of this object.
    podaciRedova_ = std::make_unique<TDataSetReportData>(redovi_);
    rbBrutto_ = &qrReport.AddSubDetail("rbBrutto", 4.5, detalj_);
    rbBrutto_->DataSet = podaciRedova_.get();
    // The footer holds the next section's heading, so the section has to come out even when it has
    // no rows.
    rbBrutto_->PrintIfEmpty = true;
    rbBrutto_->Font = TReportFont{"Arial CE", 8};
    auto* naziv = &TekstTrake(*rbBrutto_, "qrNaziv", kNaziv, 0.2, 98);
    auto* stopa = &TekstTrake(*rbBrutto_, "qrStopa", kStopa, 0.2, kSirinaStope, "", true);
    auto* sati = &TekstTrake(*rbBrutto_, "qrSati", kSati, 0.2, kSirinaSati, "", true);
    auto* iznos = &TekstTrake(*rbBrutto_, "qrIznos", kIznos, 0.2, kSirinaIznosa, "", true);
    // Rows of other kinds are suppressed before anything is added, so the totals hold just what is
    // printed.
    rbBrutto_->BeforePrint = [=, this](TQRCustomBand&, bool& ispisi) {
        ispisi = VrstaRada(1, 1);
        if (!ispisi) return;
        naziv->Caption = podaci_.taVrsteRada->FieldByName("Naziv")->AsString();
        stopa->Caption = Broj(redovi_->FieldByName("StopaNaIznos"), kFormatStope);
        const TField* s = redovi_->FieldByName("SatiRada");
        // A null stays blank here but a recorded 0 is written, unlike in the total, where 0 is
        // blank.
        sati->Caption = s->IsNull() ? "" : s->AsString();
        const TField* i = redovi_->FieldByName("Iznos");
        iznos->Caption = TekstIznosa(IznosPolja(i), ",0.00");
        z_.satiBrutto += SifraPolja(s);
        z_.brutto = Dodano(z_.brutto, i->IsNull() ? 0.0 : i->AsFloat());
    };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbBruttoFooter", 16.5);
    podnozje.Font = TReportFont{"Arial CE", 8};
    rbBrutto_->FooterBand = &podnozje;
    // This assignment starts the list afresh; the later sections append to it, so it has to run
    // before them.
    dijelovi_ = {rbBrutto_, &podnozje};
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    auto* ukupno = &Ukupno(podnozje, "UkupnoBrutto", 0.8, "Ukupno brutto primanja");
    auto* satiUkupno = &TekstTrake(podnozje, "lbUkupnoBruttoSati", kSati, 0.8, kSirinaSati, "", true);
    Naslov(podnozje,
           7,
           "DOPRINOSI IZ PLAĆE",
           {{"Naziv doprinosa", kNaziv, 90, false},
            {"Stopa", kStopa, kSirinaStope, true},
            {"Iznos", kIznos, kSirinaIznosa, true}},
           okvir.sirina);
    // The rows above have all been through their handler by now, so the totals are complete.
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ukupno->Caption = TekstIznosa(z_.brutto, ",0.00");
        satiUkupno->Caption = Sati(z_.satiBrutto);
    };
}

// Prints one line per contribution in the head's range and adds up the amounts; the footer then
// has all it needs for the net pay.
void Tfm3101304OpRepPlalistici::Doprinosi()
{
    podaciDoprinosa_ = std::make_unique<TDataSetReportData>(doprinosi_);
    rbDoprinosi_ = &qrReport.AddSubDetail("rbDoprinosi", 4.5, detalj_);
    rbDoprinosi_->DataSet = podaciDoprinosa_.get();
    rbDoprinosi_->PrintIfEmpty = true;
    rbDoprinosi_->Font = TReportFont{"Arial CE", 8};
    auto* naziv = &TekstTrake(*rbDoprinosi_, "qrNaziv", kNaziv, 0.2, 98);
    auto* stopa = &TekstTrake(*rbDoprinosi_, "qrStopa", kStopa, 0.2, kSirinaStope, "", true);
    auto* iznos = &TekstTrake(*rbDoprinosi_, "qrIznos", kIznos, 0.2, kSirinaIznosa, "", true);
    rbDoprinosi_->BeforePrint = [=, this](TQRCustomBand&, bool&) {
        TTable* d = podaci_.taDoprinosi;
        // The name and rate come from the register, the amount from the employee's own record. If
        // the register lacks the code, name and rate are blank but the amount is still printed and
        // added.
        const bool ima = NadjiPoIndeksu(d, "", {Variant(doprinosi_->FieldByName("SifraDoprinosa")->AsInteger())});
        naziv->Caption = ima ? d->FieldByName("Naziv")->AsString() : "";
        stopa->Caption = ima ? Broj(d->FieldByName("Stopa"), ",0.000%") : "";
        const TField* i = doprinosi_->FieldByName("Iznos");
        iznos->Caption = TekstIznosa(IznosPolja(i), ",0.00");
        z_.doprinosi = Dodano(z_.doprinosi, i->IsNull() ? 0.0 : i->AsFloat());
    };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbDoprinosiFooter", 21.5);
    podnozje.Font = TReportFont{"Arial CE", 8};
    rbDoprinosi_->FooterBand = &podnozje;
    dijelovi_.insert(dijelovi_.end(), {rbDoprinosi_, &podnozje});
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    auto* ukupno = &Ukupno(podnozje, "UkupnoDoprinosi", 0.8, "Ukupno doprinosi");
    auto* netto = &Ukupno(podnozje, "Netto", 5.5, "Netto plaća (brutto primanja - doprinosi iz plaća)");
    netto->Font.Bold = true;
    Naslov(podnozje,
           12,
           "NADOKNADE",
           {{"Naziv nadoknade", kNaziv, 90, false},
            {"Broj sati", kSati, kSirinaSati, true},
            {"Iznos", kIznos, kSirinaIznosa, true}},
           okvir.sirina);
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ukupno->Caption = TekstIznosa(z_.doprinosi, ",0.00");
        // Uses the gross total left by the first section: 8,000 gross less 1,600 contributions
        // gives 6,400.
        netto->Caption = TekstIznosa(z_.brutto - z_.doprinosi, ",0.00");
    };
}

// Second pass over the rows the gross section has read, this time keeping kinds 2 to 5.
void Tfm3101304OpRepPlalistici::Nadoknade()
{
    rbNadoknade_ = &qrReport.AddSubDetail("rbNadoknade", 4.5, detalj_);
    rbNadoknade_->DataSet = podaciRedova_.get();
    rbNadoknade_->PrintIfEmpty = true;
    rbNadoknade_->Font = TReportFont{"Arial CE", 8};
    auto* naziv = &TekstTrake(*rbNadoknade_, "qrNaziv", kNaziv, 0.2, 98);
    auto* sati = &TekstTrake(*rbNadoknade_, "qrSati", kSati, 0.2, kSirinaSati, "", true);
    auto* iznos = &TekstTrake(*rbNadoknade_, "qrIznos", kIznos, 0.2, kSirinaIznosa, "", true);
    rbNadoknade_->BeforePrint = [=, this](TQRCustomBand&, bool& ispisi) {
        ispisi = VrstaRada(2, 5);
        if (!ispisi) return;
        naziv->Caption = podaci_.taVrsteRada->FieldByName("Naziv")->AsString();
        const TField* s = redovi_->FieldByName("SatiRada");
        // Goes through Sati, so both null and zero hours should leave the column blank, unlike in
        // the gross section.
        sati->Caption = Sati(SifraPolja(s));
        const TField* i = redovi_->FieldByName("Iznos");
        iznos->Caption = TekstIznosa(IznosPolja(i), ",0.00");
        z_.satiNadoknada += SifraPolja(s);
        z_.nadoknade = Dodano(z_.nadoknade, i->IsNull() ? 0.0 : i->AsFloat());
    };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbNadoknadeFooter", 16.5);
    podnozje.Font = TReportFont{"Arial CE", 8};
    rbNadoknade_->FooterBand = &podnozje;
    dijelovi_.insert(dijelovi_.end(), {rbNadoknade_, &podnozje});
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    auto* ukupno = &Ukupno(podnozje, "UkupnoNadoknade", 0.8, "Ukupno nadoknade");
    auto* satiUkupno = &TekstTrake(podnozje, "lbUkupnoNadoknadeSati", kSati, 0.8, kSirinaSati, "", true);
    Naslov(podnozje,
           7,
           "OBUSTAVE",
           {{"Naziv obustave", kNaziv, 90, false},
            {"Stopa", kStopa, kSirinaStope, true},
            {"Iznos", kIznos, kSirinaIznosa, true}},
           okvir.sirina);
    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ukupno->Caption = TekstIznosa(z_.nadoknade, ",0.00");
        satiUkupno->Caption = Sati(z_.satiNadoknada);
    };
}

// The deductions are fields of the single sums record, not rows of a table, so the band has no
// data set and a counter supplies its rows.
void Tfm3101304OpRepPlalistici::Obustave()
{
    rbObustave_ = &qrReport.AddSubDetail("rbObustave", 4.5, detalj_);
    rbObustave_->PrintIfEmpty = true;
    rbObustave_->Font = TReportFont{"Arial CE", 8};
    auto* naziv = &TekstTrake(*rbObustave_, "qrNaziv", kNaziv, 0.2, 98);
    auto* stopa = &TekstTrake(*rbObustave_, "qrStopa", kStopa, 0.2, kSirinaStope, "", true);
    auto* iznos = &TekstTrake(*rbObustave_, "qrIznos", kIznos, 0.2, kSirinaIznosa, "", true);
    // Four rows, 4 union dues down to 1 advances; each prints when above 0.
    rbObustave_->OnNeedData = [this](TQRSubDetail&, bool& jos) {
        // The test comes before the countdown. Starting from 4, the calls give obustava_ the
        // values 4, 3, 2 and 1; the fifth finds 0 and ends the rows.
        jos = obustavaLijevo_ > 0;
        obustava_ = obustavaLijevo_--;
    };
    rbObustave_->BeforePrint = [=, this](TQRCustomBand&, bool& ispisi) {
        struct Obustava {
            const char* tekst;
            const char* polje;
        };
        // Listed from the last printed to the first: obustava_ 4 picks the union dues at index 3,
        // and 1 picks the advances at index 0.
        static const Obustava obustave[] = {{"Akontacija plaće", "Akontacije"},
                                            {"Prirez na porez na dohodak", "Prirez"},
                                            {"Porez na dohodak", "Porez"},
                                            {"Članarina sindikata", "Sindikat"}};
        const Obustava& o = obustave[obustava_ - 1];
        const Currency i = IznosPolja(suma_->FieldByName(o.polje));
        // The label keeps its text from row to row, so without this the union dues rate would show
        // again beside the taxes.
        stopa->Caption = "";
        // An amount of zero or less is neither printed nor added to the deductions.
        ispisi = i > Currency();
        if (!ispisi) return;
        naziv->Caption = o.tekst;
        // Only the union dues have a rate, and it comes from the pay period's record.
        if (obustava_ == 4) {
            stopa->Caption = Broj(razdoblja_->FieldByName("SindikatStopa"), ",0.00%;; ");
            iznos->Caption = TekstIznosa(i, ",0.00;; ");
        } else
            iznos->Caption = TekstIznosa(i, ",0.00");
        z_.obustave = Dodano(z_.obustave, i.ToDouble());
    };
}

// Builds the deductions' footer and two child bands under it: the four parts of the payment and
// the amount to be paid. One handler, on the footer, fills all three, because the footer prints
// before its children.
void Tfm3101304OpRepPlalistici::Isplata()
{
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbObustaveFooter", 16.5);
    podnozje.Font = TReportFont{"Arial CE", 8};
    rbObustave_->FooterBand = &podnozje;
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    auto* ukupno = &Ukupno(podnozje, "UkupnoObustave", 0.8, "Ukupno obustave");
    Naslov(
        podnozje,
        7,
        "ISPLATA",
        {{"Naziv isplate", kNaziv, 60, false}, {"Broj računa", 70, 60, false}, {"Iznos", kIznos, kSirinaIznosa, true}},
        okvir.sirina);

    auto& dijelovi = qrReport.AddChildBand(podnozje, "ChildBand1", 18.5);
    dijelovi.Font = TReportFont{"Arial CE", 8};
    struct Dio {
        const char* tekst;
        TQRLabel *racun, *iznos;
    };
    // The order must match that of iznosi below, as both are read with the same index. The handler
    // captures the whole array by value, so the label pointers it fills in here outlive this
    // function.
    Dio d[4] = {{"Bonovi", nullptr, nullptr},
                {"Gotovina", nullptr, nullptr},
                {"Štedna knjižica", nullptr, nullptr},
                {"Tekući račun", nullptr, nullptr}};
    for (int i = 0; i < 4; ++i) {
        // The lines fall at 0.5, 5, 9.5 and 14, which fits the band's 18.5.
        const double y = 0.5 + 4.5 * i;
        TekstTrake(dijelovi, "lbDio" + std::to_string(i + 1), kNaziv, y, 60, d[i].tekst);
        d[i].racun = &TekstTrake(dijelovi, "lbRacun" + std::to_string(i + 1), 70, y, 60);
        d[i].iznos = &TekstTrake(dijelovi, "lbDioIznos" + std::to_string(i + 1), kIznos, y, kSirinaIznosa, "", true);
    }
    auto& ukupnoIsplate = qrReport.AddChildBand(dijelovi, "ChildBand2", 7);
    ukupnoIsplate.Font = TReportFont{"Arial CE", 9, true};
    CrtaTrake(ukupnoIsplate, 0.3, okvir.sirina);
    TekstTrake(ukupnoIsplate, "lbZaIsplatuNatpis", kNaziv, 1.5, 100, "Ukupno za isplatu");
    auto* zaIsplatu = &TekstTrake(ukupnoIsplate, "lbZaIsplatu", kIznos - 15, 1.5, kSirinaIznosa + 15, "", true);
    // The deductions band joins the list here together with its footer and children, so that the
    // head can switch them all off.
    dijelovi_.insert(dijelovi_.end(), {rbObustave_, &podnozje, &dijelovi, &ukupnoIsplate});

    podnozje.BeforePrint = [=, this](TQRCustomBand&, bool&) {
        ukupno->Caption = TekstIznosa(z_.obustave, ",0.00");
        // Needs the totals of all four sections, so it can only be worked out here: 8,000 - 1,600
        // + 400 - 900 gives 5,900 to be paid.
        z_.zaIsplatu = z_.brutto - z_.doprinosi + z_.nadoknade - z_.obustave;
        TTable* r = razdoblja_;
        // A rate that is null, or a period table with no records, counts as 0.
        const auto stopa = [r](const char* polje) {
            const TField* f = r->FieldByName(polje);
            return r->IsEmpty() || f->IsNull() ? 0.0 : f->AsFloat();
        };
        const std::int64_t nacin = SifraPolja(radnici_->FieldByName("Nacin_isplate"));
        // The split works from the whole amount, the period's two rates and the employee's way of
        // payment; the parts are kept in z_ with the totals.
        z_.podjela =
            PodijeliIsplatu(z_.zaIsplatu, stopa("BonoviStopa"), stopa("GotovinaStopa"), static_cast<int>(nacin));
        const PodjelaIsplate& p = z_.podjela;
        const Currency iznosi[4] = {p.bonovi, p.gotovina, p.stednaKnjizica, p.tekuciRacun};
        for (int i = 0; i < 4; ++i) {
            d[i].iznos->Caption = TekstIznosa(iznosi[i], kFormatDijela);
            // Clears the account number left from the previous employee, since below at most one
            // of the four is set.
            d[i].racun->Caption = "";
        }
        // The codes run crosswise to the lines: 3 fills the savings book at index 2, and 2 the
        // current account at index 3. Any other way of payment shows no account number.
        if (nacin == 3) d[2].racun->Caption = radnici_->FieldByName("Broj_racuna_knj")->AsString();
        if (nacin == 2) d[3].racun->Caption = radnici_->FieldByName("Broj_racuna_tek")->AsString();
        zaIsplatu->Caption = TekstIznosa(z_.zaIsplatu, "=,0.00");
    };
}

}  // namespace kontaro
