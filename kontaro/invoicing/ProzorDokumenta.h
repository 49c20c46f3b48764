#pragma once
// What the invoicing document windows (invoices, pro-formas, orders) share:
// the six modes with their status texts and the controls each mode enables
// or shows, the focus and refusal of a check, and the calculated texts of a
// head's partner and an item's article.

#include "platform/db/DataSet.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <string>
#include <vector>

class TTable;

namespace kontaro {

// The modes, by the numbers the windows' own enums give them.
namespace stanje_dokumenta {
inline constexpr int kPregled = 0, kUnosGlave = 2, kIzmjenaGlave = 3, kPregledStavaka = 21, kUnosStavke = 22,
                     kIzmjenaStavke = 23;
}

// The controls the modes set.
struct KontroleStanja {
    TWinControl *glava = nullptr, *stavke = nullptr;  // the head and item panels, enabled while edited
    TControl *tipkeGlave = nullptr, *tipkeStavaka = nullptr;
    std::vector<TControl*> vrh;                // enabled in "Pregled" only
    std::vector<TControl*> popisStavaka;       // the item grid and its navigator, enabled unless an item is edited
    std::vector<TControl*> pregledStavaka;     // enabled in "Pregled stavaka" only
    std::vector<TControl*> uredjivanjeStavke;  // enabled while an item is edited
    TStatusBar* sb = nullptr;
};

// The item buttons on their panel, placed alike in every document window.
struct TipkeStavaka {
    TBitBtn *izlaz, *unos, *izmjena, *brisanje, *renumeriraj, *sljedeci, *spremi, *odustani;
};
TipkeStavaka NapraviTipkeStavaka(TComponent* vlasnik, TWinControl* panel);
// One more button in their style.
TBitBtn* TipkaStavaka(TComponent* vlasnik, TWinControl* panel, const char* ime, const char* natpis, int x, int y,
                      const std::string& savjet);

// A window copy's items bound to its head: "god_broj" on the heads,
// "god_broj_redbr" on the items, which follow the head of `izvorGlava` by
// year and number and calculate their fields by `izracunaj`.
void PoveziStavkeSGlavom(TTable* glave, TTable* stavke, TDataSource* izvorGlava,
                         std::function<void(TDataSet&)> izracunaj);
// The window sized as `nacin` of VelicinaForme on a screen narrower than 810
// points; a window that takes the screen whole ends its creation there.
void VelicinaNaMalomZaslonu(TForm* forma, int nacin);
// Before a document window goes: no picker hands it a value, no edit answers
// a change, and the panels, memos, grids and navigators let go of their data.
void OdvojiProzorDokumenta(TForm* forma, std::initializer_list<TWinControl*> paneli,
                           std::initializer_list<TDBMemo*> memo, std::initializer_list<TDBGrid*> mreze,
                           std::initializer_list<TDBNavigator*> navigatori);

// The window activated: with one of its head's `memo` focused, a text picked
// from the code list `popis` goes into that memo's field of `glava` (with
// `samoUUnosu` only while the head is entered or changed); any other pick is
// taken by the control that asked; then the lists `glave` and `stavke` are reread.
void PreuzmiTekstIliIzbor(TForm* forma, std::initializer_list<TDBMemo*> memo, TTable* vriSif, const char* popis,
                          TTable* glava, bool samoUUnosu, TTable* glave, TTable* stavke);

// Discards what the mode leaves: "Pregled" the item's and the head's edits,
// "Pregled stavaka" the item's.
void OdbaciZaStanje(int stanje, TTable* stavka, TTable* glava);
// Enables and shows the controls of the mode, its text in the status bar's first panel.
void PrimijeniStanje(const KontroleStanja& k, int stanje);

// The number after the last item of document (`godina`, `broj`) in `stavke`, read afresh on
// its "god_broj_redbr" index (1 for a document without items); the range stays on `stavke`.
std::int64_t SljedeciRedbrStavke(TTable* stavke, const Variant& godina, const Variant& broj);
// "&Izmjena" of an item: `stavka` into edit, or "Zapis je zaključan !" and false.
bool UzmiStavkuZaIzmjenu(TTable* stavka);

// A record posted under the module lock `brava` (its check inside the post):
// on failure the lock goes, "Obavijest" shows PorukaGreske and the focus
// returns where it was; `prije` runs under the lock before the post.
bool SpremiPodBravom(TForm* forma, TTable* brava, TTable* zapis, const std::function<void()>& prije = {});
// "Sljedeći": the item saved by `spremi`; after a new item `unos` starts the
// next, after a change the next item is opened by `izmjena` with the focus
// back on the control that had it.
void SpremiISljedecu(TForm* forma, bool nova, TTable* stavka, const std::function<bool()>& spremi,
                     const std::function<void()>& unos, const std::function<void()>& izmjena);

void FokusNa(TWinControl* kontrola);
// A check's refusal: the text for the save's message, the focus on the field, the post ended.
[[noreturn]] void OdbijUnos(const std::string& tekst, TWinControl* kontrola);

// A head's partner as its list shows it: code and name (and with `adresa`
// place and street), or "Partner " and the code when the register has none.
std::string TekstPartnera(TTable* partneri, const TField* partner, bool adresa);
// An item's cfSifra (code and name, the code alone when unknown) and cfJedmj
// (the unit's short name of "jedinice_mjera").
void IzracunajArtiklStavke(TDataSet& stavka, TTable* roba, TTable* vriSif);

}  // namespace kontaro
