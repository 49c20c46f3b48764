// The sales recapitulation by article: its criteria lines, the columns, the
// line of every article sold, the classification groups and the totals.
#include "kontaro/invoicing/_2500506FakRepRekapart.h"

#include "kontaro/common/AdreseDokumenta.h"
#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/NaslovKlasifikacije.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/NumberFormat.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Walks the article register and prints a line for an article when the sales figures hold a
// quantity for it. The constructor opens the tables, sets the date range and builds the bands,
// while the printing itself runs in the BeforePrint handlers it leaves behind. SaberiProdaju fills
// prodaja_ when a run starts, Red looks the current article up there and adds its amounts to
// ukupno_ and grupa_, and the summary and the group footer print those sums. The order heading,
// lines, footer matters, since the heading clears grupa_ for the lines that follow.
struct Kolona {
    const char *ime, *natpis;
    double lijevo, sirina;
    bool desno;
};
// The row order is shared: Red fills red_ by the same index, and the sums count on from
// kPrviZbroj. A column moved here must move in tekstovi too. The last one ends at 165 + 25 = 190.
constexpr Kolona kStupci[8] = {
    {"sifra", "Šifra", 0, 10, false},
    {"naziv", "Naziv artikla-usluge", 11, 45, false},
    {"jedmj", "J.mj.", 57, 9, false},
    {"kolicina", "Količina", 66, 16, true},
    {"nabava", "Nabavna vrijednost ", 82, 27, true},
    {"prodaja", "      Prodaja (s popustom)", 109, 28, true},
    {"marza", "             Marža (s popustom)", 137, 28, true},
    {"zadnjaCijena", "  Zadnja cijena", 165, 25, true},
};
constexpr int kPrviZbroj = 4;  // the three sums stand under columns 4 to 6

}  // namespace

// The handlers run long after the constructor has returned, so they read the criteria from the
// copy k_ and not from k.
Tfm2500506FakRepRekapart::Tfm2500506FakRepRekapart(const KriterijiRekapitulacije& k)
    : TObrazacIzvjestaja(k.naslov, k.kopije),
      k_(k),
      artikli_(podaci_.taRoba)
{
    OtvoriTablice({podaci_.taIrnv, podaci_.taIrnvSt}, PutGodine);
    OtvoriTablice({podaci_.taRoba, podaci_.taKlas}, PutSkupnePar);
    OtvoriTablicu(podaci_.taVri_sif, PutSkupne);
    qrReport.DataSet = &artikli_;
    qrReport.PrintIfEmpty = false;

    ZaglavljeUJednomRedu();
    for (const auto& c : okvir.podnozje->Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) l->Font.Size = 6;

    TTable* irnv = podaci_.taIrnv;
    // The bounds of a range are read against the index in force, so "datum" is chosen before
    // SetRange. The range stays on the table, which SaberiProdaju is handed when printing starts.
    irnv->SetIndexName("datum");
    irnv->CancelRange();
    std::string datumi = "Računi za cijelo razdoblje";
    if (!k_.sviDatumi) {
        irnv->SetRange({Variant(k_.datumOd)}, {Variant(k_.datumDo)});
        datumi = "Računi za razdoblje od " + k_.datumOdTekst + " do " + k_.datumDoTekst;
    }
    podaci_.taIrnvSt->SetIndexName("god_broj_redbr");
    lbKriterij1 = okvir.kriterij;
    lbKriterij1->Name = "lbKriterij1";
    lbKriterij1->Caption = datumi;
    // Nothing else here orders or narrows taRoba, so this call is needed for more than the caption
    // it returns.
    lbKriterij2 = &RedKriterija("lbKriterij2", 16, OgraniciArtikle(podaci_.taRoba, k_.artikli));
    lbKriterij3 = &RedKriterija("lbKriterij3", 21, k_.Tekst());

    const auto st = [](int i) {
        const Kolona& s = kStupci[i];
        return TObrazacIzvjestaja::Stupac{s.natpis, s.lijevo, s.sirina, s.desno};
    };
    // Seven points, so that the long captions keep apart.
    for (const auto& c : Stupci({{st(0), st(1), st(2), st(3), st(4), st(5), st(6), st(7)}}).Controls())
        if (auto* l = dynamic_cast<TQRLabel*>(c.get())) l->Font.Size = 7;
    // The groups go by a change of Klas and need the register in classification order. Sorted by
    // name or code, one classification could open many times.
    if (k_.artikli.redoslijed == 2) NapraviGrupu();
    NapraviRed();
    NapraviZbroj();

    // The figures are gathered and the sums cleared per run, not in the constructor. Otherwise a
    // second run of the same report would turn a total of 100 into 200.
    qrReport.BeforePrint = [this](TQuickRep&, bool&) {
        prodaja_ = SaberiProdaju(podaci_.taIrnv, podaci_.taIrnvSt, k_);
        brojArtikala_ = 0;
        ukupno_ = {};
        grupa_ = {};
    };
}

Tfm2500506FakRepRekapart::~Tfm2500506FakRepRekapart() = default;

void Tfm2500506FakRepRekapart::NapraviGrupu()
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

    auto& podnozje = TrakaIzvjestaja(qrReport, TQRBandType::rbGroupFooter, "rbGroupFooter", 6, 8, true);
    grupa.FooterBand = &podnozje;
    CrtaTrake(podnozje, 0.3, okvir.sirina);
    for (int i = 0; i < 3; ++i) {
        const Kolona& s = kStupci[kPrviZbroj + i];
        G_[std::size_t(i)] = &TekstTrake(podnozje, std::string("G") + s.ime, s.lijevo, 1, s.sirina, "", true);
    }
    // The footer prints unconditionally, so a classification without a printed article shows three
    // zero sums.
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        for (std::size_t i = 0; i < 3; ++i) G_[i]->Caption = TekstIznosa(grupa_[i], ",0.00");
    };
}

void Tfm2500506FakRepRekapart::NapraviRed()
{
    auto& red = TrakaIzvjestaja(qrReport, TQRBandType::rbDetail, "rbDetail", 5, 8);
    for (std::size_t i = 0; i < red_.size(); ++i) {
        const Kolona& s = kStupci[i];
        red_[i] = &TekstTrake(red, s.ime, s.lijevo, 0.5, s.sirina, "", s.desno);
    }
    Prelomljen(*red_[1]);
    red.BeforePrint = [this](TQRCustomBand&, bool& ispisi) { Red(ispisi); };
}

// An article without sales, or with a quantity of 0, returns before the sums and the count. With 3
// sold and 3 returned it leaves no line, and whatever its purchase value or margin came to stays
// out of the totals.
void Tfm2500506FakRepRekapart::Red(bool& ispisi)
{
    TTable* roba = podaci_.taRoba;
    const auto it = prodaja_.find(int(roba->FieldByName("Sifra")->AsInteger()));
    ispisi = it != prodaja_.end() && it->second.kolicina != Currency();
    if (!ispisi) return;
    const ProdajaArtikla& p = it->second;
    const std::string tekstovi[8] = {
        roba->FieldByName("Sifra")->AsString(),
        roba->FieldByName("Naziv")->AsString(),
        PoljeSifrarnika(podaci_.taVri_sif, "jedinice_mjera", int(roba->FieldByName("Jedmj")->AsInteger()), "Skr_naziv"),
        TekstIznosa(p.kolicina, ",0.###"),
        TekstIznosa(p.nabava),
        TekstIznosa(p.prodaja),
        TekstIznosa(p.marza),
        TekstIznosa(p.zadnjaCijena, ",0.00"),
    };
    for (std::size_t i = 0; i < red_.size(); ++i) red_[i]->Caption = tekstovi[i];
    // The same order as the columns from kPrviZbroj on: purchase value under column 4, sales under
    // 5, margin under 6.
    const Currency iznosi[3] = {p.nabava, p.prodaja, p.marza};
    for (std::size_t i = 0; i < 3; ++i) {
        ukupno_[i] += iznosi[i];
        grupa_[i] += iznosi[i];
    }
    ++brojArtikala_;
}

void Tfm2500506FakRepRekapart::NapraviZbroj()
{
    auto& ukupno = TrakaIzvjestaja(qrReport, TQRBandType::rbSummary, "rbSummary", 8, 8, true);
    CrtaTrake(ukupno, 0.5, okvir.sirina);
    lbBrojArtikala = &TekstTrake(ukupno, "lbBrojArtikala", 0, 2, 94);
    for (int i = 0; i < 3; ++i) {
        const Kolona& s = kStupci[kPrviZbroj + i];
        U_[std::size_t(i)] = &TekstTrake(ukupno, std::string("U") + s.ime, s.lijevo, 2, s.sirina, "", true);
    }
    // The captions are set as the band prints, because the sums and the count are complete only
    // after the last article line.
    ukupno.BeforePrint = [this](TQRCustomBand&, bool&) {
        lbBrojArtikala->Caption = "Ukupno artikala i usluga u izvještaju: " + std::to_string(brojArtikala_);
        for (std::size_t i = 0; i < 3; ++i) U_[i]->Caption = TekstIznosa(ukupno_[i], ",0.00");
    };
}

}  // namespace kontaro
