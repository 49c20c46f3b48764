// The coordinate editor of payment orders.
#include "kontaro/payment_orders/_5000200VirmaniKoord.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0005500Cekaj.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/payment_orders/_5000102VirmaniRep.h"
#include "platform/db/Table.h"

namespace kontaro {

namespace {

// Shows the fields of the form as buttons, lets the user shift them and stores their places for
// the report. The buttons themselves hold the working coordinates: reading sets their bounds from
// `obrasci`, the arrow keys change the bounds, and saving copies them back. Whether the window is
// editing is told by the enabled state of the save button, which the key handler and the closing
// check both ask. The coordinate set is picked once, in the constructor, and needs to be known
// before the first reading.
const bool registrirana = RegistrirajFormu(
    "Tfm5000200VirmaniKoord", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm5000200VirmaniKoord(vlasnik); });

// The shift state must be Alt and nothing else: Alt+Left moves a field, Alt+Shift+Left does not.
bool AltStrelica(WORD key, TShiftState shift)
{
    return shift == TShiftState(ssAlt) && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN);
}

// An arrow with Alt held belongs to the window, not to the dialog's focus moves.
template <class Osnova>
class SAltStrelicama : public Osnova {
public:
    using Osnova::Osnova;

protected:
    // Looser than `AltStrelica`: Alt may be held together with other shift keys. Alt+Shift+Left is
    // therefore kept from moving the focus, even though `FormKeyDown` moves no field for it.
    bool WantsKey(WORD key, TShiftState shift) const override
    {
        const bool strelica = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
        return (strelica && shift.Contains(ssAlt)) || Osnova::WantsKey(key, shift);
    }
};

// `ime` becomes the button's name and, with the set, the key of its row in `obrasci`. The place is
// used until a stored row replaces it; the width belongs to the button alone.
struct TipkaKoordinata {
    const char* ime;
    const char* natpis;
    const char* savjet;
    int lijevo, vrh, sirina;
};
// The names have to match those in `PoljaVirmana`, because the report looks for the same rows.
// Widths may differ from the printed ones ("iznos" has 187 here and 192 on paper), since saving
// writes just the top and the left.
constexpr TipkaKoordinata kTipke[] = {
    {"jedinica", "Jedinica", "", 39, 32, 166},
    {"nateret1", "Na teret 1", "", 176, 56, 81},
    {"nateret2", "Na teret 2", "", 24, 76, 233},
    {"nateret3", "Na teret 3", "", 24, 96, 233},
    {"zironateret", "Žiro račun na teret", "", 337, 78, 217},
    {"nacinizvr", "Izv", "Način izvršenja", 583, 78, 21},
    {"pozbrojzad1", "Zad", "Poziv na broj zaduženja model", 370, 111, 29},
    {"pozbrojzad2", "Poziv na broj zaduženja", "Poziv na broj zaduženja", 410, 111, 193},
    {"svrha1", "Svrha doznake 1", "", 89, 140, 166},
    {"svrha2", "Svrha doznake 2", "", 26, 159, 229},
    {"svrha3", "Svrha doznake 3", "", 26, 177, 229},
    {"sif1", "Šif1", "Šifra 1", 516, 152, 23},
    {"sif2", "Šif2", "Šifra 2", 552, 152, 27},
    {"sif3", "Šif3", "Šifra 3", 586, 151, 22},
    {"iznos", "Iznos", "", 422, 186, 187},
    {"ukorist1", "U korist 1", "", 88, 220, 165},
    {"ukorist2", "U korist 2", "", 29, 238, 224},
    {"ukorist3", "U korist 3", "", 29, 255, 224},
    {"ziroukorist", "Žiro račun u korist", "", 338, 237, 227},
    {"pozbrojodo1", "Odo", "Poziv na broj odobrenja model", 379, 268, 27},
    {"pozbrojodo2", "Poziv na broj odobrenja", "", 419, 267, 188},
    {"mjestodatum", "Mjesto i datum", "", 395, 313, 180},
};

}  // namespace

Tfm5000200VirmaniKoord::Tfm5000200VirmaniKoord(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Virmani - koordinate polja");
    HelpContext = 500020000;
    // The form gets the keys before the focused control; without this `FormKeyDown` would not see
    // the arrows pressed on a button.
    KeyPreview = true;
    ShowHint = true;
    SetBounds(0, 0, 820, 520);

    lbAktivno = MakeControl<TLabel>(this, this, "lbAktivno", 8, 6, 600, 13);
    bbIzmjena = MakeControl<SAltStrelicama<TBitBtn>>(this, this, "bbIzmjena", 8, 26, 80, 25);
    bbIzmjena->SetCaption("&Izmjena");
    bbIzmjena->SetHint("Izmjena koordinata polja");
    bbSpremi = MakeControl<SAltStrelicama<TBitBtn>>(this, this, "bbSpremi", 92, 26, 80, 25);
    bbSpremi->SetCaption("&Spremi");
    bbSpremi->SetHint("Spremi koordinate polja");
    bbOdustani = MakeControl<SAltStrelicama<TBitBtn>>(this, this, "bbOdustani", 176, 26, 80, 25);
    bbOdustani->SetCaption("&Odustani");
    bbOdustani->SetHint("Odustani od izvršenih izmjena");
    bbIzlaz = MakeControl<SAltStrelicama<TBitBtn>>(this, this, "bbIzlaz", 260, 26, 80, 25);
    bbIzlaz->SetCaption("I&zlaz");
    bbIzlaz->SetHint("Prekid rada i izlaz iz prozora");
    lbUputa = MakeControl<TLabel>(this, this, "lbUputa", 350, 32, 250, 13);
    lbUputa->SetCaption("ALT + strelice za promjenu koordinate polja");
    cbSvaPolja = MakeControl<SAltStrelicama<TCheckBox>>(this, this, "cbSvaPolja", 610, 30, 180, 17);
    cbSvaPolja->SetCaption("Sva polja istovremeno");
    cbSvaPolja->SetHint("Promjena koordinata svim poljima istovremeno");
    for (TWinControl* k : std::initializer_list<TWinControl*>{bbIzmjena, bbSpremi, bbOdustani, bbIzlaz, cbSvaPolja})
        k->TabStop = true;

    paVirman = MakeControl<TScrollBox>(this, this, "paVirman", 0, 58, 820, 420);
    paVirman->Color = clWhite;
    for (const TipkaKoordinata& t : kTipke) {
        auto* tipka = MakeControl<SAltStrelicama<TButton>>(this, paVirman, t.ime, t.lijevo, t.vrh, t.sirina, 17);
        tipka->SetCaption(t.natpis);
        tipka->SetHint(t.savjet);
        // The tag tells field buttons from other controls: reading, saving and the key handler go
        // by it.
        tipka->Tag = kOznakaPolja;
        tipka->TabStop = true;
        // The pointer over a field shows where it stands (it does not move under the pointer).
        tipka->OnMouseEnter = [this](TObject* s) { PrikaziPolozaj(static_cast<TControl*>(s)); };
    }

    sb = MakeControl<TStatusBar>(this, this, "sb", 0, 478, 820, 19);
    sb->Panels().resize(3);
    sb->Panels()[0].Text = "Horiz";
    sb->Panels()[0].Width = 100;
    sb->Panels()[1].Text = "Vert";
    sb->Panels()[1].Width = 100;
    sb->Panels()[2].Width = 50;

    OtvoriTablice({prekidi_.taPrekid, prekidi_.taLockSkupne}, PutSkupne);
    // Two cursors on the same table: reading positions back does not touch the one that edits and
    // posts.
    OtvoriTablicu(pisanje_.taObrasci, PutSkupne);
    OtvoriTablicu(citanje_.taObrasci, PutSkupne);
    // Taken once: a switch changed while the window is open takes effect here when the window is
    // opened again.
    skup_ = AktivniSkupKoordinata(prekidi_.taPrekid);
    if (skup_ == "virmani_tip1")
        lbAktivno->SetCaption("Aktivne koordinate virmana: Tip 1, primjenite na pojedinačne obrasce");
    else if (skup_ == "virmani_tip2")
        lbAktivno->SetCaption("Aktivne koordinate virmana: Tip 2, primjenite na obrasce u traci");
    else
        lbAktivno->SetCaption("Aktivne koordinate virmana: nisu odabrane, polja se ispisuju na mjestima obrasca");
    // Needs both the buttons and `skup_`, so it follows them.
    ProcitajKoordinate();
    NacinPregleda();

    bbIzmjena->OnClick = [this](TObject* s) { bbIzmjenaClick(s); };
    bbSpremi->OnClick = [this](TObject* s) { bbSpremiClick(s); };
    bbOdustani->OnClick = [this](TObject* s) { bbOdustaniClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Closing is refused while editing, whichever way it is asked for; the user has to save or
    // cancel first.
    OnCloseQuery = [this](TObject*, bool& moze) { moze = !UIzmjeni(); };
    // The form is freed on closing, so a pointer to it must not be used afterwards.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

TButton* Tfm5000200VirmaniKoord::TipkaPolja(const std::string& polje) const
{
    for (int i = 0; i < paVirman->ControlCount(); ++i) {
        auto* tipka = dynamic_cast<TButton*>(paVirman->Controls(i));
        if (tipka && tipka->Tag == kOznakaPolja && tipka->Name() == polje) return tipka;
    }
    return nullptr;
}

// Looks up the row by set and button name and moves the button there, keeping its size. A button
// without a row stays where it is, and with no set chosen nothing is moved.
void Tfm5000200VirmaniKoord::ProcitajKoordinate()
{
    if (skup_.empty()) return;
    TTable* obrasci = citanje_.taObrasci;
    for (int i = 0; i < paVirman->ControlCount(); ++i) {
        TControl* tipka = paVirman->Controls(i);
        if (tipka->Tag != kOznakaPolja || !obrasci->FindKey({skup_, tipka->Name()})) continue;
        tipka->SetBounds(int(citanje_.taObrasciLeft->AsInteger()),
                         int(citanje_.taObrasciTop->AsInteger()),
                         tipka->Width(),
                         tipka->Height());
    }
}

// Disabling `bbSpremi` is what ends edit mode, since `UIzmjeni` reads that button.
void Tfm5000200VirmaniKoord::NacinPregleda()
{
    bbIzmjena->SetEnabled(true);
    bbIzlaz->SetEnabled(true);
    bbSpremi->SetEnabled(false);
    bbOdustani->SetEnabled(false);
}

// The reverse of `NacinPregleda`. No lock is taken here; that waits until saving, so a long edit
// does not hold others up.
void Tfm5000200VirmaniKoord::bbIzmjenaClick(TObject*)
{
    bbIzmjena->SetEnabled(false);
    bbIzlaz->SetEnabled(false);
    bbSpremi->SetEnabled(true);
    bbOdustani->SetEnabled(true);
}

// Writes under the shared lock: lock, show the wait window, post the rows, then close the window
// and unlock. When the lock is refused, the method leaves before any change, with edit mode and
// the moved buttons as they were.
void Tfm5000200VirmaniKoord::bbSpremiClick(TObject*)
{
    PorukaGreske = "Neuspjelo spremanje, probajte ponovo spremiti podatke!";
    if (!ZakljucajTablice({prekidi_.taLockSkupne})) return;  // the lock routine has said why; still editing
    try {
        CekajProzor("otvori", {"Pričekajte", "Spremanje podataka..."});
        TTable* obrasci = pisanje_.taObrasci;
        for (int i = 0; i < paVirman->ControlCount(); ++i) {
            TControl* tipka = paVirman->Controls(i);
            // The key is set plus button name, the same as in reading. With no set chosen, each
            // button is passed over and no row changes.
            if (tipka->Tag != kOznakaPolja || skup_.empty() || !obrasci->FindKey({skup_, tipka->Name()}))
                continue;  // a field without a row is not written
            obrasci->Edit();
            pisanje_.taObrasciTop->SetAsInteger(tipka->Top());
            pisanje_.taObrasciLeft->SetAsInteger(tipka->Left());
            obrasci->Post();
        }
        CekajProzor("zatvori", {});
        OtkljucajTablice({prekidi_.taLockSkupne});
    } catch (const std::exception&) {
        // A failed `Edit` or `Post` can leave the row in edit state, so it is given up first. The
        // wait window is closed and the lock released before the message, so that others are not
        // kept waiting while it is being read.
        if (pisanje_.taObrasci->State() != dsBrowse) pisanje_.taObrasci->Cancel();
        CekajProzor("zatvori", {});
        OtkljucajTablice({prekidi_.taLockSkupne});
        PorukaDlg({"Obavijest"}, {"OK"}, PorukaGreske);
    }
    NacinPregleda();
}

// Takes the stored positions from the table again; the moves so far were in the buttons' bounds
// and not in `obrasci`.
void Tfm5000200VirmaniKoord::bbOdustaniClick(TObject*)
{
    ProcitajKoordinate();
    NacinPregleda();
}

void Tfm5000200VirmaniKoord::PrikaziPolozaj(const TControl* tipka)
{
    sb->Panels()[0].Text = "Horiz: " + std::to_string(tipka->Left());
    sb->Panels()[1].Text = "Vert: " + std::to_string(tipka->Top());
    // The panel texts are changed directly, so the bar is asked to repaint.
    sb->Invalidate();
}

// Outside edit mode keys pass untouched. In it, one Alt+arrow is one layout unit, about 0.26 mm:
// "iznos" at 422, 186 goes to 423, 186 with Alt+Right, and saving then stores Left 423 and Top
// 186.
void Tfm5000200VirmaniKoord::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (!UIzmjeni()) return;
    TWinControl* fokus = ActiveControl();
    // The focus may be on the check box or a command button; then a single move has no field to
    // act on.
    const bool naPolju = fokus && fokus->Tag == kOznakaPolja;
    if (AltStrelica(Key, Shift)) {
        const int dx = Key == VK_LEFT ? -1 : Key == VK_RIGHT ? 1 : 0;
        const int dy = Key == VK_UP ? -1 : Key == VK_DOWN ? 1 : 0;
        const auto pomakni = [dx, dy](TControl* c) {
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
        };
        // Marks the key as handled, so the focused control does not act on it as well.
        Key = 0;
        if (cbSvaPolja->Checked()) {
            // All buttons shift by the same step, so their distances stay the same. This suits a
            // form that prints evenly off its place.
            for (int i = 0; i < paVirman->ControlCount(); ++i) pomakni(paVirman->Controls(i));
            return;  // the status bar stays as it is
        }
        if (naPolju) pomakni(fokus);
    }
    // Stands after the move, so the bar shows the new place; other keys on a field refresh it too.
    if (naPolju && !cbSvaPolja->Checked()) PrikaziPolozaj(fokus);
}

}  // namespace kontaro
