#pragma once
// The frame of the ledgers' browse windows (storno list, voucher lines,
// journal): a top bar with the navigator and the search ("&Traži:", its list
// and edit), a panel for the window's buttons and order, and the page
// "T&abelarni prikaz" with a read-only grid selecting whole rows. Also what
// these windows and the partner cards share as forms: the twin's name and
// caption, the font and size, showing, activating and closing, the reports'
// way out and the document columns.

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace kontaro {

struct StranaSaldakonti;

struct OkvirPregleda {
    TDBNavigator* navigator;
    TLabel* lbTrazi;
    TComboBox* cbTrazi;
    TEdit* edTrazi;
    TPanel* paTipke;
    TPageControl* PageControl;
    TTabSheet* pageTabela;
    TDBGrid* grid;
};

// Built on `forma` from the top down; `visinaTipki` is the button panel's
// height; the grid shows `izvor`. The search list gets `nacini`, the first chosen.
OkvirPregleda NapraviOkvirPregleda(TForm* forma, std::initializer_list<const char*> nacini, const char* imeGrida,
                                   TDataSource* izvor, int visinaTipki);
// A button of the panel with its hint.
TBitBtn* TipkaPregleda(TForm* forma, TWinControl* panel, const char* ime, const std::string& natpis, int x, int y,
                       const std::string& savjet, int sirina = 80);
// A radio group of the panel, two columns, the first item chosen.
TRadioGroup* RedoslijedPregleda(TForm* forma, TWinControl* panel, const std::string& natpis,
                                std::initializer_list<const char*> stavke, int x, int y, int sirina = 180);
// A grid column; a width of 0 keeps the field's own.
TColumn* StupacPregleda(TDBGrid* grid, const std::string& polje, const std::string& naslov, int sirina);

// The form of a customer or supplier twin: named `imeKup` or `imeDob`,
// captioned "<ledger> - <sto>", with its help context, Arial CE 8 and its size.
void PostaviFormuPregleda(TForm* forma, const StranaSaldakonti& strana, const char* imeKup, const char* imeDob,
                          const std::string& sto, int helpContext, int sirina, int visina);
// On showing the search edit takes the focus; on activation `osvjezi` re-reads
// the grids' tables (a failed re-read leaves them as they were); a closed
// window frees itself.
void PonasanjePregleda(TForm* forma, TEdit* edTrazi, std::function<void()> osvjezi);
// The ledger's report dialog ("Iz&vještaji") on tab `izvjestaj`.
void IzvjestajiSaldakonti(const StranaSaldakonti& strana, int izvjestaj);
// The columns of a document grid (cards and journal); the partner's name after "Izvod" when `partner` is given.
void StupciDokumenata(TDBGrid* grid, const std::string& partner = {});

}  // namespace kontaro
