// What the Modify Line and Modify Box dialogs share.
#include "pagora/layout/StyleGridDlg.h"

#include "platform/win/Resources.h"

// Lets the user pick a style by pressing the mouse on a grid picture, and registers the template
// and pictures such a dialog needs. The style travels from m_style into m_selector when the dialog
// opens, changes there with each press inside the grid, and returns to m_style in OnOK. Leaving by
// another way than OnOK therefore keeps m_style as it was. The template must be registered before
// the dialog is opened.
BEGIN_MESSAGE_MAP(CBStyleGridDlg, CBPropertyDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CBStyleGridDlg::CBStyleGridDlg(UINT templateId, UINT pictureId, const CBStyleGrid& grid, int style, CWnd* parent)
    : CBPropertyDialog(templateId, pictureId, parent),
      m_style(style),
      m_grid(grid)
{}

BOOL CBStyleGridDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    m_selector.SubclassDlgItem(m_grid.control, this);
    m_selector.baseId = int(m_grid.baseId);
    m_selector.rows = m_grid.rows;
    m_selector.columns = m_grid.columns;
    // a style beyond the grid shows the picture without a choice and stays chosen
    m_selector.SetSelection(m_style < m_grid.rows * m_grid.columns ? m_style : -1);
    // Set directly after SetSelection, so OnOK reads the old style back if nothing was pressed:
    // style 12 on a 2 by 5 grid shows no choice yet returns 12.
    m_selector.selection = m_style;
    return TRUE;
}

void CBStyleGridDlg::OnOK()
{
    m_style = m_selector.selection;
    CBPropertyDialog::OnOK();
}

void CBStyleGridDlg::OnLButtonDown(UINT, CPoint point)
{
    // The grid's rectangle is brought into dialog coordinates to test the point; the selector then
    // gets the point relative to the grid's top left.
    CRect r;
    m_selector.GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.PtInRect(point)) m_selector.SelectAtPoint(CPoint(point.x - r.left, point.y - r.top));
}

void RegisterStyleGridDialog(UINT templateId, const char* caption, const char* label, const CBStyleGrid& grid,
                             const CBStyleGridLayout& layout,
                             const std::function<std::vector<std::uint8_t>(int chosen)>& picture)
{
    const int buttons = 60 + layout.gridCx + 6;
    RegisterDialog(
        templateId,
        DialogTemplate{
            .caption = caption,
            .x = 30,
            .y = 30,
            .cx = layout.cx,
            .cy = layout.cy,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 8, 8, 44, 78),
                         LText(label, -1, 60, 8, 80, 8),
                         Control("", grid.control, "static", SS_BLACKFRAME, 60, 20, layout.gridCx, layout.gridCy),
                         DefPushButton("OK", IDOK, buttons, 8, 50, 14),
                         PushButton("Cancel", IDCANCEL, buttons, 26, 50, 14),
                         PushButton("&Help", ID_HELP_BUTTON, buttons, 44, 50, 14)}});
    // Starts at -1 so that the picture without a choice lands on baseId itself and choice 0 on
    // baseId + 1.
    for (int n = -1; n < grid.rows * grid.columns; ++n)
        RegisterResourceData(int(grid.baseId) + n + 1, RT_BITMAP, [picture, n] { return picture(n); });
}
