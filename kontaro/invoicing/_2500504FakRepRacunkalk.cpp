// The calculation lists of invoices and pro-forma invoices: selection and
// filters, head rows, the calculation of every item, the totals and the
// recapitulation of the tax by tariff.
#include "kontaro/invoicing/_2500504FakRepRacunkalk.h"

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/RacunStavke.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/invoicing/RacunVP.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Lists invoices or pro-forma invoices with the calculation of their items; one class serves both,
// working through glave_ and stavke_, which the constructor points at the right pair of tables.
// While the report runs, Glava decides whether a document passes the filter, moves the item range
// to it and clears its sums. Stavka then calculates a row and adds it to the sums of the document,
// of the report and of its tariff, which the footer, the summary and the tariff band read
// afterwards. The flag prosao_ carries Glava's decision to the items and the footer. Hiding a band
// does not stop the adding, so the totals hold also when heads or items are not printed.
constexpr double kSirina = 277;  // A4 landscape less the margins
constexpr std::uint32_t kSiva = 0x808080;
constexpr std::uint32_t kSrebrna = 0xC0C0C0;

// Describes one column for both the heading and the cell below it: control name, caption, left
// edge and width in the units of kSirina, and whether the text is set to the right.
struct StupacIspisa {
    const char *ime, *natpis;
    double lijevo, sirina;
    bool desno;
};
// NapraviGlavu picks the cells out by position, so the order here is fixed. The delivery note has
// to stay last, because a pro-forma skips it and the five before it must keep their places.
constexpr StupacIspisa kGlava[] = {
    {"racun", "Račun", 0, 25, false},
    {"datum", "Datum", 26, 20, false},
    {"dospjece", "Dospjeće", 47, 20, false},
    {"lbKupac", "Kupac", 68, 80, false},
    {"lbSkladiste", "Skladište", 149, 60, false},
    {"otpremnica", "Otpremnica-e", 210, 67, false},
};
// The order must match the array of texts in Stavka, which is copied into the cells by index. A
// column added here without a text there would read past the end of that array.
constexpr StupacIspisa kStavka[] = {
    {"redbr", "Redni broj", 0, 14, false},
    {"artikl", "Šifra i naziv artikla-usluge", 15, 62, false},
    {"jedmj", "J.mj.", 78, 9, false},
    {"kolicina", "Količina", 87, 15, true},
    {"nc", "Nabavna cijena", 102, 20, true},
    {"marzaStopa", "Stopa marže", 122, 16, true},
    {"pc1", "Prodajna cijena ", 138, 20, true},
    {"rabatStopa", "Stopa rabata", 158, 15, true},
    {"pcPopust", "Cijena s popustom", 173, 20, true},
    {"porezStopa", "Tb i stopa poreza", 193, 22, true},
    {"porez", "Porez jedinični", 215, 18, true},
    {"pc2", "Cijena s porezom", 233, 20, true},
    {"pc2Iznos", "Prodajni iznos ", 253, 24, true},
};
// The totals: caption, control names (document, report), left of the caption and of the amount.
struct Zbroj {
    const char *natpis, *k, *u;
    double lijevo, iznos;
};
// The index is shared with dokument_, ukupno_, K_, U_ and the amounts in Stavka, so a change of
// order must be made in all of them. The last entry is the amount with tax: it stands leftmost on
// the line and has no caption here, since its wording differs between the document footer and the
// report.
constexpr Zbroj kZbrojevi[6] = {
    {"Nabava:", "KncIznos", "UncIznos", 58, 72},
    {"Marža:", "KmarzaIznos", "UmarzaIznos", 103, 117},
    {"Prodaja:", "Kpc1Iznos", "Upc1Iznos", 148, 162},
    {"Rabat:", "KrabatIznos", "UrabatIznos", 193, 207},
    {"Porez:", "KporezIznos", "UporezIznos", 238, 250},
    {"", "Kpc2Iznos", "Upc2Iznos", 0, 25},
};
constexpr double kSirinaZbroja = 27;

constexpr const char* kIznos = ",0.00;;-";

// Takes the band's height as it is at the call, so the height must be set before. It is called
// ahead of the texts, which then lie over the rectangle. Pen and brush share a colour, so no
// outline shows.
TQRShape& Podloga(TQRCustomBand& traka, const std::string& ime, std::uint32_t boja)
{
    auto& p = traka.Add<TQRShape>(ime, 0, 0, kSirina, traka.Height);
    p.Shape = TShapeType::qrsRectangle;
    p.PenColor = boja;
    p.BrushColor = boja;
    return p;
}

std::string Tekst(long double v, const char* uzorak = kIznos)
{
    return FormatFloat(uzorak, double(v));
}

// Adds in the scaled units of Currency, so an amount is brought to that type's precision at the
// addition and not to the two decimals that are printed.
Currency Dodaj(Currency zbroj, long double iznos)
{
    return Currency::FromScaled(zbroj.Raw() + iznos * Currency::Scale);
}

}  // namespace

// glave_ and stavke_ are taken from podaci_, and dokumenti_ and redovi_ are built on them, so the
// members must be initialised in that sequence. All sums start empty in the report's own callback,
// not here.
TKalkulacijaDokumenata::TKalkulacijaDokumenata(const KriterijiKalkulacije& k, bool predracun)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      predracun_(predracun),
      glave_(predracun ? podaci_.taPred : podaci_.taIrnv),
      stavke_(predracun ? podaci_.taPredSt : podaci_.taIrnvSt),
      dokumenti_(glave_),
      redovi_(stavke_)
{
    OtvoriTablice({glave_, stavke_, podaci_.taDnerob}, PutGodine);
    // A second cursor on the delivery notes, with a position of its own; OtpremniceRacuna is given
    // both.
    OtvoriTablicu(storno_.taDnerob, PutGodine);
    OtvoriTablice({podaci_.taRoba, podaci_.taJedinice}, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri, podaci_.taPorPromet}, PutSkupne);
    qrReport.DataSet = &dokumenti_;
    qrReport.PrintIfEmpty = false;
    qrReport.Page.Orientation = TQROrientation::poLandscape;
    qrReport.Font = TReportFont{"Arial CE", 7, true};
    okvir.sirina = kSirina;
    // Set once for the whole run: Glava changes only the range and relies on this index being
    // active.
    stavke_->SetIndexName("god_broj_redbr");

    PostaviOdabir();
    NapraviZaglavlje();
    NapraviGlavu();
    NapraviStavke();
    NapraviZbrojeve();
    // The same object may be run more than once, for instance a preview and then a print; without
    // clearing, the second run would add to the sums and tariffs of the first.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        ukupno_ = {};
        dokument_ = {};
        tarife_.clear();
    };
}

TKalkulacijaDokumenata::~TKalkulacijaDokumenata() = default;

// Turns the chosen criterion into an index and a range on the heads, and words it for the title.
// With "svi" no range is set, so the whole table is listed in the order of the index. It is meant
// to run once per object, because the number of a single document is appended to the title.
void TKalkulacijaDokumenata::PostaviOdabir()
{
    const RasponDokumenata& r = k_.raspon;
    glave_->CancelRange();
    const std::string od = predracun_ ? "od " : "";
    std::string kriterij;
    // Criterion 0 is one document: its number goes into the title and the criteria line stays
    // empty. Criterion 1 selects by number, and any other value by date.
    if (r.kriterij == 0) {
        glave_->SetIndexName("god_broj");
        glave_->SetRange({Variant(r.godina), Variant(r.broj)}, {Variant(r.godina), Variant(r.broj)});
        qrReport.ReportTitle += " br. " + r.brojTekst;
    } else if (r.kriterij == 1) {
        glave_->SetIndexName("god_broj");
        if (r.svi) {
            kriterij = "Kriterij ispisa prema broju: svi računi";
        } else {
            // Both ends carry the year, and both belong to the range: 3 to 5 lists documents 3, 4
            // and 5 of that year.
            glave_->SetRange({Variant(r.godina), Variant(r.brojOd)}, {Variant(r.godina), Variant(r.brojDo)});
            kriterij = "Kriterij ispisa prema broju: " + od + r.brojOdTekst + " do " + r.brojDoTekst;
        }
    } else {
        glave_->SetIndexName("datum");
        if (r.svi) {
            kriterij = "Kriterij ispisa prema datumu: svi računi";
        } else {
            glave_->SetRange({Variant(r.datumOd)}, {Variant(r.datumDo)});
            kriterij = "Kriterij ispisa prema datumu: " + od + r.datumOdTekst + " do " + r.datumDoTekst;
        }
    }
    okvir.tekstNaslova->Caption = qrReport.ReportTitle;
    okvir.kriterij->Caption = kriterij;
}

void TKalkulacijaDokumenata::NapraviZaglavlje()
{
    TQRBand& z = *okvir.zaglavlje;
    z.Name = "rbPageHeader";
    ZaglavljeUJednomRedu();
    // The heading comes from the base class, so the control is looked up and renamed only if it is
    // there.
    if (auto* firma = z.FindControl("qrlFirma")) firma->Name = "lbPartner";
    okvir.podnozje->Name = "rbPageFooter";
    for (const auto& c : okvir.podnozje->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) {
            l->Name = "lbCRight";
            l->Font = TReportFont{"Arial CE", 6};
        }

    TQRBand& n = *okvir.naslov;
    n.Name = "rbTitle";
    okvir.tekstNaslova->Width = kSirina;
    okvir.tekstNaslova->Font = TReportFont{"Arial CE", 12, true};
    okvir.kriterij->Width = kSirina;
    okvir.kriterij->Top = 9;
    // The line describing the filter is left empty for a pro-forma, because Glava does not apply
    // the filter to it.
    RedKriterija("lbKriterij2", 14, predracun_ ? std::string() : k_.Tekst());
}

// Builds the two heading bands and the head row from the same tables of columns, leaving out the
// delivery note for a pro-forma. The pointers kept at the end are what Glava writes to for each
// document.
void TKalkulacijaDokumenata::NapraviGlavu()
{
    auto& stupci = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "rbColumnHeader", 5, 7, true);
    Podloga(stupci, "shColumnHeader", kSiva);
    for (const StupacIspisa& s : kGlava) {
        const char* natpis = predracun_ && std::string(s.ime) == "racun" ? "Predračun" : s.natpis;
        if (predracun_ && std::string(s.ime) == "otpremnica") continue;
        TekstTrake(stupci, std::string("qrl") + s.ime, s.lijevo, 0.5, s.sirina, natpis, s.desno);
    }
    auto& stupci2 = qrReport.AddChildBand(stupci, "rbColumnHeader2", 8.5);
    stupci2.Font = TReportFont{"Arial CE", 7, true};
    // The headings of the item columns make sense only with item rows beneath them.
    stupci2.Enabled = k_.stavke;
    Podloga(stupci2, "shColumnHeader2", kSrebrna);
    for (const StupacIspisa& s : kStavka)
        Prelomljen(TekstTrake(stupci2, std::string("qrl") + s.ime, s.lijevo, 0.3, s.sirina, s.natpis, s.desno));

    auto& glava = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 5);
    glava.Font = TReportFont{"Arial CE", 7, k_.stavke};
    // With items the head is shaded to stand out from its rows; in a list of heads alone a thin
    // line is enough to part them.
    if (k_.stavke)
        Podloga(glava, "shDetail", kSrebrna);
    else
        CrtaTrake(glava, 0.2, kSirina);
    std::vector<TQRLabel*> celije;
    for (const StupacIspisa& s : kGlava) {
        double sirina = s.sirina;
        // Without delivery notes customer and warehouse take the room.
        if (predracun_ && std::string(s.ime) == "otpremnica") continue;
        if (predracun_ && std::string(s.ime) == "lbKupac") sirina = 100;
        // On a pro-forma the customer runs from 68 to 168, and the warehouse from 170 with a width
        // of 107 to the right edge at 277.
        const double lijevo = predracun_ && std::string(s.ime) == "lbSkladiste" ? 170 : s.lijevo;
        if (predracun_ && std::string(s.ime) == "lbSkladiste") sirina = kSirina - 170;
        // Among the head columns only lbKupac and lbSkladiste begin with "l", so the first letter
        // is enough to find the two that get another name on a pro-forma.
        const std::string ime = predracun_ && s.ime[0] == 'l'
                                    ? (std::string(s.ime) == "lbKupac" ? "kupac" : "skladiste")
                                    : std::string(s.ime);
        celije.push_back(&TekstTrake(glava, ime, lijevo, 0.7, sirina, "", s.desno));
    }
    racun = celije[0];
    datum = celije[1];
    dospjece = celije[2];
    lbKupac = celije[3];
    lbSkladiste = celije[4];
    // The null pointer is also the sign by which Glava skips the search for delivery notes.
    otpremnica = predracun_ ? nullptr : celije[5];
    glava.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { Glava(ispisi); };
}

// Runs before the head row of each document and prepares what its items and footer need. Those
// steps come before the early return, so they are done for a document that is left out too.
void TKalkulacijaDokumenata::Glava(bool& ispisi)
{
    TTable* g = glave_;
    const auto broj = [g](const char* polje) { return int(g->FieldByName(polje)->AsInteger()); };
    // The filter concerns invoices only; a pro-forma always passes. Stavka and the footer read the
    // flag later, so it must be set before they run.
    prosao_ = predracun_ || k_.Propusta(g);
    const int godina = broj("Godina"), brojDok = broj("Broj");
    // The items follow the document also when it is left out, so that none counts twice.
    stavke_->CancelRange();
    stavke_->SetRange({Variant(godina), Variant(brojDok)}, {Variant(godina), Variant(brojDok)});
    dokument_ = {};
    // With heads switched off the row is hidden, but prosao_ stays true and the items are still
    // calculated and added.
    ispisi = prosao_ && k_.glave;
    if (!prosao_) return;
    racun->Caption = std::to_string(brojDok) + "/" + std::to_string(godina);
    datum->Caption = g->FieldByName("Datum")->AsString();
    dospjece->Caption = g->FieldByName("Dospjece")->AsString();
    const int kupac = broj("Partner");
    TTable* p = podaci_.taPartneri;
    // A customer missing from the register does not stop the list: the number is printed with a
    // note in place of the name.
    lbKupac->Caption = p->FindKey({Variant(kupac)}) ? std::to_string(kupac) + " " + p->FieldByName("Naziv")->AsString()
                                                    : std::to_string(kupac) + " šifra partnera ne postoji";
    const int skladiste = broj("Skladiste");
    TTable* j = podaci_.taJedinice;
    lbSkladiste->Caption = j->FindKey({Variant(skladiste)})
                               ? std::to_string(skladiste) + " " + j->FieldByName("Naziv")->AsString()
                               : "Skladište " + std::to_string(skladiste);
    if (!otpremnica) return;
    const auto otpremnice = OtpremniceRacuna(podaci_.taDnerob, storno_.taDnerob, Variant(godina), Variant(brojDok));
    // Cleared first, so an invoice without a delivery note does not show the one of the invoice
    // before it.
    otpremnica->Caption.clear();
    if (!otpremnice.empty()) {
        // One note fits the column, and the last of the returned list is taken: number 7 of 2003
        // prints as "7/2003 od" and its date.
        const OtpremnicaUPrimjeni& o = otpremnice.back();
        otpremnica->Caption = std::to_string(o.broj) + "/" + std::to_string(o.godina) + " od " + DateToStr(o.datum);
    }
}

// Builds the item band and the document's footer. The cells are stored in the order of kStavka,
// which Stavka depends on when it fills them.
void TKalkulacijaDokumenata::NapraviStavke()
{
    auto& sub = qrReport.AddSubDetail("rbSubDetail", 4.5);
    sub.DataSet = &redovi_;
    sub.PrintIfEmpty = true;
    sub.Font = TReportFont{"Arial CE", 7};
    for (const StupacIspisa& s : kStavka)
        stavka_.push_back(&TekstTrake(sub, s.ime, s.lijevo, 0.3, s.sirina, "", s.desno));
    CrtaTrake(sub, 4.2, kSirina);
    sub.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { Stavka(ispisi); };

    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbGroupFooter", 6);
    sub.FooterBand = &podnozje;
    for (int i = 0; i < 6; ++i) {
        const Zbroj& z = kZbrojevi[i];
        // The sixth total is left out of this loop's captions and gets its own below, worded for
        // the kind of document and set in bold.
        if (i < 5) TekstTrake(podnozje, std::string("qrl") + z.k, z.lijevo, 0.7, 14, z.natpis);
        K_[i] = &TekstTrake(podnozje, z.k, z.iznos, 0.7, kSirinaZbroja, "", true);
    }
    TekstTrake(podnozje, "qrlKpc2Iznos", 0, 0.7, 25, predracun_ ? "Iznos predračuna:" : "Iznos računa:").Font.Bold =
        true;
    K_[5]->Font.Bold = true;
    podnozje.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        // The footer follows the switch for heads, not the one for items, so a list of heads alone
        // still shows the totals of each document.
        ispisi = prosao_ && k_.glave;
        for (int i = 0; i < 6; ++i) K_[i]->Caption = TekstIznosa(dokument_[i]);
    };
}

// Calculates one row, fills its cells and adds it to the three sets of sums. Discount and margin
// are amounts per unit in the record; the percentages printed are derived from them here.
void TKalkulacijaDokumenata::Stavka(bool& ispisi)
{
    // Two separate conditions: a document that failed the filter is not counted at all, while
    // switched-off items are hidden but still counted.
    ispisi = prosao_ && k_.stavke;
    if (!prosao_) return;
    TTable* t = stavke_;
    const auto broj = [t](const char* polje) { return t->FieldByName(polje)->AsFloat(); };
    StavkaRacuna s;
    s.kolicina = broj("Kolicina");
    s.nc = broj("Nc");
    s.marza = broj("Marza");
    s.rabat = broj("Rabat");
    s.porezStopa = broj("PorezStopa");
    const int tarifa = int(t->FieldByName("PorezTb")->AsInteger());
    const long double q = s.kolicina, p1 = CijenaPrijeRabata(s), p = NetoCijena(s);
    const long double porez = PorezPoJedinici(s);
    // The price with tax is a Currency, so it is already at that type's precision when multiplied
    // by the quantity; the line amount is built from this price and not from the unrounded parts.
    const Currency P = CijenaSPorezomKalkulacije(s);

    const int sifra = int(t->FieldByName("Sifra")->AsInteger());
    TTable* roba = podaci_.taRoba;
    std::string naziv, jedinica;
    // An article missing from the register leaves its name and unit blank, but the number is
    // printed and the row is calculated as usual.
    if (roba->FindKey({Variant(sifra)})) {
        naziv = roba->FieldByName("Naziv")->AsString();
        jedinica = PoljeSifrarnika(
            podaci_.taVri_sif, "jedinice_mjera", int(roba->FieldByName("Jedmj")->AsInteger()), "Skr_naziv");
    }
    // A rate is worked out only where its base is not zero, which avoids a division by zero. A
    // cost of 100 with a margin of 25 gives 25%, and a discount of 10 on a price of 125 gives
    // 8.00%. A zero price leaves the discount rate blank, a zero discount prints a dash.
    const std::string tekstovi[] = {
        t->FieldByName("Redbr")->AsString(),
        std::to_string(sifra) + " " + naziv,
        jedinica,
        Tekst(q, ",0.###"),
        Tekst(s.nc),
        s.nc == 0 ? "" : Tekst(s.marza * 100.0L / s.nc, ",0.####") + "%",
        Tekst(p1),
        p1 == 0 ? "" : (s.rabat == 0 ? std::string("-") : Tekst(s.rabat * 100.0L / p1, ",0.00") + "%"),
        Tekst(p),
        "Tb " + std::to_string(tarifa) + " " + FloatToStr(s.porezStopa) + "%",
        Tekst(porez),
        TekstIznosa(P),
        Tekst(q * P.ToLongDouble()),
    };
    for (std::size_t i = 0; i < stavka_.size(); ++i) stavka_[i]->Caption = tekstovi[i];

    // In the order of kZbrojevi. For a quantity of 2, a cost of 100, a margin of 25 and a discount
    // of 10, the first, second and fourth amounts are 200, 50 and 20. The products are not rounded
    // to the printed decimals before they are added.
    const long double iznosi[6] = {q * s.nc, q * s.marza, p1 * q, q * s.rabat, q * porez, q * P.ToLongDouble()};
    for (int i = 0; i < 6; ++i) {
        dokument_[i] = Dodaj(dokument_[i], iznosi[i]);
        ukupno_[i] = Dodaj(ukupno_[i], iznosi[i]);
    }
    // Every tariff its line, in the order it first appears.
    auto it = std::find_if(tarife_.begin(), tarife_.end(), [tarifa](const Tarifa& x) { return x.sifra == tarifa; });
    if (it == tarife_.end()) {
        Tarifa nova;
        nova.sifra = tarifa;
        // The rate is taken from the item that first brings in the tariff and rounded half to
        // even; later items of the same tariff add tax but do not change it.
        nova.stopa = Currency(Currency::FromDouble(s.porezStopa).Round(RoundingMode::HalfEven));
        tarife_.push_back(nova);
        // Adding to the vector may move its elements and make the old iterator invalid, so it is
        // taken anew.
        it = tarife_.end() - 1;
    }
    // The same product as in the tax total above, so the lines by tariff and the tax of the report
    // rest on the same amounts.
    it->porez = Dodaj(it->porez, q * porez);
}

// Builds the closing bands. Their captions are set just before printing, when the last document
// has been added.
void TKalkulacijaDokumenata::NapraviZbrojeve()
{
    auto& ukupno = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 7, 7, true);
    // For a single document the report total would only repeat the document's own footer.
    ukupno.Enabled = k_.raspon.kriterij != 0;
    CrtaTrake(ukupno, 0.2, kSirina);
    CrtaTrake(ukupno, 6.3, kSirina);
    for (int i = 0; i < 6; ++i) {
        const Zbroj& z = kZbrojevi[i];
        if (i < 5) TekstTrake(ukupno, std::string("qrl") + z.u, z.lijevo, 1.2, 14, z.natpis);
        U_[i] = &TekstTrake(ukupno, z.u, z.iznos, 1.2, kSirinaZbroja, "", true);
    }
    TekstTrake(ukupno, "qrlUpc2Iznos", 0, 1.2, 25, "Iznos izvještaja:");
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        for (int i = 0; i < 6; ++i) U_[i]->Caption = TekstIznosa(ukupno_[i]);
    };

    // The tariffs follow the summary, also where it is left out.
    auto& porez = qrReport.AddChildBand(ukupno, "rbPorez", 10);
    porez.Font = TReportFont{"Arial CE", 7, true};
    TekstTrake(porez, "qrlRekapitulacija", 0, 1, 80, "Rekapitulacija poreza po tarifama:");
    lbPorez = &Prelomljen(TekstTrake(porez, "lbPorez", 0, 5.5, 80));
    iznosPorez = &Prelomljen(TekstTrake(porez, "iznosPorez", 82, 5.5, 30, "", true));
    porez.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        // If no item was counted there is no tariff to list, and the band with its heading is
        // dropped.
        ispisi = !tarife_.empty();
        std::string nazivi, iznosi;
        TTable* pp = podaci_.taPorPromet;
        for (const Tarifa& t : tarife_) {
            // A tariff missing from the register is still listed, with its rate but no name.
            const std::string ime = pp->FindKey({Variant(t.sifra)}) ? pp->FieldByName("Naziv")->AsString() : "";
            // The two texts grow in step, one line per tariff, so that the amount in the right
            // label stands beside its name in the left one. Two tariffs give two lines in each,
            // with no line break after the last.
            if (!nazivi.empty()) nazivi += "\n", iznosi += "\n";
            nazivi += AnsiUpperCase(ime + " " + FormatCurr(",0.00", t.stopa) + "%");
            iznosi += FormatCurr(",0.00", t.porez);
        }
        lbPorez->Caption = nazivi;
        iznosPorez->Caption = iznosi;
    };
}

}  // namespace kontaro
