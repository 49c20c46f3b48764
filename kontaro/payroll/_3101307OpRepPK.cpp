// The official tax card PK of a year: the months' sums of each employee from
// the totals rows of the periods paid in the year, and the print of them.
#include "kontaro/payroll/_3101307OpRepPK.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/payroll/ObrasciPlace.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

constexpr double kSirina = 277;  // the landscape body, mm
constexpr const char* kIznos = ",0.00";
// The totals row's fields of the eight sums; the eighth is tax + surtax.
const char* const kPolja[7] = {
    "Brutto1", "DoprinosiIz", "Iznos_odbitaka", "OsnovicaZaPorez", "DoprinosiIz", "Porez", "Prirez"};

// Amount column n, counted from 0, starts at 26 + n * 31.375 mm, and eight such steps after the
// month's column end exactly at 277, the body's width. An amount takes 30 mm of its step, which
// leaves 1.375 mm between neighbours.
constexpr double kPrvi = 26, kKorak = 31.375, kSirinaIznosa = 30;
// One table drives the heads, the month rows, the totals and the column names of `mjeseci_`. Entry
// 0 is the month and entry n + 1 belongs to sum n of `IznosiPK`; they are matched by position
// alone, so the two orders must change together.
constexpr StupacObrasca kStupci[] = {
    {"mjesec", "Mjesec isplate", "1", 0, 24, false},
    {"iznosplace", "Ukupna plaća", "2", kPrvi, kSirinaIznosa, true},
    {"obracunatiDopr", "Obvezni doprinosi", "3", kPrvi + kKorak, kSirinaIznosa, true},
    {"odbici", "Osobni odbici", "4", kPrvi + 2 * kKorak, kSirinaIznosa, true},
    {"osnovica", "Porezna osnovica", "5 (2 - 3 - 4)", kPrvi + 3 * kKorak, kSirinaIznosa, true},
    {"upldoprinosa", "Doprinosa", "6", kPrvi + 4 * kKorak, kSirinaIznosa, true},
    {"uplporeza", "Poreza", "7", kPrvi + 5 * kKorak, kSirinaIznosa, true},
    {"uplprireza", "Prireza", "8", kPrvi + 6 * kKorak, kSirinaIznosa, true},
    {"pripor", "Ukupno               poreza + prireza", "9 (7 + 8)", kPrvi + 7 * kKorak, kSirinaIznosa, true},
};
// The totals' labels, column by column after the month's.
const char* const kUkupno[8] = {"lbUkIznosPlace",
                                "lbUkObracunatiDopr",
                                "lbUkOdbici",
                                "lbUkOsnovica",
                                "lbUkUplDoprinosa",
                                "lbUkUplPoreza",
                                "lbUkUplPrireza",
                                "lbUkPriPor"};

}  // namespace

// Reads the whole table once, so that a card later needs just one key lookup per period. A period
// "200312" paid on 15 January 2004 lands in 2004 with month 1.
IsplateGodine IsplateUGodini(TTable* razdoblja, int godina)
{
    IsplateGodine g;
    // A range left on the table would hide periods from the loop.
    razdoblja->CancelRange();
    razdoblja->SetIndexName("");
    for (razdoblja->First(); !razdoblja->Eof(); razdoblja->Next()) {
        const TField* isplata = razdoblja->FieldByName("DatumIsplate");
        // Without a pay date a period belongs to no month of any year.
        if (isplata->IsNull()) continue;
        int gg = 0, m = 0, d = 0;
        DecodeDate(isplata->AsDateTime(), gg, m, d);
        if (gg == godina) g.isplate.push_back({razdoblja->FieldByName("Sifra")->AsString(), m});
    }
    return g;
}

// `opSuma` must stand in primary order, period then employee, because FindKey matches its values
// against the current index. Periods paid in one month add up: gross pay of 1000 and 500, both
// paid in March, gives 1500 in `mjeseci[2][0]`.
KarticaPK ZbrojiPK(TTable* opSuma, const IsplateGodine& godina, int radnik)
{
    KarticaPK k;
    for (const IsplateGodine::Isplata& i : godina.isplate) {
        // An employee without a totals row in this period gets nothing from it; his other periods
        // still count.
        if (!opSuma->FindKey({Variant(i.razdoblje), Variant(radnik)})) continue;
        IznosiPK& m = k.mjeseci[static_cast<std::size_t>(i.mjesec - 1)];
        for (std::size_t n = 0; n < 7; ++n) {
            const TField* f = opSuma->FieldByName(kPolja[n]);
            m[n] = Dodano(m[n], f->IsNull() ? 0.0 : f->AsFloat());
        }
        // Assigned, not added: `m[5]` and `m[6]` already hold the month's running sums, so a
        // second period in the month does not count its tax twice. Tax 200 and surtax 36 give 236.
        m[7] = m[5] + m[6];
    }
    for (const IznosiPK& m : k.mjeseci)
        for (std::size_t n = 0; n < 8; ++n) k.ukupno[n] = k.ukupno[n] + m[n];
    return k;
}

// Prepares everything that is the same for all cards: the tables, the year's periods, the
// selection of employees and the bands. The sums are not made here but in the detail band's
// BeforePrint, one employee at a time.
Tfm3101307OpRepPK::Tfm3101307OpRepPK(const KriterijiIspisa& k)
    : TObrazacIzvjestaja("Obrazac PK za " + Trim(k.od), k.kopije)
{
    qrReport.Page.Orientation = TQROrientation::poLandscape;
    qrReport.PrintIfEmpty = false;
    okvir.sirina = kSirina;
    okvir.naslov->Enabled = false;  // the year's title is each card's own
    ZaglavljeObrasca(*this, "lbObrazacPK", "OBRAZAC PK-1", kSirina);

    TTable* r = podaci_.taRadnici;
    OtvoriTablice({r, podaci_.taRazdoblja, podaci_.taOpSuma}, PutSkupnePar);
    OtvoriTablicu(podaci_.taOpcine, PutSkupne);
    // Text that is no number gives year 0, which no pay date matches, so the cards' sums stay
    // zero.
    godina_ = StrToIntDef(Trim(k.od), 0);
    isplate_ = IsplateUGodini(podaci_.taRazdoblja, godina_);
    // ZbrojiPK looks its rows up by the primary key and does not set the index itself.
    podaci_.taOpSuma->SetIndexName("");
    r->CancelRange();
    if (k.svi) {
        r->SetIndexName("prezime_ime");
    } else {
        r->SetIndexName("");
        const int sifra = StrToIntDef(Trim(k.doo), 0);
        // Both ends of the range are the same code, so the report's data set holds that one
        // employee, or nobody when the code is unknown.
        r->SetRange({Variant(sifra)}, {Variant(sifra)});
    }
    radnici_ = std::make_unique<TDataSetReportData>(r);
    qrReport.DataSet = radnici_.get();

    // The order matters: Djelatnik sets `detalj_`, under which Mjeseci hangs its band, and Ukupno
    // finds that band by name to become its footer.
    Djelatnik();
    Mjeseci();
    Ukupno();
    const Poslodavac p = PodaciPoslodavca(podaci_);
    // The employer is the same on each card, so his labels are filled once. The names must be
    // those Djelatnik gave the labels, as the result of FindControl is used unchecked.
    for (auto [ime, tekst] : {std::pair{"lbPoslodavac", p.naziv}, {"lbAdresa", p.adresa}, {"lbMatbroj", p.maticni}})
        static_cast<TQRLabel*>(detalj_->FindControl(ime))->Caption = tekst;
    auto* naslov = static_cast<TQRLabel*>(detalj_->FindControl("lbNaslov"));
    naslov->Caption += " " + Trim(k.od);
    // Each run, such as a print after a preview, must start again from the first selected
    // employee.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { radnici_->First(); };
}

Tfm3101307OpRepPK::~Tfm3101307OpRepPK() = default;

// `vrh` is the running height in mm. A block takes 6 for its title, 5 per line and 4 below, so
// three lines make 25: block II starts at 25, title III at 50 and the column heads at 63.
void Tfm3101307OpRepPK::Djelatnik()
{
    auto& d = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "DetailBand1", 10, 9);
    detalj_ = &d;
    d.ForceNewPage = true;
    double vrh = 0;
    const auto blok =
        [&](const char* ime, const char* naslov, std::initializer_list<std::pair<const char*, const char*>> polja) {
            TekstObrasca(d, ime, 0, vrh, 160, naslov, true);
            vrh += 6;
            for (const auto& [natpis, polje] : polja) {
                TekstObrasca(d, std::string(polje) + "Natpis", 0, vrh, 48, natpis);
                TekstObrasca(d, polje, 50, vrh, kSirina - 50, "", true);
                vrh += 5;
            }
            vrh += 4;
        };
    blok("lbPodaciPoslodavca",
         "I. PODACI O POSLODAVCU",
         {{"NAZIV:", "lbPoslodavac"}, {"ADRESA:", "lbAdresa"}, {"MATIČNI BROJ ILI JMBG", "lbMatbroj"}});
    blok("lbPodaciPosloprimca",
         "II. PODACI O POSLOPRIMCU",
         {{"IME I PREZIME:", "lbRadnik"}, {"ADRESA:", "lbAdresaRadnik"}, {"JMBG", "lbMatbrojRadnik"}});
    TekstObrasca(d, "lbNaslov", 0, vrh, kSirina, "III. PODACI O PLAĆI, POREZU I PRIREZU ZA", true);
    vrh += 8;
    // "Obustavljeno i uplaćeno" over the heads 6 to 8.
    auto& g = TekstObrasca(d,
                           "lbObustavljeno",
                           kStupci[5].lijevo,
                           vrh,
                           kStupci[7].lijevo + kStupci[7].sirina - kStupci[5].lijevo,
                           "Obustavljeno i uplaćeno",
                           true);
    // Columns 6 to 8 run from 151.5 to 244.25 mm, so the title is centred over 92.75 mm.
    g.Alignment = TAlignment::taCenter;
    vrh += 5;
    d.Font.Size = 8;
    d.Height = GlaveStupaca(d, kStupci, vrh, kSirina) + 1;

    auto* radnik = static_cast<TQRLabel*>(d.FindControl("lbRadnik"));
    auto* adresa = static_cast<TQRLabel*>(d.FindControl("lbAdresaRadnik"));
    auto* jmbg = static_cast<TQRLabel*>(d.FindControl("lbMatbrojRadnik"));
    // Runs before the employee's month rows are asked for, so it must leave both `kartica_` and
    // `mjeseci_` ready for the bands below it.
    d.BeforePrint = [this, radnik, adresa, jmbg](TQRCustomBand&, bool&) {
        TTable* r = podaci_.taRadnici;
        const auto f = [r](const char* ime) { return r->FieldByName(ime)->AsString(); };
        radnik->Caption = f("Ime") + " " + f("Prezime");
        adresa->Caption = f("Mjesto_stan") + " " + f("Adresa_stan");
        jmbg->Caption = f("Jmbg");
        kartica_ = ZbrojiPK(podaci_.taOpSuma, isplate_, r->FieldByName("Sifra")->AsInteger());
        std::vector<std::string> stupci;
        for (const StupacObrasca& s : kStupci) stupci.push_back(s.polje);
        // The contents are replaced but the object stays, because the month band keeps a pointer
        // to `mjeseci_`.
        mjeseci_ = TRowsReportData(std::move(stupci));
        // Twelve rows are added even when some months had no pay. Each has nine texts, the month's
        // number and the eight sums, in the order of `kStupci`.
        for (int m = 0; m < 12; ++m) {
            std::vector<std::string> red{std::to_string(m + 1)};
            for (const Currency& c : kartica_.mjeseci[static_cast<std::size_t>(m)])
                red.push_back(TekstIznosa(c, kIznos));
            mjeseci_.AddRow(std::move(red));
        }
    };
}

void Tfm3101307OpRepPK::Mjeseci()
{
    auto& s = qrReport.AddSubDetail("SubDetailBand1", 5, detalj_);
    // Still empty at this point; the detail band fills it before each card's rows.
    s.DataSet = &mjeseci_;
    s.Font = TReportFont{"Arial CE", 8};
    StupciRetka(s, kStupci, &mjeseci_);
}

void Tfm3101307OpRepPK::Ukupno()
{
    auto& f = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "GroupFooterBand1", 7, 8, true);
    static_cast<TQRSubDetail*>(qrReport.FindBand("SubDetailBand1"))->FooterBand = &f;
    CrtaTrake(f, 0.5, kSirina);
    TekstObrasca(f, "lbUkupno", 0, 1.5, kStupci[0].sirina, "Ukupno", true);
    std::array<TQRLabel*, 8> ukupno{};
    for (std::size_t n = 0; n < 8; ++n) {
        // Skips the month's column, whose place the word "Ukupno" takes.
        const StupacObrasca& c = kStupci[n + 1];
        ukupno[n] = &TekstObrasca(f, kUkupno[n], c.lijevo, 1.5, c.sirina, "", true);
        ukupno[n]->Alignment = TAlignment::taRightJustify;
    }
    // `kartica_` still holds the employee whose months were just printed.
    f.BeforePrint = [this, ukupno](TQRCustomBand&, bool&) {
        for (std::size_t n = 0; n < 8; ++n) ukupno[n]->Caption = TekstIznosa(kartica_.ukupno[n], kIznos);
    };
}

}  // namespace kontaro
