// The main window of the cash register.
#include "brissa/pos/MainWindow.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormRegistry.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/ReceiptLink.h"
#include "brissa/components/Rounding.h"
#include "brissa/pos/ArticlesForm.h"
#include "brissa/pos/ClosingReviewForm.h"
#include "brissa/pos/ConfigForm.h"
#include "brissa/pos/CurrentUser.h"
#include "brissa/pos/HelpForm.h"
#include "brissa/pos/ImportForm.h"
#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Login.h"
#include "brissa/pos/PaymentKindsForm.h"
#include "brissa/pos/SaleScreen.h"
#include "brissa/pos/Schema.h"
#include "brissa/pos/UsersForm.h"
#include "brissa/pos/XReportForm.h"
#include "brissa/pos/ZClosingForm.h"
#include "platform/base/Paths.h"

namespace brissa {

namespace {

// Two columns of this width fill the dialog: the left one runs from 12 to 212 and the right one
// from 224 to 424, the same right edge as the 412-wide titles and switches.
constexpr int SirinaGumba = 200, VisinaGumba = 30;

// A button made here stays disabled until the loop near the end of the constructor enables it, so
// a new button needs an entry in that loop as well as its own OnClick.
TMyBitBtn* Gumb(TMain_Dude* form, const char* name, const char* caption, int left, int top)
{
    auto* b = MakeControl<TMyBitBtn>(form, form, name, left, top, SirinaGumba, VisinaGumba);
    b->SetCaption(caption);
    b->SetEnabled(false);  // enabled once its window exists
    return b;
}

TCheckBox* Kvacica(TMain_Dude* form, const char* name, const char* caption, int top)
{
    auto* x = MakeControl<TCheckBox>(form, form, name, 12, top, 412, 22);
    x->SetCaption(caption);
    return x;
}

}  // namespace

// Builds the whole window in code. Controls come first, then the enabling loop, then the handlers,
// which use the buttons already made.
TMain_Dude::TMain_Dude(TComponent* owner) : TMyFormX(owner)
{
    SetName("Main_Dude");
    SetCaption("Brissa");
    BorderStyle = bsDialog;
    BorderIcons = biSystemMenu | biMinimize;
    Position = poScreenCenter;
    KeyPreview = true;
    SetBounds(0, 0, 436, 338);

    auto* naslov = MakeControl<TLabel>(this, this, "lNaslov", 12, 8, 412, 20);
    naslov->SetCaption("Brissa - blagajna za maloprodaju");
    naslov->Alignment = taCenter;

    // Created in tab order; two columns of buttons, the switches between them.
    constexpr int L = 12, R = 224;
    bArtikli = Gumb(this, "bArtikli", "&Unos artikala", L, 36);
    bPrometZakljucaka = Gumb(this, "bPrometZakljucaka", "&Promet po zaključcima", R, 72);
    bDnevniPromet = Gumb(this, "bDnevniPromet", "&Dnevni prometi", R, 108);
    xUsers = Kvacica(this, "xUsers", "&Više korisnika radi istovremeno na kasi", 186);
    xTraka = Kvacica(this, "xTraka", "U POS štampaču se nalazi nova, čista &traka", 210);
    bDude = Gumb(this, "bDude", "&Otvaranje KASE", L, 240);
    Zakljucak = Gumb(this, "Zakljucak", "&Z", R, 144);
    bUNKorisnika = Gumb(this, "bUNKorisnika", "&Registracija korisnika", L, 108);
    bKonfiguracija = Gumb(this, "bKonfiguracija", "&Konfiguracija KASE", L, 144);
    bPrijem = Gumb(this, "bPrijem", "Prije&m šifarnika", R, 240);
    VelikiX = Gumb(this, "VelikiX", "&X", R, 36);
    bPlacanje = Gumb(this, "bPlacanje", "Unos p&laćanja", L, 72);
    // Centred below the two columns: it starts at 118 and ends at 318, so its middle is 218, half
    // of the form's width of 436.
    bUpute = Gumb(this, "bUpute", "Uput&e", L + 106, 280);

    auto* podnozje = MakeControl<TLabel>(this, this, "lPodnozje", 12, 316, 412, 18);
    podnozje->SetCaption("Prodaja tipkovnicom i čitačem bar-koda");
    podnozje->Alignment = taCenter;
    podnozje->Font().Color = clGray;

    // A button left out of this list keeps the disabled state that Gumb gave it.
    for (TMyBitBtn* b : {bDude,
                         bKonfiguracija,
                         bUNKorisnika,
                         bArtikli,
                         bPlacanje,
                         bUpute,
                         Zakljucak,
                         bPrijem,
                         VelikiX,
                         bPrometZakljucaka,
                         bDnevniPromet})
        b->SetEnabled(true);
    bDude->OnClick = [](TObject*) { OtvoriKasu(); };
    // The settings open only when PrijavaOvlastenog returns true; otherwise the click does nothing
    // more.
    bKonfiguracija->OnClick = [](TObject*) {
        if (PrijavaOvlastenog()) PrikaziKonfiguraciju();
    };
    bUNKorisnika->OnClick = [this](TObject*) { PrikaziKorisnike(this); };
    bArtikli->OnClick = [this](TObject*) { PrikaziArtikle(this); };
    bPlacanje->OnClick = [this](TObject*) { PrikaziPlacanja(this); };
    bUpute->OnClick = [](TObject*) { PrikaziUpute(); };
    bPrijem->OnClick = [this](TObject*) { PrikaziPrijem(this); };
    VelikiX->OnClick = [](TObject*) { OtvoriVelikiX(); };
    // The login has to run before Ovlasten is read, because the login sets that flag. A result of
    // 0 or less stops the test at once, so a flag still true from an earlier user opens nothing.
    // The two handlers below follow the same rule.
    bPrometZakljucaka->OnClick = [](TObject*) {
        if (PrijaviKorisnika() > 0 && Ovlasten) OtvoriPregled();
    };
    bDnevniPromet->OnClick = [](TObject*) {
        if (PrijaviKorisnika() > 0 && Ovlasten) OtvoriPregled2();
    };
    Zakljucak->OnClick = [](TObject*) {
        if (PrijaviKorisnika() > 0 && Ovlasten) OtvoriZakljucak();
    };
    xUsers->OnClick = [this](TObject* s) { xUsersClick(s); };
    xTraka->OnClick = [this](TObject* s) { xTrakaClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnCloseQuery = [this](TObject* s, bool& can) { FormCloseQuery(s, can); };
    ZavrsiKreiranje();
}

// Runs at each showing, so the two switches are set again from the settings just read.
void TMain_Dude::FormShow(TObject*)
{
    PopuniPortove();
    NacinOtvaranja = 2;
    CitajKonfiguraciju();
    // Setting Checked can fire the OnClick handlers. While this flag is true they change nothing,
    // so merely showing the window does not write the settings file.
    prikazuje_ = true;
    xUsers->SetChecked(MultiUser);
    xTraka->SetChecked(NovaTraka);
    prikazuje_ = false;
    // A disabled button cannot take the focus, so the first switch gets it when the sale button is
    // disabled.
    SetActiveControl(bDude->Enabled() ? static_cast<TWinControl*>(bDude) : xUsers);
}

// The answer goes back through CanClose; anything but yes keeps the window open.
void TMain_Dude::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = PitajDaNe("Želite li zatvoriti blagajnu ?");
}

void TMain_Dude::xUsersClick(TObject*)
{
    if (!prikazuje_) MultiUser = xUsers->Checked();  // for this run only: the file is not written
}

// Unlike the switch for several cashiers, this one is saved at once. A click that leaves the value
// equal to NovaTraka writes nothing.
void TMain_Dude::xTrakaClick(TObject*)
{
    if (prikazuje_ || xTraka->Checked() == NovaTraka) return;
    NovaTraka = xTraka->Checked();
    SnimiKonfiguraciju();
}

// The order matters: the folders must exist before the databases point at them, and the tables
// must exist before the maintenance and UpisiGotovinu use them.
bool PripremiBlagajnu()
{
    // The trailing delimiter lets the folder names be appended directly, so both folders lie
    // beside the program.
    std::string mapa = IncludeTrailingPathDelimiter(MapPath(ProgramDirectory()));
    std::string global = mapa + "global", lokal = mapa + "lokal";
    // The first folder that cannot be made ends the start-up before any database is touched; a
    // folder made just before it remains.
    for (const std::string& m : {global, lokal})
        if (!KreirajPutanju(m)) {
            Poruka("Nemamo pristup disku !");
            return false;
        }
    // The local folder goes first here, the reverse of the loop above. Both arguments are strings,
    // so the compiler would not notice a swap.
    PostaviBaze(lokal, global);
    InstalirajShemu();
    PripremiSesiju();
    OdrzavanjeLokal(PutanjaLokal, "", 0);
    OdrzavanjeGlobal(PutanjaGlobal, "", 0);
    // Opens PLACANJE in the global folder, so it has to come after PostaviBaze and
    // InstalirajShemu.
    UpisiGotovinu();
    NacinOtvaranja = 2;
    PostaviZaokruzivanje(2);
    return true;
}

}  // namespace brissa
