// The document windows' modes, focus and refusal, partner and article texts.
#include "kontaro/invoicing/ProzorDokumenta.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"

#include <algorithm>

namespace kontaro {

using namespace stanje_dokumenta;

// The size is fixed at 90 by 25 here, so a caller chooses only the top left corner.
// NapraviTipkeStavaka steps x by 94 and y by 28, which leaves gaps of 4 across and 3 down; a
// further button should keep to that grid.
TBitBtn* TipkaStavaka(TComponent* vlasnik, TWinControl* panel, const char* ime, const char* natpis, int x, int y,
                      const std::string& savjet)
{
    auto* t = MakeControl<TBitBtn>(vlasnik, panel, ime, x, y, 90, 25);
    t->SetCaption(natpis);
    t->SetHint(savjet);
    t->ShowHint = true;
    return t;
}

TipkeStavaka NapraviTipkeStavaka(TComponent* v, TWinControl* p)
{
    TipkeStavaka t;
    t.izlaz = TipkaStavaka(v, p, "bbIzlazStavke", "I&zlaz", 8, 4, "Kraj unosa/izmjene stavaka");
    t.unos = TipkaStavaka(v, p, "bbUnosStavke", "&Unos", 102, 4, "Unos nove stavke");
    t.izmjena = TipkaStavaka(v, p, "bbIzmjenaStavke", "&Izmjena", 196, 4, "Izmjena tekuće stavke");
    t.brisanje = TipkaStavaka(v, p, "bbBrisanjeStavke", "&Brisanje", 290, 4, "Brisanje tekuće stavke");
    t.renumeriraj = TipkaStavaka(v, p, "bbRenumStavaka", "&Renumeriraj", 384, 4, "Renumeriraj redne brojeve stavaka");
    t.sljedeci =
        TipkaStavaka(v, p, "bbSljedeciStavke", "Sljedeći", 102, 32, "Spremi tekuću stavku i unos/izmjena sljedeće");
    t.spremi = TipkaStavaka(v, p, "bbSpremiStavke", "&Spremi", 196, 32, "Spremi tekuću stavku");
    t.odustani =
        TipkaStavaka(v, p, "bbOdustaniStavke", "&Odustani", 290, 32, "Odustani od unosa/izmjene tekuće stavke");
    return t;
}

// The item index begins with the year and number named as master fields, so the link narrows the
// items to one document and leaves them in item order. `izracunaj` stays with `stavke`, so
// whatever it captures must live as long as that table.
void PoveziStavkeSGlavom(TTable* glave, TTable* stavke, TDataSource* izvorGlava,
                         std::function<void(TDataSet&)> izracunaj)
{
    glave->SetIndexName("god_broj");
    stavke->SetIndexName("god_broj_redbr");
    stavke->SetMasterSource(izvorGlava);
    stavke->SetMasterFields("godina;broj");
    stavke->OnCalcFields = std::move(izracunaj);
}

void VelicinaNaMalomZaslonu(TForm* forma, int nacin)
{
    if (Screen->Width() >= 810) return;
    // Only EAbort stops here; any other exception from the sizing goes on to the caller.
    try {
        VelicinaForme(forma, nacin);
    } catch (const EAbort&) {
        // maximised: the creation ends here
    }
}

void OdvojiProzorDokumenta(TForm* forma, std::initializer_list<TWinControl*> paneli,
                           std::initializer_list<TDBMemo*> memo, std::initializer_list<TDBGrid*> mreze,
                           std::initializer_list<TDBNavigator*> navigatori)
{
    ZaboraviIzborZa(forma);
    // The handlers go before the data sources, because a control that loses its source can change
    // its text and would run OnChange in a window being taken down. The loop goes over the
    // components the form owns, whichever panel they sit on.
    for (int i = 0; i < forma->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TCustomEdit*>(forma->Components(i))) e->OnChange = nullptr;
    for (TWinControl* p : paneli) PostaviIzvorPodataka(nullptr, p);
    for (TDBMemo* m : memo) m->SetDataSource(nullptr);
    for (TDBGrid* g : mreze) g->SetDataSource(nullptr);
    for (TDBNavigator* n : navigatori) n->SetDataSource(nullptr);
}

void PreuzmiTekstIliIzbor(TForm* forma, std::initializer_list<TDBMemo*> memo, TTable* vriSif, const char* popis,
                          TTable* glava, bool samoUUnosu, TTable* glave, TTable* stavke)
{
    // A match here is also what makes the static_cast below valid: the focused control is then one
    // of the memos passed in.
    const bool tekst = std::find(memo.begin(), memo.end(), forma->ActiveControl()) != memo.end();
    if (tekst && !IzabranaVrijednost.IsNull() && PrimateljIzbora == forma) {
        auto* m = static_cast<TDBMemo*>(forma->ActiveControl());
        try {
            if (vriSif->FindKey({Variant(popis), IzabranaVrijednost}) &&
                (!samoUUnosu || glava->State() == dsInsert || glava->State() == dsEdit))
                glava->FieldByName(m->DataField())->SetAsString(vriSif->FieldByName("Tekst")->AsString());
        } catch (const std::exception&) {}
        // The pick is used up even when the code was not found, the head was not being edited or
        // the assignment failed, so the next activation does not apply it again.
        IzabranaVrijednost = Variant::Null();
    } else {
        PreuzmiIzabranuVrijednost(forma);
    }
    try {
        // Heads come before items, since the items follow the current head.
        glave->Refresh();
        stavke->Refresh();
    } catch (const std::exception&) {
        // the lists keep what they showed
    }
}

void OdbaciZaStanje(int stanje, TTable* stavka, TTable* glava)
{
    const auto odbaci = [](TTable* t) {
        if (t->State() == dsInsert || t->State() == dsEdit) t->Cancel();
    };
    // The item is cancelled before the head it belongs to. A table that is neither inserting nor
    // editing is left alone, so repeating the call does no harm.
    if (stanje == kPregled) {
        odbaci(stavka);
        odbaci(glava);
    }
    if (stanje == kPregledStavaka) odbaci(stavka);
}

// Every pointer in `k` must be set, as none is tested. For example, mode 22 makes only `stavka`
// true: the item panel and item buttons come on while the item list is disabled, so the user
// cannot leave the row being entered. Mode 21 makes all three flags false, yet the item buttons
// still show.
void PrimijeniStanje(const KontroleStanja& k, int stanje)
{
    static const std::pair<int, const char*> kNazivi[] = {{kPregled, "Pregled"},
                                                          {kUnosGlave, "Unos glave"},
                                                          {kIzmjenaGlave, "Izmjena glave"},
                                                          {kPregledStavaka, "Pregled stavaka"},
                                                          {kUnosStavke, "Unos stavke"},
                                                          {kIzmjenaStavke, "Izmjena stavke"}};
    const bool pregled = stanje == kPregled;
    const bool glava = stanje == kUnosGlave || stanje == kIzmjenaGlave;
    const bool stavka = stanje == kUnosStavke || stanje == kIzmjenaStavke;
    k.glava->SetEnabled(glava);
    k.tipkeGlave->SetVisible(glava);
    k.stavke->SetEnabled(stavka);
    k.tipkeStavaka->SetVisible(!pregled && !glava);
    for (TControl* c : k.vrh) c->SetEnabled(pregled);
    for (TControl* c : k.popisStavaka) c->SetEnabled(!stavka);
    for (TControl* c : k.pregledStavaka) c->SetEnabled(stanje == kPregledStavaka);
    for (TControl* c : k.uredjivanjeStavke) c->SetEnabled(stavka);
    for (const auto& [s, tekst] : kNazivi)
        if (s == stanje) k.sb->Panels()[0].Text = tekst;
    k.sb->Invalidate();
}

std::int64_t SljedeciRedbrStavke(TTable* stavke, const Variant& godina, const Variant& broj)
{
    stavke->CancelRange();
    if (stavke->IndexName() != "god_broj_redbr") stavke->SetIndexName("god_broj_redbr");
    stavke->Refresh();
    stavke->SetRange({godina, broj}, {godina, broj});
    // The highest number decides and gaps are not filled: items 1, 2 and 5 give 6. Nothing
    // reserves the result, it only reflects what the table held at this read.
    stavke->Last();
    return stavke->IsEmpty() ? 1 : stavke->FieldByName("Redbr")->AsInteger() + 1;
}

bool UzmiStavkuZaIzmjenu(TTable* stavka)
{
    try {
        stavka->Edit();
        return true;
    } catch (const std::exception&) {
        PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
        return false;
    }
}

bool SpremiPodBravom(TForm* forma, TTable* brava, TTable* zapis, const std::function<void()>& prije)
{
    // This is the default text; a check that refuses through OdbijUnos during the post replaces it
    // with its own.
    PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    if (!ZakljucajTablice({brava})) return false;
    try {
        if (prije) prije();
        zapis->Post();
    } catch (const std::exception&) {
        // The lock is released before the message opens, so other workstations do not wait while
        // the user reads it.
        OtkljucajTablice({brava});
        // Read after the failure, so a field that OdbijUnos focused is the one that gets the focus
        // back.
        TWinControl* fokus = forma->ActiveControl();
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
        FokusNa(fokus);
        return false;
    }
    OtkljucajTablice({brava});
    return true;
}

void SpremiISljedecu(TForm* forma, bool nova, TTable* stavka, const std::function<bool()>& spremi,
                     const std::function<void()>& unos, const std::function<void()>& izmjena)
{
    // Remembered before `spremi`, which may move the focus.
    TWinControl* fokus = forma->ActiveControl();
    if (!spremi()) return;
    if (nova) {
        unos();
        return;
    }
    stavka->Next();
    // After the last item there is nothing to open, so the save stands and no edit starts.
    if (stavka->Eof()) return;
    izmjena();
    FokusNa(fokus);
}

void FokusNa(TWinControl* kontrola)
{
    // A null, hidden or disabled control is passed over, since focusing one that cannot take it
    // raises an error.
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
}

void OdbijUnos(const std::string& tekst, TWinControl* kontrola)
{
    // Text and focus must both be set before Abort, which does not return; SpremiPodBravom picks
    // up both.
    PorukaGreske = tekst;
    FokusNa(kontrola);
    Abort();
}

std::string TekstPartnera(TTable* partneri, const TField* partner, bool adresa)
{
    // The null test comes first so that no search runs without a code. A successful search moves
    // the cursor of `partneri`, and the fields below are read from that row.
    if (partner->IsNull() || !partneri->FindKey({partner->Value()})) return "Partner " + partner->AsString();
    std::string tekst = partneri->FieldByName("Sifra")->AsString() + " " + partneri->FieldByName("Naziv")->AsString();
    if (adresa)
        tekst += " " + partneri->FieldByName("Mjesto")->AsString() + " " + partneri->FieldByName("Ulica")->AsString();
    return tekst;
}

void IzracunajArtiklStavke(TDataSet& stavka, TTable* roba, TTable* vriSif)
{
    const Variant sifra = stavka.FieldByName("Sifra")->Value();
    // `roba` stands on the right article only when this is true, so its name and unit are read
    // only then.
    const bool nadjen = !sifra.IsNull() && roba->FindKey({sifra});
    stavka.FieldByName("cfSifra")->SetAsString(
        Copy(nadjen ? stavka.FieldByName("Sifra")->AsString() + " " + roba->FieldByName("Naziv")->AsString()
                    : stavka.FieldByName("Sifra")->AsString(),
             1,
             60));
    std::string jedmj;
    if (nadjen && !roba->FieldByName("Jedmj")->IsNull() &&
        vriSif->FindKey({Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
        jedmj = vriSif->FieldByName("Skr_naziv")->AsString();
    // Assigned even when empty, so an item without a known unit shows a blank.
    stavka.FieldByName("cfJedmj")->SetAsString(jedmj);
}

}  // namespace kontaro
