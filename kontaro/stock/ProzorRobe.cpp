// The stock windows' shared pieces: field edits by name, the top's navigator
// and search, a head's year, number and date, an item's number, checks and
// calculated names, the report and card buttons.
#include "kontaro/stock/ProzorRobe.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0003100IzaberiDatum.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/StanjeGlave.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"

namespace kontaro {

// Trims first, so " 12 " gives 12; text that is empty or not a whole number gives `zadano` and
// raises nothing.
std::int64_t CijeliBroj(const std::string& tekst, std::int64_t zadano)
{
    std::int64_t v = 0;
    return TryStrToInt64(Trim(tekst), v) ? v : zadano;
}

// The window's modes are mapped by hand: here 2 is an insert and 3 an edit, so a mode must not be
// cast straight to the dataset's own state values.
const char* NazivStanjaRobe(int stanje)
{
    switch (stanje) {
        case 0: return NazivStanjaGlave(dsBrowse);
        case 2: return NazivStanjaGlave(dsInsert);
        case 3: return NazivStanjaGlave(dsEdit);
        case 21: return "Pregled stavaka";
        case 22: return "Unos stavke";
        case 23: return "Izmjena stavke";
        default: return "";
    }
}

// The message is stored before Abort, whose exception ends the post without a dialog of its own;
// the code that started the save shows PorukaGreske afterwards. Nothing placed after Abort would
// run.
void OdbijUnosRobe(const std::string& poruka, TWinControl* kontrola)
{
    PorukaGreske = poruka;
    // Focusing a hidden or disabled control raises an error of its own, which would take the place
    // of the silent abort.
    if (kontrola && kontrola->CanFocus()) kontrola->SetFocus();
    Abort();
}

void OdustaniOdUredjivanja(TTable* tablica)
{
    if (tablica->State() == dsEdit || tablica->State() == dsInsert) tablica->Cancel();
}

void OdustaniOdUredjivanjaTiho(std::initializer_list<TTable*> tablice)
{
    // The try sits inside the loop, so a table that fails to cancel does not keep the later ones
    // from being put back.
    for (TTable* t : tablice) try {
            OdustaniOdUredjivanja(t);
        } catch (const std::exception&) {}
}

// Both lookups move the cursors of `roba` and `sifre`, so these should be tables whose position
// nobody relies on.
void IzracunajArtiklStavke(TDataSet& d, TTable* roba, TTable* sifre, int duljina)
{
    std::string artikl = d.FieldByName("Sifra")->AsString();
    std::string jedmj;
    try {
        // An item without a code skips the lookups, and both calculated fields end up empty.
        if (!d.FieldByName("Sifra")->IsNull() && NadjiPoIndeksu(roba, "", {d.FieldByName("Sifra")->Value()})) {
            artikl += " " + roba->FieldByName("Naziv")->AsString();
            // The units share the code lists with other lists, hence the key of two parts: the
            // list's name, then the unit's code.
            if (!roba->FieldByName("Jedmj")->IsNull() &&
                NadjiPoIndeksu(sifre, "", {Variant("jedinice_mjera"), roba->FieldByName("Jedmj")->Value()}))
                jedmj = sifre->FieldByName("Skr_naziv")->AsString();
        }
    } catch (const std::exception&) {}
    // Reached after a failed lookup too, with whatever was gathered until then. Code 105 with the
    // name "Sol" gives "105 Sol", and a `duljina` of 5 cuts it to "105 S".
    d.FieldByName("cfSifra")->SetAsString(Copy(artikl, 1, duljina));
    d.FieldByName("cfJedmj")->SetAsString(jedmj);
}

// A lookup that throws counts as a missing article, so a check built on this refuses the item
// rather than letting it through.
bool PostojiArtiklStavke(TTable* stavka, TTable* roba)
{
    try {
        return !stavka->FieldByName("Sifra")->IsNull() &&
               NadjiPoIndeksu(roba, "", {stavka->FieldByName("Sifra")->Value()});
    } catch (const std::exception&) {
        return false;
    }
}

// Takes the highest number plus one and does not fill gaps: items 1, 2 and 7 give 8. The index
// must order the rows under `kljuc` by Redbr, or Last would not land on the highest.
int SljedeciRedniBroj(TTable* stavke, const char* indeks, const std::vector<Variant>& kljuc, bool osvjezi)
{
    int redbr = 1;
    try {
        stavke->SetIndexName(indeks);
        if (osvjezi) stavke->Refresh();
        stavke->SetRange(kljuc, kljuc);
        stavke->Last();
        if (!stavke->IsEmpty()) redbr = int(stavke->FieldByName("Redbr")->AsInteger()) + 1;
        stavke->CancelRange();
    } catch (const std::exception&) {
        // The range has to go on this path too, or the table would keep showing just one
        // document's items.
        stavke->CancelRange();
    }
    return redbr;
}

// On true the cursor is left in edit, and the caller has to post or cancel it. Whatever exception
// Edit raises is reported as a locked record.
bool UzmiStavkuRobe(TTable* stavka)
{
    try {
        stavka->Edit();
        return true;
    } catch (const std::exception&) {
        PorukaZakljucaneGlave();
        return false;
    }
}

bool PotvrdiBrisanjeStavke()
{
    // The answer is compared with the first button's number, so "&Brisanje" must stay first in the
    // list; any other answer leaves the item alone.
    return PorukaDlg({"Obavijest"}, {"&Brisanje", "&Prekid"}, "Brisanje tekuće stavke!") == 1;
}

TDBEdit* PoljaProzora::Dodaj(TComponent* vlasnik, TWinControl* roditelj, const std::string& polje, int lijevo, int vrh,
                             int sirina)
{
    auto* e = MakeControl<TDBEdit>(vlasnik, roditelj, "de" + polje, lijevo, vrh, sirina, 21);
    e->SetDataField(polje);
    // The map only points at the edits and does not free them. Adding the same field twice keeps
    // the latest edit under that name, while the earlier control stays on the window.
    polja_[polje] = e;
    return e;
}

TDBEdit* PoljaProzora::operator()(const std::string& polje) const
{
    // Looks up with find because operator[] would add an empty entry for an unknown field, and a
    // loop over begin() and end() would then meet a null edit.
    const auto i = polja_.find(polje);
    return i == polja_.end() ? nullptr : i->second;
}

RedArtikla DodajRedArtikla(TComponent* vlasnik, TWinControl* stavka, PoljaProzora& polja, const char* imeNaziva,
                           std::function<void()> promjena)
{
    const auto natpis = [&](const char* ime, const char* tekst, int x, int w) {
        MakeControl<TLabel>(vlasnik, stavka, ime, x, 9, w, 13)->SetCaption(tekst);
    };
    const auto prikaz = [&](const char* ime, int x, int w) {
        auto* e = MakeControl<TEdit>(vlasnik, stavka, ime, x, 6, w, 21);
        // Shown values can't be typed over and are left out of the Tab order, so Tab goes from the
        // code on to the next field that can be filled in.
        e->ReadOnly = true;
        e->TabStop = false;
        return e;
    };
    RedArtikla r;
    natpis("lbSifra", "Artikl", 8, 110);
    r.sifra = polja.Dodaj(vlasnik, stavka, "Sifra", 120, 6, 60);
    r.gumb = MakeControl<TButton>(vlasnik, stavka, "btSifra", 182, 6, 21, 21);
    r.gumb->SetCaption("...");
    r.gumb->TabStop = false;
    r.naziv = prikaz(imeNaziva, 206, 280);
    natpis("lbJedmj", "J.mj.", 494, 30);
    r.jedmj = prikaz("edJedmj", 528, 50);
    natpis("lbRedbr", "Red br.", 590, 45);
    // The number's edit is not part of RedArtikla; the window reaches it through `polja` as
    // "Redbr".
    TDBEdit* redbr = polja.Dodaj(vlasnik, stavka, "Redbr", 640, 6, 40);
    redbr->TabStop = false;
    redbr->ReadOnly = true;
    PoveziIzbornikSifre(r.sifra, r.gumb, [](const std::string& n) { Pozovi1501000Roba(n); });
    // `promjena` is moved into the handler, which outlives this call, so whatever it captures has
    // to live as long as the edit does.
    r.sifra->OnChange = [promjena = std::move(promjena)](TObject*) { promjena(); };
    return r;
}

// `nadji` must run first, since Edit takes the record the cursor stands on at that moment. On true
// the head stays in edit until the caller posts or cancels.
bool UzmiGlavuRobe(TTable* glava, const std::function<void()>& nadji)
{
    try {
        nadji();
        glava->Edit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void PorukaZakljucaneGlave()
{
    PorukaDlg({"", "greska"}, {"OK"}, "Zapis je zaključan !");
}

TrazenjeRobe NapraviTrazenje(TComponent* vlasnik, TWinControl* vrh, int y, TDataSource* izvor, const char* nacin)
{
    TrazenjeRobe t;
    t.navigator = MakeControl<TDBNavigator>(vlasnik, vrh, "DBNavigator1", 6, y, 125, 25);
    // Only moving and refreshing are offered; inserting, editing and deleting go through the
    // window's own buttons, which also keep its mode.
    t.navigator->SetVisibleButtons(NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                   NavButton(nbRefresh));
    t.navigator->SetDataSource(izvor);
    t.lbTrazi = MakeControl<TLabel>(vlasnik, vrh, "lbTrazi", 150, y + 5, 40, 13);
    t.lbTrazi->SetCaption("&Traži:");
    t.edTrazi = MakeControl<TEdit>(vlasnik, vrh, "edTrazi", 192, y + 1, 140, 21);
    t.lbTrazi->FocusControl = t.edTrazi;
    t.cbTrazi = MakeControl<TComboBox>(vlasnik, vrh, "cbTrazi", 340, y + 1, 150, 21);
    t.cbTrazi->Style = csDropDownList;
    t.cbTrazi->Items().Add(nacin);
    return t;
}

TButton* DodajGodinuBrojDatum(TComponent* vlasnik, TWinControl* glava, PoljaProzora& polja, const char* natpisGodine,
                              std::function<TField*()> datum)
{
    const auto natpis = [&](const char* ime, const char* tekst, int x) {
        MakeControl<TLabel>(vlasnik, glava, ime, x, 11, 110, 13)->SetCaption(tekst);
    };
    natpis(natpisGodine, "Godina i broj", 8);
    polja.Dodaj(vlasnik, glava, "Godina", 120, 8, 45)->TabStop = false;
    // The lookup can't give nullptr here, because Dodaj registered "Godina" on the line before.
    polja("Godina")->ReadOnly = true;
    polja.Dodaj(vlasnik, glava, "Broj", 168, 8, 70);
    natpis("lbDatum", "Datum", 260);
    TDBEdit* polje = polja.Dodaj(vlasnik, glava, "Datum", 300, 8, 80);
    auto* gumb = MakeControl<TButton>(vlasnik, glava, "btDatum", 382, 8, 21, 21);
    gumb->SetCaption("...");
    gumb->TabStop = false;
    // `datum` is called at each click and not while the window is built, so the picker gets the
    // field as it is at that moment.
    gumb->OnClick = [datum = std::move(datum), polje](TObject*) { IzaberiDatum(datum(), polje); };
    return gumb;
}

// `stanje` is a reference on purpose: `spremi` and `izmjena` change the window's mode, and the
// tests below must see the new value.
void SpremiISljedecuRobe(TForm* forma, const int& stanje, TTable* stavka, const std::function<bool()>& spremi,
                         const std::function<void()>& unos, const std::function<void()>& izmjena)
{
    TWinControl* polje = forma->ActiveControl();
    // Both the focused control and the mode are noted before the save, which may change them. A
    // change goes 23, then 21 after the save, then 23 again on the next item.
    const bool izmijenjena = stanje == 23;
    if (!spremi() || stanje != 21) return;
    if (!izmijenjena) {
        unos();
        return;
    }
    stavka->Next();
    // After the last item there is nothing to open, and the window stays on the items in mode 21.
    if (stavka->Eof()) return;
    izmjena();
    // The focus returns only if `izmjena` really opened the item; when the record was locked the
    // mode is not 23 and the focus is left alone.
    if (stanje == 23 && polje && polje->CanFocus()) polje->SetFocus();
}

void OtvoriIzvjestajeRobe(int tab)
{
    // The form is looked for by its class name as text, so renaming that class means changing this
    // string as well.
    if (!FormaPostoji("Tfm2401000RobRepUpit")) {
        PorukaDlg({"Obavijest", ""}, {"OK"}, "Izvještaji robnog knjigovodstva još nisu ugrađeni.");
        return;
    }
    Pozovi2401000RobRepUpit(tab);
}

void OtvoriKarticeRobe()
{
    if (!FormaPostoji("Tfm2400200KarticeRob")) {
        PorukaDlg({"Obavijest", ""}, {"OK"}, "Kartice robe još nisu ugrađene.");
        return;
    }
    Pozovi2400200KarticeRob();
}

}  // namespace kontaro
