#pragma once
// The Modify Box dialog (template 173): a picture of the frame styles 0-11
// of the style table as a 4 x 3 grid of framed squares, the chosen cell
// marked; a click on a cell (row r, column c) chooses r x 4 + c. Pictures 339
// (nothing chosen) and 340 to 351 (choices 0 to 11) and the side picture 545
// are drawn by the program; the Frame dialog shares them. A box framed in a
// style beyond the grid (12-19) opens with no cell marked and keeps its style
// unless a cell is clicked.

#include "pagora/layout/StyleGridDlg.h"

#include <cstdint>
#include <vector>

enum : UINT { IDD_MODIFY_BOX = 173, IDC_BOX_STYLES = 1118, IDB_BOX_STYLES = 339, IDB_MODIFY_BOX_SIDE = 545 };

// The pictures 339-351 of the twelve frame styles (chosen: -1 for none) and the side picture 545.
std::vector<std::uint8_t> FrameStyleGrid(int chosen);
void RegisterFrameSidePicture();

// The template and the pictures into the program's resources.
void RegisterModifyBoxResources();

class CBModifyBoxDlg : public CBStyleGridDlg {
public:
    explicit CBModifyBoxDlg(int style, CWnd* parent = nullptr);
};

// Opens the dialog on a frame style (-1: none chosen); TRUE on OK with the
// choice. The box's editor asks it unless a test put another in its place.
BOOL RunModifyBoxDialog(int& style);
