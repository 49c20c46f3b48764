#pragma once
// The Modify Line dialog (template 174): a picture of the twelve styles of
// the first three rows of the style table as a 3 x 4 grid, the chosen cell
// marked; a click on a cell chooses it. Pictures 365 (nothing chosen) and 366
// to 377 (choices 0 to 11) and the side picture 545 are drawn by the program.

#include "pagora/layout/StyleGridDlg.h"

enum : UINT { IDD_MODIFY_LINE = 174, IDC_LINE_STYLES = 1117, IDB_LINE_STYLES = 365, IDB_MODIFY_LINE_SIDE = 545 };

// The template and the pictures into the program's resources.
void RegisterModifyLineResources();

class CBModifyLineDlg : public CBStyleGridDlg {
public:
    explicit CBModifyLineDlg(int style, CWnd* parent = nullptr);
};

// Opens the dialog on a style (-1: none chosen); TRUE on OK with the choice.
BOOL RunModifyLineDialog(int& style);
