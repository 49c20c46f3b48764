// The purchase calculations printed ("Ulazne kalkulacije"): the selection,
// the heading of each calculation, the two lines of each item with its price
// chain, and the eleven totals of each calculation and of the report.
#include "kontaro/stock/_2401013RobRepKalk.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/stock/Kalkulacija.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

#include <cmath>

namespace kontaro {

using namespace report;

namespace {
// Prints purchase calculations on landscape pages, with the calculation heads driving the detail
// band and their items the sub-detail band. The constructor widens the shared frame, opens the
// tables, sets the selection and builds the bands; the rest happens in the handlers attached
// there. For each head the detail handler selects the items and clears the calculation's totals.
// The item handler then works out the price chain per unit, multiplies it by the quantity and adds
// eleven amounts to both the calculation's and the report's totals. The order of those eleven is
// shared by the item handler, the total arrays and the labels in the footers, so it must change in
// all of them together.
constexpr double kSirina = 277;  // A4 landscape less the margins
constexpr std::uint32_t kSrebrna = 0x00C0C0C0, kSiva = 0x00A0A0A0;

// The columns of the item's two lines: left edge and width, values right-aligned.
struct StupacStavke {
    const char* naslov;
    double lijevo, sirina;
};
// The constructor reaches these columns by position: the first five by fixed index, the last six
// in a loop as 5 + i. Inserting a column shifts what the loop picks up.
constexpr StupacStavke kRed1[] = {{"R.br.", 0, 8},
                                  {"Artikl", 8, 62},
                                  {"Jed.mj.", 70, 12},
                                  {"Količina", 82, 18},
                                  {"Fakturna cijena", 100, 22},
                                  {"Fakturni iznos", 122, 22},
                                  {"Iznos rabata", 144, 22},
                                  {"Iznos troška 1", 166, 22},
                                  {"Iznos troška 2", 188, 22},
                                  {"Iznos troška 3", 210, 22},
                                  {"Iznos troška 4", 232, 22}};
// Runs parallel to the lists of labels and names in the constructor. The tax column is the one set
// to the left, and it begins at 149 although the previous column ends at 146, which keeps its text
// clear of the right-aligned amount before it. Both rows end at 254.
constexpr StupacStavke kRed2[] = {{"Nabavna cijena", 8, 22},
                                  {"Iznos nabave", 30, 24},
                                  {"Stopa marže", 54, 22},
                                  {"Iznos marže", 76, 24},
                                  {"Cijena bez por.", 100, 22},
                                  {"Prodajni iznos 1", 122, 24},
                                  {"Tb i % poreza", 149, 25},
                                  {"Iznos poreza", 174, 24},
                                  {"Prodajna cijena", 198, 24},
                                  {"Prodajni iznos 2", 222, 32}};

std::string Iznos(double vrijednost)
{
    return FormatFloat(kFormatIznosa, vrijednost);
}
}  // namespace

// Works out one unit's prices: invoice price less rebate plus four costs, then margin, then tax as
// a percentage of the price with margin. With price 100, rebate 10, costs 2, 3, 0 and 0, margin 5
// and tax 22, the purchase price is 95, the price before tax 100, the tax 22 and the final price
// 122.
CijeneStavkeKalkulacije CijeneStavkeKalkulacije::Izracunaj(double fc, double rabat, const std::array<double, 4>& tros,
                                                           double marza, double porezStopa)
{
    CijeneStavkeKalkulacije c;
    long double nc = (long double)fc - rabat;
    for (double t : tros) nc += t;
    // Each step is stored as Currency and the next one starts from that stored value, so the
    // prices that follow build on the same figures that are printed.
    c.nc = Procitano(nc);
    c.pc1 = Procitano(c.nc.ToLongDouble() + marza);
    c.porez = Procitano((long double)porezStopa * c.pc1.ToLongDouble() * 0.01L);
    c.pc2 = c.pc1 + c.porez;
    return c;
}

std::string TekstStopeMarze(double marza, Currency nc)
{
    // A purchase price of 0 has no rate (the division would give an infinity).
    if (nc == Currency()) return {};
    // The margin is expressed as a share of the purchase price: 5 on 20 gives "25%". The format
    // keeps at most five decimals and drops trailing zeros.
    return FormatFloat(",0.#####", double((long double)marza * 100.0L / nc.ToLongDouble())) + "%";
}

Tfm2401013RobRepKalk::Tfm2401013RobRepKalk(const KriterijiKalkulacija& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      kalk_(podaci_.taKalk),
      kalkst_(podaci_.taKalkSt),
      glave_(kalk_),
      stavke_(kalkst_)
{
    qrReport.Page.Orientation = TQROrientation::poLandscape;
    qrReport.DataSet = &glave_;
    qrReport.PrintIfEmpty = false;
    // The shared frame over the landscape page's width.
    const double sire = kSirina - okvir.sirina;
    // Stretches the frame, which was laid out for a narrower page. The page number moves right by
    // the extra width, controls that reach the right edge grow by it, and the others stay. If the
    // frame were 190 wide, the extra would be 87 and a control from 0 to 190 would become 277
    // wide. The 0.01 absorbs rounding in the sum of position and width.
    for (TQRCustomBand* t : {okvir.zaglavlje, okvir.naslov, okvir.podnozje})
        for (const auto& c : t->Controls()) {
            if (c->Name == "qrsStranica")
                c->Left += sire;
            else if (c->Left + c->Width >= okvir.sirina - 0.01)
                c->Width += sire;
        }
    // Set after the loop, because the loop recognises the right edge by the old width.
    okvir.sirina = kSirina;
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    okvir.kriterij->Name = "lbKriterij";

    OtvoriTablice({kalk_, kalkst_}, PutGodine);
    OtvoriTablicu(podaci_.taRoba, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri, podaci_.taTecaj}, PutSkupne);
    switch (k.kriterij) {
        case 0:
            kalk_->SetIndexName("god_broj");
            // Both ends name the same year and number, so one calculation remains. The criterion
            // line is left as it was.
            kalk_->SetRange({Variant(k.godina), Variant(k.broj)}, {Variant(k.godina), Variant(k.broj)});
            break;
        case 1:
            kalk_->SetIndexName("god_broj");
            if (k.sve) {
                // With no range set, the walk covers the calculations of all years in the table,
                // ordered by year and number.
                okvir.kriterij->Caption = "Kriterij ispisa prema broju: sve kalkulacije";
                break;
            }
            kalk_->SetRange({Variant(k.godina), Variant(k.odBroja)}, {Variant(k.godina), Variant(k.doBroja)});
            okvir.kriterij->Caption = "Kriterij ispisa prema broju: od " + k.odTekst + " do " + k.doTekst;
            break;
        default:
            kalk_->SetIndexName("datum");
            if (k.sve) {
                okvir.kriterij->Caption = "Kriterij ispisa prema datumu: sve kalkulacije";
                break;
            }
            // The index is on the date, so the range applies the limits directly, without a filter
            // and regardless of the calculation's year.
            kalk_->SetRange({Variant::FromDateTime(k.odDatuma)}, {Variant::FromDateTime(k.doDatuma)});
            okvir.kriterij->Caption = "Kriterij ispisa prema datumu: od " + k.odTekst + " do " + k.doTekst;
            break;
    }
    // Needed by rbDetailBeforePrint, whose range gives year and number; the third field then puts
    // the items in line order.
    kalkst_->SetIndexName("god_broj_redbr");

    // Column headers: the calculation's heading, then the item's two rows on grey.
    auto& zaglavlje = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "rbColumnHeader", 6, 8, true);
    auto& pozadina = zaglavlje.Add<TQRShape>("qrsSrebrna", 0, 0, kSirina, 6);
    pozadina.BrushColor = pozadina.PenColor = kSrebrna;
    TekstTrake(zaglavlje, "qrlKalkulacija", 0, 1, 24, "Kalkulacija");
    TekstTrake(zaglavlje, "qrlDatum", 24, 1, 20, "Datum");
    TekstTrake(zaglavlje, "qrlDobavljac", 44, 1, 80, "Dobavljač");
    TekstTrake(zaglavlje, "qrlOpis", 124, 1, 153, "Opis");
    auto& zaglavlje2 = qrReport.AddChildBand(zaglavlje, "rbColumnHeader2", 11);
    zaglavlje2.Font = TReportFont{"Arial CE", 8, true};
    auto& siva = zaglavlje2.Add<TQRShape>("qrsSiva", 0, 0, kSirina, 11);
    siva.BrushColor = siva.PenColor = 0x00E0E0E0;
    // Values right-aligned under their headings; the first three columns and the tax text on the left.
    for (int i = 0; i < 11; ++i)
        TekstTrake(zaglavlje2,
                   "qrlRed1_" + std::to_string(i + 1),
                   kRed1[i].lijevo,
                   0.5,
                   kRed1[i].sirina,
                   kRed1[i].naslov,
                   i > 2);
    for (int i = 0; i < 10; ++i)
        TekstTrake(zaglavlje2,
                   "qrlRed2_" + std::to_string(i + 1),
                   kRed2[i].lijevo,
                   5.5,
                   kRed2[i].sirina,
                   kRed2[i].naslov,
                   i != 6);

    // One per calculation, silver.
    auto& detail = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 6, 8, true);
    auto& srebrna = detail.Add<TQRShape>("qrsDetail", 0, 0, kSirina, 6);
    srebrna.BrushColor = srebrna.PenColor = kSrebrna;
    kalkulacijaTekst_ = &TekstTrake(detail, "kalkulacija", 0, 1, 24);
    datum_ = &TekstTrake(detail, "datum", 24, 1, 20);
    dobavljac_ = &TekstTrake(detail, "dobavljac", 44, 1, 80);
    opisKalk_ = &Prelomljen(TekstTrake(detail, "opis", 124, 1, 153));
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { rbDetailBeforePrint(); };

    auto& sub = qrReport.AddSubDetail("rbSubDetail", 10.5);
    sub.Font = TReportFont{"Arial CE", 8};
    // The report engine steps through the items by itself here, so the handler attached below
    // fills the labels and sums without moving the cursor.
    sub.DataSet = &stavke_;
    redbr_ = &TekstTrake(sub, "redbr", kRed1[0].lijevo, 0.3, kRed1[0].sirina);
    artikl_ = &TekstTrake(sub, "artikl", kRed1[1].lijevo, 0.3, kRed1[1].sirina);
    jedmj_ = &TekstTrake(sub, "jedmj", kRed1[2].lijevo, 0.3, kRed1[2].sirina);
    kolicina_ = &TekstTrake(sub, "kolicina", kRed1[3].lijevo, 0.3, kRed1[3].sirina, "", true);
    fc_ = &TekstTrake(sub, "fc", kRed1[4].lijevo, 0.3, kRed1[4].sirina, "", true);
    // In the order of the first six amounts computed in rbSubDetailBeforePrint, which writes them
    // to these labels by index.
    const char* imena1[6] = {"fcIznos", "rabatIznos", "trosak1Iznos", "trosak2Iznos", "trosak3Iznos", "trosak4Iznos"};
    for (int i = 0; i < 6; ++i)
        iznosiReda1_[i] = &TekstTrake(sub, imena1[i], kRed1[5 + i].lijevo, 0.3, kRed1[5 + i].sirina, "", true);
    // Addresses of the label members, so that one loop can create the second row and store each
    // label in its own member. This list, the names below and kRed2 must keep the same order.
    TQRLabel** red2[10] = {
        &nc_, &ncIznos_, &marzaStopa_, &marzaIznos_, &pc1_, &pc1Iznos_, &porezStopa_, &porezIznos_, &pc2_, &pc2Iznos_};
    const char* imena2[10] = {
        "nc", "ncIznos", "marzaStopa", "marzaIznos", "pc1", "pc1Iznos", "porezStopa", "porezIznos", "pc2", "pc2Iznos"};
    for (int i = 0; i < 10; ++i)
        *red2[i] = &TekstTrake(sub, imena2[i], kRed2[i].lijevo, 5.3, kRed2[i].sirina, "", i != 6);
    auto& crta = sub.Add<TQRShape>("qrsCrtaStavke", 0, 10.2, kSirina, 0.2);
    crta.Shape = report::TShapeType::qrsHorLine;
    crta.PenColor = kSiva;
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { rbSubDetailBeforePrint(ispisi); };

    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 17, 8);
    TekstTrake(podnozje, "qrlUkupnoKalkulacija", 0, 1, 60, "Ukupno za kalkulaciju:").Font.Bold = true;
    // The prefix keeps the names of these labels apart from those in the summary, which the same
    // method creates with "U".
    K_ = DodajZbrojeve(podnozje, "K");
    podnozje.KeepWithPrevious = true;
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        // The captions are set as the footer is about to print, when the items of this calculation
        // have all been added.
        for (std::size_t i = 0; i < K_.size(); ++i) K_[i]->Caption = TekstIznosa(kalkulacija_[i]);
    };
    sub.FooterBand = &podnozje;
    // A calculation without items still prints its footer, with the totals cleared by the detail
    // handler.
    sub.PrintIfEmpty = true;

    auto& summary = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 17, 8);
    CrtaTrake(summary, 0.3, kSirina);
    TekstTrake(summary, "qrlSumarno", 0, 1, 60, "Sumarno za izvještaj:").Font.Bold = true;
    U_ = DodajZbrojeve(summary, "U");
    summary.KeepWithPrevious = true;
    summary.BeforePrint = [this](TQRCustomBand&, bool&) {
        for (std::size_t i = 0; i < U_.size(); ++i) U_[i]->Caption = TekstIznosa(izvjestaj_[i]);
    };

    // Clears the report's totals at the start of a run, so printing after a preview does not
    // double them. The calculation's totals are cleared for each head instead.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) { izvjestaj_ = {}; };
}

Tfm2401013RobRepKalk::~Tfm2401013RobRepKalk() = default;

std::array<TQRLabel*, 11> Tfm2401013RobRepKalk::DodajZbrojeve(TQRCustomBand& traka, const char* prefiks)
{
    // Four columns of label and value, three rows, in the order of the totals.
    struct Mjesto {
        const char *natpis, *ime;
        int stupac, red;
    };
    // The position in this list is the index of the total, since the footers write total i into
    // label i. Column and row just place it on paper and can be changed freely within the band.
    constexpr Mjesto kMjesta[11] = {{"Fakturni iznos:", "fcIznos", 0, 0},
                                    {"Iznos rabata:", "rabatIznos", 0, 1},
                                    {"Trošak 1:", "trosak1Iznos", 0, 2},
                                    {"Trošak 2:", "trosak2Iznos", 1, 0},
                                    {"Trošak 3:", "trosak3Iznos", 1, 1},
                                    {"Trošak 4:", "trosak4Iznos", 1, 2},
                                    {"Iznos nabave:", "ncIznos", 2, 0},
                                    {"Iznos marže:", "marzaIznos", 2, 1},
                                    {"Prodajni iznos 1:", "pc1Iznos", 2, 2},
                                    {"Iznos poreza:", "porezIznos", 3, 0},
                                    {"Prodajni iznos 2:", "pc2Iznos", 3, 1}};
    std::array<TQRLabel*, 11> vrijednosti{};
    for (std::size_t i = 0; i < 11; ++i) {
        const Mjesto& m = kMjesta[i];
        // The labels start at 60, to the right of the band's own heading. The last one, column 3
        // and row 1, lands at x = 60 + 3 * 54 = 222 and y = 6, and its value ends at 222 + 27 + 25
        // = 274, within the 277 of the page.
        const double x = 60 + m.stupac * 54, y = 1 + m.red * 5;
        TekstTrake(traka, std::string("qrl") + prefiks + m.ime, x, y, 27, m.natpis);
        vrijednosti[i] = &TekstTrake(traka, std::string(prefiks) + m.ime, x + 27, y, 25, "", true);
    }
    return vrijednosti;
}

std::string Tfm2401013RobRepKalk::OpisSTecajem()
{
    // Read outside the try block, so that the plain description is at hand for every early return
    // and for the handler at the end.
    std::string opis = kalk_->FieldByName("Opis")->AsString();
    try {
        const int tecaj = int(kalk_->FieldByName("Tecaj")->AsInteger());
        const int valuta = int(kalk_->FieldByName("Valuta")->AsInteger());
        TTable* v = podaci_.taVri_sif;
        v->SetIndexName("");
        if (!v->FindKey({Variant("vrste_tecaja"), Variant(tecaj)})) return opis;
        // Copied before the next FindKey, which moves the cursor of the same table to the
        // currency's record.
        const std::string lista = v->FieldByName("Naziv")->AsString();
        if (!v->FindKey({Variant("valuta"), Variant(valuta)})) return opis;
        const std::string naziv = v->FieldByName("Naziv")->AsString();
        // A pair with no rate at all prints no rate (not the 1 the look-up falls back to).
        TTable* t = podaci_.taTecaj;
        // The range is set just to learn whether this list and currency have a rate at all. It is
        // cancelled again before TecajNaDan receives the same table, which would otherwise search
        // a narrowed one.
        t->SetRange({Variant(tecaj), Variant(valuta)}, {Variant(tecaj), Variant(valuta)});
        const bool ima = !t->IsEmpty();
        t->CancelRange();
        if (!ima) return opis;
        const Currency r = TecajNaDan(tecaj, valuta, t, kalk_->FieldByName("Datum")->AsDateTime());
        return opis + " Tečaj:" + lista + ", valuta:" + naziv + ", jed.tečaj:" + FloatToStr(r.ToDouble()) + " kn";
    } catch (const std::exception&) {
        // The exchange rate is an addition to the heading; when it cannot be worked out, the
        // description prints without it and the report goes on.
        return opis;
    }
}

void Tfm2401013RobRepKalk::rbDetailBeforePrint()
{
    const int godina = int(kalk_->FieldByName("Godina")->AsInteger()),
              broj = int(kalk_->FieldByName("Broj")->AsInteger());
    kalkulacijaTekst_->Caption = std::to_string(broj) + "/" + std::to_string(godina);
    datum_->Caption = DateToStr(kalk_->FieldByName("Datum")->AsDateTime());
    const int partner = int(kalk_->FieldByName("Partner")->AsInteger());
    const auto naziv = opis_.NazivPartnera(partner);
    // An unknown partner keeps its number in the heading, followed by a remark that the code does
    // not exist.
    dobavljac_->Caption =
        naziv ? std::to_string(partner) + " " + *naziv : std::to_string(partner) + " šifra partnera ne postoji";
    opisKalk_->Caption = OpisSTecajem();
    // Must be done before the sub-detail starts, since it decides which items belong under this
    // heading.
    kalkst_->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
    // By now the previous calculation's footer has printed, so its totals can be dropped.
    kalkulacija_ = {};
}

void Tfm2401013RobRepKalk::rbSubDetailBeforePrint(bool& ispisi)
{
    // Hides the item lines but does not leave the method: the totals are built below, and
    // returning here would print them as zeros.
    ispisi = !k_.bezStavaka;
    const auto polje = [this](const char* ime) { return kalkst_->FieldByName(ime)->AsFloat(); };
    const double q = polje("Kolicina"), fc = polje("FC"), rabat = polje("Rabat"), marza = polje("Marza");
    const std::array<double, 4> tros{polje("Tros1"), polje("Tros2"), polje("Tros3"), polje("Tros4")};
    const double stopa = polje("PorezStopa");
    const CijeneStavkeKalkulacije c = CijeneStavkeKalkulacije::Izracunaj(fc, rabat, tros, marza, stopa);

    const int sifra = int(kalkst_->FieldByName("Sifra")->AsInteger());
    redbr_->Caption = kalkst_->FieldByName("Redbr")->AsString();
    const ArtiklRobe* a = opis_.Artikl(sifra);
    // An article that is not on file prints as its bare code with an empty unit, and its amounts
    // count as usual.
    artikl_->Caption = std::to_string(sifra) + " " + (a ? a->naziv : std::string());
    jedmj_->Caption = a ? a->jedmj : std::string();
    kolicina_->Caption = FormatFloat(",0.###", q);
    fc_->Caption = Iznos(fc);
    // Amounts per item in the order of the totals, each the quantity times a unit value. For 10
    // units with purchase price 95, margin 5 and tax 22, the last five are 950, 50, 1000, 220 and
    // 1220.
    const double iznosi[11] = {q * fc,
                               q * rabat,
                               q * tros[0],
                               q * tros[1],
                               q * tros[2],
                               q * tros[3],
                               q * c.nc.ToDouble(),
                               q * marza,
                               q * c.pc1.ToDouble(),
                               q * c.porez.ToDouble(),
                               q * (c.pc1 + c.porez).ToDouble()};
    for (int i = 0; i < 6; ++i) iznosiReda1_[i]->Caption = Iznos(iznosi[i]);
    nc_->Caption = TekstIznosa(c.nc);
    ncIznos_->Caption = Iznos(iznosi[6]);
    marzaStopa_->Caption = TekstStopeMarze(marza, c.nc);
    marzaIznos_->Caption = Iznos(iznosi[7]);
    pc1_->Caption = TekstIznosa(c.pc1);
    pc1Iznos_->Caption = Iznos(iznosi[8]);
    porezStopa_->Caption = "Tb " + kalkst_->FieldByName("PorezTarifa")->AsString() + " " + FloatToStr(stopa) + "%";
    porezIznos_->Caption = Iznos(iznosi[9]);
    pc2_->Caption = TekstIznosa(c.pc2);
    pc2Iznos_->Caption = Iznos(iznosi[10]);
    for (int i = 0; i < 11; ++i) {
        // Both sets of totals are fed from the same unformatted item amounts, so the report's
        // totals do not depend on the calculation footers having been printed.
        kalkulacija_[i] = Dodano(kalkulacija_[i], iznosi[i]);
        izvjestaj_[i] = Dodano(izvjestaj_[i], iznosi[i]);
    }
}

}  // namespace kontaro
