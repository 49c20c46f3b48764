// The switches of one group, program level (`prekid`) or firm level (`prekidPar`, " za partnera").
#include "kontaro/registers/_0004300Prekid.h"

#include "kontaro/common/_0003000Poruka.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/StdCtrls.h"

#include <tuple>
#include "platform/win/VirtualKeys.h"

namespace kontaro {

namespace {
// Shows switches with their allowed values and lets the user choose the value in force; a second
// form lists all switches in one grid. In Tfm0004300Prekid the switch grid drives the options grid
// through a master link, and choosing an option runs PostaviPrekidac. That method locks, writes,
// unlocks and then refreshes the display. Lookups and writes go through the tables of rad_, apart
// from those of prikaz_ that feed the grids, so the rows on screen are not moved by them. The
// level record lets the same code serve program and firm.
const bool registrirana = RegistrirajFormu(
    "Tfm0004300Prekid", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0004300Prekid(vlasnik); });
const bool registriranaPar = RegistrirajFormu(
    "Tfm0004800PrekidPar", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0004800PrekidPar(vlasnik); });
const bool registriranPopis = RegistrirajFormu(
    "Tfm0004200PrekidPopis", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm0004200PrekidPopis(vlasnik); });
const bool registriranPopisPar = RegistrirajFormu(
    "Tfm0004700PrekidParPopis", [](TComponent* v) -> TCustomForm* { return new Tfm0004700PrekidParPopis(v); });

TDBNavigator* Navigator(TForm* forma, TWinControl* roditelj, TDataSource* izvor, TButtonSet tipke)
{
    auto* n = MakeControl<TDBNavigator>(forma, roditelj, "DBNavigator1", 8, 4, 150, 25);
    n->SetVisibleButtons(tipke);
    n->SetDataSource(izvor);
    return n;
}
}  // namespace

// The record is built on the first call and lives until the program ends, so forms may keep a
// reference to it. It holds the address of PutSkupne, so a path assigned later is still seen.
const RazinaPrekidaca& RazinaPrograma()
{
    static const RazinaPrekidaca r{"Prekid", "Vri_prekid", "LockSkupne", &PutSkupne, "", true};
    return r;
}

// The last value, tested as globalne in PostaviPrekidac, is false here: a firm's switch must not
// change the program's global settings.
const RazinaPrekidaca& RazinaPartnera()
{
    static const RazinaPrekidaca r{"PrekidPar", "Vri_prekidPar", "LockSkupnePar", &PutSkupnePar, " za partnera", false};
    return r;
}

Tfm0004300Prekid::Tfm0004300Prekid(TComponent* AOwner, const RazinaPrekidaca& razina) : TForm(AOwner), razina_(razina)
{
    HelpContext = 430000;
    SetBounds(0, 0, 780, 460);
    TTable* prekidi = Prekidi();
    TTable* vrijednosti = Vrijednosti();
    // These tables are opened before the switches because calculating a switch row already
    // searches the values in rad_.
    OtvoriTablice({vrijednosti,
                   Tablica(rad_, razina_.vrijednosti),
                   Tablica(rad_, razina_.prekid),
                   prikaz_.Tablica("ta" + razina_.brava)},
                  *razina_.put);
    prekidi->SetIndexName("grupa_skupina");
    // Set before the table opens, so that the first rows read already get their calculated status.
    prekidi->OnCalcFields = [this](TDataSet&) { IzracunajVrijednost(); };
    OtvoriTablicu(prekidi, *razina_.put);
    vrijednosti->SetIndexName("");
    // Limits the options to the current switch, which is why the code below can find or read one
    // by Sifra alone.
    vrijednosti->SetMasterFields("Prekidac");
    vrijednosti->SetMasterSource(prikaz_.Izvor("ds" + razina_.prekid));

    paTipke = MakeControl<TPanel>(this, this, "paTipke", 0, 420, 780, 34);
    paTipke->Align = alBottom;
    bbIzlaz = MakeControl<TBitBtn>(this, paTipke, "bbIzlaz", 696, 4, 76, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 780, 34);
    paVrh->Align = alTop;
    DBNavigator1 = Navigator(this,
                             paVrh,
                             prikaz_.Izvor("ds" + razina_.prekid),
                             NavButton(nbFirst) | NavButton(nbPrior) | NavButton(nbNext) | NavButton(nbLast) |
                                 NavButton(nbRefresh));
    DBGrid2 = MakeControl<TDBGrid>(this, this, "DBGrid2", 530, 34, 250, 386);
    DBGrid2->Align = alRight;
    // Rows can be selected but not typed into, so a switch changes only through PostaviPrekidac.
    // The switch grid below is set the same way.
    DBGrid2->Options = (DBGrid2->Options | dgRowSelect) & ~unsigned(dgEditing);
    DBGrid2->SetDataSource(prikaz_.Izvor("ds" + razina_.vrijednosti));
    TColumn* opcije = DBGrid2->Columns().Add();
    opcije->FieldName = "vrijednost";
    opcije->Title.SetCaption("Opcije prekidača");
    opcije->SetWidth(220);
    DBGrid1 = MakeControl<TDBGrid>(this, this, "DBGrid1", 0, 34, 530, 386);
    DBGrid1->Align = alClient;
    DBGrid1->Options = (DBGrid1->Options | dgRowSelect) & ~unsigned(dgEditing);
    DBGrid1->SetDataSource(prikaz_.Izvor("ds" + razina_.prekid));
    for (auto [polje, naslov, sirina] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"Opis_prekidaca", "Opis prekidača", 330}, {"cfVri_prekidVrijednost", "Status", 160}}) {
        TColumn* c = DBGrid1->Columns().Add();
        c->FieldName = polje;
        c->Title.SetCaption(naslov);
        c->SetWidth(sirina);
    }

    // A null field means that the record or the whole set changed, not one field; then the options
    // grid moves to the value in force.
    prikaz_.Izvor("ds" + razina_.prekid)->OnDataChange = [this](TDataSource&, TField* polje) {
        if (!polje) PokaziVrijednost();
    };
    DBGrid1->OnDblClick = [this](TObject*) { DBGrid2->SetFocus(); };
    DBGrid1->OnKeyDown = [this](TObject*, WORD& tipka, TShiftState) {
        if (tipka == VK_RETURN) {
            // Clearing the key keeps Enter from being handled further once it has moved the focus.
            tipka = 0;
            DBGrid2->SetFocus();
        }
    };
    // A single click on an option already writes it; there is no separate save step.
    DBGrid2->OnCellClick = [this](TColumn*) { PostaviPrekidac(); };
    DBGrid2->OnKeyDown = [this](TObject*, WORD& tipka, TShiftState) {
        if (tipka == VK_RETURN) {
            tipka = 0;
            PostaviPrekidac();
        }
    };
    // The form frees itself on closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    PokaziVrijednost();
}

void Tfm0004300Prekid::PokreniGrupu(const std::string& Grupa, const std::string& Naslov)
{
    TTable* prekidi = Prekidi();
    prekidi->CancelRange();
    // Grupa is the first field of grupa_skupina, the index set in the constructor. An empty group
    // leaves all switches in view.
    if (!Grupa.empty()) prekidi->SetRange({Variant(Grupa)}, {Variant(Grupa)});
    SetCaption(Naslov);
    PokaziVrijednost();
}

// Runs for each switch row as it is calculated, so it searches the table in rad_; searching the
// displayed one would move the options grid. A pair of switch and code with no allowed value shows
// the text read under nema_podatka.
void Tfm0004300Prekid::IzracunajVrijednost()
{
    TTable* prekidi = Prekidi();
    TTable* trazi = Tablica(rad_, razina_.vrijednosti);
    std::string tekst;
    if (trazi->Active() &&
        trazi->FindKey({prekidi->FieldByName("Prekidac")->Value(), prekidi->FieldByName("Sifra")->Value()}))
        tekst = trazi->FieldByName("vrijednost")->AsString();
    else
        tekst = CitajSistem("nema_podatka");
    prekidi->FieldByName("cfVri_prekidVrijednost")->SetAsString(tekst);
}

// Puts the options grid on the value in force. With no switch or no options there is nothing to
// find, so the grid stays as it is.
void Tfm0004300Prekid::PokaziVrijednost()
{
    TTable* prekidi = Prekidi();
    TTable* vrijednosti = Vrijednosti();
    if (prekidi->IsEmpty() || vrijednosti->IsEmpty()) return;
    vrijednosti->Locate("Sifra", {prekidi->FieldByName("Sifra")->Value()});
}

void Tfm0004300Prekid::PostaviPrekidac()
{
    TTable* prekidi = Prekidi();
    TTable* vrijednosti = Vrijednosti();
    if (prekidi->IsEmpty() || vrijednosti->IsEmpty()) return;
    TTable* brava = prikaz_.Tablica("ta" + razina_.brava);
    // If the lock is not obtained, the method ends with nothing written.
    if (!ZakljucajTablice({brava})) return;
    // The switch and code are copied now, because the refresh further down may move the current
    // rows.
    const std::string prekidac = prekidi->FieldByName("Prekidac")->AsString();
    const int sifra = int(vrijednosti->FieldByName("Sifra")->AsInteger());
    TTable* spremanje = Tablica(rad_, razina_.prekid);
    try {
        spremanje->Refresh();
        // Thrown so that a missing switch takes the same way out as a failed edit or post, with
        // one place that cancels and unlocks.
        if (!spremanje->FindKey({Variant(prekidac)})) throw Exception("Prekidač nije nađen");
        spremanje->Edit();
        spremanje->FieldByName("Sifra")->SetAsInteger(sifra);
        spremanje->Post();
    } catch (const std::exception&) {
        // A failed Post leaves the table in edit state, which would get in the way of the next
        // attempt.
        if (spremanje->State() != dsBrowse) spremanje->Cancel();
        // Unlocked before the message, so that the lock is not held while the dialog waits for an
        // answer.
        OtkljucajTablice({brava});
        PorukaDlg({"Obavijest"}, {"OK"}, "Neuspjela promjena prekidača");
        return;
    }
    OtkljucajTablice({brava});
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    // The refresh recalculates the status column, and Locate then returns to the switch just
    // changed.
    prekidi->Refresh();
    prekidi->Locate("Prekidac", {Variant(prekidac)});
    if (!razina_.globalne) return;
    // These switches also live in global variables, updated here only after the write has
    // succeeded. For the last one code 1 means on and any other code off.
    if (SameText(prekidac, "nacin_izlaza_iz_sifrarnika"))
        NacinIzlazaIzSifrarnika = sifra;
    else if (SameText(prekidac, "zvuk_u_programu"))
        NacinZvuka = sifra;
    else if (SameText(prekidac, "sist_sljedece_polje_kod_izbornika"))
        SljedecePoljeKodIzbornika = sifra == 1;
}

// ---------------------------------------------------------------------------

Tfm0004200PrekidPopis::Tfm0004200PrekidPopis(TComponent* AOwner, const RazinaPrekidaca& razina)
    : TForm(AOwner),
      razina_(razina)
{
    SetCaption("Popis svih prekidača" + razina_.dodatak);
    TTable* t = podaci_.Tablica("ta" + razina_.prekid);
    // Chosen before the table opens, so the first rows already come in group order.
    t->SetIndexName("grupa_skupina");
    OtvoriTablicu(t, *razina_.put);
    auto* paVrh = MakeControl<TPanel>(this, this, "paVrh", 0, 0, 640, 34);
    paVrh->Align = alTop;
    DBNavigator1 = Navigator(this, paVrh, podaci_.Izvor("ds" + razina_.prekid), AllNavigatorButtons);
    auto* lb = MakeControl<TLabel>(this, paVrh, "lbTraziNaziv", 170, 9, 70, 13);
    lb->SetCaption("&Traži naziv:");
    edTraziNaziv = MakeControl<TEdit>(this, paVrh, "edTraziNaziv", 244, 5, 180, 21);
    lb->FocusControl = edTraziNaziv;
    DBGrid1 = MakeControl<TDBGrid>(this, this, "DBGrid1", 0, 34, 640, 400);
    DBGrid1->Align = alClient;
    // Unlike the form above, this one is for working directly in the table: the cell editor stays
    // open and the navigator has all its buttons.
    DBGrid1->Options = DBGrid1->Options | dgAlwaysShowEditor;
    DBGrid1->SetDataSource(podaci_.Izvor("ds" + razina_.prekid));
    // Searches afresh after each change of the text. An exception from the search is dropped, so
    // typing is not interrupted and the next character simply tries again.
    edTraziNaziv->OnChange = [this, t](TObject*) {
        try {
            NadjiNajblizi(t, "", {Variant(edTraziNaziv->Text())});
        } catch (const std::exception&) {}
    };
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
    VelicinaForme(this, 2);
}

}  // namespace kontaro
