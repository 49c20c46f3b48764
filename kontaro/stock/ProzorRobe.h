#pragma once
// What the stock windows build alike: the edits of a window's stored fields
// found by their names, the top's heads navigator and search, the table and
// screen pages, a head's year, number and date, an item's article row, its
// number, checks and calculated names, and the top's report and card buttons.

#include "platform/db/DbTypes.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Notebook.h"
#include "platform/vcl/StdCtrls.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class TDataSet;
class TField;
class TTable;

namespace kontaro {

// "Iz&vještaji": the stock report dialog on tab `tab`; "&Kartice": the article
// cards; each says so where its window is not in this program.
void OtvoriIzvjestajeRobe(int tab);
void OtvoriKarticeRobe();

// The whole number typed in `tekst` (blanks around it allowed), else `zadano`.
std::int64_t CijeliBroj(const std::string& tekst, std::int64_t zadano = 0);

// The status bar's name of a window's state: 0, 2 and 3 the head's, 21 to 23
// the items'; empty for any other (a window with more names them itself).
const char* NazivStanjaRobe(int stanje);

// A check that fails inside a post: the save's message, the focus on
// `kontrola` where it can take it, and a silent abort of the post.
[[noreturn]] void OdbijUnosRobe(const std::string& poruka, TWinControl* kontrola);

// `tablica` put back out of an insert or an edit; one browsing stays as it is.
void OdustaniOdUredjivanja(TTable* tablica);
// The same for each of `tablice` as a window closes: a failure is passed over.
void OdustaniOdUredjivanjaTiho(std::initializer_list<TTable*> tablice);

// The calculated "cfSifra" (the article's code and name, cut to `duljina`
// characters) and "cfJedmj" (its unit's short name) of item `d`, from the
// articles `roba` and the code lists `sifre`; the code alone where unknown.
void IzracunajArtiklStavke(TDataSet& d, TTable* roba, TTable* sifre, int duljina);

// Whether item `stavka`'s article is in `roba`.
bool PostojiArtiklStavke(TTable* stavka, TTable* roba);

// The number after the last item in `stavke` under `kljuc` on index `indeks`
// (1 for a document without items); `osvjezi` reads the table afresh first.
int SljedeciRedniBroj(TTable* stavke, const char* indeks, const std::vector<Variant>& kljuc, bool osvjezi);

// "&Izmjena" of an item: the item's cursor `stavka` into edit, or
// "Zapis je zaključan !" and false where another workstation holds it.
bool UzmiStavkuRobe(TTable* stavka);

// "Brisanje tekuće stavke!" asked: true where the user chose "&Brisanje".
bool PotvrdiBrisanjeStavke();

// A window's edits of stored fields, each "de" + the field's name.
class PoljaProzora {
public:
    TDBEdit* Dodaj(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje, int lijevo, int vrh,
                   int sirina);
    // The field's edit, or nullptr where the window has none.
    TDBEdit* operator()(const std::string& polje) const;
    auto begin() { return polja_.begin(); }
    auto end() { return polja_.end(); }

private:
    std::map<std::string, TDBEdit*> polja_;
};

// The heads' navigator "DBNavigator1" (first, prior, next, last, refresh) on
// `izvor` at the left of the top's row `y`, then "&Traži:" with its edit and
// its one kind `nacin`.
struct TrazenjeRobe {
    TDBNavigator* navigator;
    TLabel* lbTrazi;
    TEdit* edTrazi;
    TComboBox* cbTrazi;
};
TrazenjeRobe NapraviTrazenje(TComponent* vlasnik, TWinControl* vrh, int y, TDataSource* izvor, const char* nacin);

// A head's "Godina i broj" (the year shown, not typed) and "Datum" with its
// calendar button for `datum` on `glava`, from the top of its panel; the
// year's label is `natpisGodine`. The window's `polja` get the three edits.
TButton* DodajGodinuBrojDatum(TComponent* vlasnik, TWinControl* glava, PoljaProzora& polja, const char* natpisGodine,
                              std::function<TField*()> datum);

// An item's article row at the top of `stavka`: "Artikl" with the code's edit
// "deSifra" (its "..." button "btSifra" opens the articles' picker), the
// article's name `imeNaziva`, "J.mj." and "Red br.", all but the code read-only.
// The window's `polja` get the code's and the number's edits; `promjena` runs
// when the code changes.
struct RedArtikla {
    TDBEdit* sifra;
    TButton* gumb;
    TEdit* naziv;
    TEdit* jedmj;
};
RedArtikla DodajRedArtikla(TComponent* vlasnik, TWinControl* stavka, PoljaProzora& polja, const char* imeNaziva,
                           std::function<void()> promjena);

// A head taken for a change: `nadji` puts the head's editing cursor `glava`
// on the browsed head and keeps what the save compares, then the cursor goes
// into edit; false when either failed (another workstation holds the head).
bool UzmiGlavuRobe(TTable* glava, const std::function<void()>& nadji);
// "Zapis je zaključan !" of a head that could not be taken.
void PorukaZakljucaneGlave();

// "&Izmjena" of a head: the head taken as above goes into the change (mode 3,
// the screen's page, the focus on "Broj"); one not taken sends the window
// back to mode 0 and says so.
template <class Prozor>
void IzmijeniGlavuRobe(Prozor* p, TTable* glava, const std::function<void()>& nadji)
{
    if (!UzmiGlavuRobe(glava, nadji)) {
        p->PostaviStanje(0);
        PorukaZakljucaneGlave();
        return;
    }
    p->PostaviStanje(3);
    p->PageControl->SetActivePage(p->tsEkran);
    p->Polje("Broj")->SetFocus();
}

// The window's pages under its top (`vrh` from the form's top): "PageControl"
// with "T&abelarni prikaz" (the grids that `gridovi` makes) and "&Ekranski
// prikaz" with its scroll box "sbEkran" for the head and item panels.
template <class Prozor>
void NapraviStraniceRobe(Prozor* p, int vrh, const std::function<void()>& gridovi)
{
    constexpr int sirina = 800;
    p->PageControl = MakeControl<TPageControl>(p, p, "PageControl", 0, vrh, sirina, 500);
    p->PageControl->Align = alClient;
    p->tsTabela = MakeControl<TTabSheet>(p, p->PageControl, "tsTabela", 0, 0, sirina - 8, 470);
    p->tsTabela->SetCaption("T&abelarni prikaz");
    p->tsTabela->SetPageControl(p->PageControl);
    p->tsEkran = MakeControl<TTabSheet>(p, p->PageControl, "tsEkran", 0, 0, sirina - 8, 470);
    p->tsEkran->SetCaption("&Ekranski prikaz");
    p->tsEkran->SetPageControl(p->PageControl);
    gridovi();
    p->sbEkran = MakeControl<TScrollBox>(p, p->tsEkran, "sbEkran", 0, 0, sirina - 8, 470);
    p->sbEkran->Align = alClient;
}

// "Sljedeći" of an item (the window's mode in `stanje`: 21 the items, 22 a new
// one, 23 a change): the item saved by `spremi`; when that leaves the items
// shown, after a new item `unos` starts the next, after a change `izmjena`
// opens the next item with the focus back on the control that had it.
void SpremiISljedecuRobe(TForm* forma, const int& stanje, TTable* stavka, const std::function<bool()>& spremi,
                         const std::function<void()>& unos, const std::function<void()>& izmjena);

// The top panel "paVrh" (`visina` high) with its buttons on "paTipke"
// (`sirinaTipke` wide, `korak` apart): "&Unos", "&Izmjena", "&Brisanje", the
// window's "Storniraj" where it has one, "Iz&vještaji" (the report dialog on
// tab `izvjestaj`), "&Kartice", "Prijenos" and "I&zlaz", made into the
// window's members of their names and wired to its handlers.
template <class Prozor>
void NapraviVrhRobe(Prozor* p, int visina, int sirinaTipke, int korak, int izvjestaj,
                    TBitBtn* Prozor::*storniraj = nullptr, void (Prozor::*klikStorna)(TObject*) = nullptr)
{
    p->paVrh = MakeControl<TPanel>(p, p, "paVrh", 0, 0, 800, visina);
    p->paVrh->Align = alTop;
    p->paVrh->SetCaption("");
    p->paTipke = MakeControl<TPanel>(p, p->paVrh, "paTipke", 0, 0, 800, 40);
    p->paTipke->SetCaption("");
    int x = 6;
    const auto tipka = [&](TBitBtn*& clan, const char* ime, const char* natpis, std::function<void(TObject*)> klik) {
        clan = MakeControl<TBitBtn>(p, p->paTipke, ime, x, 6, sirinaTipke, 27);
        clan->SetCaption(natpis);
        clan->OnClick = std::move(klik);
        x += korak;
    };
    tipka(p->bbUnos, "bbUnos", "&Unos", [p](TObject* s) { p->bbUnosClick(s); });
    tipka(p->bbIzmjena, "bbIzmjena", "&Izmjena", [p](TObject* s) { p->bbIzmjenaClick(s); });
    tipka(p->bbBrisanje, "bbBrisanje", "&Brisanje", [p](TObject* s) { p->bbBrisanjeClick(s); });
    if (storniraj)
        tipka(p->*storniraj, "bbStorniraj", "Storniraj", [p, klikStorna](TObject* s) { (p->*klikStorna)(s); });
    tipka(p->bbIspis, "bbIspis", "Iz&vještaji", [izvjestaj](TObject*) { OtvoriIzvjestajeRobe(izvjestaj); });
    tipka(p->bbKartice, "bbKartice", "&Kartice", [](TObject*) { OtvoriKarticeRobe(); });
    tipka(p->bbPrijenos, "bbPrijenos", "Prijenos", [p](TObject* s) { p->bbPrijenosClick(s); });
    tipka(p->bbIzlaz, "bbIzlaz", "I&zlaz", [p](TObject*) { p->Close(); });
}

// The item buttons on their panel "paTipkeStavke" (`y` from the top of
// `stavke`), made into the window's members of their names and wired to its
// handlers: "&Unos", "&Izmjena", "&Brisanje", "Sljedeći" (the default),
// "&Spremi", "&Odustani", "&Renumeriraj", the window's own `posebna`, "I&zlaz".
template <class Prozor>
void NapraviTipkeStavakaRobe(Prozor* p, TWinControl* stavke, int y, int sirina, TBitBtn*& posebna, const char* ime,
                             const char* natpis, void (Prozor::*klikPosebne)(TObject*))
{
    p->paTipkeStavke = MakeControl<TPanel>(p, stavke, "paTipkeStavke", 0, y, sirina, 36);
    p->paTipkeStavke->SetCaption("");
    int x = 6;
    const auto tipka = [&](TBitBtn*& clan, const char* imeTipke, const char* tekst, void (Prozor::*klik)(TObject*)) {
        clan = MakeControl<TBitBtn>(p, p->paTipkeStavke, imeTipke, x, 4, 82, 27);
        clan->SetCaption(tekst);
        clan->OnClick = [p, klik](TObject* s) { (p->*klik)(s); };
        x += 85;
    };
    tipka(p->bbUnosStavke, "bbUnosStavke", "&Unos", &Prozor::bbUnosStavkeClick);
    tipka(p->bbIzmjenaStavke, "bbIzmjenaStavke", "&Izmjena", &Prozor::bbIzmjenaStavkeClick);
    tipka(p->bbBrisanjeStavke, "bbBrisanjeStavke", "&Brisanje", &Prozor::bbBrisanjeStavkeClick);
    tipka(p->bbSljedeciStavke, "bbSljedeciStavke", "Sljedeći", &Prozor::bbSljedeciStavkeClick);
    tipka(p->bbSpremiStavke, "bbSpremiStavke", "&Spremi", &Prozor::bbSpremiStavkeClick);
    tipka(p->bbOdustaniStavke, "bbOdustaniStavke", "&Odustani", &Prozor::bbOdustaniStavkeClick);
    tipka(p->bbRenumStavaka, "bbRenumStavaka", "&Renumeriraj", &Prozor::bbRenumStavakaClick);
    tipka(posebna, ime, natpis, klikPosebne);
    tipka(p->bbIzlazStavke, "bbIzlazStavke", "I&zlaz", &Prozor::bbIzlazStavkeClick);
    p->bbSljedeciStavke->Default = true;
}


}  // namespace kontaro
