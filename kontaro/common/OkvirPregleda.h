#pragma once
// The frame of the browse windows (the ledgers' storno list, voucher lines and
// journal, the stock's voucher lines): a top bar with the navigator and the
// search ("&Traži:", its list and edit), a panel for the window's buttons and
// order, and the page "T&abelarni prikaz" with a read-only grid selecting
// whole rows; showing, activating and closing as these windows share them.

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

// The form of a browse window: its name, caption and help context, Arial CE 8 and its size.
void PostaviPregled(TForm* forma, const std::string& ime, const std::string& naslov, int helpContext, int sirina,
                    int visina);
// On showing the search edit takes the focus; on activation `osvjezi` re-reads
// the grids' tables (a failed re-read leaves them as they were); a closed
// window frees itself.
void PonasanjePregleda(TForm* forma, TEdit* edTrazi, std::function<void()> osvjezi);
}  // namespace kontaro
