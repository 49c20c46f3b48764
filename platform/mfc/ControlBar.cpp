// Control bars: strips along the edges of a frame window (CFrameWnd), laid out by the frame around
// its view.
#include "platform/mfc/ControlBar.h"

#include "platform/mfc/FrameWnd.h"

// Works out which edge a bar docks at and how large it is, ties it to its frame, and turns a
// dialog template into a bar. Creating a dialog bar makes the window, records its client size,
// registers with the frame and then asks for a layout, in that order. From then on the commands of
// its controls go to the frame through m_pDockSite, which the destructor also uses to sign off.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CControlBar::~CControlBar()
{
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

DWORD CControlBar::DockSide() const
{
    // Allowed sides replace the style's sides outright rather than adding to them. The first match
    // in the list wins, so CBRS_ALIGN_ANY gives top and 0x5000 (left and right) gives left.
    const DWORD sides = m_dwDockStyle ? m_dwDockStyle : m_dwStyle;
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (sides & side) return side;
    return CBRS_ALIGN_TOP;
}

CSize CControlBar::CalcFixedLayout()
{
    RECT r{};
    GetWindowRect(&r);
    return CSize(r.right - r.left, r.bottom - r.top);
}

void CControlBar::AttachToFrame(CFrameWnd* frame)
{
    m_pDockSite = frame;
    if (frame) frame->AddControlBar(this);
}

namespace {
INT_PTR CALLBACK BarDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}
}  // namespace

BOOL CDialogBar::Create(CFrameWnd* parent, UINT templateId, DWORD style, UINT barId)
{
    if (!parent || m_hWnd) return FALSE;
    HWND window =
        CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(templateId), parent->m_hWnd, &BarDialogProc, 0);
    if (!window) return FALSE;
    SetWindowLongPtr(window, GWLP_ID, LONG_PTR(barId));
    // Until this succeeds no C++ object stands for the dialog, so a failure has to destroy the
    // window here.
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    RECT client{};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0,0, so right and bottom are the width and height.
    // CalcFixedLayout returns this size, so it must be set before the frame lays out.
    m_sizeDefault = CSize(client.right, client.bottom);
    m_dwStyle = style & ~WS_VISIBLE;
    ::ShowWindow(window, (style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    AttachToFrame(parent);
    parent->RecalcLayout();
    return TRUE;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The controls of the bar talk to the frame, as to their owner.
    if (m_pDockSite && m_pDockSite->m_hWnd)
        return BOOL(m_pDockSite->SendMessage(WM_COMMAND, wParam, lParam) != 0) || TRUE;
    return CControlBar::OnCommand(wParam, lParam);
}
