// The printed order: its bands, each order's head and items, the order total
// in figures and words.
#include "kontaro/invoicing/_2500503FakRepNarudzba.h"

#include "kontaro/common/DijeloviIzvjestaja.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010200FuncSpec.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

using namespace report;

namespace {

// Prints purchase orders as letters, taking one naru record at a time with its naruSt rows beneath
// it. The constructor opens the tables, selects the orders and builds the bands; the rest happens
// in callbacks while the report runs. For an order PripremiNarudzbu fills the head, places the
// item cursor and zeroes the total, then SljedecaStavka delivers one row per call and adds its
// amount, and the footer reads the finished sum. That order matters, because ukupnoNaru_ and the
// cursor on naruSt are shared between these steps.
constexpr StupacIspisa kStupci[] = {
    {"redbr", "R.br.", 0, 8, true},
    {"sifra", "Šifra", 9, 12, true},
    {"artikl", "Naziv artikla-usluge", 23, 87, false},
    {"jedmj", "J.mj.", 112, 10, false},
    {"kolicina", "Količina", 122, 20, true},
    {"cijena", "Cijena", 142, 23, true},
    {"iznosStavke", "Iznos stavke", 165, 24.8, true},
};

constexpr const char* kFormatCijene = ",0.00;; ";

}  // namespace

// The initialiser of narudzbe_ reads podaci_.taNaru, so podaci_ has to stay declared ahead of
// narudzbe_ in the class. In the body the item band has to be built before the footer, which looks
// it up by name.
Tfm2500503FakRepNarudzba::Tfm2500503FakRepNarudzba(const KriterijiDokumenta& k)
    : TIspisPisma(k.kopije),
      k_(k),
      narudzbe_(podaci_.taNaru)
{
    CekajProzor("otvori", {"Pričekajte", "Priprema izvještaja..."});
    struct Zatvori {
        // The destructor closes the wait window on leaving the constructor, also when opening a
        // table or building a band throws.
        ~Zatvori() { CekajProzor("zatvori", {}); }
    } zatvori;

    OtvoriTablice({podaci_.taNaru, podaci_.taNaruSt}, PutGodine);
    OtvoriTablicu(podaci_.taRoba, PutSkupnePar);
    OtvoriTablice({podaci_.taVri_sif, podaci_.taPartneri}, PutSkupne);
    qrReport.DataSet = &narudzbe_;
    qrReport.PrintIfEmpty = false;
    qrReport.Font = TReportFont{"Arial CE", 8};

    OdaberiDokumente(podaci_.taNaru, k_.raspon, "Narudžba", "Sve narudžbe");
    NapraviZaglavljeStranice();
    NapraviGlavu();
    NapraviStavke();
    NapraviPodnozje();
    // Criterion 0 is the single order, which gets no recapitulation.
    NapraviRekapitulaciju(k_.raspon.kriterij != 0);
    PocinjeIspis([this] { podaci_.taNaruSt->SetIndexName("god_broj_redbr"); });
}

Tfm2500503FakRepNarudzba::~Tfm2500503FakRepNarudzba() = default;

void Tfm2500503FakRepNarudzba::NapraviGlavu()
{
    auto& detail = qrReport.AddBand(TQRBandType::rbDetail, "rbDetail", 0);
    detail.ForceNewPage = true;
    detail.BeforePrint = [this](TQRCustomBand&, bool&) { Javi([this] { PripremiNarudzbu(); }); };

    adrese_ = DodajAdrese(qrReport, detail, podaci_.taPartneri, podaci_.taVri_sif, true);

    auto& naslov = qrReport.AddChildBand(*adrese_.rbAdresa2, "rbNaslov", 16);
    lbNaslov = &Natpis(naslov, "QRSysData1", 0, 3, kSirina);
    lbNaslov->Font = TReportFont{"Arial CE", 14, true};
    lbNaslov->Height = 7;
    lbNaslov->Alignment = report::TAlignment::taCenter;
    lbVeza = &Natpis(naslov, "lbVeza", 0, 11, kSirina);
    auto& prije = qrReport.AddChildBand(naslov, "rbTekstPrije", 4.5);
    tekstPrije = &BogatiTekst(prije, "tekstPrije", 0, kSirina);
}

void Tfm2500503FakRepNarudzba::NapraviStavke()
{
    NapraviTrakuStavaka(kStupci, [this] { return SljedecaStavka(); });
    kolicina = Celija("kolicina");
    cijena = Celija("cijena");
    iznosStavke = Celija("iznosStavke");
}

void Tfm2500503FakRepNarudzba::NapraviPodnozje()
{
    const double x = kSirina - kIznos;
    auto& podnozje = qrReport.AddBand(TQRBandType::rbGroupFooter, "rbFooterDokument", 11);
    // The cast result is used unchecked, so a band named "rbSubDetail" must already exist here;
    // NapraviStavke therefore runs first.
    dynamic_cast<TQRSubDetail*>(qrReport.FindBand("rbSubDetail"))->FooterBand = &podnozje;
    CrtaTrake(podnozje, 0.3, kSirina);
    auto& natpis = Natpis(podnozje, "lbSveukupno", 80, 1.5, x - 82, "SVEUKUPNO NARUDŽBA", true, true);
    natpis.Font.Size = 9;
    iznosNaru = &Natpis(podnozje, "iznosNaru", x, 1.5, kIznos, "", true, true);
    iznosNaru->Font.Size = 9;
    lbSlovima = &Prelomljen(Natpis(podnozje, "lbSlovima", 0, 6.5, kSirina));
    // The total is complete only once the items have gone through, so both captions are set when
    // the footer is about to print and not while it is built.
    podnozje.BeforePrint = [this](TQRCustomBand&, bool&) {
        iznosNaru->Caption = Iznos(",0.00", ukupnoNaru_, " ");
        lbSlovima->Caption = ukupnoNaru_.IsZero() ? "" : "Slovima: " + IznosSlovima(ukupnoNaru_);
    };
    auto& iza = qrReport.AddChildBand(podnozje, "rbTekstIza", 4.5);
    TekstIza = &BogatiTekst(iza, "TekstIza", 0, kSirina);
    auto& potpisi = qrReport.AddChildBand(iza, "rbPotpisi", 14);
    Natpis(potpisi, "lbIzradio", 0, 8, 90, "Izradio:");
    Natpis(potpisi, "lbOdgovornaOsoba", 100, 8, 89.8, "Odgovorna osoba:", true);
}

void Tfm2500503FakRepNarudzba::PripremiNarudzbu()
{
    TTable* g = podaci_.taNaru;
    const int godina = int(g->FieldByName("Godina")->AsInteger());
    const int broj = int(g->FieldByName("Broj")->AsInteger());
    TTable* partneri = podaci_.taPartneri;
    // A null partner is ruled out before the lookup. The box is emptied in the other case,
    // otherwise the supplier of the preceding order would stay in it.
    if (!g->FieldByName("Partner")->IsNull() && partneri->FindKey({g->FieldByName("Partner")->Value()}))
        adrese_.primalac.Popuni(partneri, podaci_.taVri_sif);
    else
        adrese_.primalac.Isprazni();
    adrese_.lbMjestoDatum->Caption = adrese_.mjestoFirme + ", " + g->FieldByName("Datum")->AsString();
    lbNaslov->Caption = "Narudžba br. " + std::to_string(broj) + "/" + std::to_string(godina);
    const std::string veza = Trim(g->FieldByName("Veza")->AsString());
    lbVeza->Caption = veza.empty() ? "" : "Veza: " + veza;
    try {
        tekstPrije->Lines = g->FieldByName("TekstPrije")->AsString();
        TekstIza->Lines = g->FieldByName("TekstIza")->AsString();
    } catch (const std::exception&) {
        // a text that cannot be read prints empty
    }

    TTable* s = podaci_.taNaruSt;
    s->CancelRange();
    s->SetIndexName("god_broj_redbr");
    // Both ends are the same year and number without a line number, so the range takes in the
    // whole order: for 12/2001 it runs from (2001, 12) to (2001, 12) and yields its rows in index
    // order.
    s->SetRange({Variant(godina), Variant(broj)}, {Variant(godina), Variant(broj)});
    s->First();
    // The control is reused from order to order, so without this reset the second order would also
    // carry the first one's amounts.
    ukupnoNaru_ = Currency();
    Ispisan();
}

// Fills the cells from the current row, then moves the cursor on and returns true; at the end of
// the range the answer comes from KrajStavaka. After a call the cursor therefore stands one row
// past the one shown.
bool Tfm2500503FakRepNarudzba::SljedecaStavka()
{
    TTable* t = podaci_.taNaruSt;
    if (t->Eof()) return KrajStavaka();
    TTable* roba = podaci_.taRoba;
    const bool nadjen = !t->FieldByName("Sifra")->IsNull() && roba->FindKey({t->FieldByName("Sifra")->Value()});
    PrikaziArtikl(t, roba, nadjen, "", podaci_.taVri_sif, k_.opis);

    const double kol = t->FieldByName("Kolicina")->AsFloat();
    const double cij = t->FieldByName("Cijena")->AsFloat();
    kolicina->Caption = FormatFloat(",0.###;;-", kol);
    cijena->Caption = FormatFloat(kFormatCijene, cij);
    iznosStavke->Caption = FormatFloat(kFormatCijene, cij * kol);
    // The product goes in before it is cut to the two printed decimals, so the total may differ
    // from the sum of the printed amounts: three rows of 1 x 1.004 print 1.00 each, yet the total
    // is 3.012 and prints 3.01.
    ukupnoNaru_ = Dodano(ukupnoNaru_, cij * kol);
    DodajIznosUIzvjestaj(cij * kol);
    t->Next();
    return true;
}

}  // namespace kontaro
