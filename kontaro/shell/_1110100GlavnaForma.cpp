// The main window: its controls, its create handler, the menu swap, the
// window arrangement, help and exit.
#include "kontaro/shell/_1110100GlavnaForma.h"

#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/shell/_0003500OProgramu.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/common/_0010100Pozivi.h"
#include "kontaro/shell/_1115100mFinancijsko.h"
#include "kontaro/shell/_1115200mKupci.h"
#include "kontaro/shell/_1115300mDobavljaci.h"
#include "kontaro/shell/_1115400mBlagajna.h"
#include "kontaro/shell/_1115500mFakturiranje.h"
#include "kontaro/shell/_1115600mRobno.h"
#include "kontaro/shell/_1115700mMPKalkulacije.h"
#include "kontaro/shell/_1115800mPCBlagajna.h"
#include "kontaro/shell/_1115900mPlace.h"
#include "kontaro/shell/_1116000mKadrovska.h"
#include "kontaro/shell/_1116200mOSredstva.h"
#include "kontaro/shell/_1116300mPorev.h"
#include "kontaro/shell/_1116600mPomProgrami.h"
#include "kontaro/shell/_1118600mSistem.h"
#include "kontaro/shell/_1118700mProjektant.h"
#include "kontaro/shell/_1118800mSifrarnici.h"
#include "platform/base/FormatSettings.h"
#include "platform/vcl/Application.h"
#include "platform/win/Help.h"
#include "platform/win/LayerTexts.h"

#include <algorithm>

namespace kontaro {

namespace {
// Builds the program's MDI main window and runs it from start to exit. The constructor makes the
// controls and connects the events; FormCreate, reached through OnCreate, then creates the module
// menu forms, reads the settings from the tables and installs the application-wide handlers. A
// module button looks up its module's menu and puts it in the menu bar, taking the two common
// menus, Prozori and Pomoć, along. Rasporedi places the panels and buttons after a change of size,
// and FormClose asks before the program ends.
constexpr const char* kDatotekaPomoci = "kontaro.hlp";
constexpr const char* kProizvod = "Kontaro - knjigovodstvo";
constexpr int kSirinaModula = 104;
constexpr int kVisinaIzbornika = 24;

// The form becomes the owner of the button and frees it, so callers keep plain pointers. Without a
// hint text ShowHint is not touched.
TSpeedButton* Tipka(TForm* f, TWinControl* roditelj, const char* ime, int l, int t, int w, int h,
                    const std::string& natpis, const std::string& savjet = {})
{
    auto* sb = new TSpeedButton(f);
    sb->SetName(ime);
    sb->SetParent(roditelj);
    sb->SetBounds(l, t, w, h);
    sb->SetCaption(natpis);
    sb->Flat = true;
    if (!savjet.empty()) {
        sb->SetHint(savjet);
        sb->ShowHint = true;
    }
    return sb;
}

// Runs a command and gives a failure to the application's handler instead of letting it leave the
// event. HandleException is called inside the catch, while the exception is still the current one.
// Only types derived from std::exception are caught.
template <class F>
void Sigurno(F&& radnja)
{
    try {
        radnja();
    } catch (const std::exception&) {
        Application->HandleException(nullptr);
    }
}
}  // namespace

// Only builds controls and connects events. Whatever needs the module menu forms or the system
// table waits for FormCreate.
Tfm1110100GlavnaForma::Tfm1110100GlavnaForma(TComponent* AOwner) : TForm(AOwner)
{
    SetName("fm1110100GlavnaForma");
    fm1110100GlavnaForma = this;
    SetFormStyle(fsMDIForm);
    SetWindowState(wsMaximized);
    SetBounds(0, 0, 1024, 740);
    ShowHint = true;
    KeyPreview = true;
    HelpContext = 500;

    paVrh = new TPanel(this);
    paVrh->SetName("paVrh");
    paVrh->SetParent(this);
    paVrh->SetBounds(0, 0, 1024, 30);
    paVrh->Align = alTop;
    sbGlavniIzbornik = Tipka(this, paVrh, "sbGlavniIzbornik", 4, 3, 110, 24, "Glavni izbornik");
    // A group of its own together with AllowAllUp makes this a toggle that can stay down or up;
    // its click handler shows or hides the module column to match.
    sbGlavniIzbornik->GroupIndex = 99;
    sbGlavniIzbornik->AllowAllUp = true;
    // The caption stays empty until the NaPromjenuFirme hook, set in FormCreate, supplies one.
    sbTekucaFirma = Tipka(this, paVrh, "sbTekucaFirma", 120, 3, 400, 24, "", "Promjena tekuće firme i godine");
    sbZatvoriSveOsimTekuceg = Tipka(
        this, paVrh, "sbZatvoriSveOsimTekuceg", 536, 3, 96, 24, "Zatvori ostale", "Zatvori sve prozore osim tekućeg");
    sbZatvoriSveProzore =
        Tipka(this, paVrh, "sbZatvoriSveProzore", 634, 3, 80, 24, "Zatvori sve", "Zatvori sve prozore");
    sbVirmani = Tipka(this, paVrh, "sbVirmani", 716, 3, 66, 24, "Virmani", "Virmani");
    sbPartneri = Tipka(this, paVrh, "sbPartneri", 784, 3, 70, 24, "Partneri", "Poslovni partneri - firme");
    sbPomoc = Tipka(this, paVrh, "sbPomoc", 856, 3, 60, 24, "Pomoć", "Pomoć u situaciji F1");
    sbKrajRada = Tipka(this, paVrh, "sbKrajRada", 918, 3, 60, 24, "Kraj", "Kraj rada s programom");

    paGlavniIzbornik = new TScrollBox(this);
    paGlavniIzbornik->SetName("paGlavniIzbornik");
    paGlavniIzbornik->SetParent(this);
    paGlavniIzbornik->SetBounds(0, 30, kSirinaModula, 660);
    paGlavniIzbornik->Align = alLeft;

    // One row per module: the member that receives the button, the button's name and caption, and
    // the class of the form that holds the module's menu.
    struct Modul {
        TSpeedButton** tipka;
        const char *ime, *natpis, *klasa;
    };
    // The order here is the order on the screen. It need not agree with IzborniciModula, which is
    // searched by name.
    const Modul moduli[] = {
        {&sbFinancijsko, "sbFinancijsko", "Financijsko", "Tfm1115100mFinancijsko"},
        {&sbKupci, "sbKupci", "Kupci", "Tfm1115200mKupci"},
        {&sbDobavljaci, "sbDobavljaci", "Dobavljači", "Tfm1115300mDobavljaci"},
        {&sbBlagajna, "sbBlagajna", "Blagajna", "Tfm1115400mBlagajna"},
        {&sbFakturiranje, "sbFakturiranje", "Fakturiranje", "Tfm1115500mFakturiranje"},
        {&sbRobno, "sbRobno", "Robno-mat.", "Tfm1115600mRobno"},
        {&sbMPKalkulacije, "sbMPKalkulacije", "MP kalkul.", "Tfm1115700mMPKalkulacije"},
        {&sbPCBlagajna, "sbPCBlagajna", "PC blagajna", "Tfm1115800mPCBlagajna"},
        {&sbOSredstva, "sbOSredstva", "OSredstva", "Tfm1116200mOSredstva"},
        {&sbPlace, "sbPlace", "Plaće", "Tfm1115900mPlace"},
        {&sbKadrovska, "sbKadrovska", "Kadrovska", "Tfm1116000mKadrovska"},
        {&sbSifrarnici, "sbSifrarnici", "Šifrarnici", "Tfm1118800mSifrarnici"},
        {&sbProjektant, "sbProjektant", "Projektant", "Tfm1118700mProjektant"},
        {&sbSistem, "sbSistem", "Sistem", "Tfm1118600mSistem"},
        {&sbPomProgrami, "sbPomProgrami", "Pom. progra.", "Tfm1116600mPomProgrami"},
        {&sbPorev, "sbPorev", "Porezne evid.", "Tfm1116300mPorev"},
    };
    int top = 4;
    // Buttons are 34 high with a gap of 4, hence the step of 38: tops run 4, 42, 80 and so on,
    // down to 574 for the sixteenth. Rasporedi uses the same step.
    for (const Modul& m : moduli) {
        TSpeedButton* sb = Tipka(this, paGlavniIzbornik, m.ime, 4, top, kSirinaModula - 8, 34, m.natpis);
        // Sharing a group without AllowAllUp, pressing one module releases the others, so the
        // button that is down marks the module chosen last.
        sb->GroupIndex = 1;
        *m.tipka = sb;
        top += 38;
        const std::string klasa = m.klasa;
        // Has to come after the button is stored in its member, because the comparison is with the
        // members this loop fills.
        const bool uRadu = sb == sbMPKalkulacije || sb == sbPCBlagajna || sb == sbOSredstva;
        // The handler outlives the local table, so it captures the class name and the flag by
        // value. The menu is looked up at the click, since the menu forms do not exist until
        // FormCreate.
        sb->OnClick = [this, klasa, uRadu](TObject*) {
            Sigurno([&] {
                PrikaziIzbornik(IzbornikModula(klasa));
                if (uRadu) PorukaDlg({"Obavijest"}, {"OK"}, "Modul u radu!");
            });
        };
    }
    // Modules still being built are shown struck through and disabled.
    for (TSpeedButton* sb : {sbMPKalkulacije, sbPCBlagajna, sbOSredstva}) {
        sb->SetEnabled(false);
        sb->Font().Style = fsStrikeOut;
    }
    // Stays hidden until PrikaziProjektanta shows it; Rasporedi leaves no gap for it.
    sbProjektant->SetVisible(false);

    statusZadnji = new TStatusBar(this);
    statusZadnji->SetName("statusZadnji");
    statusZadnji->SetParent(this);
    statusZadnji->SetBounds(0, 718, 1024, 22);
    statusZadnji->Align = alBottom;
    // HintHandler and Rasporedi count on exactly these two panels: the fixed one first, then the
    // one for hints.
    statusZadnji->Panels().push_back({"F1 pomoć", 80, taLeftJustify});
    statusZadnji->Panels().push_back({"", 600, taLeftJustify});

    mProzori = new TMainMenu(this);
    mProzori->SetName("mProzori");
    miProzori = new TMenuItem(this);
    miProzori->SetName("miProzori");
    miProzori->Caption = "Prozori";
    mProzori->Items()->Add(miProzori);
    WindowMenu = miProzori;  // the list of open windows follows its items
    // Adds an entry whose action runs under Sigurno, so an error in a command ends in the
    // application's handler. The action is moved into the click handler, and the item is returned
    // for callers that want to change it.
    auto stavka = [this](TMenuItem* roditelj, const std::string& natpis, std::function<void()> radnja) {
        auto* s = new TMenuItem(this);
        s->Caption = natpis;
        s->OnClick = [radnja = std::move(radnja)](TObject*) { Sigurno(radnja); };
        roditelj->Add(s);
        return s;
    };
    stavka(miProzori, "Posloži pregledno sve prozore", [this] { Cascade(); });
    stavka(miProzori, "Posloži prozore vertikalno", [this] { Tile(); });
    stavka(miProzori, "Posloži  prozore  horizontalno", [this] { Tile(); });
    stavka(miProzori, "Posloži sve smanjene prozore (ikone)", [this] { Cascade(); });
    stavka(miProzori, "Smanji sve prozore kao ikone", [this] { MinimizirajSve(); });
    stavka(miProzori, "Povećaj sve prozore-ikone", [this] { VratiSve(); });
    miPomoc = new TMenuItem(this);
    miPomoc->SetName("miPomoc");
    miPomoc->Caption = "Pomoć";
    mProzori->Items()->Add(miPomoc);
    stavka(miPomoc, "Sadržaj pomoći", [this] { WinHelp(Handle(), Application->HelpFile.c_str(), HELP_CONTENTS, 0); });
    stavka(miPomoc, "Pomoć u situaciji F1", [this] { KontekstnaPomoc(); });
    stavka(miPomoc, "Cjenik programskih proizvoda", [this] {
        // HELP_KEY takes the address of the keyword in its numeric data argument, hence the cast.
        WinHelp(Handle(), Application->HelpFile.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>("Dovaraza20"));
    });
    stavka(miPomoc, "O programu", [] {
        Screen->SetCursor(crHourGlass);
        PustiZvuk("copyright");
        Tfm0003500oprogramu o(Application);
        o.ShowModal();
        Screen->SetCursor(crDefault);
    });
    auto* promjene = stavka(miPomoc, "Pregled promjena u programu", [] { Pozovi0005801DnevnikProgKor(); });
    // Greyed when FormaPostoji does not find the form class, as are three of the buttons below.
    // This is tested once, here, so form classes must be registered before the main window is
    // made.
    promjene->Enabled = FormaPostoji("Tfm0005801DnevnikProgKor");

    sbGlavniIzbornik->OnClick = [this](TObject*) { paGlavniIzbornik->SetVisible(sbGlavniIzbornik->Down()); };
    sbTekucaFirma->OnClick = [](TObject*) { Sigurno([] { Pozovi0005000PromjenaPartnera(); }); };
    sbTekucaFirma->SetEnabled(FormaPostoji("Tfm0005000PromjenaPartnera"));
    sbVirmani->OnClick = [](TObject*) { Sigurno([] { Pozovi5000100Virmani("meni"); }); };
    sbVirmani->SetEnabled(FormaPostoji("Tfm5000100Virmani"));
    sbPartneri->OnClick = [](TObject*) { Sigurno([] { Pozovi1500100Partneri("meni"); }); };
    sbPartneri->SetEnabled(FormaPostoji("Tfm1500100Partneri"));
    sbZatvoriSveOsimTekuceg->OnClick = [this](TObject*) { ZatvoriSve(true); };
    sbZatvoriSveProzore->OnClick = [this](TObject*) { ZatvoriSve(false); };
    sbPomoc->OnClick = [this](TObject*) { KontekstnaPomoc(); };
    // Leaving through Close lets FormClose ask first and cancel the exit.
    sbKrajRada->OnClick = [this](TObject*) { Close(); };

    // These only point at tables that belong to the workstation object; the window does not own
    // them.
    taNetUser = &Stanica().taNetUser;
    ta2NetUser = &Stanica().ta2NetUser;
    taLockNet = &Stanica().taLockNet;

    OnCreate = [this](TObject* s) { FormCreate(s); };
    // Connected after all the controls exist, because Rasporedi uses them without testing the
    // pointers.
    OnResize = [this](TObject*) { Rasporedi(); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnChildRefusedClose = [this](TCustomForm& prozor) { NedovrsenProzor(prozor); };
}

Tfm1110100GlavnaForma::~Tfm1110100GlavnaForma()
{
    // The workstation's claim lasts until the main window and its tables go.
    OdjaviStanicu();
    // Cleared only if it still points here, so that a newer main window would keep its
    // registration.
    if (fm1110100GlavnaForma == this) fm1110100GlavnaForma = nullptr;
    // The hook captures this window, so it must not remain callable once the window is gone.
    NaPromjenuFirme = nullptr;
}

// Drops the leading T of the class to get the form's name: "Tfm1115200mKupci" is searched as
// "fm1115200mKupci". The class name must not be empty, since substr(1) would throw. With no match
// the result is null, which PrikaziIzbornik ignores.
TMainMenu* Tfm1110100GlavnaForma::IzbornikModula(const std::string& klasa) const
{
    for (TIzbornikModula* m : IzborniciModula)
        if (m->Name() == klasa.substr(1)) return m->Izbornik();
    return nullptr;
}

void Tfm1110100GlavnaForma::FormCreate(TObject*)
{
    // Maximised at start: the whole screen, also where no window manager maximises it.
    // (the menu bar takes its line from the window's height).
    SetBounds(0, 0, Screen->Width(), Screen->Height() - kVisinaIzbornika);
    Rasporedi();
    // The module column is visible from the start, so the toggle has to begin pressed.
    sbGlavniIzbornik->SetDown(true);
    // Each form gets this window as its owner, which frees it; the list only refers to them.
    IzborniciModula = {
        new Tfm1115100mFinancijsko(this),
        new Tfm1115200mKupci(this),
        new Tfm1115300mDobavljaci(this),
        new Tfm1115400mBlagajna(this),
        new Tfm1116300mPorev(this),
        new Tfm1115500mFakturiranje(this),
        new Tfm1115600mRobno(this),
        new Tfm1115700mMPKalkulacije(this),
        new Tfm1115800mPCBlagajna(this),
        new Tfm1115900mPlace(this),
        new Tfm1116000mKadrovska(this),
        new Tfm1116200mOSredstva(this),
        new Tfm1116600mPomProgrami(this),
        new Tfm1118600mSistem(this),
        new Tfm1118700mProjektant(this),
        new Tfm1118800mSifrarnici(this),
    };
    // Until a module is chosen the menu bar holds just Prozori and Pomoć.
    Menu = mProzori;
    IdleDone = true;

    {
        TData d;
        OtvoriTablicu(d.taSistem, PutSistem);
        // A missing key leaves the table where it stands; its value is taken as it is.
        d.taSistem->FindKey({"tekuci_partner"});
        TekuciPartner = d.taSistem->FieldByName("vrijednost")->AsString();
        d.taSistem->FindKey({"tekuca_godina"});
        TekucaGodina = d.taSistem->FieldByName("vrijednost")->AsString();
        d.taSistem->FindKey({"naslov_glavne_forme"});
        SetCaption(d.taSistem->FieldByName("vrijednost")->AsString());
        d.taSistem->FindKey({"naslov_aplikacije"});
        Application->Title = d.taSistem->FieldByName("vrijednost")->AsString();
        d.taSistem->Close();
    }
    // Installed before PostaviFirmuIGodinu, so that a caption reported from there already reaches
    // the button.
    NaPromjenuFirme = [this](const std::string& natpis) { sbTekucaFirma->SetCaption(natpis); };
    PostaviFirmuIGodinu();

    UseCroatianFormatSettings();
    // These follow the general Croatian settings so that they prevail. With them 1234.5 written
    // with thousands and two decimals reads 1.234,50, and StrToDate expects typed dates as day,
    // month and year with dots between.
    FormatSettings.ThousandSeparator = '.';
    FormatSettings.DecimalSeparator = ',';
    FormatSettings.DateSeparator = '.';
    FormatSettings.ShortDateFormat = "dd.MM.yyyy";
    FormatSettings.LongDateFormat = "dd.MMMM.yyyy";
    FormatSettings.TimeAMString.clear();
    FormatSettings.TimePMString.clear();

    // PutPrograma must end with a path separator, as none is added here. The help commands of this
    // window read the path from Application->HelpFile.
    Application->HelpFile = PutPrograma + "help\\" + kDatotekaPomoci;
    SetProgramLanguage(UiLanguage::Croatian);  // the layers' own boxes: help, questions, captions
    TekstVerzije = "  ---  ver. " + TekstIzdanja();

    TData d;
    OtvoriTablice({d.taPrekid}, PutSkupne);
    const Variant idle = CitajPrekidacIzTablice("idle_done", "broj", d.taPrekid);
    // The switch can come back as a Boolean instead of a number; that counts as 0, which leaves
    // the application's own idle handling in place.
    const int nacinIdle = idle.VarType() == Variant::Kind::Boolean ? 0 : int(idle.AsInteger());
    // With 1 the idle handler reports done, and the application waits for the next message; with 2
    // it reports not done, and idle processing keeps being called. Other values install no
    // handler.
    if (nacinIdle == 1 || nacinIdle == 2) {
        IdleDone = nacinIdle == 1;
        Application->OnIdle = [this](TObject*, bool& done) { done = IdleDone; };
    }
    Application->OnHint = [this](TObject* s) { HintHandler(s); };
    Application->HintHidePause = 5000;
    Application->ShowHint = CitajPrekidacIzTablice("sist_prikaz_hinta_u_prozoru", "", d.taPrekid).AsBoolean();
    IzabranaVrijednost = Variant::Null();
    // Reads a numeric switch by the same rule as above, a Boolean counting as 0. It uses d by
    // reference, so taPrekid is closed only after the last call.
    auto broj = [&](const char* prekidac) {
        const Variant v = CitajPrekidacIzTablice(prekidac, "broj", d.taPrekid);
        return v.VarType() == Variant::Kind::Boolean ? 0 : int(v.AsInteger());
    };
    NacinIzlazaIzSifrarnika = broj("nacin_izlaza_iz_sifrarnika");
    SljedecePoljeKodIzbornika = CitajPrekidacIzTablice("sist_sljedece_polje_kod_izbornika", "", d.taPrekid).AsBoolean();
    NacinZvuka = broj("zvuk_u_programu");
    // Called directly to fill the status bar before the first hint arrives; TekstVerzije has to be
    // set by now.
    HintHandler(this);
    d.taPrekid->Close();
}

// A menu item has one parent, so the two common menus are moved from menu to menu rather than
// copied. An unknown module returns before anything is detached, which keeps the current menu
// whole.
void Tfm1110100GlavnaForma::PrikaziIzbornik(TMainMenu* izbornik)
{
    if (!izbornik) return;
    if (miProzori->Parent()) miProzori->Parent()->Remove(miProzori);
    if (miPomoc->Parent()) miPomoc->Parent()->Remove(miPomoc);
    // Added last, so they stand to the right of the module's own entries, Pomoć at the end.
    izbornik->Items()->Add(miProzori);
    izbornik->Items()->Add(miPomoc);
    Menu = izbornik;
    Invalidate();
}

void Tfm1110100GlavnaForma::PrikaziProjektanta(bool prikazi)
{
    sbProjektant->SetVisible(prikazi);
    // The other module buttons close up or make room according to the visibility just set.
    Rasporedi();
}

// Runs at each resize, at the start and when the Projektant button is shown or hidden. It works
// from the window's current size alone, so it can be repeated at will.
void Tfm1110100GlavnaForma::Rasporedi()
{
    const int w = Width(), h = Height();
    constexpr int kVrh = 30, kStatus = 22;
    paVrh->SetBounds(0, 0, w, kVrh);
    // The close-all, payment-order, partner, help and exit buttons keep to the right edge.
    int desno = w - 4;
    // Listed from right to left, each placed 2 away from the one before. At a width of 1024 the
    // left edges come to 958, 896, 824, 756, 674 and 576.
    for (TSpeedButton* sb :
         {sbKrajRada, sbPomoc, sbPartneri, sbVirmani, sbZatvoriSveProzore, sbZatvoriSveOsimTekuceg}) {
        desno -= sb->Width() + 2;
        sb->SetLeft(desno);
    }
    // The company button takes the room that is left, but at least 100: at a width of 1024 that is
    // 576 - 8 - 120 = 448.
    sbTekucaFirma->SetWidth(std::max(100, desno - 8 - sbTekucaFirma->Left()));
    paGlavniIzbornik->SetBounds(0, kVrh, kSirinaModula, h - kVrh - kStatus);
    int top = 4;
    for (int i = 0; i < paGlavniIzbornik->ControlCount(); ++i) {
        TControl* c = paGlavniIzbornik->Controls(i);
        // Hidden buttons take no step, so the visible ones stand without gaps.
        if (!c->Visible()) continue;
        c->SetTop(top);
        top += 38;
    }
    statusZadnji->SetBounds(0, h - kStatus, w, kStatus);
    // The first panel is 80 wide and 4 are left over, so at a width of 1024 the hint panel gets
    // 940.
    if (statusZadnji->Panels().size() == 2) statusZadnji->Panel(1).Width = std::max(100, w - 84);
    paVrh->Invalidate();
    paGlavniIzbornik->Invalidate();
}

// Shows the current hint, or the product name and version when there is none, so the panel returns
// to that text when a hint goes.
void Tfm1110100GlavnaForma::HintHandler(TObject*)
{
    if (statusZadnji->Panels().size() < 2) return;
    const std::string& savjet = Application->Hint();
    statusZadnji->Panel(1).Text = !savjet.empty() ? savjet : std::string(kProizvod) + TekstVerzije;
    statusZadnji->Invalidate();
}

// The help topic comes from the active child window: its HelpContext is added to a fixed prefix,
// so 150010200 is looked up as "Dovaraza150010200". With no child open the contents page is shown,
// not a topic for the main window.
void Tfm1110100GlavnaForma::KontekstnaPomoc()
{
    TCustomForm* aktivni = ActiveMDIChild();
    if (MDIChildCount() > 0 && aktivni) {
        const std::string tema = "Dovaraza" + std::to_string(aktivni->HelpContext);
        WinHelp(Handle(), Application->HelpFile.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(tema.c_str()));
    } else {
        WinHelp(Handle(), Application->HelpFile.c_str(), HELP_CONTENTS, 0);
    }
}

void Tfm1110100GlavnaForma::ZatvoriSve(bool osimTekuceg)
{
    // Remembered before the loop, because closing windows can change which one is active.
    TCustomForm* aktivni = ActiveMDIChild();
    // Goes backwards because a closed window can drop out of the list; the indexes still to be
    // visited then stay valid. A window may refuse to close, and the loop goes on to the next.
    for (int i = MDIChildCount() - 1; i >= 0; --i) {
        TCustomForm* f = MDIChildren(i);
        if (osimTekuceg && f == aktivni) continue;
        f->Close();
    }
}

void Tfm1110100GlavnaForma::MinimizirajSve()
{
    for (int i = MDIChildCount() - 1; i >= 0; --i) MDIChildren(i)->SetWindowState(wsMinimized);
}

// Touches only minimised windows, so a maximised one keeps its state.
void Tfm1110100GlavnaForma::VratiSve()
{
    for (int i = 0; i < MDIChildCount(); ++i)
        if (MDIChildren(i)->WindowState() == wsMinimized) MDIChildren(i)->SetWindowState(wsNormal);
}

// Called when a child window refuses to close. It brings that window forward and explains why the
// program stays.
void Tfm1110100GlavnaForma::NedovrsenProzor(TCustomForm& prozor)
{
    // The program stays, with the window whose entry is unfinished in front.
    if (prozor.WindowState() == wsMinimized) prozor.SetWindowState(wsNormal);
    prozor.Show();
    PorukaDlg({"Upozorenje", "obavijest"},
              {"OK"},
              "Program se ne može zatvoriti dok unos u prozoru \"" + prozor.Caption() + "\" nije dovršen.\r\n" +
                  "Dovršite unos ili odustanite od njega, pa izađite iz programa.");
}

void Tfm1110100GlavnaForma::FormClose(TObject*, TCloseAction& Action)
{
    int otvoreni = 0;
    // Hidden child windows are left out, so they neither bring up the warning nor add to the
    // number shown in it.
    for (int i = 0; i < MDIChildCount(); ++i)
        if (MDIChildren(i)->Visible()) ++otvoreni;
    if (otvoreni == 0) {
        // PorukaDlg returns the number of the chosen button, counted from 1. Here staying is the
        // second button and in the question below it is the first, hence the different numbers
        // tested.
        if (PorukaDlg({"", "obavijest"}, {"Kraj", "Nastavak"}, "Kraj rada sa programom?") == 2) {
            Action = caNone;
            return;
        }
    } else {
        const int odgovor =
            PorukaDlg({"Upozorenje", "obavijest"},
                      {"Nastavak rada", "Kraj rada"},
                      "Broj otvorenih prozora= " + std::to_string(otvoreni) + ".\r\n\r\n" +
                          "Preporučujemo da zatvorite sve prozore i onda izađete iz programa!\r\n" +
                          "U slučaju izlaska iz programa podaci u otvorenim prozorima neće biti spremljeni!");
        if (odgovor == 1) {
            // caNone cancels the close and leaves the window as it was.
            Action = caNone;
            return;
        }
    }
    // Reached only when the user has chosen to leave.
    PustiZvuk("syncizlazak_iz_programa");
}

}  // namespace kontaro
