#include "pagora/layout/StyleGridDlg.h"

BEGIN_MESSAGE_MAP(CBStyleGridDlg, CBPropertyDialog)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CBStyleGridDlg::CBStyleGridDlg(UINT templateId, UINT pictureId, const CBStyleGrid& grid, int style, CWnd* parent)
    : CBPropertyDialog(templateId, pictureId, parent), m_style(style), m_grid(grid)
{
}

BOOL CBStyleGridDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    m_selector.SubclassDlgItem(m_grid.control, this);
    m_selector.baseId = int(m_grid.baseId);
    m_selector.rows = m_grid.rows;
    m_selector.columns = m_grid.columns;
    // a style beyond the grid shows the picture without a choice and stays chosen
    m_selector.SetSelection(m_style < m_grid.rows * m_grid.columns ? m_style : -1);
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
    CRect r;
    m_selector.GetWindowRect(&r);
    ScreenToClient(&r);
    if (r.PtInRect(point))
        m_selector.SelectAtPoint(CPoint(point.x - r.left, point.y - r.top));
}
