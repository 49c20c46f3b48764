#pragma once
// CBInsertSymbolDlg, "Insert Symbol" (template 283): a grid of the symbol
// face's 224 codes 32-255, 16 columns by 14 rows; a click on a cell selects
// its code (highlighted) and shows it enlarged in the preview; "&Insert" or
// a double click ends the dialog with IDOK when a code is selected and beeps
// when none is; Cancel ends it with IDCANCEL; Help opens context 283.
//
// The grid fills control 1176: cells are its width / 16 by its height / 14
// (integer division), centred in it (a 300 x 150 grid gives 18 x 10 cells
// with 6 pixels left and 5 above); each cell's own rectangle lies one pixel
// inside its sunken edge, so a click on an edge or in the margin selects
// nothing. "&" shows as itself.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/GdiObject.h"

#include "pagora/dialogs/PictureControls.h"

#include <array>

constexpr UINT IDD_INSERT_SYMBOL = 283;
constexpr int IDC_SYMBOL_GRID = 1176, IDC_SYMBOL_PREVIEW = 1178, IDC_SYMBOL_PICTURE = 1180, IDC_SYMBOL_INSERT = 1090;
constexpr int kSymbolColumns = 16, kSymbolRows = 14, kFirstSymbol = 32, kSymbolCount = 224;
constexpr const char* kSymbolFaceName = "Nesbrik Symbols";

void RegisterInsertSymbolDialog();

// Where the cells of a grid of a given size lie, in the grid's client pixels.
struct CBSymbolGridGeometry {
    explicit CBSymbolGridGeometry(CSize grid);
    // Cell i (code 32 + i): its rectangle inside the edge.
    CRect CellRect(int index) const;
    // The code whose cell holds the point; 0 for none.
    int CodeAt(CPoint point) const;

    int cellWidth, cellHeight, left, top;
};

class CBInsertSymbolDlg;

// The grid (control 1176), drawn by the dialog's rules.
class CBSymbolGrid : public CWnd {
public:
    CBInsertSymbolDlg* dialog = nullptr;

protected:
    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The preview (control 1178): a white box with the chosen code enlarged.
class CBSymbolPreview : public CWnd {
public:
    CBInsertSymbolDlg* dialog = nullptr;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CBInsertSymbolDlg : public CDialog {
public:
    explicit CBInsertSymbolDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The code clicked (32-255) selected and shown; 0 leaves it alone.
    void Select(int code);
    // Insert: IDOK when a code is selected, else the default beep.
    void Insert();
    const CBSymbolGridGeometry& Geometry() const { return geometry; }

    int selected = 0;  // 0: none
    CBSymbolGrid grid;
    CBSymbolPreview preview;
    CBPicture picture;
    CFont gridFont;
    CFont previewFont;

protected:
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    friend class CBSymbolGrid;
    friend class CBSymbolPreview;
    CBSymbolGridGeometry geometry{CSize(0, 0)};
};
