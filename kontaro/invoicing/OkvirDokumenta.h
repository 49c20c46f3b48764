#pragma once
// The frame the invoicing document windows (invoices, pro-formas, orders)
// build alike, made into the window's own controls of the same names: the
// window and its status bar, the top with its buttons and search, the two
// pages, and the item buttons wired to the window's handlers.
//
// A window that uses them has the public members sb, bbUnos … bbPrijenos,
// NavigatorGlava, cbTrazi, edTrazi, PageControl, pgTabela, pgEkran, the item
// buttons bbIzlazStavke … bbRenumStavaka and their handlers ...Click.

#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/invoicing/ProzorDokumenta.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace kontaro {

// The window itself: its help context, "Arial CE" 8, the keys seen by the
// form first, 800 wide and as high as the screen allows between `najmanja`
// and `najveca`; the status bar "sb" with `panela` panels, the first 120 wide.
template <class Prozor>
void NapraviProzorDokumenta(Prozor* p, int pomoc, int najmanja, int najveca, int panela)
{
    p->HelpContext = pomoc;
    p->Font().Name = "Arial CE";
    p->Font().Size = 8;
    p->KeyPreview = true;
    p->SetBounds(0, 0, 800, std::max(najmanja, std::min(najveca, Screen->Height() - 120)));
    p->sb = MakeControl<TStatusBar>(p, p, "sb", 0, najmanja - 20, 800, 19);
    p->sb->Align = alBottom;
    p->sb->Panels().resize(panela);
    p->sb->Panels()[0].Width = 120;
}

// A top button at x, 80 wide; a hint only where `savjet` says something.
TBitBtn* TipkaVrha(TComponent* vlasnik, TWinControl* vrh, const char* ime, const char* natpis, int x,
                   const std::string& savjet);

// The top panel "paVrh": "&Unos" (the default button), "&Izmjena", "&Brisanje",
// "Iz&vještaji", "I&zlaz" and the hidden "Prijenos"; then what `uz` adds to the
// panel; the heads' navigator and "&Traži:" with its kinds `nacini` and its edit.
template <class Prozor>
void NapraviVrhDokumenta(Prozor* p, const std::string& savjetUnosa, const std::string& savjetBrisanja,
                         std::initializer_list<std::string> nacini, const std::function<void(TPanel*)>& uz = {})
{
    auto* paVrh = MakeControl<TPanel>(p, p, "paVrh", 0, 0, 800, 66);
    paVrh->Align = alTop;
    p->bbUnos = TipkaVrha(p, paVrh, "bbUnos", "&Unos", 8, savjetUnosa);
    p->bbUnos->Default = true;
    p->bbIzmjena = TipkaVrha(p, paVrh, "bbIzmjena", "&Izmjena", 92, "");
    p->bbBrisanje = TipkaVrha(p, paVrh, "bbBrisanje", "&Brisanje", 176, savjetBrisanja);
    p->bbIspis = TipkaVrha(p, paVrh, "bbIspis", "Iz&vještaji", 260, "");
    p->bbIzlaz = TipkaVrha(p, paVrh, "bbIzlaz", "I&zlaz", 344, "");
    p->bbPrijenos = TipkaVrha(p, paVrh, "bbPrijenos", "Prijenos", 428, "");
    p->bbPrijenos->SetVisible(false);
    if (uz) uz(paVrh);
    p->NavigatorGlava = NavigatorPregleda(p, paVrh, "NavigatorGlava", 8, 36);
    auto* lbTrazi = MakeControl<TLabel>(p, paVrh, "lbTrazi", 144, 41, 40, 13);
    lbTrazi->SetCaption("&Traži:");
    p->cbTrazi = MakeControl<TComboBox>(p, paVrh, "cbTrazi", 186, 37, 110, 21);
    p->cbTrazi->Style = csDropDownList;
    for (const std::string& nacin : nacini) p->cbTrazi->Items().Add(nacin);
    p->edTrazi = MakeControl<TEdit>(p, paVrh, "edTrazi", 300, 37, 160, 21);
    lbTrazi->FocusControl = p->edTrazi;
}

// The pages "T&abelarni prikaz" and "&Ekranski prikaz" under the top, `visina` high.
template <class Prozor>
void NapraviStraniceDokumenta(Prozor* p, int visina)
{
    p->PageControl = MakeControl<TPageControl>(p, p, "PageControl", 0, 66, 800, visina);
    p->PageControl->Align = alClient;
    p->pgTabela = MakeControl<TTabSheet>(p, p->PageControl, "pgTabela", 0, 0, 796, visina - 26);
    p->pgTabela->SetCaption("T&abelarni prikaz");
    p->pgTabela->SetPageControl(p->PageControl);
    p->pgEkran = MakeControl<TTabSheet>(p, p->PageControl, "pgEkran", 0, 0, 796, visina - 26);
    p->pgEkran->SetCaption("&Ekranski prikaz");
    p->pgEkran->SetPageControl(p->PageControl);
}

// The item buttons on `panel` as NapraviTipkeStavaka places them, made into
// the window's members and wired to its handlers of their names.
template <class Prozor>
void NapraviTipkeStavakaProzora(Prozor* p, TWinControl* panel)
{
    const TipkeStavaka t = NapraviTipkeStavaka(p, panel);
    const auto tipka = [p](TBitBtn*& clan, TBitBtn* tipka, void (Prozor::*klik)(TObject*)) {
        clan = tipka;
        clan->OnClick = [p, klik](TObject* s) { (p->*klik)(s); };
    };
    tipka(p->bbIzlazStavke, t.izlaz, &Prozor::bbIzlazStavkeClick);
    tipka(p->bbUnosStavke, t.unos, &Prozor::bbUnosStavkeClick);
    tipka(p->bbIzmjenaStavke, t.izmjena, &Prozor::bbIzmjenaStavkeClick);
    tipka(p->bbBrisanjeStavke, t.brisanje, &Prozor::bbBrisanjeStavkeClick);
    tipka(p->bbRenumStavaka, t.renumeriraj, &Prozor::bbRenumStavakaClick);
    tipka(p->bbSljedeciStavke, t.sljedeci, &Prozor::bbSljedeciStavkeClick);
    tipka(p->bbSpremiStavke, t.spremi, &Prozor::bbSpremiStavkeClick);
    tipka(p->bbOdustaniStavke, t.odustani, &Prozor::bbOdustaniStavkeClick);
}

}  // namespace kontaro
