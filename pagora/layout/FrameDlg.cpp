// The Frame dialog (template 172).
#include "pagora/layout/FrameDlg.h"

#include "pagora/layout/ModifyBoxDlg.h"
#include "platform/win/Resources.h"

namespace {
// Lets the user pick a frame style from a grid and hands back the style with a drop-shadow switch.
// RunFrameStyleDialog opens the dialog and reads its members after OK; meanwhile a click or Remove
// Frame changes the selector, and EnableForChoice adjusts the controls that depend on it.
// RegisterFrameResources has to run before that, since it supplies the template and the pictures.
constexpr CBStyleGrid kGrid{IDC_FRAME_STYLES, IDB_BOX_STYLES, 3, 4};
}  // namespace

BEGIN_MESSAGE_MAP(CBFrameDlg, CBStyleGridDlg)
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_REMOVE_FRAME, OnRemoveFrame)
ON_BN_CLICKED(IDC_DROP_SHADOW, OnDropShadow)
END_MESSAGE_MAP()

CBFrameDlg::CBFrameDlg(int style, int hasFrame, int shadow, CWnd* parent)
    : CBStyleGridDlg(IDD_FRAME, IDB_MODIFY_BOX_SIDE, kGrid, hasFrame ? style : -1, parent),
      m_shadow(shadow)
{}

BOOL CBFrameDlg::OnInitDialog()
{
    CBStyleGridDlg::OnInitDialog();
    // Called after the base's set-up, so a dialog opened without a frame starts with both controls
    // greyed.
    EnableForChoice();
    return TRUE;
}

void CBFrameDlg::DoDataExchange(CDataExchange* dx)
{
    CBStyleGridDlg::DoDataExchange(dx);
    // Works in both directions: it sets the check box from m_shadow on opening and reads it back
    // when the data is saved.
    DDX_Check(dx, IDC_DROP_SHADOW, m_shadow);
}

void CBFrameDlg::EnableForChoice()
{
    // Style 0 is a real frame, so the test is for 0 and above, not for non-zero.
    const bool framed = m_selector.selection >= 0;
    if (CWnd* shadow = GetDlgItem(IDC_DROP_SHADOW)) shadow->EnableWindow(framed);
    if (CWnd* remove = GetDlgItem(IDC_REMOVE_FRAME)) remove->EnableWindow(framed);
}

// The press on a cell chooses it, as in Modify Box (the window under a
// held button keeps its release here).
void CBFrameDlg::OnLButtonDown(UINT, CPoint point)
{
    CRect r;
    m_selector.GetWindowRect(&r);
    ScreenToClient(&r);
    if (!r.PtInRect(point)) return;
    // The selector expects a point relative to its own corner: with the grid at (60, 20), a press
    // at (70, 45) becomes (10, 25).
    m_selector.SelectAtPoint(CPoint(point.x - r.left, point.y - r.top));
    EnableForChoice();
    UpdateData(TRUE);
}

void CBFrameDlg::OnRemoveFrame()
{
    m_selector.SetSelection(-1);
    EnableForChoice();
    // The button just pressed has been disabled and would leave the keyboard without a target, so
    // the focus moves to OK.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

// The box's own state is read with the rest at OK.
void CBFrameDlg::OnDropShadow() {}

void RegisterFrameResources()
{
    RegisterDialog(IDD_FRAME,
                   DialogTemplate{.caption = "Frame",
                                  .x = 30,
                                  .y = 30,
                                  .cx = 280,
                                  .cy = 136,
                                  .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 8, 8, 44, 78),
                                               LText("Style", -1, 60, 8, 80, 8),
                                               Control("", IDC_FRAME_STYLES, "static", SS_BLACKFRAME, 60, 20, 156, 100),
                                               AutoCheckBox("Include Drop Shadow", IDC_DROP_SHADOW, 60, 122, 100, 10),
                                               DefPushButton("OK", IDOK, 222, 8, 50, 14),
                                               PushButton("Cancel", IDCANCEL, 222, 26, 50, 14),
                                               PushButton("&Remove Frame", IDC_REMOVE_FRAME, 222, 44, 50, 14),
                                               PushButton("&Help", ID_HELP_BUTTON, 222, 62, 50, 14)}});
    // The ids run from IDB_BOX_STYLES for n = -1 to IDB_BOX_STYLES + 12 for n = 11. Each lambda
    // captures n by value and so keeps its own number.
    for (int n = -1; n < 12; ++n)
        RegisterResourceData(int(IDB_BOX_STYLES) + n + 1, RT_BITMAP, [n] { return FrameStyleGrid(n); });
    RegisterFrameSidePicture();
}

bool RunFrameStyleDialog(int& style, int& shadow)
{
    CBFrameDlg dialog(style, style >= 0 ? 1 : 0, shadow);
    if (dialog.DoModal() != IDOK) return false;
    style = dialog.m_style;
    // Without a frame the shadow is 0, whatever the greyed check box still holds. On Cancel
    // neither argument is touched.
    shadow = style >= 0 ? dialog.m_shadow : 0;
    return true;
}
