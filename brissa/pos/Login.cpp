// The cashier login (PrijaviKorisnika, CurrentUser.h) and the password confirmation of the users'
// register.
#include "brissa/pos/Login.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/ModifierKeys.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/Lozinke.h"
#include "platform/base/PasswordDigest.h"
#include "platform/base/Text.h"
#include "platform/db/Table.h"
#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"

namespace brissa {

// Runs the cashier login on one form that is made on first use and then kept, and asks for a
// repeated password on a form made anew each time. PrijaviKorisnika empties the edits and shows
// the login; leaving an edit calls bOKClick, which has NadjiKorisnika search the users and leaves
// the table on the matching record for the steps that follow. PrijavaAktivna decides whether
// leaving an edit counts, and is off whenever focus may move for another reason. PrijavaOvlastenog
// builds on the login and on the Ovlasten flag it sets.
TPrijavaKorisnika* PrijavaKorisnika = nullptr;

namespace {

// The edit is first placed on the form itself; the constructor then moves it onto the panel.
TEdit* Unos(TForm* f, const char* name, int top, bool lozinka)
{
    auto* e = MakeControl<TEdit>(f, f, name, 72, top, 105, 21);
    e->SetCharCase(ecUpperCase);
    if (lozinka) e->PasswordChar = '*';
    return e;
}

}  // namespace

TPrijavaKorisnika::TPrijavaKorisnika(TComponent* owner) : TMyFormX(owner)
{
    SetName("PrijavaKorisnika");
    SetCaption("Prijava korisnika");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 185, 69);
    auto* okvir = MakeControl<TPanel>(this, this, "Okvir", 0, 0, 185, 69);
    okvir->BevelOuter = bvRaised;
    okvir->SetCaption("");
    lSifra = MakeControl<TLabel>(this, okvir, "lSifra", 8, 13, 60, 16);
    lSifra->SetCaption("Lozinka:");
    eSifra = Unos(this, "eSifra", 10, true);
    eSifra->SetParent(okvir);
    lKorisnik = MakeControl<TLabel>(this, okvir, "lKorisnik", 8, 41, 60, 16);
    lKorisnik->SetCaption("Korisnik:");
    eKorisnik = Unos(this, "eKorisnik", 38, false);
    eKorisnik->SetParent(okvir);
    tUsers = std::make_unique<TMyTable>();
    tUsers->Name = "tUsers";
    tUsers->SetDatabaseName("Lokal");
    tUsers->SetTableName("USERS.DB");
    tUsers->SetIndexFieldNames("Password");
    tUsers->FreeToModify = true;
    DodajTablicu(tUsers.get());
    eSifra->OnExit = [this](TObject* s) { bOKClick(s); };
    eKorisnik->OnExit = [this](TObject* s) { bOKClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    ZavrsiKreiranje();
    PrvaKontrola = eSifra;
}

// Ovlasten is cleared on each showing, so an earlier owner's login does not carry over. Checking
// is switched on last, after the focus has been set, so that setting it cannot start a check.
void TPrijavaKorisnika::FormShow(TObject*)
{
    Ovlasten = false;
    SetActiveControl(eSifra);
    PrijavaAktivna = true;
}

void TPrijavaKorisnika::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
    if (Key != VK_ESCAPE || !NoModifier(Shift)) return;
    Key = 0;
    // Switched off before closing, so that leaving the edit as the form closes does not check what
    // was typed. The form still ends with mrOk, because PrijaviKorisnika passes Rezultat on only
    // then and would otherwise return 0 instead of -1.
    PrijavaAktivna = false;
    Rezultat = -1;
    SetModalResult(mrOk);
}

// On success the table stays on the record found, and both bOKClick and ZamijeniCistuLozinku read
// from it.
int TPrijavaKorisnika::NadjiKorisnika(const std::string& lozinka, const std::string& sifra)
{
    // The table stays open between logins, so it is refreshed to pick up users changed since the
    // last search.
    if (!tUsers->Active())
        tUsers->Open();
    else
        tUsers->Refresh();
    // The code is compared first: each digest takes its time to compute.
    for (tUsers->First(); !tUsers->Eof(); tUsers->Next()) {
        std::string svoja = tUsers->FieldByName("Sifra")->AsString();
        // With "7" typed, a record coded "7" or "-3" goes on to the password test and "12" is
        // skipped. The empty test guards the look at the first character.
        if (svoja != sifra && (svoja.empty() || svoja[0] != '-')) continue;
        if (LozinkaOdgovara(tUsers->FieldByName("Password")->AsString(), lozinka))
            return static_cast<int>(tUsers->FieldByName("Code")->AsInteger());
    }
    return 0;
}

// Expects the table on the record just matched. Nothing is written when the stored form is already
// current, when the password is empty, or when the field is too narrow to hold a digest of the
// greatest length.
void TPrijavaKorisnika::ZamijeniCistuLozinku(const std::string& lozinka)
{
    TField* polje = tUsers->FieldByName("Password");
    if (!LozinkuTrebaObnoviti(polje->AsString()) || lozinka.empty() ||
        polje->Size() < static_cast<int>(kPasswordDigestMaxLength))
        return;
    // The login goes on when the record cannot be written now (another till edits it).
    try {
        if (!UrediTablicu(tUsers.get())) return;
        polje->SetAsString(SazetakLozinke(lozinka));
        tUsers->Post();
    } catch (...) {
        // A failed write can leave the record in edit state; cancelling returns the table to
        // browsing for the next search.
        if (tUsers->State() != dsBrowse) tUsers->Cancel();
    }
}

void TPrijavaKorisnika::bOKClick(TObject* Sender)
{
    if (!PrijavaAktivna) return;
    std::string lozinka = AnsiUpperCase(eSifra->Text());
    int code = NadjiKorisnika(lozinka, AnsiUpperCase(eKorisnik->Text()));
    if (code > 0) {
        PrijavaAktivna = false;
        Rezultat = code;
        // The user's fields are read before the password is replaced, since that rewrites the very
        // field the table is ordered by.
        Ovlasten = tUsers->FieldByName("Vlasnik")->AsBoolean();
        PrijavljeniKorisnik = code;
        ImeKorisnika = tUsers->FieldByName("UserName")->AsString();
        ZamijeniCistuLozinku(lozinka);
        SetModalResult(mrOk);
        return;
    }
    // Of two edits, leaving the code edit moves to the password: the login was wrong.
    if (Sender != eKorisnik) return;
    // Off while the message is shown, so that the loss of focus it causes does not start another
    // check.
    PrijavaAktivna = false;
    Poruka("Pogrešna prijava korisnika!!!\r\nPokušajte ponovo!");
    eSifra->SetText("");
    eKorisnik->SetText("");
    PrijavaAktivna = true;
    eSifra->SetFocus();
    eSifra->SelectAll();
}

// Returns the user's Code after a login, -1 after Esc, and 0 when the form closes in another way.
int PrijaviKorisnika()
{
    if (!PrijavaKorisnika) {
        PrijavaKorisnika = CreateForm<TPrijavaKorisnika>(Application);
        // Clears the global pointer when the form is destroyed, so that the next call makes a new
        // one instead of using a dead object.
        PrijavaKorisnika->OnDestroy = [](TObject* s) {
            if (s == PrijavaKorisnika) PrijavaKorisnika = nullptr;
        };
    }
    TPrijavaKorisnika& f = *PrijavaKorisnika;
    // Stays off until FormShow, so emptying the edits below cannot set off a check.
    f.PrijavaAktivna = false;
    f.Rezultat = 0;
    f.eSifra->SetText("");
    f.eKorisnik->SetText("");
    if (f.ShowModal() != mrOk) {
        f.PrijavaAktivna = false;
        return 0;
    }
    f.PrijavaAktivna = false;
    return f.Rezultat;
}

// ---- the password confirmation ----

TUser_Password::TUser_Password(TComponent* owner) : TForm(owner)
{
    SetName("User_Password");
    SetCaption("Ponovite šifru");
    BorderStyle = bsNone;
    SetFormStyle(fsStayOnTop);
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 133, 48);
    auto* okvir = MakeControl<TPanel>(this, this, "Okvir", 0, 0, 133, 48);
    okvir->BevelOuter = bvRaised;
    okvir->SetCaption("");
    // The prompt twice, one a pixel off the other: a raised caption.
    lSifra2 = MakeControl<TLabel>(this, okvir, "lSifra2", 9, 5, 118, 16);
    lSifra2->Font().Color = clWhite;
    lSifra2->Transparent = true;
    // Made after lSifra2, so it is drawn over the white copy.
    lSifra = MakeControl<TLabel>(this, okvir, "lSifra", 8, 4, 118, 16);
    lSifra->Transparent = true;
    for (TLabel* l : {lSifra, lSifra2}) l->SetCaption("Ponovite šifru:");
    eSifra = MakeControl<TEdit>(this, okvir, "eSifra", 8, 22, 117, 21);
    eSifra->SetCharCase(ecUpperCase);
    eSifra->PasswordChar = '*';
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    SetActiveControl(eSifra);
}

void TUser_Password::FormKeyDown(TObject*, WORD& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    SetModalResult(mrOk);
}

// Only the typed text is put in capitals, so `password` has to arrive in capitals already. The way
// the form was closed is not looked at; the text alone decides.
bool PotvrdiLozinku(const std::string& prompt, const std::string& password)
{
    std::unique_ptr<TUser_Password> f(CreateForm<TUser_Password>(Application));
    f->lSifra->SetCaption(prompt);
    f->lSifra2->SetCaption(prompt);
    f->ShowModal();
    return AnsiUpperCase(f->eSifra->Text()) == password;
}

// ---- the owner's windows ----

bool PostojiOvlasteniKorisnik()
{
    // Uses a table of its own, which leaves the login form's table and its current record alone.
    TTable t;
    t.SetDatabaseName(PutanjaLokal);
    t.SetTableName("USERS");
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("Vlasnik")->AsBoolean()) return true;
    return false;
}

bool PrijavaOvlastenog()
{
    if (!PostojiOvlasteniKorisnik()) return true;
    // Ovlasten has to be read after the login, which clears it on showing and sets it from the
    // user's record. Esc gives -1 and so fails the first test.
    return PrijaviKorisnika() > 0 && Ovlasten;
}

}  // namespace brissa
