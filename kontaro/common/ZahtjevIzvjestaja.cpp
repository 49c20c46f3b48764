// The report request window: its tabs, the shared bottom panel, and the
// road of one "Is&pis" to the preview or the printer.
#include "kontaro/common/ZahtjevIzvjestaja.h"

#include "kontaro/common/GreskePodataka.h"
#include "kontaro/common/ObrazacIzvjestaja.h"
#include "kontaro/common/StavkaTemeljnice.h"
#include "kontaro/common/_0002000Preview.h"
#include "kontaro/common/_0003000Poruka.h"
#include "kontaro/common/_0010000Func.h"
#include "platform/base/Errors.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Printers.h"

#include <algorithm>
#include <charconv>

namespace kontaro {

namespace {
// Builds a request window with report tabs above a fixed bottom panel and runs the chosen report
// to the screen or the printer. A click on the print button passes the active tab's index to
// NapraviIzvjestaj, and the Izvjesti overloads do the output: the one taking an owned form calls
// the one taking a reference, which calls the one taking the report. `brojPregleda_` counts the
// running and held previews; while it is above zero the exit button is disabled, and that button's
// state is what decides whether the window may close.
constexpr int kVisinaDna = 76;  // the bottom panel
}  // namespace

// Lays out the controls from the size of the tab area. With `visina` 300 the tabs end at 304, the
// panel starts at 310 and the window is 416 high. The tabs themselves are added afterwards with
// DodajStranicu.
TfmZahtjevIzvjestaja::TfmZahtjevIzvjestaja(TComponent* AOwner, const std::string& naslov, int sirina, int visina)
    : TForm(AOwner)
{
    SetCaption(naslov);
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    ShowHint = true;
    SetBounds(0, 0, sirina, visina + kVisinaDna + 40);

    PageControl = MakeControl<TPageControl>(this, this, "PageControl", 4, 4, sirina - 16, visina);

    const int dno = visina + 10;
    bbIspis = MakeControl<TBitBtn>(this, this, "bbIspis", 8, dno + 4, 90, 25);
    bbIspis->SetCaption("Is&pis");
    bbIspis->Default = true;
    bbIzlaz = MakeControl<TBitBtn>(this, this, "bbIzlaz", 8, dno + 36, 90, 25);
    bbIzlaz->SetCaption("I&zlaz");
    rgLokacija = MakeControl<TRadioGroup>(this, this, "rgLokacija", 108, dno, 140, 62);
    rgLokacija->SetCaption(" Lokacija ispisa ");
    rgLokacija->Items().Add("Ekran");
    rgLokacija->Items().Add("Pisač, fax");
    rgLokacija->SetItemIndex(0);
    lbKopije = MakeControl<TLabel>(this, this, "lbKopije", 258, dno + 8, 70, 13);
    lbKopije->SetCaption("Broj &kopija");
    edKopije = MakeControl<TEdit>(this, this, "edKopije", 330, dno + 4, 50, 21);
    lbKopije->FocusControl = edKopije;
    udKopije = MakeControl<TUpDown>(this, this, "udKopije", 380, dno + 4, 15, 21);
    udKopije->Min = 1;
    udKopije->Max = 1000;
    udKopije->Wrap = false;
    udKopije->Associate = edKopije;
    // Set after the limits and the associated edit, so the starting value 1 falls within a range
    // that is already in force.
    udKopije->SetPosition(1);
    bbPromjenaPisaca = MakeControl<TBitBtn>(this, this, "bbPromjenaPisaca", 258, dno + 36, 137, 25);
    bbPromjenaPisaca->SetCaption("Promjena pisača");
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    for (TWinControl* k : std::initializer_list<TWinControl*>{bbIspis, bbIzlaz, rgLokacija, edKopije, bbPromjenaPisaca})
        k->TabStop = true;

    bbIspis->OnClick = [this](TObject* s) { bbIspisClick(s); };
    bbIzlaz->OnClick = [this](TObject*) { Close(); };
    bbPromjenaPisaca->OnClick = [this](TObject*) { PrinterSetupDialog1->Execute(); };
    OnActivate = [this](TObject*) { PreuzmiIzabranuVrijednost(this); };
    // While a report read from its controls is being prepared the window
    // stays: a close request is refused, and a work window is minimised.
    OnCloseQuery = [this](TObject*, bool& moze) {
        moze = bbIzlaz->Enabled();
        if (!moze && FormStyle() == fsMDIChild) SetWindowState(wsMinimized);
    };
    // caFree destroys the window once it closes, so a pointer to it must not be used after that.
    OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

// Previews can outlive the window. Their handlers share the `ziv_` flag and test it before
// touching any member, so it has to be cleared here.
TfmZahtjevIzvjestaja::~TfmZahtjevIzvjestaja()
{
    *ziv_ = false;
    ZaboraviIzborZa(this);
}

// The order of the calls fixes the report numbers: the first page added is 0, the next 1, and so
// on. The same number is taken by IzaberiIzvjestaj and handed to NapraviIzvjestaj.
TTabSheet* TfmZahtjevIzvjestaja::DodajStranicu(const std::string& ime, const std::string& natpis)
{
    auto* stranica =
        MakeControl<TTabSheet>(this, PageControl, ime, 0, 0, PageControl->Width() - 4, PageControl->Height() - 24);
    stranica->SetCaption(natpis);
    stranica->SetPageControl(PageControl);
    if (PageControl->PageCount() == 1) PageControl->SetActivePage(stranica);
    return stranica;
}

void TfmZahtjevIzvjestaja::IzaberiIzvjestaj(int izvjestaj)
{
    // A number outside the existing pages is ignored and the current tab stays.
    if (izvjestaj >= 0 && izvjestaj < PageControl->PageCount()) PageControl->SetActivePageIndex(izvjestaj);
}

int TfmZahtjevIzvjestaja::BrojKopija() const
{
    const std::string tekst = Trim(edKopije->Text());
    int broj = 0;
    const auto [kraj, greska] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
    // The whole text has to be a number that fits an int. Empty text, "5x" or too many digits fall
    // back to the up-down's position, while "0" becomes 1 and "5000" becomes 1000 through the
    // clamp below.
    if (greska != std::errc() || kraj != tekst.data() + tekst.size()) return udKopije->Position();
    return std::clamp(broj, udKopije->Min, udKopije->Max);
}

void TfmZahtjevIzvjestaja::PromijeniBrojPregleda(int promjena)
{
    brojPregleda_ = std::max(0, brojPregleda_ + promjena);
    bbIzlaz->SetEnabled(brojPregleda_ == 0);
    // Lets waiting messages run, so handlers of other events can execute before this call returns.
    Application->ProcessMessages();
}

// An empty report ends in a notice and not in an error. When printing fails the page count
// decides: no pages leads to the notice, otherwise the text from Print is thrown as an exception.
// On the screen the notice appears only if Preview succeeded and produced no pages.
void TfmZahtjevIzvjestaja::Izvjesti(report::TQuickRep& izvjestaj)
{
    izvjestaj.PrinterSettings.Copies = BrojKopija();
    const auto prazan = [&izvjestaj] { return izvjestaj.QRPrinter() && izvjestaj.QRPrinter()->PageCount() == 0; };
    if (!NaEkran()) {
        std::string greska;
        if (izvjestaj.Print(Printer()->Choice(), &greska)) return;
        if (!prazan()) throw Exception(greska);
    } else {
        // The count goes back down however the run ends.
        struct Pregled {
            TfmZahtjevIzvjestaja* upit;
            ~Pregled() { upit->PromijeniBrojPregleda(-1); }
        } pregled{this};
        // The guard object already exists at this point, so the count is lowered again even if
        // something throws from here on. It goes out of scope before the notice at the end is
        // shown.
        PromijeniBrojPregleda(+1);
        if (!izvjestaj.Preview() || !prazan()) return;
    }
    PorukaDlg({"Obavijest"}, {"OK"}, report::kPrazanIzvjestaj);
}

// The report overload counts a preview only while it runs. With `pregledDrziProzor` set, a preview
// that stays open is counted once more here, which keeps the request window from closing until
// that preview is destroyed.
void TfmZahtjevIzvjestaja::Izvjesti(TObrazacIzvjestaja& izvjestaj)
{
    try {
        Izvjesti(izvjestaj.qrReport);
    } catch (...) {
        // A failed run may leave a preview window behind; it is closed before the exception goes
        // on to the caller.
        izvjestaj.ZatvoriNedovrseniPregled();
        throw;
    }
    Tfm0002000Preview* pregled = pregledDrziProzor && NaEkran() ? izvjestaj.OtvoreniPregled() : nullptr;
    if (!pregled) return;
    PromijeniBrojPregleda(+1);
    // The earlier handler is kept and called first, since assigning OnDestroy replaces it.
    auto prije = pregled->OnDestroy;
    pregled->OnDestroy = [this, ziv = ziv_, prije](TObject* s) {
        if (prije) prije(s);
        if (!*ziv) return;  // the window went first
        // Lowers the count directly and not through PromijeniBrojPregleda, so no messages are
        // processed while the preview is being destroyed.
        brojPregleda_ = std::max(0, brojPregleda_ - 1);
        bbIzlaz->SetEnabled(brojPregleda_ == 0);
    };
}

// Takes over the form and keeps it alive as long as its preview needs it. When there is no open
// preview, after printing or an exception, the form is freed on leaving this method.
void TfmZahtjevIzvjestaja::Izvjesti(std::unique_ptr<TObrazacIzvjestaja> izvjestaj)
{
    Izvjesti(*izvjestaj);
    Tfm0002000Preview* pregled = NaEkran() ? izvjestaj->OtvoreniPregled() : nullptr;
    if (!pregled) return;
    // The window's handler holds the form; both go with the window.
    std::shared_ptr<TObrazacIzvjestaja> forma(std::move(izvjestaj));
    // May already be the counting handler set by the overload called above, so it has to be
    // chained for the exit button to be enabled again.
    auto prije = pregled->OnDestroy;
    pregled->OnDestroy = [prije, forma](TObject* s) {
        if (prije) prije(s);
    };
}

// Widens the location group from 140 to 200 and moves the controls to its right by the same 60, so
// their right edge goes from 395 to 455. The shifts are relative to the current positions, so a
// second call would move everything again.
void TfmZahtjevIzvjestaja::DonjiPanelKaoKodIzvjestaja()
{
    edKopije->SetName("edBrojKopija");
    udKopije->SetName("upDownBrojKopija");
    bbIspis->SetHint("Ispis izvještaja na tekuću lokaciju");
    bbPromjenaPisaca->SetHint("Promjena tekućeg pisača");
    edKopije->SetHint("Broj kopija na pisaču");
    rgLokacija->Columns = 2;
    rgLokacija->SetBounds(rgLokacija->Left(), rgLokacija->Top(), rgLokacija->Width() + 60, rgLokacija->Height());
    for (TControl* k : std::initializer_list<TControl*>{lbKopije, edKopije, udKopije, bbPromjenaPisaca})
        k->SetLeft(k->Left() + 60);
}

TLabel* TfmZahtjevIzvjestaja::DodajNatpis(TWinControl* s, const std::string& ime, int x, int y, int w,
                                          const std::string& tekst)
{
    // Offset 4 centres a 13 high label on a 21 high edit, so a label and an edit given the same
    // `y` line up. DodajKvacicu does the same with offset 2 and height 17.
    auto* l = MakeControl<TLabel>(this, s, ime, x, y + 4, w, 13);
    l->SetCaption(tekst);
    return l;
}

TEdit* TfmZahtjevIzvjestaja::DodajPolje(TWinControl* s, const std::string& ime, int x, int y, int w)
{
    auto* e = MakeControl<TEdit>(this, s, ime, x, y, w, 21);
    e->TabStop = true;
    return e;
}

TCheckBox* TfmZahtjevIzvjestaja::DodajKvacicu(TWinControl* s, const std::string& ime, int x, int y, int w,
                                              const std::string& tekst, bool kvacica)
{
    auto* c = MakeControl<TCheckBox>(this, s, ime, x, y + 2, w, 17);
    c->SetCaption(tekst);
    c->TabStop = true;
    c->SetChecked(kvacica);
    return c;
}

TRadioGroup* TfmZahtjevIzvjestaja::DodajIzbor(TWinControl* s, const std::string& ime, int x, int y, int w, int h,
                                              const std::string& tekst, std::initializer_list<const char*> stavke,
                                              int stupaca)
{
    auto* r = MakeControl<TRadioGroup>(this, s, ime, x, y, w, h);
    r->SetCaption(tekst);
    r->Columns = stupaca;
    for (const char* stavka : stavke) r->Items().Add(stavka);
    // Selected after the items are added, because an index needs an existing item.
    r->SetItemIndex(0);
    r->TabStop = true;
    return r;
}

// Adds a label, an account edit, a picker button and a read-only name box in one row. `stem` goes
// into each control's name, so it must differ between rows of the same window. The name box is not
// filled here.
RedKonta TfmZahtjevIzvjestaja::DodajKonto(TWinControl* s, const std::string& stem, int y)
{
    DodajNatpis(s, "lb" + stem + "Konto", 8, y, 200, "Upišite konto za specifikaciju");
    RedKonta r;
    r.konto = DodajPolje(s, "ed" + stem + "Konto", 210, y, 90);
    r.gumb = MakeControl<TButton>(this, s, "bt" + stem + "Konto", 302, y, 22, 21);
    r.gumb->SetCaption("...");
    r.naziv = DodajPolje(s, "ed" + stem + "Nazivkonta", 328, y, 262);
    r.naziv->ReadOnly = true;
    r.naziv->TabStop = false;
    r.konto->OnKeyPress = [](TObject*, TChar& tipka) { FiltarKonta(tipka); };
    // The click handler outlives this method, so it captures the edit's pointer and not the local
    // `r`.
    TEdit* konto = r.konto;
    r.gumb->OnClick = [konto](TObject*) {
        // The account edit gets the focus before the chart opens, the same situation as when a
        // picker key is pressed in it.
        konto->SetFocus();
        Pozovi1500300Konta("");
    };
    return r;
}

// The end of the road for errors from a report: EAbort is caught first and ends the request
// silently, other standard exceptions are shown in a message and the window stays usable.
void TfmZahtjevIzvjestaja::bbIspisClick(TObject*)
{
    const int izvjestaj = PageControl->ActivePageIndex();
    // The index is negative when no page is active, and then there is no report to make.
    if (izvjestaj < 0) return;
    try {
        NapraviIzvjestaj(izvjestaj);
    } catch (const EAbort&) {
        // a criterion said what is wrong
    } catch (const std::exception& greska) {
        PorukaDlg({"", "greska"}, {"OK"}, "Izvještaj nije napravljen!\n" + TekstGreske(greska));
    }
}

}  // namespace kontaro
