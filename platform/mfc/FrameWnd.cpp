// CFrameWnd: creation with menu, accelerators and view, command routing,
// menu updates, prompts, help, the layout of the bars, closing.

#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>

// Runs a top-level frame window around one active view, a set of edge bars and a help mode.
// LoadFrame leads through CreateEx and OnCreate to CreateView, which fills m_pViewActive; the
// caption, command routing, focus and closing depend on that pointer. Menu tracking, prompts and
// help share m_nIDTracking and m_bHelpMode, and prompt changes travel as WM_SETMESSAGESTRING. The
// bars are plain pointers in m_bars, and RecalcLayout gives them their edges before the pane gets
// the rest. PostNcDestroy ends the path, where the frame may delete itself.
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
ON_WM_MENUSELECT()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_COMMAND(ID_HELP, OnHelp)
ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
ON_COMMAND(ID_HELP_USING, OnHelpUsing)
ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The bars are not owned here: they only lose their pointer back to the frame. Since each
    // pointer is followed, a bar must leave through RemoveControlBar before it dies.
    for (CControlBar* bar : m_bars) bar->m_pDockSite = nullptr;
}

namespace {

std::string FirstLine(const std::string& text)
{
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}


}  // namespace

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    const std::string title = FirstLine(AfxLoadString(resourceId));
    HMENU menu = ::LoadMenu(GetModuleHandle(nullptr), MAKEINTRESOURCE(resourceId));
    m_hAccelTable = ::LoadAccelerators(GetModuleHandle(nullptr), MAKEINTRESOURCE(resourceId));
    // CreateEx sends WM_CREATE before it returns, so what OnCreate needs must be in place first.
    // The pointer is cleared afterwards because the context belongs to the caller.
    m_pCreatingContext = context;
    m_strTitle = title.c_str();
    m_dwFrameStyle = style;
    // FWS_ADDTOTITLE is the frame's own flag, not a window style, so it is masked out here;
    // m_dwFrameStyle keeps it for OnUpdateFrameTitle.
    const BOOL made = CreateEx(0,
                               nullptr,
                               title.c_str(),
                               style & ~FWS_ADDTOTITLE,
                               CW_USEDEFAULT,
                               CW_USEDEFAULT,
                               CW_USEDEFAULT,
                               CW_USEDEFAULT,
                               parent ? parent->m_hWnd : nullptr,
                               menu,
                               context);
    m_pCreatingContext = nullptr;
    return made;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : m_pCreatingContext;
    return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass) return CreateView(context) != nullptr;
    return TRUE;
}

// Needs a context with a view class, which OnCreateClient has checked. On failure the object is
// deleted, and the document and m_pViewActive stay untouched.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    RECT client{};
    GetClientRect(&client);
    if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, client, this, id)) {
        delete view;
        return nullptr;
    }
    view->m_bAutoDelete = TRUE;
    if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
    m_pViewActive = view;
    return view;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* document = GetActiveDocument();
    if (!m_hWnd) return;
    // A document "Letter" in a frame "Editor" gives "Letter - Editor". With no document, an empty
    // title or either flag off, the frame's title stands alone.
    if (addToTitle && (m_dwFrameStyle & FWS_ADDTOTITLE) && document && !document->GetTitle().IsEmpty())
        SetWindowText((document->GetTitle().str() + " - " + m_strTitle.str()).c_str());
    else
        SetWindowText(m_strTitle.str().c_str());
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    OnUpdateFrameTitle(TRUE);
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    // Bars and view get their places before the window is shown, so it does not first appear with
    // an old layout.
    RecalcLayout();
    if (makeVisible && !IsWindowVisible()) ShowWindow(SW_SHOW);
}

// ---- commands ----

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, probeOnly)) return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, probeOnly)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, probeOnly);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A zero lParam marks a menu or accelerator command; a control's notification carries its
    // window handle there and goes straight to the base class.
    if (lParam == 0) {
        if (m_bHelpMode && id != ID_CONTEXT_HELP && id != ID_HELP) {
            // The mode must end before the message is sent, or OnSetMessageString would turn the
            // idle prompt back into the help one. Command 0xE141 then asks for topic 0x1E141.
            m_bHelpMode = FALSE;
            SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            if (CWinApp* app = AfxGetApp()) app->WinHelp(HID_BASE_COMMAND + id, HELP_CONTEXT);
            return TRUE;
        }
        // A command whose entry is disabled never runs (from a key neither).
        CCmdUI state(id);
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
        if (!state.m_bEnabled) return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // A matching key arrives as WM_COMMAND with lParam 0, so OnCommand applies its help and
    // enabled checks to it too.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, msg) ? TRUE : FALSE;
    return FALSE;
}

// ---- menus and prompts ----

void CFrameWnd::UpdatePopupItems(HMENU popup)
{
    // An update handler may change the popup (the recent files): count anew.
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        if (id == 0 || id == 0xFFFFFFFFu) continue;  // a separator or a submenu
        CCmdUI state(id);
        state.m_pMenu = popup;
        // Automatic greying is allowed only below 0xF000, where the ids of the system commands
        // begin.
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    }
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT, BOOL sysMenu)
{
    if (!sysMenu && popup) UpdatePopupItems(popup);
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    if (flags == 0xFFFF && !menu) {
        m_nIDTracking = 0;
        SendMessage(WM_SETMESSAGESTRING, m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE);
        return;
    }
    // For an item that opens a submenu the value is a position, not a command id, so it is
    // dropped; id 0 then clears the prompt.
    m_nIDTracking = (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : item;
    SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const
{
    message = FirstLine(AfxLoadString(id)).c_str();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT last = m_nIDLastMessage;
    UINT id = UINT(wParam);
    if (lParam) {
        m_strMessage = reinterpret_cast<LPCSTR>(lParam);
    } else {
        if (id == AFX_IDS_IDLEMESSAGE && m_bHelpMode) id = AFX_IDS_HELPMODEMESSAGE;
        CString text;
        if (id) GetMessageString(id, text);
        m_strMessage = text;
    }
    m_nIDLastMessage = id;
    // After the idle prompt this holds AFX_IDS_IDLEMESSAGE rather than 0, which is why OnHelp
    // tests for that value as well.
    m_nIDTracking = id;
    return LRESULT(last);
}

// ---- help ----

void CFrameWnd::OnHelp()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    // F1 in help mode ends the mode and shows help on the frame: resource id 128 gives topic
    // 0x20080.
    if (m_bHelpMode) {
        m_bHelpMode = FALSE;
        app->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
        return;
    }
    if (m_nIDTracking > 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE)
        app->WinHelp(HID_BASE_COMMAND + m_nIDTracking, HELP_CONTEXT);
    else
        app->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnContextHelp()
{
    m_bHelpMode = TRUE;
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_HELPMODEMESSAGE);
}

void CFrameWnd::OnHelpIndex()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_INDEX);
}

void CFrameWnd::OnHelpUsing()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_HELPONHELP);
}

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_FINDER);
}

// ---- bars and layout ----

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // A bar already listed keeps its position, and that order decides the stacking along an edge.
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT side)
{
    if (!bar) return;
    // Side 0 makes RecalcLayout fall back on the bar's own DockSide().
    bar->m_dwDockSide = side;
    AddControlBar(bar);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
    if (!bar || !bar->m_hWnd) return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

// Cuts each visible bar off the free rectangle, then gives the pane what remains. In an 800 x 600
// client a 30-high top bar, a 20-high bottom bar and a 50-wide left bar leave the pane at (50, 30)
// with 750 x 550.
void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd) return;
    RECT client{};
    GetClientRect(&client);
    RECT left = client;
    auto place = [&](CControlBar* bar, DWORD side) {
        const CSize size = bar->CalcFixedLayout();
        if (side == CBRS_ALIGN_TOP) {
            bar->MoveWindow(left.left, left.top, left.right - left.left, size.cy);
            left.top += size.cy;
        } else if (side == CBRS_ALIGN_BOTTOM) {
            bar->MoveWindow(left.left, left.bottom - size.cy, left.right - left.left, size.cy);
            left.bottom -= size.cy;
        } else if (side == CBRS_ALIGN_LEFT) {
            bar->MoveWindow(left.left, left.top, size.cx, left.bottom - left.top);
            left.left += size.cx;
        } else {
            bar->MoveWindow(left.right - size.cx, left.top, size.cx, left.bottom - left.top);
            left.right -= size.cx;
        }
    };
    // Top and bottom go first and so span the full width; side bars get only the height between
    // them. A bar whose side equals none of the four values is not placed.
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        for (CControlBar* bar : m_bars) {
            const DWORD barSide = bar->m_dwDockSide ? bar->m_dwDockSide : bar->DockSide();
            if (barSide == side && bar->m_hWnd && bar->IsWindowVisible()) place(bar, side);
        }
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST)))
        pane->MoveWindow(left.left,
                         left.top,
                         std::max(0L, long(left.right - left.left)),
                         std::max(0L, long(left.bottom - left.top)));
}

void CFrameWnd::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
}

// ---- closing ----

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->SaveModified()) return;
    CWinApp* app = AfxGetApp();
    // Contents are dropped only with the main window, and only after the save question, which
    // needs them intact.
    if (app && app->m_pMainWnd == this && document) document->DeleteContents();
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    Default();
}

// The frame hands the keyboard on to its active view (after activation, or
// when a menu gives the focus back to the frame).
void CFrameWnd::OnSetFocus(CWnd* old)
{
    if (m_pViewActive && m_pViewActive->m_hWnd && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(old);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxSetMainWnd(nullptr);
        ::PostQuitMessage(0);
    }
    // Must stay the last statement: no member may be touched after the delete. A frame not made
    // with new needs m_bAutoDelete set to FALSE.
    if (m_bAutoDelete) delete this;
}
