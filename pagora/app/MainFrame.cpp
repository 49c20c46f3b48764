// CMainFrame: the program's one top-level window.
#include "pagora/app/MainFrame.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/PubView.h"
#include "pagora/app/SendMail.h"
#include "pagora/app/StyleMenu.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/scan/Scanner.h"
#include "platform/win/WinClipboard.h"
#include "platform/win/Windows.h"

#include <functional>

// Builds the frame window's bars and menu popups and routes messages among them, the active view
// and the scanner. OnCreate sets up the bars and hooks the two style popups into the menu; the
// rulers and the scanner come later, through CreateRulers and InitTwain, so until then the rulers
// have no window and twain is null. OnDestroy undoes this: it saves the placement, detaches the
// popups, empties the document and releases the scanner before the base class finishes. The popups
// and the helper starter are shared by the whole program, not held per frame.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_INITMENUPOPUP()
ON_COMMAND(ID_VIEW_TEXT_TOOLBAR, OnViewTextToolbar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_TOOLBAR, OnUpdateViewTextToolbar)
ON_COMMAND(ID_VIEW_OBJECT_TOOLBAR, OnViewObjectToolbar)
ON_UPDATE_COMMAND_UI(ID_VIEW_OBJECT_TOOLBAR, OnUpdateViewObjectToolbar)
ON_COMMAND(ID_VIEW_RULERS, OnViewRulers)
ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateViewRulers)
ON_COMMAND(ID_ACCESS_INTERNET, OnAccessInternet)
ON_UPDATE_COMMAND_UI(ID_ACCESS_INTERNET, OnUpdateAlwaysEnabled)
ON_UPDATE_COMMAND_UI(ID_VIEW_EASY_STEPS, OnUpdateAlwaysDisabled)
ON_COMMAND(ID_VIEW_EASY_STEPS, OnNothing)
ON_WM_DESTROY()
ON_WM_DROPFILES()
ON_COMMAND(ID_SEARCH_HELP, OnSearchHelp)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
ON_UPDATE_COMMAND_UI(ID_TWAIN_SELECT, OnUpdateTwainSelect)
ON_COMMAND(ID_TWAIN_SELECT, OnTwainSelect)
ON_UPDATE_COMMAND_UI(ID_TWAIN_ACQUIRE, OnUpdateTwainSelect)
ON_COMMAND(ID_TWAIN_ACQUIRE, OnTwainAcquire)
END_MESSAGE_MAP()

namespace {

HelperStarter& Starter()
{
    static HelperStarter starter;
    return starter;
}

// Returned by reference so that OnCreate can store the popup here; null until a frame has been
// created, and kept after that frame is gone.
HMENU& SharedLineMenu()
{
    static HMENU menu = nullptr;
    return menu;
}

HMENU& SharedBoxMenu()
{
    static HMENU menu = nullptr;
    return menu;
}


// The main menu's position of the item with the command, in `menu` or below.
bool FindItem(HMENU menu, UINT id, HMENU& owner, int& position)
{
    // Depth first, and the first match wins. An entry that opens a submenu has no id of its own
    // (GetMenuItemID gives -1 for it), so a match is a plain command. On failure owner and
    // position stay as they were.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if (::GetMenuItemID(menu, i) == id) {
            owner = menu;
            position = i;
            return true;
        }
        if (HMENU sub = ::GetSubMenu(menu, i); sub && FindItem(sub, id, owner, position)) return true;
    }
    return false;
}

}  // namespace

void SetHelperStarter(HelperStarter starter)
{
    Starter() = std::move(starter);
}

UINT StartHelperProgram(const std::string& name, const std::vector<std::string>& arguments)
{
    const std::string program = HelperProgramPath(name);
    if (Starter()) return Starter()(program, arguments);
    // Puts the result on the same scale as a replaced starter's answer: 32 counts as started, 2 as
    // failed, and OnAccessInternet reports anything up to 31.
    return StartProgram(program, arguments) ? 32 : 2;
}

HMENU CMainFrame::LineStyleMenu()
{
    return SharedLineMenu();
}
HMENU CMainFrame::BoxStyleMenu()
{
    return SharedBoxMenu();
}

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame()
{
    delete twain;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!pageTurnerBar.Create(this)) return -1;
    if (!formatBar.Create(this)) return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    formatBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    formatBar.SetBarStyle(formatBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    if (!toolsBar.Create(this)) return -1;
    toolsBar.EnableDocking(CBRS_ALIGN_LEFT);
    toolsBar.SetBarStyle(toolsBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // Built once for the program; a second frame hooks the same handles into its own menu.
    if (!SharedLineMenu()) SharedLineMenu() = CBStyleMenu::BuildLineStyleMenu();
    if (!SharedBoxMenu()) SharedBoxMenu() = CBStyleMenu::BuildBoxStyleMenu();
    HMENU menu = ::GetMenu(m_hWnd);
    HMENU owner = nullptr;
    int position = 0;
    // The plain entry becomes a popup at the same position. Its command id is lost with that, so a
    // later search for ID_DRAW_LINE in this menu finds nothing.
    if (menu && FindItem(menu, ID_DRAW_LINE, owner, position))
        ::ModifyMenu(owner,
                     UINT(position),
                     MF_BYPOSITION | MF_POPUP,
                     reinterpret_cast<UINT_PTR>(SharedLineMenu()),
                     AfxLoadString(IDS_DRAW_A_LINE).c_str());
    if (menu && FindItem(menu, ID_DRAW_BOX, owner, position))
        ::ModifyMenu(owner,
                     UINT(position),
                     MF_BYPOSITION | MF_POPUP,
                     reinterpret_cast<UINT_PTR>(SharedBoxMenu()),
                     AfxLoadString(IDS_DRAW_A_BOX).c_str());
    // Fills the message pane at once. It has to wait until the page turner bar exists, because
    // OnSetMessageString writes the text there.
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CMainFrame::CreateRulers()
{
    // A second call makes no new windows, but it does hide both rulers again until ShowRulers.
    if (!hRuler.m_hWnd) hRuler.Create(this);
    if (!vRuler.m_hWnd) vRuler.Create(this);
    hRuler.EnableDocking(CBRS_ALIGN_TOP);
    vRuler.EnableDocking(CBRS_ALIGN_LEFT);
    ShowControlBar(&hRuler, FALSE, FALSE);
    ShowControlBar(&vRuler, FALSE, FALSE);
}

void CMainFrame::UpdateRulerUnits()
{
    if (hRuler.m_hWnd) hRuler.UpdateUnits();
    if (vRuler.m_hWnd) vRuler.UpdateUnits();
}

void CMainFrame::ShowRulers()
{
    ShowControlBar(&vRuler, TRUE, FALSE);
    ShowControlBar(&hRuler, TRUE, FALSE);
    pageTurnerBar.Invalidate();
}

void CMainFrame::ShowToolsPalette()
{
    ShowControlBar(&toolsBar, TRUE, FALSE);
}

// Leaves twain either initialised or null. The pointer is overwritten without a look at its old
// value, so it must be null on entry.
void CMainFrame::InitTwain()
{
    twain = new CBScanner;
    CString version;
    if (auto* app = dynamic_cast<CBPubApp*>(AfxGetApp())) app->GetVersionString(version);
    const ScanIdentityRecord identity = ScanIdentityRecordOf(
        version.str(), AfxLoadString(IDS_MAKER).substr(0, 32), AfxLoadString(IDS_APP_TITLE_SHORT).substr(0, 32));
    const int status = twain->Init(m_hWnd, &identity);
    if (status != 0) {
        // Of the failures only -99 is shown to the user; after the others the scanner commands
        // simply stay greyed. The text is fetched before the scanner is deleted.
        if (status == -99) AfxMessageBox(twain->GetErrorText(status));
        delete twain;
        twain = nullptr;
        return;
    }
    twain->UseSourceDialog(m_hWnd);
}

void CMainFrame::OnTwainSelect()
{
    if (twain) twain->SelectSource();
}

void CMainFrame::OnTwainAcquire()
{
    // The source's scan dialog takes it from here, through PreTranslateMessage.
    if (twain) twain->Acquire();
}

LRESULT CMainFrame::OnTwainImageTransfer(WPARAM wParam, LPARAM lParam)
{
    // With a view, the handle in wParam is passed on to it; with none, nobody would receive the
    // image, so its memory is released here.
    if (auto* view = dynamic_cast<CPubView*>(GetActiveView()))
        view->OnTwainTransfer(wParam, lParam);
    else if (wParam)
        GlobalFree(reinterpret_cast<HGLOBAL>(wParam));
    return 0;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message number is held in a variable and may still be 0; the first test then keeps
    // WM_NULL, which is message 0, from being taken for an image.
    if (CBScanner::transferMessage != 0 && message == CBScanner::transferMessage)
        return OnTwainImageTransfer(wParam, lParam);
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
    if (pageTurnerBar.m_hWnd) pageTurnerBar.RecalcLayout();
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    // TRUE ends the message's handling here, so what the scanner takes never reaches the
    // accelerators or the window it was meant for.
    if (twain && twain->FilterMessage(msg)) return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if ((id >= ID_LINE_STYLE_FIRST && id <= ID_LINE_STYLE_LAST) ||
        (id >= ID_BOX_STYLE_FIRST && id <= ID_BOX_STYLE_LAST)) {
        if (CView* view = GetActiveView(); view && view->m_hWnd) view->SendMessage(WM_COMMAND, wParam, lParam);
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu)
{
    CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
    HMENU menu = ::GetMenu(m_hWnd);
    if (!menu || sysMenu || !GetActiveView()) return;
    int position = -1;
    // These are positions in the main menu built by MainMenu.cpp: Edit, View, Text, Objects and
    // Tools. File (0), Document (5) and Help (7) are skipped, so moving a popup there means
    // changing this list.
    for (int i : {1, 2, 3, 4, 6})  // View too: Double Page greys with both its entries
        if (::GetSubMenu(menu, i) == popup) position = i;
    if (position < 0) return;
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
        HMENU sub = ::GetSubMenu(popup, i);
        if (!sub) continue;
        // The submenu has not been opened yet, so its entries' states must be brought up to date
        // before the count below reads them. With both Double Page entries greyed the count is 0,
        // and Double Page greys too.
        UpdatePopupItems(sub);
        int enabled = 0;
        for (int j = 0; j < ::GetMenuItemCount(sub); ++j) {
            const UINT state = ::GetMenuState(sub, UINT(j), MF_BYPOSITION);
            if (!(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))) ++enabled;
        }
        ::EnableMenuItem(popup, UINT(i), MF_BYPOSITION | (enabled >= 1 ? MF_ENABLED : MF_GRAYED));
    }
}

LRESULT CMainFrame::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const LRESULT last = CFrameWnd::OnSetMessageString(wParam, lParam);
    if (pageTurnerBar.m_hWnd) pageTurnerBar.SetPaneText(0, GetMessageText().str().c_str());
    return last;
}

// The style popups' items; anything else as the frame's default.
LRESULT CMainFrame::OnMeasureItem(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (item && CBStyleMenu::MeasureItem(*item)) return TRUE;
    return Default();
}

LRESULT CMainFrame::OnDrawItem(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (item && CBStyleMenu::DrawItem(*item)) return TRUE;
    return Default();
}

CString CMainFrame::GetStatusText() const
{
    char text[512] = {};
    if (pageTurnerBar.m_hWnd) ::GetDlgItemText(pageTurnerBar.m_hWnd, IDC_MESSAGE_PANE, text, sizeof text);
    return CString(text);
}

void CMainFrame::GetMenuItemText(UINT id, CString& text) const
{
    char buffer[257] = {};
    ::GetMenuString(::GetMenu(m_hWnd), id, buffer, sizeof buffer, MF_BYCOMMAND);
    text = buffer;
}

void CMainFrame::OnDropFiles(HDROP drop)
{
    ::DragFinish(drop);
}

void CMainFrame::ToggleBar(CControlBar& bar)
{
    // A bar without a window, such as a ruler before CreateRulers, is left alone.
    if (bar.m_hWnd) ShowControlBar(&bar, !bar.IsWindowVisible(), FALSE);
}

void CMainFrame::OnViewTextToolbar()
{
    ToggleBar(formatBar);
}
void CMainFrame::OnUpdateViewTextToolbar(CCmdUI* ui)
{
    ui->SetCheck(formatBar.m_hWnd && formatBar.IsWindowVisible());
}
void CMainFrame::OnViewObjectToolbar()
{
    ToggleBar(toolsBar);
}
void CMainFrame::OnUpdateViewObjectToolbar(CCmdUI* ui)
{
    ui->SetCheck(toolsBar.m_hWnd && toolsBar.IsWindowVisible());
}

void CMainFrame::OnViewRulers()
{
    ToggleBar(vRuler);
    ToggleBar(hRuler);
    pageTurnerBar.Invalidate();
}

void CMainFrame::OnUpdateViewRulers(CCmdUI* ui)
{
    ui->SetCheck(hRuler.m_hWnd && hRuler.IsWindowVisible());
}

void CMainFrame::OnAccessInternet()
{
    if (StartHelperProgram("launchq32") <= 31) AfxMessageBox(IDS_NOT_REACHED_NET, MB_ICONEXCLAMATION);
}

void CMainFrame::OnSearchHelp()
{
    const std::string file = (GetAppDirectory() + AfxLoadString(IDS_HELP_FILE_NAME).c_str()).str();
    ::WinHelp(m_hWnd, file.c_str(), HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(""));
}

void CMainFrame::OnUpdateTwainSelect(CCmdUI* ui)
{
    ui->Enable(twain && twain->state == 3 && twain->GetDefaultSource() == 0);
}

void CMainFrame::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app) {
        RECT r{};
        // The window still exists while WM_DESTROY is handled, so its rectangle and zoomed state
        // can still be read.
        GetWindowRect(&r);
        app->WriteProfileInt("Preferences", "max", ::IsZoomed(m_hWnd) ? 1 : 0);
        app->WriteProfileInt("Preferences", "x", r.left);
        app->WriteProfileInt("Preferences", "y", r.top);
        app->WriteProfileInt("Preferences", "cx", r.right);
        app->WriteProfileInt("Preferences", "cy", r.bottom);
    }
    // The shared popups belong to every frame: this one's menu lets go of them.
    if (HMENU menu = ::GetMenu(m_hWnd)) {
        HMENU owner = nullptr;
        int position = 0;
        for (HMENU shared : {SharedLineMenu(), SharedBoxMenu()}) {
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                HMENU sub = ::GetSubMenu(menu, i);
                for (int j = 0; sub && j < ::GetMenuItemCount(sub); ++j)
                    if (::GetSubMenu(sub, j) == shared) {
                        owner = sub;
                        position = j;
                    }
            }
            // RemoveMenu detaches the popup without destroying it. Left in place, it would be
            // destroyed along with this frame's menu while the shared handle still referred to it.
            if (owner) ::RemoveMenu(owner, UINT(position), MF_BYPOSITION);
            // Cleared so that, if the next popup is not found, the previous one's position is not
            // removed a second time.
            owner = nullptr;
        }
    }
    if (CDocument* document = GetActiveDocument()) document->DeleteContents();
    if (twain) {
        twain->Shutdown();
        delete twain;
    }
    // Null makes the destructor's delete do nothing and lets the message handlers skip the scanner
    // from now on.
    twain = nullptr;
    CFrameWnd::OnDestroy();
}
