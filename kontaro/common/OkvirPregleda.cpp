// The frame of the browse windows.
#include "kontaro/common/OkvirPregleda.h"

#include "kontaro/common/NavigatorPregleda.h"
#include "kontaro/common/_0010100Pozivi.h"

namespace kontaro {

// Builds the common frame of a browse window and hands its controls back as raw pointers in
// OkvirPregleda. NapraviOkvirPregleda lays out the bars, the page and the grid; the window then
// adds its buttons, order group and columns through the small helpers, which place what they make
// on the panel or grid given. PostaviPregled has to run first, because the frame takes its sizes
// from the form's current width and height. PonasanjePregleda sets the form's show, activate and
// close handlers.
OkvirPregleda NapraviOkvirPregleda(TForm* forma, std::initializer_list<const char*> nacini, const char* imeGrida,
                                   TDataSource* izvor, int visinaTipki)
{
    OkvirPregleda o{};
    const int sirina = forma->Width();
    auto* paVrh = MakeControl<TPanel>(forma, forma, "paVrh", 0, 0, sirina, 34);
    paVrh->Align = alTop;
    o.navigator = NavigatorPregleda(forma, paVrh, "DBNavigator1", 8, 5);
    o.lbTrazi = MakeControl<TLabel>(forma, paVrh, "lbTrazi", 144, 10, 40, 13);
    o.lbTrazi->SetCaption("&Traži:");
    o.cbTrazi = MakeControl<TComboBox>(forma, paVrh, "cbTrazi", 186, 6, 150, 21);
    o.cbTrazi->Style = csDropDownList;
    for (const char* n : nacini) o.cbTrazi->Items().Add(n);
    o.cbTrazi->SetItemIndex(0);
    o.edTrazi = MakeControl<TEdit>(forma, paVrh, "edTrazi", 340, 6, 160, 21);
    o.edTrazi->SetHint("Upisivanjem pojedinih znakova će se pretraživati podaci");
    o.edTrazi->ShowHint = true;
    o.lbTrazi->FocusControl = o.edTrazi;

    o.paTipke = MakeControl<TPanel>(forma, forma, "paTipke", 0, 34, sirina, visinaTipki);
    o.paTipke->Align = alTop;

    // The pages start under both bars: a button panel of 62 gives 34 + 62 = 96, and a form 449
    // high then leaves 449 - 96 - 40 = 313 for the page control.
    const int vrh = 34 + visinaTipki;
    o.PageControl = MakeControl<TPageControl>(forma, forma, "PageControl", 0, vrh, sirina, forma->Height() - vrh - 40);
    o.PageControl->Align = alClient;
    o.pageTabela =
        MakeControl<TTabSheet>(forma, o.PageControl, "pageTabela", 0, 0, sirina - 4, forma->Height() - vrh - 66);
    o.pageTabela->SetCaption("T&abelarni prikaz");
    o.pageTabela->SetPageControl(o.PageControl);
    o.grid = MakeControl<TDBGrid>(forma, o.pageTabela, imeGrida, 0, 0, sirina - 4, forma->Height() - vrh - 66);
    o.grid->Align = alClient;
    // dgAlwaysShowSelection keeps the current row marked while the focus is in the search edit;
    // clearing dgEditing stops typing into cells.
    o.grid->Options = (o.grid->Options | dgRowSelect | dgAlwaysShowSelection) & ~unsigned(dgEditing);
    o.grid->SetDataSource(izvor);
    o.navigator->SetDataSource(izvor);
    return o;
}

TBitBtn* TipkaPregleda(TForm* forma, TWinControl* panel, const char* ime, const std::string& natpis, int x, int y,
                       const std::string& savjet, int sirina)
{
    auto* t = MakeControl<TBitBtn>(forma, panel, ime, x, y, sirina, 25);
    t->SetCaption(natpis);
    t->SetHint(savjet);
    t->ShowHint = true;
    return t;
}

TRadioGroup* RedoslijedPregleda(TForm* forma, TWinControl* panel, const std::string& natpis,
                                std::initializer_list<const char*> stavke, int x, int y, int sirina)
{
    auto* rg = MakeControl<TRadioGroup>(forma, panel, "rgRedoslijed", x, y, sirina, 50);
    rg->SetCaption(natpis);
    rg->Columns = 2;
    for (const char* s : stavke) rg->Items().Add(s);
    rg->SetItemIndex(0);
    return rg;
}

TColumn* StupacPregleda(TDBGrid* grid, const std::string& polje, const std::string& naslov, int sirina)
{
    TColumn* c = grid->Columns().Add();
    c->FieldName = polje;
    c->Title.SetCaption(naslov);
    // A zero or negative width leaves the column as Add made it.
    if (sirina > 0) c->SetWidth(sirina);
    return c;
}

void PostaviPregled(TForm* forma, const std::string& ime, const std::string& naslov, int helpContext, int sirina,
                    int visina)
{
    forma->SetName(ime);
    forma->SetCaption(naslov);
    forma->HelpContext = helpContext;
    forma->Font().Name = "Arial CE";
    forma->Font().Size = 8;
    forma->SetBounds(0, 0, sirina, visina);
}

void PonasanjePregleda(TForm* forma, TEdit* edTrazi, std::function<void()> osvjezi)
{
    forma->OnShow = [edTrazi](TObject*) {
        // SetFocus raises an error on a control that cannot take the focus, hence the test.
        if (edTrazi->CanFocus()) edTrazi->SetFocus();
    };
    // The refresh runs at each activation, so whatever `osvjezi` captures must live as long as the
    // form.
    forma->OnActivate = [osvjezi = std::move(osvjezi)](TObject*) {
        try {
            osvjezi();
        } catch (const std::exception&) {
            // the grids keep what they showed
        }
    };
    // caFree destroys the form after closing; pointers to it or its controls are invalid from then
    // on.
    forma->OnClose = [](TObject*, TCloseAction& akcija) { akcija = caFree; };
}

}  // namespace kontaro
