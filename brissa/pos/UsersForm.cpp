// The register of the cash register's users (USERS.DB): their codes, names, passwords and whether
// they are authorised (the closings, the reviews, correcting any receipt).
#include "brissa/pos/UsersForm.h"

#include "brissa/components/KeyEdits.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/FormOpeners.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/Lozinke.h"
#include "platform/base/Errors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DBCtrls.h"

namespace brissa {

// Builds the users' register on the code list base form and guards what goes into its password
// field. The controls are bound to the base's table through one data source, so edits land in the
// current record. A typed password is confirmed when its edit is left and turned into a digest
// when the record is posted. The register opens only after PrijavaOvlastenog has agreed.
TfUser* fUser = nullptr;

TfUser::TfUser(TComponent* owner) : TSifarnikForma(owner, "USERS.DB", "Lokal", "Sifra", false)
{
    SetName("fUser");
    SetCaption("Unos korisnika KASE");
    SetBounds(0, 0, 420, 326);
    // tUsers and gUsers are only second names for the base's table and grid; the base keeps the
    // table in its own smart pointer, so don't delete it through tUsers.
    tUsers = Tablica.get();
    tUsers->Name = "tUsers";
    tUsers->AddField<pos::TAutoIncField>("Code")->Visible = false;
    auto* sifra = tUsers->AddField<pos::TStringField>("Sifra", 20);
    sifra->DisplayLabel = "Korisnik";
    sifra->DisplayWidth = 14;
    auto* ime = tUsers->AddField<pos::TStringField>("UserName", 40);
    ime->DisplayLabel = "Prezime i ime";
    ime->DisplayWidth = 25;
    tUsers->AddField<pos::TStringField>("Password", 64)->Visible = false;
    tUsers->AddField<pos::TBooleanField>("Vlasnik")->Visible = false;
    tUsers->OnNewRecord = [this](TDataSet& d) { tUsersNewRecord(d); };
    tUsers->BeforePost = [this](TDataSet& d) { tUsersBeforePost(d); };

    NapraviMrezu("gUsers", 8, 8, 404, 180);
    gUsers = Mreza;
    auto label = [this](const char* name, const char* text, int top) {
        MakeControl<TLabel>(this, this, name, 8, top + 3, 100, 16)->SetCaption(text);
    };
    label("lKorisnik", "Korisnik", 198);
    eSifra = MakeControl<TDBKeyField>(this, this, "eSifra", 110, 198, 100, 21);
    eSifra->SetDataSource(Izvor.get());
    eSifra->SetDataField("SIFRA");
    // The field holds 20 characters, but this edit lets in at most 5.
    eSifra->MaxLength = 5;
    eSifra->DisplayName = "Korisničko ime";
    label("lPrezime", "Prezime i ime", 224);
    eUserName = MakeControl<TDBVar>(this, this, "eUserName", 110, 224, 300, 21);
    eUserName->SetDataSource(Izvor.get());
    eUserName->SetDataField("UserName");
    label("lLozinka", "Lozinka", 250);
    ePassword = MakeControl<TDBVar>(this, this, "ePassword", 110, 250, 100, 21);
    ePassword->SetDataSource(Izvor.get());
    ePassword->SetDataField("Password");
    // Typing is forced to upper case, so the digest is made from the upper-case text.
    ePassword->SetCharCase(ecUpperCase);
    ePassword->PasswordChar = '*';
    ePassword->OnExitChanged = [this](TObject* s) { ePasswordExitChanged(s); };
    xVlasnik = MakeControl<TDBCheckBox>(this, this, "xVlasnik", 220, 250, 190, 21);
    xVlasnik->SetCaption("Ovlaštena osoba (zaključak)");
    xVlasnik->SetDataSource(Izvor.get());
    xVlasnik->SetDataField("Vlasnik");
    NapraviGumb("Novi korisnik", 150, 290, 120);
    bNovi->OnClick = [this](TObject* s) { bNoviClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    ZavrsiFormu();
}

void TfUser::FormShow(TObject*)
{
    PrikaziSifarnik();
}

void TfUser::bNoviClick(TObject*)
{
    NoviZapis(eSifra);
}

void TfUser::tUsersNewRecord(TDataSet& d)
{
    // A new user starts without authorisation until the box is ticked.
    d.FieldByName("Vlasnik")->SetAsBoolean(false);
}

void TfUser::ePasswordExitChanged(TObject*)
{
    std::string lozinka = ePassword->Text();
    // An emptied password needs no confirmation.
    if (lozinka.empty()) return;
    if (!PotvrdiLozinku("Ponovite šifru:", lozinka)) {
        Poruka("Šifre nisu identične!!!\r\nUnesite šifru ponovo!");
        // Abort raises the silent exception, which breaks off the exit handling without a second
        // message.
        Abort();
    }
}

void TfUser::tUsersBeforePost(TDataSet& d)
{
    // The confirmed password goes to the table as its digest, never in the clear.
    TField* polje = d.FieldByName("Password");
    std::string lozinka = polje->AsString();
    // A record posted again, say after a change of name, already holds a digest; digesting that
    // once more would make the user's password stop matching. An empty password stays empty.
    if (!lozinka.empty() && !JeSazetak(lozinka)) polje->SetAsString(SazetakLozinke(lozinka));
}

void PrikaziKorisnike(TForm* caller)
{
    if (!PrijavaOvlastenog()) return;
    OtvoriRadnuFormu(fUser, caller);
}

}  // namespace brissa
