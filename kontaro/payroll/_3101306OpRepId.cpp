// The official form ID of one calendar month: its rows summed per
// municipality and period from the month's totals rows, and its print.
#include "kontaro/payroll/_3101306OpRepId.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/ObrasciPlace.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

#include <map>
#include <unordered_map>

namespace kontaro {

using namespace report;

namespace {

constexpr double kSirina = 277;  // the landscape body, mm
constexpr const char* kIznos = ",0.00";
// Read in the order of the nine amounts, the same order that kIznosi maps to columns. The last
// three repeat contributions, tax and surtax, so the paid columns show the same sums as the
// calculated ones.
const char* const kPolja[9] = {
    "Brutto1", "DoprinosiIz", "Iznos_odbitaka", "OsnovicaZaPorez", "Porez", "Prirez", "DoprinosiIz", "Porez", "Prirez"};

// The columns of section II.
constexpr StupacObrasca kStupci[] = {
    {"rednibroj", "Redni broj", "1", 0, 12, false},
    {"datumisplate", "Datum isplate", "2", 13, 20, false},
    {"brojRad", "Broj poslopr", "4", 34, 14, true},
    {"iznosplace", "Iznos plaće", "5", 49, 22, true},
    {"obracunatiDopr", "Obračunati doprinosi", "6", 72, 22, true},
    {"odbici", "Osobni odbici", "7", 95, 22, true},
    {"osnovica", "Porezna osnovica", "8", 118, 22, true},
    {"porez", "Porez", "9", 141, 22, true},
    {"prirez", "Prirez", "10", 164, 22, true},
    {"datumuplate", "Datum uplate", "11", 188, 20, false},
    {"upldoprinosa", "Doprinosa", "12", 209, 22, true},
    {"uplporeza", "Poreza", "13", 232, 22, true},
    {"uplprireza", "Prireza", "14", 255, 22, true},
};
// The nine amounts' columns among them.
constexpr int kIznosi[9] = {3, 4, 5, 6, 7, 8, 10, 11, 12};

constexpr VrstaPlaceId kVrstePlaca[] = {
    {"011", "Plaća iz radnog odnosa"},
    {"020", "Mirovina"},
    {"030 (031-049)",
     "Primici po osnovi naknada,potpora i nagrada iznad najnižih iznosa utvrđenih općim kolektivnim ugovorom"},
    {"031", "Troškovi prijevoza na službenom putu"},
    {"032", "Troškovi noćenja na službenom putu"},
    {"033", "Troškovi prijevoza na posao i s posla"},
    {"034", "Naknada za korištenje privatnog automobila u službene svrhe"},
    {"035", "Potpore zbog invalidnosti zaposlenika"},
    {"036", "Potpore za slučaj smrti zaposlenika"},
    {"037", "Potpore za slučaj smrti uže obitelji zaposlenika"},
    {"038", "Potpore zbog bolovanja"},
    {"039", "Darovi djetetu"},
    {"040", "Nagrade učenicima i studentima na praktičnom radu"},
    {"041", "Nagrade zaposlenicima za navšene godine staža"},
    {"042", "Dnevnice u zemlji"},
    {"043", "Dnevnice u inozemstvu"},
    {"044", "Terenski dodatak u zemlji"},
    {"045", "Terenski dodatak u inozemstvu"},
    {"046", "Pomorski dodatak"},
    {"047", "Naknade za odvojeni život od obitelji"},
    {"048", "Stipendije"},
    {"049", "Otpremnine"},
    {"050", "Plaća koju isplaćuje druga osoba"},
    {"060", "Drugi primici po osnovi rad i u vezi s radom"},
    {"070", "Premije osiguranja"},
    {"080", "Primici u naravi"},
    {"100", "UKUPNO (010+020+030+050+060+070+080)"},
};

// Adds without rounding, since the sums it is given were rounded as they were built.
void Dodaj(IznosiObrascaId& u, const IznosiObrascaId& i)
{
    for (std::size_t k = 0; k < u.size(); ++k) u[k] = u[k] + i[k];
}

// A municipality's period sums, one entry per period of the month.
struct SumeRazdoblja {
    IznosiObrascaId iznosi{};
    // The number of totals rows added; 0 marks a period in which the municipality has no one, and
    // such a period gets no row.
    int broj = 0;
};

TQRLabel& Tekst(TQRCustomBand& traka, const std::string& ime, double lijevo, double vrh, double sirina,
                const std::string& natpis = "", bool podebljano = false)
{
    return TekstObrasca(traka, ime, lijevo, vrh, sirina, natpis, podebljano);
}

}  // namespace

std::span<const VrstaPlaceId> VrstePlacaObrascaId()
{
    return kVrstePlaca;
}

// Works in three steps: picks the periods paid in the month, sums their totals rows per
// municipality of residence and period, and then turns the sums into rows in the order of the
// register. With no such period the result is returned empty.
ObrazacId IzracunajObrazacId(TData& d, int mjesec, int godina)
{
    ObrazacId id;
    OtvoriTablice({d.taRazdoblja, d.taRadnici, d.taOpSuma}, PutSkupnePar);
    OtvoriTablicu(d.taOpcine, PutSkupne);
    std::vector<std::string> datumi;
    TTable* r = d.taRazdoblja;
    r->SetIndexName("");
    for (r->First(); !r->Eof(); r->Next()) {
        const TField* isplata = r->FieldByName("DatumIsplate");
        // A period without a pay date has not been assigned to a month, so it is left out.
        if (isplata->IsNull()) continue;
        int g = 0, m = 0, dan = 0;
        DecodeDate(isplata->AsDateTime(), g, m, dan);
        // The pay date decides, not the days the period covers: a January period paid on 10
        // February belongs to month 2.
        if (g != godina || m != mjesec) continue;
        // razdoblja and datumi grow together, so one index stands for the same period in both and
        // in the sums below.
        id.razdoblja.push_back(r->FieldByName("Sifra")->AsString());
        datumi.push_back(DateToStr(isplata->AsDateTime()));
    }
    if (id.razdoblja.empty()) return id;

    // Where each employee lives; the totals of one period are then read once.
    std::unordered_map<std::int64_t, int> stan;
    TTable* w = d.taRadnici;
    w->SetIndexName("");
    for (w->First(); !w->Eof(); w->Next()) {
        const TField* o = w->FieldByName("Opcina_stan");
        // A missing municipality is kept as 0, so the employee still counts, in the group of code
        // 0.
        stan[w->FieldByName("Sifra")->AsInteger()] = o->IsNull() ? 0 : o->AsInteger();
    }
    const std::size_t n = id.razdoblja.size();
    // Keyed by municipality code, with one slot per period in the order of id.razdoblja.
    std::map<int, std::vector<SumeRazdoblja>> po;
    TTable* s = d.taOpSuma;
    s->SetIndexName("");
    for (std::size_t i = 0; i < n; ++i) {
        // The period alone bounds the range, which takes in the totals rows of all its employees.
        // Each turn sets a new range over the last, and one CancelRange after the loop is enough.
        s->SetRange({Variant(id.razdoblja[i])}, {Variant(id.razdoblja[i])});
        for (s->First(); !s->Eof(); s->Next()) {
            const auto it = stan.find(s->FieldByName("Radnik")->AsInteger());
            if (it == stan.end()) continue;  // a totals row of no employee
            auto& sume = po[it->second];
            // Sized at the first employee of the municipality, so that every period index is
            // valid, even for periods in which nobody there was paid.
            if (sume.empty()) sume.resize(n);
            SumeRazdoblja& z = sume[i];
            ++z.broj;
            for (std::size_t k = 0; k < 9; ++k) {
                const TField* f = s->FieldByName(kPolja[k]);
                // Each amount is rounded as it is added; a null field adds 0.
                z.iznosi[k] = Dodano(z.iznosi[k], f->IsNull() ? 0.0 : f->AsFloat());
            }
        }
    }
    s->CancelRange();

    // Writes one municipality: its period rows first, then its total row. The name is given to the
    // total row alone.
    const auto opcina = [&](int sifra, const std::vector<SumeRazdoblja>& sume, const std::string& naziv) {
        RedObrascaId ukupno;
        ukupno.opcina = sifra;
        ukupno.naziv = naziv;
        for (std::size_t i = 0; i < n; ++i) {
            // Periods without employees are passed over and do not use up a number: with sums in
            // the first and third of three periods, the rows are numbered 1 and 2.
            if (sume[i].broj == 0) continue;
            RedObrascaId red;
            red.opcina = sifra;
            red.razdoblje = static_cast<int>(i);
            red.datum = datumi[i];
            red.broj = sume[i].broj;
            red.iznosi = sume[i].iznosi;
            // In the total row `broj` counts the period rows, which numbers them here; in a period
            // row it counts employees.
            red.redni = ++ukupno.broj;
            Dodaj(ukupno.iznosi, red.iznosi);
            id.redovi.push_back(std::move(red));
        }
        // The grand total takes each municipality's total once; adding the period rows as well
        // would double it.
        Dodaj(id.ukupno, ukupno.iznosi);
        id.redovi.push_back(std::move(ukupno));
    };
    TTable* o = d.taOpcine;
    o->SetIndexName("");
    // The register's order sets the order of the groups; municipalities in which no paid employee
    // lives are skipped.
    for (o->First(); !o->Eof(); o->Next()) {
        const auto it = po.find(o->FieldByName("Sifra")->AsInteger());
        if (it == po.end()) continue;
        opcina(it->first, it->second, o->FieldByName("Naziv")->AsString());
        // Erased only after its rows are written, since `it` is still used for them. What is left
        // in `po` after the loop is what the register lacks.
        po.erase(it);
    }
    // Employees whose municipality the register lacks still count: a last group each.
    for (const auto& [sifra, sume] : po) {
        // Kept for Upozorenje(), which names these codes to the user. The map gives them in
        // ascending order.
        id.nepoznateOpcine.push_back(sifra);
        opcina(sifra, sume, std::to_string(sifra) + " ???");
    }
    return id;
}

// Takes the month from k.od and the year from k.doo, and sums everything at once, because the
// summary band is built with the finished totals as its texts. A later run prints the same figures
// without reading the tables again.
Tfm3101306OpRepId::Tfm3101306OpRepId(const KriterijiIspisa& k)
    : TObrazacIzvjestaja("Obrazac ID u " + k.od + " mjesecu " + k.doo + " godine", k.kopije)
{
    qrReport.Page.Orientation = TQROrientation::poLandscape;
    qrReport.PrintIfEmpty = false;
    okvir.sirina = kSirina;
    // Text that is no number becomes 0, which matches no pay date's month, so the form comes out
    // empty and is not printed.
    id_ = IzracunajObrazacId(podaci_, StrToIntDef(Trim(k.od), 0), StrToIntDef(Trim(k.doo), 0));
    std::vector<std::string> stupci;
    stupci.push_back("opcina");
    // The data columns are the municipality followed by the fields of kStupci, in their order. The
    // cells pushed below carry no names, so they must keep to exactly that order: 1 + 3 + 6 + 1 +
    // 3 = 14.
    for (const StupacObrasca& s : kStupci) stupci.push_back(s.polje);
    redovi_ = TRowsReportData(stupci);
    for (const RedObrascaId& r : id_.redovi) {
        std::vector<std::string> red;
        red.reserve(stupci.size());
        // A negative period index marks a total row. Its number and count cells stay empty, and
        // the municipality's name is printed there instead.
        const bool ukupno = r.razdoblje < 0;
        red.push_back(r.naziv);
        red.push_back(ukupno ? "" : std::to_string(r.redni));
        red.push_back(r.datum);
        red.push_back(ukupno ? "" : std::to_string(r.broj));
        for (int k = 0; k < 6; ++k) red.push_back(TekstIznosa(r.iznosi[k], kIznos));
        // The pay date is used a second time, as the date of payment of contributions and taxes.
        red.push_back(r.datum);
        for (int k = 6; k < 9; ++k) red.push_back(TekstIznosa(r.iznosi[k], kIznos));
        redovi_.AddRow(std::move(red));
    }
    qrReport.DataSet = &redovi_;
    Zaglavlje();
    Naslov(k.od, k.doo);
    Redak();
    Sveukupno();
    // A month without a paid period stops the print, so no form with empty tables comes out.
    qrReport.BeforePrint = [this](TQuickRep&, bool& ispisi) { ispisi = !id_.razdoblja.empty(); };
}

// The text is empty when every municipality was found, so a caller can test it to see whether
// there is something to show.
std::string Tfm3101306OpRepId::Upozorenje() const
{
    if (id_.nepoznateOpcine.empty()) return {};
    std::string sifre;
    // The separator goes before each code but the first: 7 and 512 give "7, 512".
    for (int s : id_.nepoznateOpcine) sifre += (sifre.empty() ? "" : ", ") + std::to_string(s);
    return "Općine stanovanja nekih djelatnika nema u popisu općina (šifre: " + sifre +
           ").\nNjihove plaće ispisane su u zadnjoj skupini obrasca, pod šifrom općine i \"???\".";
}

void Tfm3101306OpRepId::Zaglavlje()
{
    ZaglavljeObrasca(*this, "lbObrazacId", "OBRAZAC ID", kSirina);
}

// Fills the title band downwards, with `vrh` as the running position: five employer lines from 17
// to 42, the heading of section II at 45, the group heads at 52 and the column heads at 57.
void Tfm3101306OpRepId::Naslov(const std::string& mjesec, const std::string& godina)
{
    TQRBand& t = *okvir.naslov;
    okvir.tekstNaslova->Name = "lbNaslov";
    okvir.tekstNaslova->Width = kSirina;  // centred over the landscape body, not cut at the portrait one
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 10, true};
    okvir.tekstNaslova->Caption = "IZVJEŠĆE O ISPLAĆENIM PLAĆAMA I OBUSTAVLJENOM I UPLAĆENOM POREZU NA PLAĆE u " +
                                  Trim(mjesec) + " mjesecu " + Trim(godina) + " godine";
    okvir.kriterij->Enabled = false;
    t.Font = TReportFont{"Arial CE", 8};
    Tekst(t, "lbPodaciPoslodavca", 0, 11, 120, "I. PODACI O POSLODAVCU", true);
    // The employer's data is read once, while the form is built, and set as fixed texts.
    const Poslodavac p = PodaciPoslodavca(podaci_);
    const std::pair<const char*, std::pair<const char*, std::string>> poslodavac[] = {
        {"NAZIV POSLODAVCA", {"lbPoslodavac", p.naziv}},
        {"ADRESA", {"lbAdresa", p.adresa}},
        {"MATIČNI BROJ ILI JMBG", {"lbMatbroj", p.maticni}},
        {"ŠIFRA I NAZIV DJELATNOSTI", {"lbDjelatnost", p.djelatnost}},
        {"ŽIRO RAČUN", {"lbZiro", p.ziro}},
    };
    double vrh = 17;
    for (const auto& [natpis, polje] : poslodavac) {
        Tekst(t, std::string("lb") + std::to_string(t.Controls().size()), 0, vrh, 60, natpis);
        Tekst(t, polje.first, 62, vrh, kSirina - 62, polje.second, true);
        vrh += 5;
    }
    Tekst(t, "lbPodaciPlaca", 0, vrh + 3, 160, "II. PODACI O PLAĆAMA (u kunama i lipama)", true);
    vrh += 10;
    // The heads, the two groups over theirs, and their numbers in a framed strip.
    const auto skupina = [&](const char* ime, const char* natpis, int od, int doo) {
        // A group head spans from the left edge of its first column to the right edge of its last:
        // columns 7 to 8 run from 141 to 186, so it is 45 mm wide. It uses `vrh` as it stands at
        // the call, so both calls come before the next step down.
        auto& g = Tekst(t,
                        ime,
                        kStupci[od].lijevo,
                        vrh,
                        kStupci[doo].lijevo + kStupci[doo].sirina - kStupci[od].lijevo,
                        natpis,
                        true);
        g.Alignment = TAlignment::taCenter;
    };
    skupina("lbObracunati", "Obračunati", 7, 8);
    skupina("lbObustavljeno", "Obustavljeno i uplaćeno", 9, 12);
    vrh += 5;
    // The band's height follows from where the column heads end, so a further employer line above
    // moves everything down without a change here.
    t.Height = GlaveStupaca(t, kStupci, vrh, kSirina) + 2;
}

void Tfm3101306OpRepId::Redak()
{
    auto& d = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 5, 8);
    // The cells take their places from kStupci, as the heads in Naslov() do, so a change in that
    // table moves both together.
    StupciRetka(d, kStupci, &redovi_);
    // A total row carries the municipality's name over the first three columns.
    auto& opcina = d.Add<TQRDBText>("lbOpcina", 0, 0.5, kStupci[3].lijevo - 1, 4.5);
    // Lies over the first three cells and ends 1 mm before the fourth column, at 48 mm. It does
    // not cover a period row's number and date, because the name is filled in total rows alone.
    opcina.DataSet = &redovi_;
    opcina.DataField = "opcina";
    opcina.AutoSize = false;
    opcina.Font.Bold = true;
}

// Prints the grand totals and the signature lines on a page of their own, and hangs the list of
// pay kinds after them.
void Tfm3101306OpRepId::Sveukupno()
{
    auto& s = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "SummaryBand1", 62, 8);
    s.ForceNewPage = true;
    CrtaTrake(s, 0.5, kSirina);
    Tekst(s, "lbSveukupno", 0, 1.5, kStupci[3].lijevo - 1, "Sveukupno", true);
    for (int k = 0; k < 9; ++k) {
        // kIznosi leads from the amount to its column, stepping over the second date: amount 6
        // stands in column 10, not 9.
        const StupacObrasca& c = kStupci[kIznosi[k]];
        auto& t =
            Tekst(s, std::string("lbUk") + c.polje, c.lijevo, 1.5, c.sirina, TekstIznosa(id_.ukupno[k], kIznos), true);
        t.Alignment = TAlignment::taRightJustify;
    }
    CrtaTrake(s, 6.5, kSirina);
    Tekst(s, "lbDatumSastavljanja", 0, 20, 120, "Datum sastavljanja izvještaja__________________");
    Tekst(s, "lbSastavio", 0, 32, 120, "Izvještaj sastavio___________________________");
    Tekst(s, "lbDatumPrimitka", 150, 20, 127, "Datum primitka izvještaja_____________________");
    Tekst(s, "lbPrimio", 150, 32, 127, "Izvještaj primio_____________________________");
    Tekst(s, "lbPecat", 150, 38, 127, "(pečat i potpis odgovorne osobe porezne uprave)");
    // Called last, as the list is a child of this band and prints after it.
    VrstePlaca(s);
}

// Lays out section III from the fixed table kVrstePlaca. The amount column gets a head but no
// values, so it stays blank on paper.
void Tfm3101306OpRepId::VrstePlaca(TQRCustomBand& iza)
{
    auto& v = qrReport.AddChildBand(iza, "ChildBand1", 0);
    v.Font = TReportFont{"Arial CE", 8};
    // The list starts a new page, because its rows need most of a landscape page's height.
    v.ForceNewPage = true;
    Tekst(v, "lbVrstePlaca", 0, 0, 120, "III. VRSTE PLAĆA", true);
    const struct {
        const char* natpis;
        double lijevo, sirina;
    } stupci[] = {{"Redni broj", 0, 20}, {"Šifra", 22, 28}, {"Opis", 52, 186}, {"Iznos", 240, 37}};
    for (const auto& c : stupci) Tekst(v, std::string("lbVp") + c.natpis, c.lijevo, 7, c.sirina, c.natpis, true);
    CrtaTrake(v, 12, kSirina);
    double vrh = 13;
    int broj = 0;
    for (const VrstaPlaceId& p : kVrstePlaca) {
        // The running number is shown in the first column and also makes the names of the row's
        // three labels distinct.
        const std::string n = std::to_string(++broj);
        Tekst(v, "lbVpBr" + n, stupci[0].lijevo, vrh, stupci[0].sirina, n);
        Tekst(v, "lbVpSifra" + n, stupci[1].lijevo, vrh, stupci[1].sirina, p.sifra);
        Tekst(v, "lbVpOpis" + n, stupci[2].lijevo, vrh, stupci[2].sirina, p.opis);
        vrh += 5;
    }
    // The height is known only after the rows are placed: 27 rows of 5 mm from 13 end at 148,
    // which gives 149.
    v.Height = vrh + 1;
}

}  // namespace kontaro
