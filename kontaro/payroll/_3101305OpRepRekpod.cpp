// The firm's payroll recapitulation of one pay period: the sums over the
// period's totals rows and contributions, and the print of them.
#include "kontaro/payroll/_3101305OpRepRekpod.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/_3101301OpRepRazdoblja.h"
#include "platform/db/Table.h"

#include <functional>
#include <map>

namespace kontaro {

using namespace report;

namespace {

constexpr const char* kIznos = ",0.00";
constexpr double kRed = 5;  // mm a line

// A null field counts as 0, so a row with gaps still goes into the sums.
double Broj(TTable* t, const char* polje)
{
    const TField* f = t->FieldByName(polje);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// The period's contributions of one type, summed per code in code order.
std::vector<DoprinosRekapitulacije> DoprinosiTipa(TData& d, const std::string& razdoblje, int tip, Currency& ukupno)
{
    // The index orders the rows by period and type, so the range with equal ends leaves just this
    // period's rows of the one type.
    TTable* op = d.taOpDoprinosi;
    op->SetIndexName("razd_tipdopr");
    op->SetRange({Variant(razdoblje), Variant(tip)}, {Variant(razdoblje), Variant(tip)});
    std::map<int, DoprinosRekapitulacije> po;
    for (op->First(); !op->Eof(); op->Next()) {
        const TField* s = op->FieldByName("SifraDoprinosa");
        const int sifra = s->IsNull() ? 0 : s->AsInteger();
        // try_emplace adds an entry only for a code not met before, so the name and rate are
        // looked up once per code while the amounts of its later rows are added to the same entry.
        // A null code is gathered under 0.
        auto [it, nova] = po.try_emplace(sifra);
        DoprinosRekapitulacije& dop = it->second;
        if (nova) {
            dop.sifra = sifra;
            // A code the register does not hold keeps an empty name and rate 0, but its amounts
            // still count in its row and in the total.
            if (d.taDoprinosi->FindKey({Variant(sifra)})) {
                dop.naziv = d.taDoprinosi->FieldByName("Naziv")->AsString();
                dop.stopa = Broj(d.taDoprinosi, "Stopa");
            }
        }
        const double iznos = Broj(op, "Iznos");
        // The amount goes into the code's sum and the type's total through the same rounding, in
        // step, so the printed rows add up to the printed total.
        dop.iznos = Dodano(dop.iznos, iznos);
        ukupno = Dodano(ukupno, iznos);
    }
    // The table is shared through `d`, and this function runs once per type, so the range must not
    // outlive the pass.
    op->CancelRange();
    std::vector<DoprinosRekapitulacije> redovi;
    redovi.reserve(po.size());
    // The map walks its keys in ascending order, which is what puts the rows in code order. The
    // entries are moved out, as the map is dropped right after.
    for (auto& [sifra, dop] : po) redovi.push_back(std::move(dop));
    return redovi;
}

}  // namespace

// Makes one pass over the period's totals rows for the plain sums, the tax split and the
// statistic, then two passes over the contributions, for type 1 and type 2. The result is cleared
// first, so a repeated call does not add to the earlier sums.
bool IzracunajRekapitulaciju(TData& d, const std::string& razdoblje, RekapitulacijaPoduzeca& r)
{
    r = RekapitulacijaPoduzeca{};
    OtvoriTablice({d.taOpSuma, d.taOpDoprinosi, d.taRazdoblja}, PutSkupnePar);
    OtvoriTablice({d.taDoprinosi, d.taPorDohodak}, PutSkupne);
    TTable* s = d.taOpSuma;
    s->SetIndexName("");
    s->SetRange({Variant(razdoblje)}, {Variant(razdoblje)});
    s->First();
    // No totals row means no recapitulation: the range is lifted on this way out too, and `r`
    // stays all zero.
    if (s->Eof()) {
        s->CancelRange();
        return false;
    }
    // The limit of the first bracket: its bound counts in personal allowances.
    double granica = 0;
    // Without a bracket row there is no limit to split at; porezA and porezB then stay 0 while
    // porez is still summed.
    bool imaGranicu = false;
    d.taPorDohodak->SetIndexName("");
    d.taPorDohodak->First();
    if (!d.taPorDohodak->Eof()) {
        double odbitak = 0;
        d.taRazdoblja->SetIndexName("");
        if (d.taRazdoblja->FindKey({Variant(razdoblje)})) odbitak = Broj(d.taRazdoblja, "OsobniOdbitak");
        // The limit is the tax due on a full first bracket. With an allowance of 1000, a bound of
        // 2 allowances and a rate of 20, it is 1000 * 2 * 20 / 100 = 400.
        granica = odbitak * Broj(d.taPorDohodak, "DoIznosa") * Broj(d.taPorDohodak, "Stopa") / 100;
        imaGranicu = true;
    }
    // Pairs each sum with the field it is read from, so the loop below handles them alike; a
    // further plain sum needs a member and a line here.
    const struct {
        Currency RekapitulacijaPoduzeca::*zbroj;
        const char* polje;
    } polja[] = {{&RekapitulacijaPoduzeca::brutto1, "Brutto1"},
                 {&RekapitulacijaPoduzeca::doprinosiIz, "DoprinosiIz"},
                 {&RekapitulacijaPoduzeca::netto1, "Netto1"},
                 {&RekapitulacijaPoduzeca::bolPod, "BolPod"},
                 {&RekapitulacijaPoduzeca::bolFond, "BolFond"},
                 {&RekapitulacijaPoduzeca::materTros, "MaterTros"},
                 {&RekapitulacijaPoduzeca::regres, "Regres"},
                 {&RekapitulacijaPoduzeca::dohodak, "Dohodak"},
                 {&RekapitulacijaPoduzeca::odbici, "Iznos_odbitaka"},
                 {&RekapitulacijaPoduzeca::osnovica, "OsnovicaZaPorez"},
                 {&RekapitulacijaPoduzeca::porez, "Porez"},
                 {&RekapitulacijaPoduzeca::prirez, "Prirez"},
                 {&RekapitulacijaPoduzeca::krediti, "Krediti"},
                 {&RekapitulacijaPoduzeca::akontacije, "Akontacije"},
                 {&RekapitulacijaPoduzeca::sindikat, "Sindikat"},
                 {&RekapitulacijaPoduzeca::zaIsplatu, "IznosZaIsplatu"}};
    for (; !s->Eof(); s->Next()) {
        for (const auto& p : polja) r.*p.zbroj = Dodano(r.*p.zbroj, Broj(s, p.polje));
        const double porez = Broj(s, "Porez");
        // The split is made row by row, as the limit holds for one employee and not for the firm's
        // total. With a limit of 400, a tax of 550 adds 400 to porezA and 150 to porezB, and a tax
        // of 300 goes wholly to porezA.
        if (porez > 0 && imaGranicu) {
            if (porez <= granica)
                r.porezA = Dodano(r.porezA, porez);
            else {
                r.porezA = Dodano(r.porezA, granica);
                r.porezB = Dodano(r.porezB, porez - granica);
            }
        }
        // Rounded by the same Dodano as the sums, so the lowest and highest pay compare and print
        // at the same precision.
        const Currency bruto = Dodano(Currency(), Broj(s, "Brutto1"));
        // While djelatnika is 0 this is the first row, which seeds both extremes; otherwise the
        // starting 0 would remain the lowest pay. Rows of 3000, 2500 and 4000 give 2500 and 4000.
        if (r.djelatnika == 0 || bruto < r.najniza) r.najniza = bruto;
        if (r.djelatnika == 0 || bruto > r.najvisa) r.najvisa = bruto;
        // Counted after the comparisons above, which rely on the old value to know the first row.
        ++r.djelatnika;
    }
    s->CancelRange();
    // ukupnoIz comes from the contribution rows, while doprinosiIz above comes from the totals
    // rows; the print uses ukupnoIz.
    r.iz = DoprinosiTipa(d, razdoblje, 1, r.ukupnoIz);
    r.na = DoprinosiTipa(d, razdoblje, 2, r.ukupnoNa);
    return true;
}

// Builds the bands once, with empty value labels, and leaves the figures to BeforePrint. Each run
// thus sums the tables anew and refills the same labels, and Rekapitulacija() holds zeros until
// the first run.
Tfm3101305OpRepRekpod::Tfm3101305OpRepRekpod(const KriterijiIspisa& k)
    : TObrazacPlace(k.naslov, k.kopije),
      razdoblje_(k.od)
{
    // The page header holds the firm line alone.
    for (const char* ime : {"QRSysData1", "QRSysData2"})
        if (auto* c = okvir.zaglavlje->FindControl(ime)) c->Enabled = false;
    okvir.kriterij->Enabled = false;
    OtvoriTablicu(podaci_.taRazdoblja, PutSkupnePar);
    NapraviTrake();
    qrReport.BeforePrint = [this](TQuickRep&, bool& ispisi) {
        // A period without totals rows cancels the print here, before a caption or row is touched.
        ispisi = IzracunajRekapitulaciju(podaci_, razdoblje_, rek_);
        if (!ispisi) return;
        TTable* t = podaci_.taRazdoblja;
        t->SetIndexName("");
        if (t->FindKey({Variant(razdoblje_)})) {
            lbRazdoblje->Caption = TekstDatuma(t->FieldByName("Pocetak")) + " - " +
                                   TekstDatuma(t->FieldByName("Kraj")) + " " + t->FieldByName("Naziv")->AsString();
            lbDatumIsplate->Caption = TekstDatuma(t->FieldByName("DatumIsplate"));
        }
        // The new rows are assigned into iz_ and na_ themselves, because the sub-details hold the
        // addresses of these two members. The column names must match the field names that
        // Doprinosi() binds.
        for (auto [redovi, doprinosi] : {std::pair{&iz_, &rek_.iz}, {&na_, &rek_.na}}) {
            *redovi = TRowsReportData({"naziv", "stopa", "iznos"});
            for (const DoprinosRekapitulacije& dop : *doprinosi)
                redovi->AddRow({dop.naziv, TekstStope(dop.stopa), TekstIznosa(dop.iznos, kIznos)});
        }
        // Runs after rek_ is filled: each entry pairs a label with the function that turns the
        // sums into its text.
        for (const auto& [tekst, vrijednost] : vrijednosti_) tekst->Caption = vrijednost(rek_);
    };
}

// Makes the repeating band for one list of contributions. It keeps the address of `redovi`, which
// therefore has to be a member that lives as long as the report.
TQRSubDetail& Tfm3101305OpRepRekpod::Doprinosi(const std::string& ime, TRowsReportData& redovi)
{
    auto& sub = qrReport.AddSubDetail(ime, kRed);
    sub.Font = TReportFont{"Arial CE", 8};
    sub.DataSet = &redovi;
    sub.PrintIfEmpty = true;  // the totals under the rows print without contributions too
    const struct {
        const char* polje;
        double lijevo, sirina;
        bool desno;
    } stupci[] = {{"naziv", 4, 115, false}, {"stopa", 120, 30, true}, {"iznos", 150, 40, true}};
    // The columns stand under the heads set by Stupci() in NapraviTrake(): the rate at 120 and the
    // amount at 150, with the name indented by 4 mm. A change of position is needed in both
    // places.
    for (const auto& s : stupci) {
        auto& t = sub.Add<TQRDBText>(ime + "_" + s.polje, s.lijevo, 0.5, s.sirina, 4.5);
        t.DataSet = &redovi;
        t.DataField = s.polje;
        t.AutoSize = false;
        if (s.desno) t.Alignment = TAlignment::taRightJustify;
    }
    return sub;
}

// Lays out the print from top to bottom: the title, the gross pay, the two contribution lists with
// their footers, then a chain of child bands. No figure is known yet, so the lines receive
// functions of the sums instead of texts.
void Tfm3101305OpRepRekpod::NapraviTrake()
{
    using R = RekapitulacijaPoduzeca;
    // `iznos` prints one member of the sums as it is, and `zbroj` prints an amount worked out from
    // several of them.
    const auto iznos = [](Currency R::*polje) { return [polje](const R& r) { return TekstIznosa(r.*polje, kIznos); }; };
    const auto zbroj = [](std::function<Currency(const R&)> f) {
        return [f = std::move(f)](const R& r) { return TekstIznosa(f(r), kIznos); };
    };

    // The title band: the title, the period and its pay date.
    TQRBand& naslov = *okvir.naslov;
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    naslov.Height = 26;
    auto& lbObr = TekstTrake(naslov, "lbObracunsko", 0, 11, 40, "Obračunsko razdoblje");
    lbObr.Font = TReportFont{"Arial CE", 9};
    lbRazdoblje = &TekstTrake(naslov, "lbRazdoblje", 42, 11, 148);
    lbRazdoblje->Font = TReportFont{"Arial CE", 9, true};
    auto& lbDat = TekstTrake(naslov, "lbDatum", 0, 17, 40, "Datum isplate");
    lbDat.Font = TReportFont{"Arial CE", 9};
    lbDatumIsplate = &TekstTrake(naslov, "lbDatumIsplate", 42, 17, 60);
    lbDatumIsplate->Font = TReportFont{"Arial CE", 9};

    Stupci({{{"Naziv", 0, 115, false}, {"Stopa", 120, 30, true}, {"Iznos", 150, 40, true}}});

    // Made with height 0, as the bands below are, because Retci() grows a band by the lines it
    // adds.
    auto& detalj = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 0, 8);
    detalj.ForceNewPage = true;
    Retci(detalj,
          {{"Brutto1 primanja", Tezina::podebljano, iznos(&R::brutto1)},
           {"Doprinosi iz brutto plaća", Tezina::naslov, nullptr}});

    auto& iz = Doprinosi("rbDoprinosiIz", iz_);
    auto& izPodnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbDoprinosiIzFooter", 0, 8);
    // The footer prints after the last contribution row and so carries the total. It ends with the
    // heading of the next list, whose rows follow directly under it.
    iz.FooterBand = &izPodnozje;
    Retci(izPodnozje,
          {{"Ukupno doprinosi iz brutto plaća", Tezina::obicno, iznos(&R::ukupnoIz)},
           {"Netto plaće (brutto primanja - doprinosi iz plaća)", Tezina::podebljano, zbroj([](const R& r) {
                // Net pay is worked out from the contribution rows, not read from netto1: 10000
                // gross less 2000 contributions gives 8000.
                return r.brutto1 - r.ukupnoIz;
            })},
           {"Doprinosi na plaće", Tezina::naslov, nullptr}});

    auto& na = Doprinosi("rbDoprinosiNa", na_);
    auto& naPodnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbDoprinosiNaFooter", 0, 8);
    na.FooterBand = &naPodnozje;
    Retci(naPodnozje,
          {{"Ukupno doprinosi na plaće", Tezina::obicno, iznos(&R::ukupnoNa)},
           {"Brutto2 (brutto primanja - doprinosi na plaću)", Tezina::podebljano, zbroj([](const R& r) {
                return r.brutto1 - r.ukupnoNa;
            })},
           {"Bolovanje poduzeća", Tezina::obicno, iznos(&R::bolPod)},
           {"Bolovanje fond", Tezina::obicno, iznos(&R::bolFond)}});

    // Each child band prints right after its parent, so hanging each new one on the one before
    // fixes the order of the blocks.
    const auto dijete = [this](TQRCustomBand& roditelj, const std::string& ime) -> TQRCustomBand& {
        auto& c = qrReport.AddChildBand(roditelj, ime, 0);
        c.Font = TReportFont{"Arial CE", 8};
        return c;
    };
    TQRCustomBand& netto2 = dijete(naPodnozje, "ChildBand1");
    Retci(netto2,
          {{"Netto2 (netto1 + bolovanja)", Tezina::obicno, zbroj([](const R& r) {
                // Continues the net pay above with both kinds of sick pay: 10000 - 2000 + 300 +
                // 200 = 8500.
                return r.brutto1 - r.ukupnoIz + r.bolPod + r.bolFond;
            })},
           {"Materijalni troškovi", Tezina::obicno, iznos(&R::materTros)},
           {"Regres", Tezina::obicno, iznos(&R::regres)}});
    TQRCustomBand& nadoknade = dijete(netto2, "ChildBand2");
    Retci(nadoknade, {{"Ukupno nadoknade", Tezina::obicno, zbroj([](const R& r) { return r.materTros + r.regres; })}});
    TQRCustomBand& porez = dijete(nadoknade, "ChildBand3");
    // The tax split label below is placed by hand beside the tax line: 0.5 + 6 for the heading + 4
    // lines of 5 = 26.5 mm. A line added or removed above the tax line must change that count too.
    Retci(porez,
          {{"Porez i prirez", Tezina::naslov, nullptr},
           {"Dohodak", Tezina::obicno, iznos(&R::dohodak)},
           {"Doprinosi", Tezina::obicno, iznos(&R::ukupnoIz)},
           {"Osobni odbici", Tezina::obicno, iznos(&R::odbici)},
           {"Osnovica za porez", Tezina::obicno, iznos(&R::osnovica)},
           {"Porez na dohodak djelatnika", Tezina::obicno, iznos(&R::porez)},
           {"Prirez na porez", Tezina::obicno, iznos(&R::prirez)},
           {"Akontacije", Tezina::obicno, iznos(&R::akontacije)}});
    // The tax split beside its label: the part at the first bracket's rate and the rest.
    auto& dio = TekstTrake(porez, "lbPorezAB", 70, 0.5 + (kRed + 1) + 4 * kRed, 78, "", true);
    // Registered by hand, as Retci() registers just the values it makes itself. For a single tax
    // of 550 with a limit of 400 the label shows 400 and 150.
    vrijednosti_.push_back({&dio, [](const R& r) {
                                return "(" + TekstIznosa(r.porezA, kIznos) + ") (" + TekstIznosa(r.porezB, kIznos) +
                                       ")";
                            }});
    TQRCustomBand& isplata = dijete(porez, "ChildBand4");
    Retci(isplata,
          {{"Ukupno obustave", Tezina::obicno, zbroj([](const R& r) {
                return r.porez + r.prirez + r.akontacije + r.sindikat + r.krediti;
            })},
           {"Ukupno za isplatu djelatnicima", Tezina::podebljano, iznos(&R::zaIsplatu)},
           {"Ukupan iznos potreban za isplatu plaća", Tezina::podebljano, zbroj([](const R& r) {
                // The money needed is the payout plus the contributions, tax and surtax: 7000 +
                // 2000 + 1500 + 550 + 50 = 11100.
                return r.zaIsplatu + r.ukupnoIz + r.ukupnoNa + r.porez + r.prirez;
            })}});
    TQRCustomBand& statistika = dijete(isplata, "ChildBand5");
    Retci(statistika,
          {{"Statistika", Tezina::naslov, nullptr},
           {"Ukupno djelatnika", Tezina::obicno, [](const R& r) { return std::to_string(r.djelatnika); }},
           {"Najniža brutto plaća", Tezina::obicno, iznos(&R::najniza)},
           {"Najviša brutto plaća", Tezina::obicno, iznos(&R::najvisa)},
           {"Prosječna brutto plaća", Tezina::obicno, zbroj([](const R& r) {
                // The averages divide by the number of totals rows; the test keeps a zero count
                // from being a divisor.
                return r.djelatnika ? r.brutto1 / r.djelatnika : Currency();
            })},
           {"Prosječna netto plaća", Tezina::obicno, zbroj([](const R& r) {
                return r.djelatnika ? r.netto1 / r.djelatnika : Currency();
            })}});
}

// Starts at the band's present height, so lines are added under what is already there. A value
// label is also entered in vrijednosti_ to be filled at print time.
void Tfm3101305OpRepRekpod::Retci(TQRCustomBand& traka, std::initializer_list<Redak> retci)
{
    double vrh = traka.Height;
    for (const Redak& r : retci) {
        const bool naslov = r.tezina == Tezina::naslov;
        // The name is built from the number of controls in the band, which grows with each one
        // added, so labels of one band do not clash.
        auto& natpis = TekstTrake(traka, "lb" + std::to_string(traka.Controls().size()), 0, vrh + 0.5, 120, r.natpis);
        natpis.Font.Bold = r.tezina != Tezina::obicno;
        natpis.Font.Underline = naslov;
        if (naslov) natpis.Top += 1;
        // A heading passes nullptr, which makes an empty function: it gets no value label and no
        // entry to call later.
        if (r.vrijednost) {
            auto& iznos =
                TekstTrake(traka, "qr" + std::to_string(traka.Controls().size()), 150, vrh + 0.5, 40, "", true);
            iznos.Font.Bold = natpis.Font.Bold;
            vrijednosti_.push_back({&iznos, r.vrijednost});
        }
        // A heading takes 6 mm instead of 5, which makes up for its text being set 1 mm lower.
        vrh += naslov ? kRed + 1 : kRed;
    }
    traka.Height = vrh + 0.5;
}

}  // namespace kontaro
