// What the three turnover reviews (X, by closing, by day) share.
#include "brissa/pos/ReviewForm.h"

#include "brissa/components/ModifierKeys.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/FormTables.h"
#include "brissa/pos/ReceiptPrint.h"
#include "platform/win/VirtualKeys.h"

namespace brissa {

namespace {

// Builds the frame the review windows share and fills and prints their pages. Stranica adds one
// page at a time, and the page's number ties together its notebook page, radio button, grid and
// print button. The Polja functions attach handlers that fill each row's calculated fields from
// the code lists, and the Redovi functions walk the same tables to collect the rows for print. The
// button and F5 both lead to IspisClick, which takes the lines from the derived form and sends
// them as a receipt. Grids have to be made before their tables open, because column titles reach
// the field labels only at opening.
constexpr int Sirina = 632, Visina = 453;
constexpr int LijevoKnjige = 188, SirinaKnjige = Sirina - LijevoKnjige - 8;

int Cijeli(TDataSet& d, const char* field)
{
    return static_cast<int>(d.FieldByName(field)->AsInteger());
}

// The amounts of a review show and print in the general form.
void OpceIznose(TDataSet& d)
{
    // FindField is used because a table need not have all of these fields; the missing ones are
    // skipped.
    for (const char* p : {"Vrijednost", "Gotovina", "Porez", "Porez2", "Porez3", "Kolicina"})
        if (TField* f = d.FindField(p)) f->Tag = 1;
}

}  // namespace

std::string VrstaDokumenta(const std::string& vrsta, bool storno)
{
    if (!storno) return vrsta == "I" ? "RAČUN" : "POVRAT";
    return vrsta == "I" ? "Storno RAČUN" : "Storno POVRAT";
}

TPregledBaza::TPregledBaza(TComponent* owner, const char* name, const char* caption, const char* grupa, int vrh)
    : TMyForm(owner),
      vrh_(vrh)
{
    SetName(name);
    SetCaption(caption);
    BorderStyle = bsToolWindow;
    BorderIcons = 0;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, Sirina, Visina);

    tPlati = Tablica("tPlati", "global", "PLACANJE.DB", "Code");
    tUsers = Tablica("tUsers", "lokal", "USERS.DB", "Code");
    tArt = Tablica("tArt", "lokal", "ART_RN.DB", "Code");
    tPorez = Tablica("tPorez", "global", "POR_RN.DB", "CODE");

    // The group box and the notebook both start from vrh, which leaves the strip above them free
    // for the derived form's own controls.
    Grupa = MakeControl<TGroupBox>(this, this, "Grupa", 8, vrh, LijevoKnjige - 16, Visina - vrh - 8);
    Grupa->SetCaption(grupa);
    Book = MakeControl<TNotebook>(this, this, "Book", LijevoKnjige, vrh + 6, SirinaKnjige, Visina - vrh - 14);
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

std::unique_ptr<TMyTable> TPregledBaza::Tablica(const char* name, const char* db, const char* table, const char* index)
{
    auto t = TablicaForme(this, name, db, table, index);
    t->FreeToModify = t->FreeToInsert = t->FreeToDelete = false;
    t->ReadOnly = true;
    // The handler keeps the plain pointer, because the unique_ptr is handed to the caller while
    // the table itself stays where it is. naslovi_ is read at each opening, so titles added after
    // this call still count.
    t->AfterOpen = [this, table = t.get()](TDataSet& d) {
        OpceIznose(d);
        for (const auto& [tablica, polje, naslov] : naslovi_)
            if (tablica == table)
                if (TField* f = d.FindField(polje)) f->DisplayLabel = naslov;
    };
    return t;
}

TMyDBGrid* TPregledBaza::Mreza(TWinControl* parent, const char* name, TMyTable* t,
                               const std::vector<StupacPregleda>& stupci, int left, int top, int width, int height)
{
    auto* g = MakeControl<TMyDBGrid>(this, parent, name, left, top, width, height);
    g->Options = dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection;
    g->ReadOnly = true;
    g->FindByName = true;
    for (const StupacPregleda& s : stupci) {
        TColumn* c = g->Columns().Add();
        c->FieldName = s.polje;
        // A null title leaves the column and the field label as they are; a width of 0 likewise
        // keeps the column's own width.
        if (s.naslov) {
            c->Title.SetCaption(s.naslov);
            naslovi_.emplace_back(t, s.polje, s.naslov);
        }
        if (s.sirina) c->SetWidth(s.sirina);
        if (s.sredina) {
            c->SetAlignment(taCenter);
            c->Title.Alignment = taCenter;
        }
    }
    // izvori_ owns the source, and the grid gets only a plain pointer, so the source has to live
    // as long as the grid uses it.
    izvori_.push_back(std::make_unique<TDataSource>(t));
    g->SetDataSource(izvori_.back().get());
    return g;
}

TPage* TPregledBaza::Stranica(const char* naslovStranice, const char* radio, TMyTable* t,
                              std::vector<StupacPregleda> stupci, int stampa, int visinaMreze)
{
    // The count of radio buttons so far is the new page's number, so pages must be added in the
    // order of the notebook. Names count from 1: page 0 gets r1, g1 and bIspis1.
    const int i = static_cast<int>(Radio.size());
    TPage* page = Book->AddPage(naslovStranice);
    auto* r =
        MakeControl<TRadioButton>(this, Grupa, "r" + std::to_string(i + 1), 10, 22 + i * 28, LijevoKnjige - 36, 24);
    r->SetCaption(radio);
    r->OnClick = [this](TObject* s) { GrupaClick(s); };
    Radio.push_back(r);
    const int h = Book->Height();
    // The button strip takes 42 pixels. In a notebook 439 high, a page with a button has a grid of
    // 397 from the top; with visinaMreze 200 the grid starts at 439 - 200 - 42 = 197, leaving the
    // space above it free.
    const int gh = visinaMreze ? visinaMreze : (stampa ? h - 42 : h);
    // A page without a grid still adds a null here, as one without a button does to Stampanje, so
    // that the index stays the page number in each list.
    Mreze.push_back(
        t ? Mreza(
                page, ("g" + std::to_string(i + 1)).c_str(), t, stupci, 0, h - gh - (stampa ? 42 : 0), SirinaKnjige, gh)
          : nullptr);
    TMyBitBtn* b = nullptr;
    if (stampa) {
        b = MakeControl<TMyBitBtn>(this, page, "bIspis" + std::to_string(i + 1), 0, h - 36, 200, 32);
        b->SetCaption("<F5> - Štampanje");
        // Only 1 gives a working button; any other value except 0 shows it disabled.
        b->SetEnabled(stampa == 1);
        b->OnClick = [this](TObject* s) { IspisClick(s); };
    }
    Stampanje.push_back(b);
    if (i == 0) {
        r->SetChecked(true);
        Book->SetPageIndex(0);
    }
    return page;
}

void TPregledBaza::RasporediMreze()
{
    // The form's components are searched instead of Mreze, so grids a derived form makes directly
    // with Mreza get their widths too.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* g = dynamic_cast<TMyDBGrid*>(Components(i))) g->RasporediStupce();
}

void TPregledBaza::GrupaClick(TObject* Sender)
{
    for (int i = 0; i < static_cast<int>(Radio.size()); ++i)
        if (Radio[i] == Sender && Book->PageIndex() != i) Book->SetPageIndex(i);
}

void TPregledBaza::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (Key == VK_F5 && NoModifier(Shift)) {
        // A cleared key goes no further, so the focused control does not act on F5 as well.
        Key = 0;
        TipkaObradena = true;
        IspisClick(this);
    }
}

void TPregledBaza::IspisClick(TObject*)
{
    const int page = Book->PageIndex();
    // F5 arrives on every page, also on those without a button, so the page is checked here.
    if (page != 0 && page != 3 && page != 4) return;
    // The lines are gathered before the link is opened, so a page with nothing to print never
    // touches the printer.
    std::vector<std::string> lines = SadrzajIspisa(page);
    if (lines.empty()) return;
    if (!OtvoriIspis(DajPisac(), true, false)) return;
    // The chain stops at the first step that fails; the link is closed below in either case.
    PocniRacun() && IspisiRedove(lines) && ZavrsiRacun();
    ZatvoriIspis();
    if (Visible()) Show();
    NakonIspisa();
}

std::string TPregledBaza::Platio(int code)
{
    AktivirajTablicu(tPlati.get());
    // Neighbouring rows often share a code, so the row the list already stands on is tried before
    // a search. An empty list has no current row to compare, hence the first test. An unknown code
    // gives an empty text.
    bool na = !tPlati->IsEmpty() && Cijeli(*tPlati, "Code") == code;
    if (!na) na = tPlati->FindKey({Variant(code)});
    return na ? tPlati->FieldByName("Opis")->AsString() : std::string();
}

std::string TPregledBaza::Korisnik(int code)
{
    AktivirajTablicu(tUsers.get());
    bool na = !tUsers->IsEmpty() && Cijeli(*tUsers, "Code") == code;
    if (!na) na = tUsers->FindKey({Variant(code)});
    return na ? tUsers->FieldByName("UserName")->AsString() : std::string();
}

// On success tArt is left standing on the article, and PoljaArtikla reads its fields from there
// straight afterwards.
bool TPregledBaza::Artikl(int code)
{
    AktivirajTablicu(tArt.get());
    if (!tArt->IsEmpty() && Cijeli(*tArt, "Code") == code) return true;
    return tArt->FindKey({Variant(code)});
}

void TPregledBaza::PoljaPrometa(TMyTable* t, bool korisnik, bool stornoLogicki)
{
    t->AddCalcField<pos::TStringField>("Racun", 13)->DisplayLabel = "Vrsta dok.";
    if (!stornoLogicki) t->AddCalcField<pos::TStringField>("Platio", 30)->DisplayLabel = "Način plaćanja";
    if (korisnik) t->AddCalcField<pos::TStringField>("Korisnik", 40);
    // Each of the Polja functions sets this one handler, so a table can take only one of them; a
    // second call would replace the first one's calculation.
    t->OnCalcFields = [this, korisnik, stornoLogicki](TDataSet& d) {
        // The storno mark is either a logical field or a text, where everything but "N" counts as
        // a storno, an empty mark included.
        const bool storno =
            stornoLogicki ? d.FieldByName("Storno")->AsBoolean() : d.FieldByName("Storno")->AsString() != "N";
        d.FieldByName("Racun")->SetAsString(VrstaDokumenta(d.FieldByName("Vrsta")->AsString(), storno));
        if (!stornoLogicki) d.FieldByName("Platio")->SetAsString(Platio(Cijeli(d, "Placanje")));
        if (korisnik) d.FieldByName("Korisnik")->SetAsString(Korisnik(Cijeli(d, "Operater")));
    };
}

void TPregledBaza::PoljaArtikla(TMyTable* t, const char* naziv)
{
    t->AddCalcField<pos::TStringField>("Sifra", 40);
    t->AddCalcField<pos::TStringField>(naziv, 60);
    // A price of 0 is a value here (it prints "- "); no price at all prints nothing.
    auto* cijena = t->AddCalcField<::TFloatField>("Cijena");
    cijena->DisplayFormat = ",0.00;-,0.00;- ";
    cijena->Visible = std::string(naziv) == "Naziv";
    // The handler runs long after this call, so it keeps its own copy of the name instead of the
    // caller's pointer.
    std::string ime = naziv;
    t->OnCalcFields = [this, ime](TDataSet& d) {
        // Only rows of Vrsta 1 are looked up among the articles; other rows, and codes not found,
        // get no Sifra and no name.
        if (Cijeli(d, "Vrsta") == 1 && Artikl(Cijeli(d, "Artikl"))) {
            d.FieldByName("Sifra")->SetAsString(tArt->FieldByName("Sifra")->AsString());
            d.FieldByName(ime)->SetAsString(tArt->FieldByName("Naziv")->AsString());
        }
        const double kolicina = d.FieldByName("Kolicina")->AsFloat();
        // The price is the average over the row: 30.00 for a quantity of 4 gives 7.50. A quantity
        // of zero or less sets no price, which also avoids dividing by zero.
        if (kolicina > 0) {
            TField* c = d.FieldByName("Cijena");
            c->SetAsFloat(d.FieldByName("Vrijednost")->AsFloat() / kolicina);
        }
    };
}

void TPregledBaza::PoljeTarife(TMyTable* t)
{
    t->AddCalcField<pos::TStringField>("Tbr", 10)->DisplayLabel = "Tbr. poreza";
    t->OnCalcFields = [this](TDataSet& d) {
        AktivirajTablicu(tPorez.get());
        const int code = Cijeli(d, "Tarifa");
        bool na = !tPorez->IsEmpty() && Cijeli(*tPorez, "Code") == code;
        if (!na) na = tPorez->FindKey({Variant(code)});
        // A tariff missing from the list leaves Tbr unset.
        if (na) d.FieldByName("Tbr")->SetAsString(tPorez->FieldByName("Tarifa")->AsString());
    };
}

namespace {

// Every row of the table from the first, the controls not following; the table back on its first row.
template <class F>
void Obidji(TMyTable* t, F f)
{
    AktivirajTablicu(t);
    t->DisableControls();
    try {
        for (t->First(); !t->Eof(); t->Next()) f(*t);
    } catch (...) {
        t->First();
        t->EnableControls();
        throw;
    }
    t->First();
    t->EnableControls();
}

}  // namespace

// Needs a table prepared by PoljaPrometa with korisnik on and stornoLogicki off, as it reads both
// Korisnik and Platio.
std::vector<RedKorisnika> TPregledBaza::RedoviKorisnika(TMyTable* t)
{
    std::vector<RedKorisnika> r;
    Obidji(t, [&](TMyTable& d) {
        r.push_back({Cijeli(d, "Operater"),
                     d.FieldByName("Korisnik")->AsString(),
                     d.FieldByName("Racun")->AsString(),
                     d.FieldByName("Platio")->AsString(),
                     TekstIznosa(d.FieldByName("Vrijednost"))});
    });
    return r;
}

std::vector<RedArtikla> TPregledBaza::RedoviArtikala(TMyTable* t)
{
    std::vector<RedArtikla> r;
    Obidji(t, [&](TMyTable& d) {
        TField* opis = d.FindField("Opis");
        // A stored field may also be called Opis, so only a calculated one is taken as the
        // article's name; otherwise the name is in Naziv.
        if (!opis || opis->FieldKind() != fkCalculated) opis = d.FieldByName("Naziv");
        r.push_back({d.FieldByName("Sifra")->AsString(),
                     opis->AsString(),
                     TekstCijene(d.FieldByName("Cijena")),
                     TekstIznosa(d.FieldByName("Kolicina"))});
    });
    return r;
}

// Reads Tbr, so the table must have been through PoljeTarife. Porez3 goes before Porez2 in the
// row.
std::vector<RedPoreza> TPregledBaza::RedoviPoreza(TMyTable* t)
{
    std::vector<RedPoreza> r;
    Obidji(t, [&](TMyTable& d) {
        r.push_back({d.FieldByName("Tbr")->AsString(),
                     TekstIznosa(d.FieldByName("Porez3")),
                     TekstIznosa(d.FieldByName("Porez2"))});
    });
    return r;
}

}  // namespace brissa
