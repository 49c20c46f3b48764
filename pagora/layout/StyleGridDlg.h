#pragma once
// What the Modify Line and Modify Box dialogs share: a property dialog whose
// style is chosen by a click on a grid picture of rows x columns cells
// (CBPictureSelector); OK hands back the chosen style.

#include "pagora/dialogs/BDialog.h"

#include <cstdint>
#include <functional>
#include <vector>

struct CBStyleGrid {
    UINT control;  // the grid's static
    UINT baseId;   // its pictures: baseId for none chosen, baseId + 1 + n for choice n
    int rows, columns;
};

class CBStyleGridDlg : public CBPropertyDialog {
public:
    CBStyleGridDlg(UINT templateId, UINT pictureId, const CBStyleGrid& grid, int style, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_style;  // the chosen style, -1 for none
    CBPictureSelector m_selector;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CBStyleGrid m_grid;
};

// A style dialog's look in dialog units: its size and its grid's; the grid
// stands right of the side picture under its label, the OK, Cancel and Help
// buttons right of the grid.
struct CBStyleGridLayout {
    int cx, cy;          // the dialog
    int gridCx, gridCy;  // the grid's static
};

// The dialog template `templateId` captioned `caption` with `label` over the
// grid, and the grid's pictures: grid.baseId with nothing chosen, then one per
// choice, each drawn by `picture` (its argument the choice, -1 for none).
void RegisterStyleGridDialog(UINT templateId, const char* caption, const char* label, const CBStyleGrid& grid,
                             const CBStyleGridLayout& layout,
                             const std::function<std::vector<std::uint8_t>(int chosen)>& picture);

// Opens the dialog; TRUE on OK with the choice in style.
template <class Dialog>
BOOL RunStyleGridDialog(int& style)
{
    Dialog dialog(style);
    if (dialog.DoModal() != IDOK) return FALSE;
    style = dialog.m_style;
    return TRUE;
}
