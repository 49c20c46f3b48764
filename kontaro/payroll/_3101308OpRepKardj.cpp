// The employee posting card: an employee's year summed from his totals and
// pay rows into the card's 35 rows by month, the summary of the selection,
// and the print of either in four sections.
#include "kontaro/payroll/_3101308OpRepKardj.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/SifrePlace.h"
#include "kontaro/payroll/_3000401KadRepRadnicipop.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// The sections are for positive, negative and zero values: hours print as whole numbers and zero
// as a dash. The empty middle section leaves negative values to the first one.
constexpr const char* kFormatSati = "0;;-";

// The totals row's fields and the card's rows they add to.
constexpr std::pair<const char*, int> kIzSume[] = {
    {"DoprinosiIz", 3},
    {"Netto1", 5},
    {"Netto1", 11},
    {"MaterTros", 15},
    {"Regres", 16},
    {"Sindikat", 27},
    {"Faktor_odbitaka", 28},
    {"Dohodak", 29},
    {"Iznos_odbitaka", 30},
    {"OsnovicaZaPorez", 31},
    {"Porez", 32},
    {"Prirez", 33},
    {"IznosZaIsplatu", 34},
    {"Akontacije", 35},
};
// Work types the card reads by code: the code, its hours' row, its amount's row (0: none).
constexpr struct {
    int sifra, sati, iznos;
} kPoSifri[] = {{24, 0, 12}, {12, 13, 0}, {13, 14, 0}, {16, 21, 22}, {11, 23, 24}, {9, 25, 26}};
// Within kind of work 1 this code goes to the overtime rows 19 and 20; the other codes of that
// kind go to 17 and 18.
constexpr int kPrekovremeni = 7;

// The columns of the four sections: section, group head, column head, the card's row.
struct StupacKartice {
    int odjeljak;
    // Equal neighbours share one group head, so the columns of a group must stand next to each
    // other.
    const char* skupina;
    // The text "Sati" also makes Tekst print the column as hours; any other text prints it as an
    // amount.
    const char* natpis;
    int red;
};
// The sections have 10, 7, 9 and 8 columns. Odjeljak divides the width by that count, so one more
// entry narrows its whole section.
constexpr StupacKartice kStupci[] = {
    {1, "Brutto primanja", "Sati", 1},
    {1, "Brutto primanja", "Iznos", 2},
    {1, "Doprinosi", "Iznos", 3},
    {1, "Netto1", "Iznos", 5},
    {1, "Bolovanje poduzeća", "Sati", 6},
    {1, "Bolovanje poduzeća", "Iznos", 7},
    {1, "Bolovanje fond", "Sati", 8},
    {1, "Bolovanje fond", "Iznos", 9},
    {1, "Netto2 (netto1+bolov.)", "Sati", 10},
    {1, "Netto2 (netto1+bolov.)", "Iznos", 11},
    {2, "Razlika OD-a", "Iznos", 12},
    {2, "Opravdani izostanci", "Sati", 13},
    {2, "Neopravdani izostanci", "Sati", 14},
    {2, "Materijalni troškovi", "Iznos", 15},
    {2, "Regres", "Iznos", 16},
    {2, "Redovni rad", "Sati", 17},
    {2, "Redovni rad", "Iznos", 18},
    {3, "Prekovremeni rad", "Sati", 19},
    {3, "Prekovremeni rad", "Iznos", 20},
    {3, "Godišnji odmor", "Sati", 21},
    {3, "Godišnji odmor", "Iznos", 22},
    {3, "Plaćeni dopust", "Sati", 23},
    {3, "Plaćeni dopust", "Iznos", 24},
    {3, "Državni praznik", "Sati", 25},
    {3, "Državni praznik", "Iznos", 26},
    {3, "Članarina sindikata", "Iznos", 27},
    {4, "Porez na dohodak", "Faktor", 28},
    {4, "Porez na dohodak", "Dohodak", 29},
    {4, "Porez na dohodak", "Odbici", 30},
    {4, "Porez na dohodak", "Osnovica", 31},
    {4, "Porez na dohodak", "Porez", 32},
    {4, "Prirez", "Iznos", 33},
    {4, "Iznos za isplatu", "Iznos", 34},
    {4, "Akontacije", "Iznos", 35},
};
constexpr double kMjesec = 10;  // the month's column, mm
constexpr double kRedak = 4.2;  // a line

double Broj(const TField* f)
{
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// The format follows the column's head, not its row number, so renaming a "Sati" head would turn
// its hours into amounts.
std::string Tekst(const StupacKartice& s, Currency v)
{
    return std::string(s.natpis) == "Sati" ? FormatFloat(kFormatSati, v.ToDouble()) : TekstIznosa(v);
}

}  // namespace

// `red` is the card's row number as in the tables above, while `mjesec` counts from 0 for January.
// Neither is checked here, so callers pass just known rows and months already tested.
void KarticaDjelatnika::Dodaj(int red, int mjesec, double iznos)
{
    Currency& c = redovi[static_cast<std::size_t>(red)][static_cast<std::size_t>(mjesec)];
    c = Dodano(c, iznos);
}

void KarticaDjelatnika::ZbrojiGodinu()
{
    for (auto& r : redovi) {
        // Cleared first, so that calling this again does not add the year to itself.
        r[kGodina] = Currency();
        for (int m = 0; m < kGodina; ++m) r[kGodina] = r[kGodina] + r[static_cast<std::size_t>(m)];
    }
}

// Adds the year's column along with the months. The sum's own year is therefore right without
// ZbrojiGodinu, as long as `k` had its year summed before.
KarticaDjelatnika& KarticaDjelatnika::operator+=(const KarticaDjelatnika& k)
{
    for (std::size_t r = 0; r < redovi.size(); ++r)
        for (std::size_t m = 0; m < redovi[r].size(); ++m) redovi[r][m] = redovi[r][m] + k.redovi[r][m];
    return *this;
}

// Loads the kind of each work type into a map once, which saves a table lookup for each pay row.
// The tables opened here are those Djelatnik reads later, so `d` must outlive this object.
ZbrojKartice::ZbrojKartice(TData& d) : d_(d)
{
    OtvoriTablice({d.taOpSuma, d.taOpVrsteRada}, PutSkupnePar);
    OtvoriTablicu(d.taVrsteRada, PutSkupne);
    TTable* v = d.taVrsteRada;
    v->SetIndexName("");
    for (v->First(); !v->Eof(); v->Next())
        tipovi_[SifraPolja(v->FieldByName("Sifra"))] = SifraPolja(v->FieldByName("Tip_rada"));
}

// Walks the employee's totals rows of the year and, for each, his pay rows of the same period. A
// period "200403" counts in month 3, which is column 2. Unlike the tax card, the month comes from
// the period's code, not from its pay date.
KarticaDjelatnika ZbrojKartice::Djelatnik(int radnik, const std::string& godina, std::string* zadnje)
{
    KarticaDjelatnika k;
    // An employee without periods in the year must not keep the last period of the one before him.
    if (zadnje) zadnje->clear();
    TTable* s = d_.taOpSuma;
    s->SetIndexName("radnik_razdoblje");
    // Codes that begin with the year lie between "2004" and "2004ž", because the letter sorts
    // after the digits that follow the year.
    s->SetRange({Variant(radnik), Variant(godina)}, {Variant(radnik), Variant(godina + "ž")});
    for (s->First(); !s->Eof(); s->Next()) {
        const std::string razdoblje = s->FieldByName("Razdoblje")->AsString();
        // The range depends on the index's sort order, so the year itself is compared once more.
        if (Copy(razdoblje, 1, 4) != godina) continue;
        const int mjesec = StrToIntDef(Copy(razdoblje, 5, 2), 0);
        if (mjesec < 1 || mjesec > 12) continue;  // no month in the code: no column
        // The index orders by period, so the value left after the loop is the latest one.
        if (zadnje) *zadnje = razdoblje;
        for (const auto& [polje, red] : kIzSume) k.Dodaj(red, mjesec - 1, Broj(s->FieldByName(polje)));
        RedoviRada(k, razdoblje, radnik, mjesec - 1);
    }
    s->CancelRange();
    // Needs all the months to be in; the section footers and the summary both read the year's
    // column.
    k.ZbrojiGodinu();
    return k;
}

// Adds each pay row up to twice, by the kind of its work type and by its code. Ten overtime hours
// worth 500, code 7 and kind 1, add 10 to rows 1, 10 and 19 and 500 to rows 2 and 20.
void ZbrojKartice::RedoviRada(KarticaDjelatnika& k, const std::string& razdoblje, int radnik, int m)
{
    TTable* r = d_.taOpVrsteRada;
    r->SetIndexName("razd_radnik");
    r->SetRange({Variant(razdoblje), Variant(radnik)}, {Variant(razdoblje), Variant(radnik)});
    for (r->First(); !r->Eof(); r->Next()) {
        const std::int64_t sifra = SifraPolja(r->FieldByName("VrstaRada"));
        const double sati = Broj(r->FieldByName("SatiRada")), iznos = Broj(r->FieldByName("Iznos"));
        // Under its kind of work (none when the work type is missing) ...
        const auto tip = tipovi_.find(sifra);
        switch (tip == tipovi_.end() ? 0 : tip->second) {
            case 1:
                k.Dodaj(1, m, sati);
                k.Dodaj(2, m, iznos);
                // Only the hours go to the Netto2 pair here. Its amount, row 11, already gets
                // `Netto1` from the totals row, and the amount of this kind is counted as gross in
                // row 2.
                k.Dodaj(10, m, sati);
                k.Dodaj(sifra == kPrekovremeni ? 19 : 17, m, sati);
                k.Dodaj(sifra == kPrekovremeni ? 20 : 18, m, iznos);
                break;
            case 2:
            case 3: {
                // Kind 2 fills rows 6 and 7, kind 3 rows 8 and 9. Both also add their amount to
                // row 11, on top of Netto1.
                const int red = tip->second == 2 ? 6 : 8;
                k.Dodaj(red, m, sati);
                k.Dodaj(red + 1, m, iznos);
                k.Dodaj(10, m, sati);
                k.Dodaj(11, m, iznos);
                break;
            }
            default: break;
        }
        // ... and, on its own, under its code.
        for (const auto& p : kPoSifri) {
            // Code 16 with 8 hours worth 400 adds 8 to row 21 and 400 to row 22, while code 12 has
            // no amount row and adds its hours alone to row 13.
            if (p.sifra != sifra) continue;
            if (p.sati) k.Dodaj(p.sati, m, sati);
            if (p.iznos) k.Dodaj(p.iznos, m, iznos);
        }
    }
    r->CancelRange();
}

// Selects the employees, builds the bands and hooks up the handlers; the sums are made during
// printing. `podaci_` must be constructed before `zbroj_`, which opens tables in it at once.
Tfm3101308OpRepKardj::Tfm3101308OpRepKardj(const KriterijiKartice& k)
    : TObrazacPlace(k.naslov + " godina " + Trim(k.godina), k.kopije),
      k_(k),
      zbroj_(podaci_)
{
    TTable* r = podaci_.taRadnici;
    OtvoriTablice({r, podaci_.taRazdoblja, podaci_.taJedinice, podaci_.taPoslovi}, PutSkupnePar);
    okvir.naslov->Enabled = false;  // each card carries its title
    std::string kriterij;
    r->CancelRange();
    // 1 selects a business unit, 2 a single employee, and any other value the whole company. With
    // 2 the criterion's text stays empty, as Sazetak then disables the band that shows it.
    if (k.kriterij == 1) {
        r->SetIndexName("jedinica_prez_ime");
        r->SetRange({Variant(k.jedinica)}, {Variant(k.jedinica)});
        std::string naziv;
        if (NadjiPoIndeksu(podaci_.taJedinice, "", {Variant(k.jedinica)}))
            naziv = podaci_.taJedinice->FieldByName("Naziv")->AsString();
        kriterij = "Kriterij ispisa, poslovna jedinica: " + std::to_string(k.jedinica) + " " + naziv;
    } else if (k.kriterij == 2) {
        r->SetIndexName("");
        r->SetRange({Variant(k.radnik)}, {Variant(k.radnik)});
    } else {
        r->SetIndexName("prezime_ime");
        kriterij = "Kriterij ispisa: cijelo poduzeće";
    }
    // Glava comes first because the sections hang from the detail band. Its row handler uses
    // `lbRadnik2`, which Odjeljak(3) creates, but it runs only when printing, after both are done.
    Glava();
    for (int o = 1; o <= 4; ++o) Odjeljak(o);
    Sazetak(kriterij);

    // The year's last period, whose point value the summary card shows.
    const std::string godina = Trim(k.godina);
    TTable* p = podaci_.taRazdoblja;
    p->SetIndexName("");
    // The table is read in the order of its codes, so the last match is the year's latest period.
    for (p->First(); !p->Eof(); p->Next()) {
        const std::string sifra = p->FieldByName("Sifra")->AsString();
        if (Copy(sifra, 1, 4) == godina) zadnjeGodine_ = sifra;
    }
    // The handler already set is kept and called at the end, after the cursor was moved to find
    // the last employee.
    const auto prije = qrReport.BeforePrint;
    qrReport.BeforePrint = [this, prije](TQuickRep& q, bool& ispisi) {
        // Without the reset a second run would add the employees to the sums of the first.
        ukupno_ = KarticaDjelatnika();
        TTable* t = podaci_.taRadnici;
        t->Last();
        // Summary mode recognises the last employee by this code; 0 stands for an empty selection.
        zadnji_ = t->Eof() && t->Bof() ? 0 : t->FieldByName("Sifra")->AsInteger();
        prije(q, ispisi);
    };
}

Tfm3101308OpRepKardj::~Tfm3101308OpRepKardj() = default;

// Gives an empty text when there is no period, when the period is not found or when its value is
// null. The lookup relies on the primary order the constructor set on the periods.
std::string Tfm3101308OpRepKardj::VrijednostBoda(const std::string& razdoblje)
{
    TTable* p = podaci_.taRazdoblja;
    if (razdoblje.empty() || !p->FindKey({Variant(razdoblje)})) return {};
    const TField* v = p->FieldByName("VrijednostBoda");
    return v->IsNull() ? std::string() : FloatToStr(v->AsFloat());
}

void Tfm3101308OpRepKardj::Glava()
{
    const double w = okvir.sirina;
    auto& d = Detalj(podaci_.taRadnici, 7);
    d.ForceNewPage = true;
    lbNaslov = &TekstTrake(d, "lbNaslov", 0, 0, w, qrReport.ReportTitle);
    lbNaslov->Font = TReportFont{"Arial CE", 12, true};
    if (k_.sumarna) lbNaslov->Caption += " - SUMARNA KARTICA";

    auto& g = qrReport.AddChildBand(d, "ChildBand1", 29);
    g.Font = TReportFont{"Arial CE", 8};
    g.Enabled = !k_.sumarna;
    auto& okvirGlave = g.Add<TQRShape>("shGlava", 0, 0.5, w, 27);
    okvirGlave.Shape = TShapeType::qrsRectangle;
    struct Polje {
        const char* natpis;
        const char* ime;
        double lijevo, vrh;
    };
    // `ime` is both the label's name and its key in `v`. The row handler reads the map with `at`,
    // which throws for a missing key, so a renamed entry must be renamed there too.
    constexpr Polje polja[] = {
        {"Djelatnik", "radnik", 2, 2},
        {"Poslovna jedinica", "jedinica", 2, 7},
        {"Radno mjesto", "posao", 2, 12},
        {"Funkcija", "funkcija", 2, 17},
        {"Datum rođenja", "datum_rodjenja", 120, 2},
        {"Datum zaposlenja", "datum_zaposlenja", 120, 7},
        {"Datum odlaska", "datum_odlaska", 120, 12},
        {"Vrijednost boda", "vrijednostBoda", 120, 17},
        {"Matični broj", "sifraRadnika", 120, 22},
    };
    std::unordered_map<std::string, TQRLabel*> v;
    for (const Polje& p : polja) {
        TekstTrake(g, std::string("lb_") + p.ime, p.lijevo, p.vrh, 28, p.natpis);
        // Values in the left half end at 2 + 28 + 88 = 118 mm, just before the right half's
        // captions at 120. Those in the right half end 2 mm short of the edge.
        const double sirina = p.lijevo < 100 ? 88 : w - p.lijevo - 30;
        v[p.ime] = &TekstTrake(g, p.ime, p.lijevo + 28, p.vrh, sirina);
    }
    v["radnik"]->Font.Bold = true;

    // Makes the employee's card and returns whether he is printed. `v` is captured by value, since
    // the map itself is gone once Glava returns.
    PrijeRetka([this, v] {
        TTable* r = podaci_.taRadnici;
        const int sifra = r->FieldByName("Sifra")->AsInteger();
        std::string zadnje;
        kartica_ = zbroj_.Djelatnik(sifra, Trim(k_.godina), &zadnje);
        // Stands before the early return below, so that employees who are not printed still enter
        // the summary.
        ukupno_ += kartica_;
        const std::string ime = ImeDjelatnika(r, true);
        v.at("radnik")->Caption = ime;
        const TField* jed = r->FieldByName("Jedinica");
        v.at("jedinica")->Caption = NazivIliInace(podaci_.taJedinice, jed, jed->AsString());
        const TField* posao = r->FieldByName("Posao");
        v.at("posao")->Caption = NazivIliInace(podaci_.taPoslovi, posao, posao->AsString());
        v.at("funkcija")->Caption = r->FieldByName("Funkcija")->AsString();
        v.at("vrijednostBoda")->Caption = VrijednostBoda(zadnje);
        v.at("sifraRadnika")->Caption = r->FieldByName("Sifra")->AsString();
        v.at("datum_rodjenja")->Caption = TekstDatuma(r->FieldByName("Datum_rodjenja"));
        v.at("datum_zaposlenja")->Caption = TekstDatuma(r->FieldByName("Datum_zaposlenja"));
        v.at("datum_odlaska")->Caption = TekstDatuma(r->FieldByName("Prestao_datum"));
        lbRadnik2->Caption = r->FieldByName("Sifra")->AsString() + " " + ime;
        // Each section has its own month counter, and all four start again at January for this
        // employee.
        redak_.fill(0);
        ispis_ = kartica_;
        if (!k_.sumarna) return true;
        // Summary mode: everyone adds to the summary, which prints with the last one.
        if (sifra != zadnji_) {
            // A full counter makes the sections' OnNeedData stop at once, so no month rows come
            // out for an employee who is only summed.
            redak_.fill(KarticaDjelatnika::kGodina);
            ++BrojStavaka;
            return false;
        }
        // The last employee was added above, so the total is complete here.
        ispis_ = ukupno_;
        v.at("vrijednostBoda")->Caption = VrijednostBoda(zadnjeGodine_);
        return true;
    });
}

// Builds one section: its heads, a band repeated for the twelve months and a footer with their
// sum. The handlers read `ispis_`, so the same bands print an employee's card or the summary.
void Tfm3101308OpRepKardj::Odjeljak(int broj)
{
    const double w = okvir.sirina;
    std::vector<const StupacKartice*> stupci;
    for (const StupacKartice& s : kStupci)
        if (s.odjeljak == broj) stupci.push_back(&s);
    // On a width of 191 mm the ten columns of section 1 get (191 - 11) / 10 = 18 mm each, and the
    // third starts at 11 + 36 = 47.
    const double sirina = (w - kMjesec - 1) / static_cast<double>(stupci.size());
    const auto lijevo = [&](std::size_t i) { return kMjesec + 1 + sirina * static_cast<double>(i); };
    const std::string ime = "Odjeljak" + std::to_string(broj);

    // The heads: the groups over their columns, the columns' own under them.
    auto& glava = qrReport.AddBand(TQRBandType::rbGroupHeader, "GlavaOdjeljka" + std::to_string(broj), 18);
    glava.Font = TReportFont{"Arial CE", 7, true};
    double vrh = 4;  // apart from the section above
    // Section 3 opens the card's second page and repeats the employee's name there. The heads move
    // down by 3 mm for it and the band grows by as much.
    if (broj == 3) {
        glava.ForceNewPage = true;
        lbRadnik2 = &TekstTrake(glava, "lbRadnik2", 0, 0, w, "");
        lbRadnik2->Font = TReportFont{"Arial CE", 10, true};
        lbRadnik2->Enabled = !k_.sumarna;
        vrh = 7;
        glava.Height += 3;
    }
    auto& mjesec = TekstTrake(glava, "lb" + ime + "Mjesec", 0, vrh, kMjesec, "Mje sec");
    // The caption holds a space so that it can break into two lines in the narrow column.
    mjesec.WordWrap = true;
    mjesec.Height = 8;
    // `i` is a group's first column and `j` the one after its last. In section 1 "Brutto primanja"
    // covers columns 0 and 1, so its head is two columns wide less 1 mm, and the next group starts
    // at 2.
    for (std::size_t i = 0; i < stupci.size();) {
        std::size_t j = i;
        while (j < stupci.size() && std::string(stupci[j]->skupina) == stupci[i]->skupina) ++j;
        auto& s = TekstTrake(glava,
                             "lb" + ime + "Skupina" + std::to_string(i),
                             lijevo(i),
                             vrh,
                             sirina * static_cast<double>(j - i) - 1,
                             stupci[i]->skupina);
        s.Alignment = TAlignment::taCenter;
        s.WordWrap = true;
        s.Height = 8;
        for (std::size_t n = i; n < j; ++n) {
            auto& c = TekstTrake(glava,
                                 "lb" + ime + "Stupac" + std::to_string(n),
                                 lijevo(n),
                                 vrh + 8.5,
                                 sirina - 1,
                                 stupci[n]->natpis,
                                 true);
            (void)c;
        }
        i = j;
    }
    CrtaTrake(glava, glava.Height - 0.8, w);

    // The twelve months, then their sum.
    auto& redak = qrReport.AddSubDetail("rb" + ime, kRedak, detalj_);
    redak.Font = TReportFont{"Arial CE", 7};
    redak.HeaderBand = &glava;
    auto& suma = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbSuma" + std::to_string(broj), kRedak + 1);
    suma.Font = TReportFont{"Arial CE", 7, true};
    redak.FooterBand = &suma;
    CrtaTrake(suma, 0.3, w);
    std::vector<TQRLabel*> mjesecni, godisnji;
    auto* oznaka = &TekstTrake(redak, "lb" + ime + "M", 0, 0.2, kMjesec);
    TekstTrake(suma, "lb" + ime + "Suma", 0, 1, kMjesec, "Suma");
    for (std::size_t n = 0; n < stupci.size(); ++n) {
        mjesecni.push_back(&TekstTrake(redak, "qr" + ime + std::to_string(n), lijevo(n), 0.2, sirina - 1, "", true));
        godisnji.push_back(&TekstTrake(suma, "qrSuma" + ime + std::to_string(n), lijevo(n), 1, sirina - 1, "", true));
    }
    const std::size_t o = static_cast<std::size_t>(broj - 1);
    // Shared by the two handlers below: the first takes the month and moves the counter on, the
    // second still needs the month just taken.
    auto tekuci = std::make_shared<int>(0);
    redak.OnNeedData = [this, o, tekuci](TQRSubDetail&, bool& jos) {
        // Counters 0 to 11 give a row each, printed as "01" to "12". At kGodina the section ends,
        // and the year's column is left to the footer.
        jos = redak_[o] < KarticaDjelatnika::kGodina;
        if (jos) *tekuci = redak_[o]++;
    };
    redak.BeforePrint = [this, stupci, mjesecni, oznaka, tekuci](TQRCustomBand&, bool&) {
        oznaka->Caption = FormatFloat("00", *tekuci + 1);
        for (std::size_t n = 0; n < stupci.size(); ++n)
            mjesecni[n]->Caption = Tekst(*stupci[n], ispis_.Vrijednost(stupci[n]->red, *tekuci));
    };
    suma.BeforePrint = [this, stupci, godisnji](TQRCustomBand&, bool&) {
        for (std::size_t n = 0; n < stupci.size(); ++n)
            godisnji[n]->Caption = Tekst(*stupci[n], ispis_.Vrijednost(stupci[n]->red, KarticaDjelatnika::kGodina));
    };
}

void Tfm3101308OpRepKardj::Sazetak(const std::string& kriterij)
{
    auto& zbroj = Zbroj("Ukupno djelatnika u izvještaju: ");
    // After full cards the count of employees gets a page of its own; in summary mode it follows
    // the single card.
    zbroj.ForceNewPage = !k_.sumarna;
    zbroj.Enabled = k_.kriterij != 2;
    zbroj.KeepWithPrevious = false;
    // Moved down to make room for the criterion's line at 2 mm, with the band's height set to fit
    // both.
    lbUkupnoStavaka->Top = 8;
    zbroj.Height = 14;
    TekstTrake(zbroj, "lbKriterij", 0, 2, okvir.sirina, kriterij);
}

}  // namespace kontaro
