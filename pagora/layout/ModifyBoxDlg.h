#pragma once
// The Modify Box dialog (template 173): a picture of all twenty frame styles
// of the style table as a 4 x 5 grid of framed squares, the chosen cell
// marked; a click on a cell chooses it. Pictures 378 (nothing chosen) and 379
// to 398 (choices 0 to 19) and the side picture 546 are drawn by the program.

#include "pagora/layout/StyleGridDlg.h"

enum : UINT { IDD_MODIFY_BOX = 173, IDC_BOX_STYLES = 1118, IDB_BOX_STYLES = 378, IDB_MODIFY_BOX_SIDE = 546 };

// The template and the pictures into the program's resources.
void RegisterModifyBoxResources();

class CBModifyBoxDlg : public CBStyleGridDlg {
public:
    explicit CBModifyBoxDlg(int style, CWnd* parent = nullptr);
};

// Opens the dialog on a frame style (-1: none chosen); TRUE on OK with the
// choice. The box's editor asks it unless a test put another in its place.
BOOL RunModifyBoxDialog(int& style);
