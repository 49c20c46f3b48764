// The login ("Identifikacija korisnika"): shown at start-up over the disabled main window, it
// identifies the user and leaves the code in TekuciKorisnik.
#include "kontaro/registers/_1500803KorisniciUpit.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/data/Lozinke.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"
#include "platform/win/Help.h"

namespace kontaro {

namespace {
// Asks who is using the program and holds the main window disabled until a password matches. Both
// ways in, the command line in FormShow and the OK button, end in Prijavi; cancelling, closing and
// too many wrong passwords end in Prekini, and zavrsen_ tells OnClose that one of the two has
// already run. The users table is open twice, by name in poNazivu_ for the list and by code in
// poSifri_ for the parameters and the designer.
const bool registrirana = RegistrirajFormu("Tfm1500803KorisniciUpit", [](TComponent* vlasnik) -> TCustomForm* {
    return new Tfm1500803KorisniciUpit(vlasnik);
});

constexpr int kPomoc = 150080300;
constexpr std::uint16_t kDopusteniPokusaji = 3;

// The main window waits disabled behind the login.
void OmoguciGlavnu(bool omoguci)
{
    if (TCustomForm* glavna = Application->MainForm()) glavna->SetEnabled(omoguci);
}
}  // namespace

Tfm1500803KorisniciUpit::Tfm1500803KorisniciUpit(TComponent* AOwner)
    : TForm(AOwner),
      poNazivu_(std::make_unique<TData>()),
      poSifri_(std::make_unique<TData>())
{
    // A window of its own over the main window, never one of its children.
    SetFormStyle(fsStayOnTop);
    BorderStyle = bsDialog;
    // Takes away the close box; a close by any other means is caught in OnClose.
    BorderIcons = 0;
    Position = poScreenCenter;
    HelpContext = kPomoc;
    SetBounds(0, 0, 340, 212);

    lbNaziv = MakeControl<TLabel>(this, this, "lbNaziv", 12, 12, 200, 13);
    lbNaziv->SetCaption("&Korisnik:");
    lsbNaziv = MakeControl<TListBox>(this, this, "lsbNaziv", 12, 30, 220, 118);
    lbNaziv->FocusControl = lsbNaziv;
    lbLozinka = MakeControl<TLabel>(this, this, "lbLozinka", 12, 158, 316, 13);
    lbLozinka->SetCaption("&Lozinka:");
    edLozinka = MakeControl<TEdit>(this, this, "edLozinka", 12, 176, 220, 21);
    edLozinka->PasswordChar = '*';
    edLozinka->MaxLength = kDuljinaLozinke;
    lbLozinka->FocusControl = edLozinka;
    paProjektant = MakeControl<TPanel>(this, this, "paProjektant", 340 - 36, 0, 36, 35);
    paProjektant->BevelOuter = bvNone;
    bbOK = MakeControl<TBitBtn>(this, this, "bbOK", 248, 40, 80, 25);
    bbOK->SetCaption("O&K");
    bbOK->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 248, 72, 80, 25);
    bbIzlaz->SetCaption("&Prekid");
    bbPomoc = MakeControl<TBitBtn>(this, this, "bbPomoc", 248, 104, 80, 25);
    bbPomoc->SetCaption("Pomoć");
    for (TWinControl* k : std::initializer_list<TWinControl*>{bbOK, bbIzlaz, bbPomoc}) k->TabStop = true;

    OnShow = [this](TObject* s) { FormShow(s); };
    edLozinka->OnEnter = [this](TObject* s) { edLozinkaEnter(s); };
    edLozinka->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { edLozinkaKeyDown(s, k, sh); };
    paProjektant->OnDblClick = [this](TObject* s) { paProjektantDblClick(s); };
    bbOK->OnClick = [this](TObject* s) { bbOKClick(s); };
    bbIzlaz->OnClick = [this](TObject* s) { bbIzlazClick(s); };
    bbPomoc->OnClick = [this](TObject* s) { bbPomocClick(s); };
    OnClose = [this](TObject*, TCloseAction& akcija) {
        akcija = caFree;
        // A close that came through neither Prijavi nor Prekini counts as a cancel. Without this
        // the program would go on with its main window disabled.
        if (!zavrsen_) Prekini();
    };

    // An older tree's field is widened for the current digests first.
    ProsiriZapisLozinke(PutSkupne);
    // FindKey searches the index in use, so one cursor stays on the primary index for codes while
    // the other is switched to "naziv" for names.
    OtvoriTablicu(poNazivu_->taKorisnici, PutSkupne);
    OtvoriTablicu(poSifri_->taKorisnici, PutSkupne);
    TTable* korisnici = poNazivu_->taKorisnici;
    korisnici->SetIndexName("naziv");
    for (korisnici->First(); !korisnici->Eof(); korisnici->Next())
        if (poNazivu_->taKorisniciSifra->AsInteger() > 0)
            lsbNaziv->Items().Add(poNazivu_->taKorisniciNaziv->AsString());
    lsbNaziv->SetSorted(true);
    SetCaption("Identifikacija korisnika");
    // Done once the tables are open: if opening them fails, the main window has not been disabled
    // yet.
    OmoguciGlavnu(false);
    lsbNaziv->SetItemIndex(0);
    // With nobody but the designer, only he can come in: his password is asked at once.
    if (lsbNaziv->Items().Count() == 0) {
        UkljuciProjektanta();
        SetActiveControl(edLozinka);
    }
}

Tfm1500803KorisniciUpit::~Tfm1500803KorisniciUpit() = default;

// Tries the login from the command line. Each failed step just returns and leaves the dialog
// waiting, and none of them counts as an attempt in pokusaji_.
void Tfm1500803KorisniciUpit::FormShow(TObject*)
{
    if (ParamCount() < 1) return;
    int sifra = 0;
    if (!TryStrToInt(Trim(ParamStr(1)), sifra)) return;
    if (!poSifri_->taKorisnici->FindKey({Variant(sifra)})) return;
    if (!LozinkaOdgovara(poSifri_->taKorisniciLozinka->AsString(), ParamStr(2))) return;
    ObnoviLozinku(*poSifri_->taKorisnici, *poSifri_->taKorisniciLozinka, ParamStr(2));
    Prijavi(sifra);
}

// The caption is made on entering the field, so it names the user selected at that moment; with
// nothing selected the index is -1 and the name is left out.
void Tfm1500803KorisniciUpit::edLozinkaEnter(TObject*)
{
    if (projektant_)
        lbLozinka->SetCaption("Projektant vaša lozinka je ...");
    else {
        const int i = lsbNaziv->ItemIndex();
        lbLozinka->SetCaption((i >= 0 ? lsbNaziv->Items()[i] : std::string()) + " vaša lozinka je ...");
    }
}

void Tfm1500803KorisniciUpit::edLozinkaKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    // The comparison is exact, so Ctrl+Shift+P does nothing. Zeroing the key keeps the edit from
    // handling it as well.
    if (Key == 'P' && Shift == TShiftState(ssCtrl)) {
        Key = 0;
        UkljuciProjektanta();
    }
}

void Tfm1500803KorisniciUpit::paProjektantDblClick(TObject*)
{
    // Comes before SetFocus, because entering the field runs edLozinkaEnter, which picks its
    // caption by projektant_.
    UkljuciProjektanta();
    if (edLozinka->CanFocus()) edLozinka->SetFocus();
}

void Tfm1500803KorisniciUpit::UkljuciProjektanta()
{
    // Nothing in this class turns it off again: from here on bbOKClick ignores the list and checks
    // the designer's record.
    projektant_ = true;
    lbLozinka->SetCaption("Projektant vaša lozinka je ...");
}

void Tfm1500803KorisniciUpit::bbOKClick(TObject*)
{
    // Counted before the lookup, so a click with no user selected uses up an attempt just like a
    // wrong password.
    ++pokusaji_;
    bool nadjen = false;
    TData* d = nullptr;
    if (projektant_) {
        d = poSifri_.get();
        nadjen = d->taKorisnici->FindKey({Variant(0)});
    } else {
        d = poNazivu_.get();
        const int i = lsbNaziv->ItemIndex();
        nadjen = i >= 0 && d->taKorisnici->FindKey({Variant(lsbNaziv->Items()[i])});
    }
    if (nadjen && LozinkaOdgovara(d->taKorisniciLozinka->AsString(), edLozinka->Text())) {
        // Runs after the match, when the typed password is known to be right, and before Prijavi,
        // which clears the field it is read from.
        ObnoviLozinku(*d->taKorisnici, *d->taKorisniciLozinka, edLozinka->Text());
        Prijavi(projektant_ ? 0 : int(d->taKorisniciSifra->AsInteger()));
        return;
    }
    edLozinka->Clear();
    // With a limit of 3, the first and second failures leave pokusaji_ at 1 and 2 and ask again;
    // the third makes it 3 and falls through to Prekini.
    if (pokusaji_ < kDopusteniPokusaji) {
        PorukaDlg({"", ""}, {"OK"}, "Neispravna lozinka...\r\n\r\nProbajte ponovo.");
        if (edLozinka->CanFocus()) edLozinka->SetFocus();
        return;
    }
    PorukaDlg({"", ""}, {"Prekid"}, "Neispravna lozinka...\r\n\r\nPrekid upisivanja lozinke i izlaz iz programa!");
    Prekini();
}

void Tfm1500803KorisniciUpit::bbIzlazClick(TObject*)
{
    Prekini();
}

void Tfm1500803KorisniciUpit::bbPomocClick(TObject*)
{
    // The topic is "Dovaraza" followed by the help number, here "Dovaraza150080300". It is kept in
    // a variable because WinHelp gets a pointer to its characters.
    const std::string tema = "Dovaraza" + std::to_string(HelpContext);
    WinHelp(Handle(), Application->HelpFile.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(tema.c_str()));
}

void Tfm1500803KorisniciUpit::Prijavi(int sifra)
{
    // Set first, so that a close during the steps below is not taken for a cancel.
    zavrsen_ = true;
    edLozinka->Clear();
    // Must precede OmoguciGlavnu and NakonPrijave, so that whatever they start already finds the
    // user's code.
    TekuciKorisnik = sifra;
    OmoguciGlavnu(true);
    Hide();
    // Release frees the form only after its pending messages are handled, so the rest of this
    // method and the button's handler can still finish.
    Release();
    if (NakonPrijave) NakonPrijave(sifra);
    PustiZvuk("brisanje_jednog_zapisa");
}

void Tfm1500803KorisniciUpit::Prekini()
{
    zavrsen_ = true;
    edLozinka->Clear();
    Hide();
    Release();
    PustiZvuk("syncizlazak_iz_programa");
    // Terminate only asks the message loop to end and then returns. The main window is left
    // disabled, so it takes no input while the program winds up.
    Application->Terminate();
}

}  // namespace kontaro
