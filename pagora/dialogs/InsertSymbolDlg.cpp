// The Insert Symbol dialog: its template, the grid of the symbol face's
// codes with its cells and highlight, the preview, and Insert.
#include "pagora/dialogs/InsertSymbolDlg.h"

#include "pagora/dialogs/BDialog.h"
#include "pagora/dialogs/SidePictures.h"
#include "platform/base/CodePage.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MfcString.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Help.h"
#include "platform/win/Resources.h"

#include <cstring>
#include <string>

namespace {

// The code as the cell shows it: the character the text shows for it (the
// code page's above 127), "&" doubled so that it is no prefix.
std::string Shown(int code)
{
    // DrawText takes a single "&" as the mark to underline the next character, and two as one
    // plain "&".
    if (code == '&') return "&&";
    return FromCodePage(std::string(1, char(code)), CodePage::Cp1252);
}

// Creates the symbol face at `height` pixels. A positive lfHeight asks for a cell height, internal
// leading included, so callers can derive it from the space they have to fill.
void SymbolFont(CFont& font, int height)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfCharSet = SYMBOL_CHARSET;
    // The structure starts zeroed and the copy stops one short of the field, so the face name
    // stays terminated whatever its length.
    std::strncpy(lf.lfFaceName, kSymbolFaceName, sizeof lf.lfFaceName - 1);
    font.CreateFontIndirect(&lf);
}

CRect ClientOf(const CWnd& control)
{
    CRect r;
    control.GetClientRect(&r);
    return r;
}

// A cell: its sunken edge, its face (highlighted when chosen) and its code.
void DrawCell(CDC& dc, const CBSymbolGridGeometry& g, int index, bool chosen)
{
    // CellRect gives the inside of the edge, so one pixel up and left is the cell's own corner,
    // from which the edge lines are measured.
    const CRect inner = g.CellRect(index);
    const int x = inner.left - 1, y = inner.top - 1;
    CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW)), light(PS_SOLID, 1, ::GetSysColor(COLOR_3DHILIGHT));
    CPen* old = dc.SelectObject(&dark);
    dc.MoveTo(x, y + g.cellHeight - 2);
    dc.LineTo(x, y);
    dc.LineTo(x + g.cellWidth - 1, y);
    dc.SelectObject(&light);
    // LineTo leaves out its end point, so the light line stops just short of the lower left corner
    // and the dark pixel there stays. The edge ends at x + cellWidth - 2, which leaves a one pixel
    // gap before the next cell.
    dc.MoveTo(x + g.cellWidth - 2, y + 1);
    dc.LineTo(x + g.cellWidth - 2, y + g.cellHeight - 2);
    dc.LineTo(x, y + g.cellHeight - 2);
    // The pens are locals, destroyed on return, so the old pen must be back in the context by
    // then.
    dc.SelectObject(old);
    dc.FillSolidRect(&inner, ::GetSysColor(chosen ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    dc.SetTextColor(::GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    CRect text = inner;
    const std::string shown = Shown(kFirstSymbol + index);
    dc.DrawText(shown.c_str(), int(shown.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

// ---- the geometry ----

CBSymbolGridGeometry::CBSymbolGridGeometry(CSize grid)
    : cellWidth(grid.cx / kSymbolColumns),
      cellHeight(grid.cy / kSymbolRows),
      left((grid.cx - kSymbolColumns * (grid.cx / kSymbolColumns)) / 2),
      top((grid.cy - kSymbolRows * (grid.cy / kSymbolRows)) / 2)
{}

CRect CBSymbolGridGeometry::CellRect(int index) const
{
    // In the 300 x 150 grid, index 17 is column 1, row 1: x = 6 + 18 = 24 and y = 5 + 10 = 15, so
    // the rectangle is (25, 16) to (40, 23).
    const int x = left + (index % kSymbolColumns) * cellWidth, y = top + (index / kSymbolColumns) * cellHeight;
    return CRect(x + 1, y + 1, x + cellWidth - 2, y + cellHeight - 2);
}

int CBSymbolGridGeometry::CodeAt(CPoint point) const
{
    // A grid smaller than its columns or rows has cells of size 0, which would divide by zero
    // below. Points before the margin are turned away here because integer division would round
    // them into column or row 0.
    if (cellWidth <= 0 || cellHeight <= 0 || point.x < left || point.y < top) return 0;
    const int column = (point.x - left) / cellWidth, row = (point.y - top) / cellHeight;
    if (column >= kSymbolColumns || row >= kSymbolRows) return 0;
    const int index = row * kSymbolColumns + column;
    // The division finds the cell and this test drops its edge. With the same grid, (30, 20) gives
    // column 1, row 1, index 17 and code 49, while (24, 20) falls on the edge and gives 0. No cell
    // has code 0, so 0 can stand for none.
    return CellRect(index).PtInRect(point) ? kFirstSymbol + index : 0;
}

// ---- the grid and the preview ----

BEGIN_MESSAGE_MAP(CBSymbolGrid, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CBSymbolGrid::OnPaint()
{
    CPaintDC dc(this);
    if (!dialog) return;
    const CRect all = ClientOf(*this);
    // The whole client area is filled before the cells are drawn, margins included, since the
    // window class has no background brush.
    dc.FillSolidRect(&all, ::GetSysColor(COLOR_BTNFACE));
    CFont* old = dc.SelectObject(&dialog->gridFont);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kSymbolCount; ++i) DrawCell(dc, dialog->geometry, i, kFirstSymbol + i == dialog->selected);
    dc.SelectObject(old);
}

void CBSymbolGrid::OnLButtonUp(UINT, CPoint point)
{
    // The choice is made when the button is released. A point outside the cells gives code 0,
    // which Select ignores, so the earlier choice stands.
    if (dialog) dialog->Select(dialog->geometry.CodeAt(point));
}

void CBSymbolGrid::OnLButtonDblClk(UINT, CPoint point)
{
    if (!dialog) return;
    // Selecting again is harmless when the first click already chose this cell. It comes before
    // Insert, which looks only at `selected`.
    dialog->Select(dialog->geometry.CodeAt(point));
    dialog->Insert();
}

BEGIN_MESSAGE_MAP(CBSymbolPreview, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CBSymbolPreview::OnPaint()
{
    CPaintDC dc(this);
    CRect r = ClientOf(*this);
    CBrush white(RGB(255, 255, 255));
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(&r);
    // The brush is a local and must be out of the context before it is destroyed.
    dc.SelectObject(oldBrush);
    // With nothing selected the preview stays an empty white box.
    if (!dialog || !dialog->selected) return;
    CFont* old = dc.SelectObject(&dialog->previewFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const std::string shown = Shown(dialog->selected);
    dc.DrawText(shown.c_str(), int(shown.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
}

// ---- the dialog ----

constexpr const char* kGridClass = "PagoraSymbolGrid";

void RegisterInsertSymbolDialog()
{
    RegisterSidePictures();
    // The grid and the preview are windows of their own class, which take the
    // mouse and paint what the dialog draws into them.
    WNDCLASS kind{};
    // A class name can be registered once per module, so a repeated call finds it and skips the
    // registration.
    if (!::GetClassInfo(GetModuleHandle(nullptr), kGridClass, &kind)) {
        // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and a double click could not
        // insert.
        kind.style = CS_DBLCLKS;
        kind.lpfnWndProc = DefWindowProc;
        kind.hInstance = GetModuleHandle(nullptr);
        kind.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        kind.lpszClassName = kGridClass;
        ::RegisterClass(&kind);
    }
    RegisterDialog(IDD_INSERT_SYMBOL,
                   DialogTemplate{.caption = "Insert Symbol",
                                  .cx = 356,
                                  .cy = 152,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = {
                                      Control("", IDC_SYMBOL_PICTURE, "static", SS_BLACKFRAME, 6, 6, 33, 140),
                                      Control("", IDC_SYMBOL_GRID, kGridClass, 0, 46, 6, 240, 140),
                                      LText("Preview", -1, 294, 6, 56, 9),
                                      Control("", IDC_SYMBOL_PREVIEW, kGridClass, 0, 294, 16, 56, 44),
                                      DefPushButton("&Insert", IDC_SYMBOL_INSERT, 294, 100, 56, 14, WS_GROUP),
                                      PushButton("Cancel", IDCANCEL, 294, 116, 56, 14),
                                      PushButton("&Help", ID_HELP_BUTTON, 294, 132, 56, 14),
                                  }});
}

BEGIN_MESSAGE_MAP(CBInsertSymbolDlg, CDialog)
ON_COMMAND(IDC_SYMBOL_INSERT, Insert)
ON_COMMAND(ID_HELP_BUTTON, OnHelp)
END_MESSAGE_MAP()

CBInsertSymbolDlg::CBInsertSymbolDlg(CWnd* parent) : CDialog(IDD_INSERT_SYMBOL, parent) {}

// Sets the controls up in a fixed order: the grid must be attached before its client size is read,
// and the geometry must be known before the grid's font is sized from it. Measuring the real
// control keeps the cells right however the dialog units scale to pixels.
BOOL CBInsertSymbolDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (picture.SubclassDlgItem(IDC_SYMBOL_PICTURE, this)) picture.SetImage(IDB_SIDE_SYMBOL_PAGE);
    // The back pointers are set before the windows are attached, because both OnPaint methods draw
    // no symbols without one.
    grid.dialog = this;
    preview.dialog = this;
    grid.SubclassDlgItem(IDC_SYMBOL_GRID, this);
    preview.SubclassDlgItem(IDC_SYMBOL_PREVIEW, this);
    geometry = CBSymbolGridGeometry(ClientOf(grid).Size());
    SymbolFont(gridFont, geometry.cellHeight - 4);
    // Two pixels less than the box leaves room for its border line above and below.
    SymbolFont(previewFont, ClientOf(preview).Height() - 2);
    return TRUE;
}

void CBInsertSymbolDlg::Select(int code)
{
    // Codes outside 32 to 255 are ignored, among them the 0 that CodeAt returns for no cell.
    // Choosing the selected code again repaints nothing.
    if (code < kFirstSymbol || code >= kFirstSymbol + kSymbolCount || code == selected) return;
    selected = code;
    // Both windows paint their whole area themselves, so no erase is asked for, which avoids
    // flicker.
    grid.Invalidate(FALSE);
    preview.Invalidate(FALSE);
}

// Closes the dialog but leaves the code in `selected`, where the caller can read it after IDOK.
void CBInsertSymbolDlg::Insert()
{
    if (selected)
        EndDialog(IDOK);
    else
        ::MessageBeep(UINT(-1));
}

// The base class would end the dialog with IDOK even with no symbol chosen, so an IDOK command
// goes through the same check as the button.
void CBInsertSymbolDlg::OnOK()
{
    Insert();
}

void CBInsertSymbolDlg::OnHelp()
{
    ::WinHelp(m_hWnd, AfxLoadString(IDS_HELP_FILE).c_str(), HELP_CONTEXT, IDD_INSERT_SYMBOL);
}
