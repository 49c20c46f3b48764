// The firm's pay periods: their register with the notes page and the period picker.
#include "kontaro/payroll/_3100100Razdoblja.h"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/DBRichEdit.h"

#include <cmath>
#include <cstdio>

namespace kontaro {

namespace {
// Registers the form class by name during program start and implements the register of pay periods
// on top of TfmRegistar. The constructor builds the table columns, the edit page and the notes
// page, then binds the edit page to the browsed table. Zadano fills a new period from the last
// one, and Provjere tests what was entered. Three tables are in play: Pregled for browsing,
// Uredjivanje for the row being edited and Trazenje for looking up the last period, so a search
// does not move the other two.
const bool registrirana = RegistrirajKlasu<Tfm3100100Razdoblja>("Tfm3100100Razdoblja");

constexpr int kNatpis = 16;  // left edge of the labels
constexpr int kPolje = 260;  // left edge of the edits
constexpr int kRed = 26;     // one line of the screen page

OpisRegistra OpisRazdoblja()
{
    OpisRegistra o;
    o.tablica = "Razdoblja";
    o.put = PutSkupnePar;
    o.naslov = "Obračunska razdoblja obračuna plaća";
    o.primarni = {"Sifra"};
    o.kljuc = "Sifra";
    o.numerira = false;
    o.naziv = "Naziv";
    o.trazenje = {{"šifru razdoblja ", ""}};
    o.brava = "_lockOp";
    o.zauzetKljuc = ZauzetKljuc::Odbij;
    o.porukaZauzetKljuc = "Šifra već postoji...";
    o.porukaZakljucan = "Zapis je zaključan od strane drugog korisnika, probajte ponovo!";
    o.odbijanjeNakonPitanja = true;
    o.brisanjePraznogPita = false;
    o.helpContext = 310000007;
    return o;
}

const char* const kNemaPodatka = "Neispravan unos, niste upisali podatak";

// Year, month and payment: eight digits, the month 01 to 12. The run, the
// prints and the posting card read the three numbers out of the code.
bool IspravnaSifra(const std::string& sifra)
{
    // Has to come before the month is read, since that relies on positions 4 and 5 being there.
    if (sifra.size() != 8) return false;
    for (char c : sifra)
        if (c < '0' || c > '9') return false;
    // "20240301" gives 0 * 10 + 3 = 3 and passes; "20241301" gives 13 and is refused. Year and
    // payment may be any digits.
    const int mjesec = (sifra[4] - '0') * 10 + (sifra[5] - '0');
    return mjesec >= 1 && mjesec <= 12;
}

// Proposes the first payment of the date's month: any day in March 2024 gives "20240301". A
// further payment in the same month needs its last two digits changed by hand.
std::string SifraMjeseca(TDateTime datum)
{
    int g = 0, m = 0, d = 0;
    DecodeDate(datum, g, m, d);
    char sifra[16];
    std::snprintf(sifra, sizeof sifra, "%04d%02d01", g, m);
    return sifra;
}

// A rate as the four-decimal amounts are kept: ten-thousandths.
long long Desettisucinke(const TField* polje)
{
    // Rounding to whole numbers keeps binary fractions out of the comparison with 100. A missing
    // rate counts as 0.
    return polje->IsNull() ? 0 : std::llround(polje->AsFloat() * 10000);
}
}  // namespace

Tfm3100100Razdoblja::Tfm3100100Razdoblja(TComponent* AOwner) : TfmRegistar(AOwner, OpisRazdoblja())
{
    // Set before the refresh below, so that the rows loaded by it already carry the text for the
    // locked column.
    Pregled()->OnCalcFields = [](TDataSet& d) {
        d.FieldByName("cfZakljucano")->SetAsString(d.FieldByName("Zakljucano")->AsBoolean() ? "DA" : "NE");
    };
    Pregled()->Refresh();

    DodajStupac("Sifra", "Šifra");
    DodajStupac("Naziv", "Naziv");
    DodajStupac("Pocetak", "Početak");
    DodajStupac("Kraj", "Kraj");
    DodajStupac("DatumIsplate", "Datum isplate");
    DodajStupac("cfZakljucano", "Zaključano");

    NapraviEkran();
    NapraviZabiljeske();
    // Comes after NapraviEkran, because the controls on sbEkran must exist before a data source
    // can be handed to them.
    PostaviIzvorPodataka(Izvor(pregled_), sbEkran);
    // Opens the register on the last period rather than the first.
    Pregled()->Last();
    PostaviStanje();
    OsvjeziZabiljeske();
}

void Tfm3100100Razdoblja::NapraviEkran()
{
    int y = 12;
    const auto natpis = [this](const std::string& polje, const std::string& tekst, int vrh) {
        auto* l = MakeControl<TLabel>(this, sbEkran, "lb" + polje, kNatpis, vrh + 3, kPolje - kNatpis - 6, 13);
        l->SetCaption(tekst);
        return l;
    };
    // Adds a label and its edit on the current line and moves y down by one, so the order of the
    // calls below is the order on the screen. A length of 0 sets no limit.
    const auto polje = [&](const std::string& ime, const std::string& tekst, int sirina, int duljina = 0) {
        TLabel* l = natpis(ime, tekst, y);
        TDBEdit* e = DodajPolje(ime, "", kPolje, y, sirina);
        l->FocusControl = e;
        if (duljina > 0) e->MaxLength = duljina;
        y += kRed;
        return e;
    };
    // Captures the edit and the number of decimals by value, as the handler outlives this method.
    // Hours take 0 decimals, amounts 2.
    const auto filtar = [](TDBEdit* e, int decimala) {
        e->OnKeyPress = [e, decimala](TObject*, TChar& tipka) { FiltarIznosa(e, tipka, decimala); };
    };

    // The limit of eight characters agrees with the length IspravnaSifra demands.
    polje("Sifra", "Šifra", 80, 8);
    polje("Naziv", "Naziv", 320, 50);
    polje("Pocetak", "Početak i kraj", 90, 10);
    // Steps back a line so that the end date stands beside the start, at 260 + 100 = 360, then
    // goes on as before.
    y -= kRed;
    DodajPolje("Kraj", "", kPolje + 100, y, 90)->MaxLength = 10;
    y += kRed;
    filtar(polje("BrojSati", "Broj sati u razdoblju", 60, 5), 0);
    polje("DatumIsplate", "Datum isplate plaće", 90, 10);
    polje("ZajamcenaPlaca", "Zajamčena/minimalna plaća", 110);
    filtar(polje("NajnizaPlaca", "Najniža plaća", 110), 2);
    filtar(polje("OsobniOdbitak", "Osnovni osobni odbitak", 110), 2);
    polje("VrijednostBoda", "Vrijednost boda", 110);
    filtar(polje("Pmgfs", "Prosječni mjesečni godišnji fond sati", 60, 5), 0);
    polje("BonoviStopa", "Stopa isplate u bonovima", 80);
    polje("GotovinaStopa", "Stopa isplate u gotovini", 80);
    polje("SindikatStopa", "Stopa članarine sindikata", 80);
    polje("InvalidiStopa", "Stopa refundacije invalida", 80);

    cbZakljucano = MakeControl<TDBCheckBox>(this, sbEkran, "cbZakljucano", kPolje, y, 200, 20);
    cbZakljucano->SetCaption("Zaključano razdoblje");
    cbZakljucano->SetDataField("Zakljucano");
    cbZakljucano->TabStop = false;
    // The loans' flag of the run: kept with the period, not shown.
    cbKrediti = MakeControl<TDBCheckBox>(this, sbEkran, "cbKrediti", kPolje + 210, y, 160, 20);
    cbKrediti->SetCaption("Obračun kredita");
    cbKrediti->SetDataField("Krediti");
    cbKrediti->SetVisible(false);
}

void Tfm3100100Razdoblja::NapraviZabiljeske()
{
    pgZabiljeske = MakeControl<TTabSheet>(this, PageControl, "pgZabiljeske", 0, 0, 696, 348);
    pgZabiljeske->SetCaption("Zabilješke obračuna");
    pgZabiljeske->SetPageControl(PageControl);
    lbZabiljeske = MakeControl<TLabel>(this, pgZabiljeske, "lbZabiljeske", 8, 6, 600, 13);
    lbZabiljeske->SetCaption("Zabilješke prilikom pokretanja obračuna plaća za razdoblje");
    lbZabiljeske->Font().Style |= fsBold;
    lbRazdoblje = MakeControl<TLabel>(this, pgZabiljeske, "lbRazdoblje", 8, 24, 600, 13);
    deZabiljeska = MakeControl<TDBRichEdit>(this, pgZabiljeske, "deZabiljeska", 8, 44, 680, 296);
    deZabiljeska->SetDataField("Zabiljeska");
    // The notes lie outside sbEkran, so their control gets its data source here.
    deZabiljeska->SetDataSource(Izvor(pregled_));
    deZabiljeska->ReadOnly = true;
    deZabiljeska->TabStop = false;

    // The page follows the browsed period and the window's size.
    Izvor(pregled_)->OnDataChange = [this](TDataSource&, TField*) { OsvjeziZabiljeske(); };
    // The handler already in place is kept and run first, then the page is fitted to the size of
    // tsTabela.
    auto rasporedi = OnResize;
    const auto velicina = [this] {
        const int sirina = tsTabela->Width(), visina = tsTabela->Height();
        pgZabiljeske->SetBounds(0, 0, sirina, visina);
        // With a sheet of 696 by 348 this gives 680 by 296, the size set at creation. The lower
        // limits keep the box from shrinking to nothing in a small window.
        deZabiljeska->SetBounds(8, 44, std::max(100, sirina - 16), std::max(60, visina - 52));
    };
    OnResize = [rasporedi, velicina](TObject* s) {
        if (rasporedi) rasporedi(s);
        velicina();
    };
    // Fits the page once now, without waiting for a first resize.
    velicina();
}

void Tfm3100100Razdoblja::OsvjeziZabiljeske()
{
    TTable* p = Pregled();
    std::string tekst;
    // With no rows the caption is cleared. A missing date leaves its side of the dash blank.
    if (p->Active() && !p->IsEmpty()) {
        const auto datum = [p](const char* ime) {
            TField* f = p->FieldByName(ime);
            return f->IsNull() ? std::string() : DateToStr(f->AsDateTime());
        };
        tekst = p->FieldByName("Sifra")->AsString() + ", " + datum("Pocetak") + " - " + datum("Kraj");
    }
    lbRazdoblje->SetCaption(tekst);
}

TWinControl* Tfm3100100Razdoblja::PoljeNaziva() const
{
    // A new period starts at its code, a changed one at its name.
    return Polje(Stanje() == dsInsert ? "Sifra" : "Naziv");
}

void Tfm3100100Razdoblja::Zadano()
{
    // A new row has no earlier code to compare with.
    StaraSifra = Variant(std::string());
    TTable* t = Trazenje();
    t->SetIndexName("");
    t->Refresh();
    TTable* u = Uredjivanje();
    const auto postavi = [u](const char* ime, const Variant& v) { u->FieldByName(ime)->SetValue(v); };
    // For the very first period just the dates, code and hours are proposed. The point value stays
    // empty and must be typed in before Provjere lets the row through.
    if (t->IsEmpty()) {
        const TDateTime danas = Date();
        postavi("Sifra", Variant(SifraMjeseca(danas)));
        postavi("Pocetak", Variant::FromDateTime(PrviDanMjeseca(danas)));
        postavi("Kraj", Variant::FromDateTime(ZadnjiDanMjeseca(danas)));
        postavi("BrojSati", Variant(182));
        postavi("Pmgfs", Variant(182));
    } else {
        t->Last();
        // The next period starts the day after the last one ends, in that day's month.
        TField* kraj = t->FieldByName("Kraj");
        // Adding 1 moves on by a day. An end on 31 January 2024 gives 1 to 29 February and code
        // "20240201"; an end on 15 March gives 16 to 31 March. If the last period has no end, the
        // start is tomorrow.
        const TDateTime pocetak = (kraj->IsNull() ? Date() : kraj->AsDateTime()) + 1;
        postavi("Sifra", Variant(SifraMjeseca(pocetak)));
        postavi("Pocetak", Variant::FromDateTime(pocetak));
        postavi("Kraj", Variant::FromDateTime(ZadnjiDanMjeseca(pocetak)));
        // Hours, amounts and rates carry over from the last period. Name and payment date are not
        // in the list and stay for the user to enter.
        for (const char* ime : {"BrojSati",
                                "ZajamcenaPlaca",
                                "NajnizaPlaca",
                                "OsobniOdbitak",
                                "VrijednostBoda",
                                "Pmgfs",
                                "BonoviStopa",
                                "GotovinaStopa",
                                "SindikatStopa",
                                "InvalidiStopa"})
            postavi(ime, t->FieldByName(ime)->Value());
    }
    // Set in both cases, so a new period starts unlocked even when the last one is locked.
    postavi("Krediti", Variant(false));
    postavi("Zakljucano", Variant(false));
}

void Tfm3100100Razdoblja::Provjere()
{
    TTable* u = Uredjivanje();
    TDBEdit* deSifra = Polje("Sifra");
    const std::string sifra = deSifra->Text();
    if (!IspravnaSifra(sifra))
        Odbij("Neispravan unos u polje šifra, uputa: GGGGMMII godina, mjesec, isplata, sa osam znamenaka!", deSifra);
    ProvjeriKljuc("Neispravan unos u polje šifra, uputa: GGGGMMII godina, mjesec, isplata, sa osam znamenaka!");
    const auto datum = [&](const char* ime) {
        TDBEdit* e = Polje(ime);
        // Tests both the stored value and the text in the edit, since either may lack a valid
        // date.
        if (u->FieldByName(ime)->IsNull() || !JeDatum(e->Text())) Odbij(kNemaPodatka, e);
    };
    datum("Pocetak");
    datum("Kraj");
    // Compared only after both dates were checked. The end must be later than the start, so equal
    // dates are refused.
    if (!(u->FieldByName("Kraj")->AsDateTime() > u->FieldByName("Pocetak")->AsDateTime()))
        Odbij("Neispravan početak ili kraj!", Polje("Pocetak"));
    if (!(u->FieldByName("VrijednostBoda")->AsFloat() > 0))
        Odbij("Broj bodova mora biti veći od nule!", Polje("VrijednostBoda"));
    // The jobs' formula divides by it.
    TField* pmgfs = u->FieldByName("Pmgfs");
    if (pmgfs->IsNull() || pmgfs->AsInteger() <= 0)
        Odbij("Prosječni mjesečni godišnji fond sati mora biti veći od nule!", Polje("Pmgfs"));
    // 60 and 40 give 600000 + 400000 = 1000000 and pass; 60.0001 and 40 are refused. A sum below
    // 100 is allowed.
    if (Desettisucinke(u->FieldByName("GotovinaStopa")) + Desettisucinke(u->FieldByName("BonoviStopa")) > 100 * 10000)
        Odbij("Greška, stopa isplate u bonovima i gotovini je veća od 100!", Polje("GotovinaStopa"));
}

void Tfm3100100Razdoblja::NakonAktiviranja()
{
    // Rows may have changed while another window was in front, so they are read again.
    Pregled()->Refresh();
}

bool Tfm3100100Razdoblja::MozeBrisati()
{
    // Only the period row goes; its payroll rows have their own deletion.
    if (!Pregled()->FieldByName("Zakljucano")->AsBoolean()) return true;
    // Tells the user why before false stops the deletion.
    PorukaDlg({"Upozorenje", "upozorenje"}, {"OK"}, "Razdoblje je zaključano za izmjene!");
    return false;
}

void Tfm3100100Razdoblja::Ispis()
{
    Pozovi3101300OpRepUpit(0);
}

}  // namespace kontaro
