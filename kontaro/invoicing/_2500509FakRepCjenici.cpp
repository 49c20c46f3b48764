// The printed price list: the address blocks and the title, the columns as
// included, the line of every priced article, the classification groups and
// totals of the internal list, and the texts before and after the items.
#include "kontaro/invoicing/_2500509FakRepCjenici.h"

#include "kontaro/common/Cjenici.h"
#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/NaslovKlasifikacije.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/report/RichText.h"

namespace kontaro {

using namespace report;

namespace {

// Prints the articles of one price list, either as an internal list with group totals and a
// summary or as a list for a customer with address blocks. RasporediStupce comes before the band
// builders, which take their positions from stupci_ and skip a column without a width. At the
// start of a run PripremiPodatke loads prices and stock into cijene_ and zalihe_; Red looks each
// article up there, prints it and adds its values to ukupno_ and grupa_. The flag bezStupaca_ lets
// the closing bands switch off the column captions on pages that follow the items.
constexpr std::uint32_t kSiva = 0xC0C0C0;
constexpr int kNaziv = 2, kNc = 5, kMarza = 7, kPc = 8;  // columns by their place
constexpr int kUsluga = 6;                               // roba.Tip of a service

struct Kolona {
    const char *ime, *natpis;
    double sirina;
    bool desno;
};
// The row order is shared by ukljucen, stupci_, red_, the texts in Red and the constants kNaziv to
// kPc, so a column cannot be moved here alone. The width 0 of the name is not used, as
// RasporediStupce works it out.
constexpr Kolona kKolone[9] = {
    {"redbr", "Red. broj", 12, false},
    {"sifra", "Šifra", 11, false},
    {"naziv", "Naziv artikla-usluge", 0, false},
    {"jedmj", "Jed. mjere", 15, false},
    {"stanje", "    Stanje zaliha", 20, true},
    {"nc", "Nabavna cijena", 20, true},
    {"stopa", "  Stopa marže", 17, true},
    {"marza", "Jedinična marža", 20, true},
    {"pc", "Prodajna cijena", 20, true},
};

// Returns the control so that the caller can still place it, as NapraviZbroj does with Top.
TQRRichText& Tekst(TQRCustomBand& traka, const std::string& ime, double sirina, const std::string& rtf)
{
    auto& t = traka.Add<TQRRichText>(ime, 0, 0.5, sirina, 4);
    t.Font = TReportFont{"Arial CE", 9};
    t.Lines = rtf;
    return t;
}

}  // namespace

Tfm2500509FakRepCjenici::Tfm2500509FakRepCjenici(const KriterijiCjenika& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      artikli_(podaci_.taRoba)
{
    OtvoriTablicu(podaci_.taZalrob, PutGodine);
    OtvoriTablice({podaci_.taRoba, podaci_.taKlas, podaci_.taCjenici, podaci_.taCjeniciPop}, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri}, PutSkupne);
    qrReport.DataSet = &artikli_;
    qrReport.PrintIfEmpty = false;
    RasporediStupce();

    ZaglavljeUJednomRedu();
    for (const auto& c : okvir.podnozje->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) l->Font.Size = 5;
    if (!k_.interni) {
        // The page number alone, from the second page.
        for (const char* ime : {"qrlFirma", "qrsIspisano"})
            if (auto* c = okvir.zaglavlje->FindControl(ime)) c->Enabled = false;
        okvir.zaglavlje->BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = qrReport.PageNumber() > 1; };
    }
    NapraviNaslov();
    NapraviStupce();
    if (k_.artikli.redoslijed == 2) NapraviGrupu();
    NapraviRed();
    NapraviZbroj();
    // Prices and stock are read anew for every run. Without the reset of bezStupaca_ a second run
    // would print no column captions, since the end of the first one leaves it set.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        PripremiPodatke();
        redniBroj_ = 0;
        ukupno_ = {};
        grupa_ = {};
        bezStupaca_ = false;
    };
}

Tfm2500509FakRepCjenici::~Tfm2500509FakRepCjenici() = default;

// On a width of 190 with every column included, the six to the right of the name take 20 + 20 + 17
// + 20 + 20 + 15 = 112 and begin at 78. The name begins at 13 + 11 + 1 = 25 and gets 78 - 1 - 25 =
// 52. With only the unit and the selling price on the right it gets 155 - 1 - 25 = 129. A column
// left out is skipped and gives its room to the name.
void Tfm2500509FakRepCjenici::RasporediStupce()
{
    // The margin rate and the margin amount hang on one switch and appear together.
    const bool ukljucen[9] = {true, true, true, true, k_.stanje, k_.nc, k_.marza, k_.marza, k_.pc};
    // From the right margin leftwards; the name takes what is left.
    double x = okvir.sirina;
    for (int i = 8; i > kNaziv; --i) {
        if (!ukljucen[i]) continue;
        x -= kKolone[i].sirina;
        stupci_[std::size_t(i)] = {x, kKolone[i].sirina};
    }
    stupci_[0] = {0, kKolone[0].sirina};
    stupci_[1] = {kKolone[0].sirina + 1, kKolone[1].sirina};
    const double naziv = stupci_[1].lijevo + stupci_[1].sirina + 1;
    stupci_[kNaziv] = {naziv, x - 1 - naziv};
}

// Builds the opening as a chain of child bands: recipient, title, text before the items. The title
// hangs on the recipient's band on an internal list too, where that band is disabled.
void Tfm2500509FakRepCjenici::NapraviNaslov()
{
    // The frame's title band stays empty: the blocks follow it in order.
    okvir.naslov->Enabled = false;
    adrese_ = DodajAdrese(qrReport, *okvir.naslov, podaci_.taPartneri, podaci_.taVri_sif, false);
    TQRCustomBand& primalac = *adrese_.rbAdresa2;
    if (k_.interni) {
        adrese_.rbAdresa1->Enabled = false;
        primalac.Enabled = false;
    } else {
        adrese_.lbMjestoDatum->Caption = adrese_.mjestoFirme + ", " + k_.datum;
        // Three cases: without an address the place and date move up into a band cut to 6, a
        // customer found in the partner table fills the block, and one not found has it cleared.
        if (!k_.adresaKupca) {
            // The place and date alone.
            for (const auto& c : primalac.Controls())
                if (c.get() != adrese_.lbMjestoDatum) c->Enabled = false;
            adrese_.lbMjestoDatum->Top = 0.5;
            primalac.Height = 6;
        } else if (NadjiPoIndeksu(podaci_.taPartneri, "", {Variant(k_.kupac)})) {
            adrese_.primalac.Popuni(podaci_.taPartneri, podaci_.taVri_sif);
        } else {
            adrese_.primalac.Isprazni();
        }
    }

    auto& naslov = qrReport.AddChildBand(primalac, "rbNaslov", 26);
    auto& tekst = TekstTrake(naslov, "lbNaslov", 0, 1, okvir.sirina, k_.naslov);
    tekst.Font = TReportFont{"Arial CE", 14, true};
    tekst.Height = 7;
    tekst.Alignment = TAlignment::taCenter;
    lbKriterij1 =
        &TekstTrake(naslov, "lbKriterij1", 0, 10, okvir.sirina, "Cjenik: " + k_.cjenikTekst + " " + k_.cjenikNaziv);
    lbKriterij2 = &TekstTrake(naslov,
                              "lbKriterij2",
                              0,
                              15,
                              okvir.sirina,
                              k_.svaSkladista ? std::string("Skladište: sva skladišta")
                                              : "Skladište: " + k_.skladisteTekst + " " + k_.skladisteNaziv);
    // The call also matters for the register itself, as nothing else in this file orders or
    // narrows taRoba.
    lbKriterij3 = &TekstTrake(naslov, "lbKriterij3", 0, 20, okvir.sirina, OgraniciArtikle(podaci_.taRoba, k_.artikli));

    auto& prije = qrReport.AddChildBand(naslov, "rbTekstPrije", 5);
    prije.Enabled = k_.tekstPrije;
    Tekst(prije, "tekstPrije", okvir.sirina, k_.tekstPrijeRtf);
}

void Tfm2500509FakRepCjenici::NapraviStupce()
{
    auto& stupci = TrakaIzvjestaja(qrReport, TQRBandType::rbColumnHeader, "rbColumnHeader", 5.5, 7, true);
    // The grey rectangle is added before the captions so that they are drawn over it.
    auto& podloga = stupci.Add<TQRShape>("shColumnHeader", 0, 0, okvir.sirina, stupci.Height);
    podloga.Shape = TShapeType::qrsRectangle;
    podloga.PenColor = kSiva;
    podloga.BrushColor = kSiva;
    for (std::size_t i = 0; i < stupci_.size(); ++i)
        if (stupci_[i].sirina > 0)
            Prelomljen(TekstTrake(stupci,
                                  std::string("qrl") + kKolone[i].ime,
                                  stupci_[i].lijevo,
                                  0.5,
                                  stupci_[i].sirina,
                                  kKolone[i].natpis,
                                  kKolone[i].desno));
    // When the closing text runs on to a new page, that page would otherwise carry column captions
    // with no items below them.
    stupci.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { ispisi = !bezStupaca_; };
}

void Tfm2500509FakRepCjenici::NapraviGrupu()
{
    TTable* roba = podaci_.taRoba;
    auto& grupa = qrReport.AddGroup("rbGroup", 6, "");
    grupa.Font = TReportFont{"Arial CE", 9, true};
    grupa.KeyOf = [roba] { return roba->FieldByName("Klas")->AsString(); };
    lbKlasifikacija = &TekstTrake(grupa, "lbKlasifikacija", 0, 1, okvir.sirina);
    grupa.BeforePrint = [this, roba](TQRCustomBand&, bool&) {
        lbKlasifikacija->Caption = NaslovKlasifikacije(podaci_.taKlas, roba->FieldByName("Klas")->AsString());
        grupa_ = {};
    };
    // A customer's list gets the classification headings but no group totals, so the footer is
    // built for the internal list alone.
    if (!k_.interni) return;
    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 6, 8, true);
    grupa.FooterBand = &podnozje;
    G_ = Zbroj(podnozje, "Ukupno klasifikacija", "G");
    podnozje.BeforePrint = [this](TQRCustomBand&, bool& ispisi) {
        // The footer is dropped when its three sums are all zero. That covers a classification
        // with no printed article and also one whose printed articles have no stock, since the
        // sums are stock times unit value.
        ispisi = grupa_ != Zbrojevi{};
        for (std::size_t i = 0; i < 3; ++i)
            if (G_[i]) G_[i]->Caption = TekstIznosa(grupa_[i], ",0.00");
    };
}

// Shared by the group footer and the summary, with ime keeping their label names apart. The result
// holds null for a column left out, which is why the callers test each pointer. The label ends
// where the column ends: for a column at 170 of width 20 it starts at 170 + 20 - 30 = 160 and ends
// at 190.
std::array<TQRLabel*, 3> Tfm2500509FakRepCjenici::Zbroj(TQRCustomBand& traka, const std::string& natpis,
                                                        const std::string& ime)
{
    CrtaTrake(traka, 0.3, okvir.sirina);
    TekstTrake(traka, "qrl" + ime + "Natpis", stupci_[kNaziv].lijevo, 1, 60, natpis);
    std::array<TQRLabel*, 3> zbrojevi{};
    const int stupac[3] = {kNc, kMarza, kPc};
    for (std::size_t i = 0; i < 3; ++i) {
        const Polozaj& p = stupci_[std::size_t(stupac[i])];
        // A total may need more room than its column: it grows to the left.
        if (p.sirina > 0)
            zbrojevi[i] = &TekstTrake(traka, ime + kKolone[stupac[i]].ime, p.lijevo + p.sirina - 30, 1, 30, "", true);
    }
    return zbrojevi;
}

void Tfm2500509FakRepCjenici::NapraviRed()
{
    auto& red = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 5, 8);
    for (std::size_t i = 0; i < red_.size(); ++i)
        if (stupci_[i].sirina > 0)
            red_[i] = &TekstTrake(red, kKolone[i].ime, stupci_[i].lijevo, 0.5, stupci_[i].sirina, "", kKolone[i].desno);
    // The name's cell is used without a test, so the included columns must leave the name a width
    // above 0.
    Prelomljen(*red_[kNaziv]);
    auto& crta = red.Add<TQRShape>("shDetail", 0, 4.7, okvir.sirina, 0.2);
    crta.Shape = TShapeType::qrsHorLine;
    crta.PenColor = kSiva;
    crtaReda_ = &crta;
    red.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { Red(ispisi); };

    // The description is a child band and so follows its article's line. It starts disabled, and
    // Red switches it on for an article that has a text.
    opis_ = &qrReport.AddChildBand(red, "rbOpis", 5);
    auto& opis = opis_->Add<TQRDBRichText>("dbOpis", stupci_[kNaziv].lijevo, 0, stupci_[kNaziv].sirina, 4);
    opis.Font = TReportFont{"Arial CE", 8};
    opis.DataSet = &artikli_;
    opis.DataField = "Opis";
    auto& crtaOpisa = opis_->Add<TQRShape>("shOpis", 0, 4.7, okvir.sirina, 0.2);
    crtaOpisa.Shape = TShapeType::qrsHorLine;
    crtaOpisa.PenColor = kSiva;
    opis_->Enabled = false;
}

// Turns the price list and the stock into two maps keyed by article, so that Red needs no search
// in either table. Both tables have their range lifted before the index changes and again after
// reading.
void Tfm2500509FakRepCjenici::PripremiPodatke()
{
    cijene_.clear();
    TTable* c = podaci_.taCjenici;
    c->CancelRange();
    c->SetIndexName("sifra_artikl");
    c->SetRange({Variant(k_.cjenik)}, {Variant(k_.cjenik)});
    TField* artikl = c->FieldByName("Artikl");
    TField* stopa = c->FieldByName("MarzaStopa");
    TField* cijena = c->FieldByName("Cijena1");
    // The pair holds the margin rate first and the price second. If an article occurs twice in the
    // list, the later record wins.
    for (c->First(); !c->Eof(); c->Next()) cijene_[int(artikl->AsInteger())] = {stopa->AsFloat(), cijena->AsFloat()};
    c->CancelRange();

    zalihe_.clear();
    TTable* z = podaci_.taZalrob;
    z->CancelRange();
    z->SetIndexName(k_.svaSkladista ? "sifra" : "skladiste_sifra");
    if (!k_.svaSkladista) z->SetRange({Variant(k_.skladiste)}, {Variant(k_.skladiste)});
    TField* sifra = z->FieldByName("Sifra");
    TField* stanje = z->FieldByName("Stanje");
    TField* cijenaZalihe = z->FieldByName("Cijena");
    for (z->First(); !z->Eof(); z->Next()) {
        Zaliha& s = zalihe_[int(sifra->AsInteger())];
        // Over all warehouses an article can have several records, so stock and value are added up
        // and the price follows later. For one warehouse the record's own stock and price are
        // taken.
        if (k_.svaSkladista) {
            s.stanje = Dodano(s.stanje, stanje->AsFloat());
            s.vrijednost = Dodano(s.vrijednost, static_cast<long double>(stanje->AsFloat()) * cijenaZalihe->AsFloat());
        } else {
            s.stanje = Currency::FromDouble(stanje->AsFloat());
            s.cijena = Currency::FromDouble(cijenaZalihe->AsFloat());
        }
    }
    z->CancelRange();
    // The price over all warehouses is an average weighted by stock: 10 at 2.00 and 30 at 4.00
    // give 140 / 40 = 3.50. A stock that adds up to 0, such as 5 and -5, gets the price 0 instead
    // of a division by zero.
    if (k_.svaSkladista)
        for (auto& [artikl, s] : zalihe_) s.cijena = s.stanje == Currency() ? Currency() : s.vrijednost / s.stanje;
}

void Tfm2500509FakRepCjenici::Red(bool& ispisi)
{
    TTable* roba = podaci_.taRoba;
    // Switched off before any return, because the band keeps its last state and a skipped article
    // would otherwise inherit the setting of the one before.
    opis_->Enabled = false;
    const int sifra = int(roba->FieldByName("Sifra")->AsInteger());
    const auto redak = cijene_.find(sifra);
    // An article counts as priced when its rate or its price differs from 0; one with both at 0 is
    // treated like one missing from the list.
    ispisi = redak != cijene_.end() && (redak->second.first != 0 || redak->second.second != 0);
    if (!ispisi) return;
    Zaliha z;
    // An article without a stock record keeps the empty Zaliha and can still be printed.
    if (const auto it = zalihe_.find(sifra); it != zalihe_.end()) z = it->second;
    const CijenaIspisaCjenika c = IzracunajCijenuIspisa(z.cijena, redak->second.first, redak->second.second);
    const Currency nula;
    // Without stock means exactly 0, so a negative stock stays on the list, and services are
    // exempt from the test. The price tested is the calculated one, not the stored one. Both tests
    // precede ++redniBroj_, which keeps the printed numbering free of gaps.
    if ((k_.bezZalihe && z.stanje == nula && roba->FieldByName("Tip")->AsInteger() != kUsluga) ||
        (k_.bezCijene && c.cijena == nula)) {
        ispisi = false;
        return;
    }
    const std::string tekstovi[9] = {
        std::to_string(++redniBroj_),
        std::to_string(sifra),
        roba->FieldByName("Naziv")->AsString(),
        PoljeSifrarnika(podaci_.taVri_sif, "jedinice_mjera", int(roba->FieldByName("Jedmj")->AsInteger()), "Skr_naziv"),
        TekstIznosa(z.stanje, ",0.###;;-"),
        TekstIznosa(z.cijena),
        c.marzaStopa == nula ? std::string("-") : TekstIznosa(c.marzaStopa, ",0.00") + "%",
        TekstIznosa(c.marza),
        TekstIznosa(c.cijena),
    };
    for (std::size_t i = 0; i < red_.size(); ++i)
        if (red_[i]) red_[i]->Caption = tekstovi[i];
    // The description is judged by its plain text, so one that holds nothing but formatting or
    // blanks prints no band. When it does print, the line below the article gives way to the one
    // below the description.
    const bool opis = k_.opis && !Trim(RichTextPlain(roba->FieldByName("Opis")->AsString())).empty();
    opis_->Enabled = opis;
    crtaReda_->Enabled = !opis;

    // Totals are stock times unit value, in the order of the columns in Zbroj: a stock of 40 at
    // 3.50 adds 140 to the purchase total. A negative stock lowers them.
    const Currency vrijednosti[3] = {z.stanje * z.cijena, z.stanje * c.marza, z.stanje * c.cijena};
    for (std::size_t i = 0; i < 3; ++i) {
        ukupno_[i] += vrijednosti[i];
        grupa_[i] += vrijednosti[i];
    }
}

void Tfm2500509FakRepCjenici::NapraviZbroj()
{
    auto& ukupno = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 7, 8, true);
    ukupno.Enabled = k_.interni;
    U_ = Zbroj(ukupno, "Sumarno za izvještaj", "U");
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        // Set as the summary starts, so that a page begun after it has no column captions.
        bezStupaca_ = true;
        for (std::size_t i = 0; i < 3; ++i)
            if (U_[i]) U_[i]->Caption = TekstIznosa(ukupno_[i], ",0.00");
    };
    // It follows the summary also where that is left out.
    auto& iza = qrReport.AddChildBand(ukupno, "rbTekstIza", 6);
    iza.Enabled = k_.tekstIza;
    Tekst(iza, "tekstIza", okvir.sirina, k_.tekstIzaRtf).Top = 1.5;
    // Repeated here because the summary, whose handler sets the same flag, is disabled on a list
    // that is not internal.
    iza.BeforePrint = [this](TQRCustomBand&, bool&) { bezStupaca_ = true; };
}

}  // namespace kontaro
