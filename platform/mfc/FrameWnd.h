#pragma once
// CFrameWnd: the top-level window of a document: menu, accelerators, control
// bars along its edges, its view in the rest, the status prompts.
//
// Contract:
// - LoadFrame(id) makes the window with the menu and accelerator table
//   registered under `id`, its caption the first part of string `id`; the
//   creation context (CCreateContext) names the view class and the document:
//   the view becomes the child AFX_IDW_PANE_FIRST, the document's view and
//   the frame's active view.
// - Command routing (OnCmdMsg): the active view (and through it its
//   document), then the frame's own maps, then the application. A menu or
//   accelerator command is asked for its state first: a disabled command is
//   not run.
// - Before a popup of the menu shows (WM_INITMENUPOPUP) every item is asked
//   through a CCmdUI on the route: an item whose command no target handles is
//   greyed; a submenu item is left to the program.
// - Prompts: choosing over a menu item (WM_MENUSELECT) sends
//   WM_SETMESSAGESTRING with the item's id; OnSetMessageString shows the
//   first line of the string of that id (GetMessageString); a closed menu
//   shows the idle message (string AFX_IDS_IDLEMESSAGE). The default handler
//   only remembers the text (GetMessageText); a program's frame shows it.
// - Help: F1 (ID_HELP) asks for help on the menu item being tracked, else on
//   the frame (HID_BASE_RESOURCE + its id); Shift+F1 (ID_CONTEXT_HELP) enters
//   help mode, in which the next menu command asks for its help instead of
//   running. Both go to the application's WinHelp.
// - Closing (WM_CLOSE): the document is asked to save (SaveModified); a
//   refusal keeps the window. Destroying the application's main window ends
//   the message loop; frames live on the heap and delete themselves.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class CControlBar;
class CDocument;
class CDocTemplate;
class CView;
struct CRuntimeClass;

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT AFX_IDS_IDLEMESSAGE = 61190, AFX_IDS_HELPMODEMESSAGE = 61445;
constexpr DWORD HID_BASE_COMMAND = 0x00010000, HID_BASE_RESOURCE = 0x00020000;
constexpr UINT ID_APP_ABOUT = 0xE140, ID_APP_EXIT = 0xE141, ID_HELP_INDEX = 0xE142, ID_HELP_FINDER = 0xE143,
               ID_HELP_USING = 0xE144, ID_CONTEXT_HELP = 0xE145, ID_HELP = 0xE146, ID_DEFAULT_HELP = 0xE147;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    BOOL OnCmdMsg(UINT id, int code, void* extra, BOOL probeOnly = FALSE) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view) { m_pViewActive = view; }
    virtual CDocument* GetActiveDocument();
    // Ends the document's views with the frame (the single-document template).
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    // The caption: "<document title> - <frame title>" with FWS_ADDTOTITLE.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    CString m_strTitle;  // the frame's own title (string of its resource id)
    DWORD m_dwFrameStyle = 0;

    // ---- bars and layout ----
    void EnableDocking(DWORD sides) { m_dwDockSides = sides; }
    void DockControlBar(CControlBar* bar, UINT side = 0);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    virtual void RecalcLayout(BOOL notify = TRUE);
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // ---- prompts and help ----
    virtual void GetMessageString(UINT id, CString& message) const;
    const CString& GetMessageText() const { return m_strMessage; }
    BOOL IsInHelpMode() const { return m_bHelpMode; }
    UINT m_nIDHelp = 0;         // the frame's resource id
    UINT m_nIDTracking = 0;     // the menu item under the pointer
    UINT m_nIDLastMessage = 0;  // the id whose prompt shows
    BOOL m_bAutoMenuEnable = TRUE;

    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoDelete = TRUE;  // deleted with its window

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnSetFocus(CWnd* old);
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    void OnHelp();
    void OnContextHelp();
    void OnHelpIndex();
    void OnHelpUsing();
    void OnHelpFinder();
    void PostNcDestroy() override;

    // Runs the update handlers of every item of a popup.
    void UpdatePopupItems(HMENU popup);

    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_bars;
    DWORD m_dwDockSides = 0;
    CString m_strMessage;
    BOOL m_bHelpMode = FALSE;
    CCreateContext* m_pCreatingContext = nullptr;

    DECLARE_MESSAGE_MAP()
};

// WM_INITMENUPOPUP and WM_MENUSELECT, WM_CLOSE, WM_MOVE for maps.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    AFX_ENTRY(WM_INITMENUPOPUP,                                                                                        \
              0,                                                                                                       \
              0,                                                                                                       \
              0,                                                                                                       \
              self->OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), UINT(LOWORD(lParam)), BOOL(HIWORD(lParam)));      \
              *result = 0;                                                                                             \
              return true;)
#define ON_WM_MENUSELECT()                                                                                             \
    AFX_ENTRY(WM_MENUSELECT,                                                                                           \
              0,                                                                                                       \
              0,                                                                                                       \
              0,                                                                                                       \
              self->OnMenuSelect(UINT(LOWORD(wParam)), UINT(HIWORD(wParam)), reinterpret_cast<HMENU>(lParam));         \
              *result = 0;                                                                                             \
              return true;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); *result = 0; return true;)
#define ON_WM_DROPFILES()                                                                                              \
    AFX_ENTRY(WM_DROPFILES, 0, 0, 0, self->OnDropFiles(reinterpret_cast<HDROP>(wParam)); *result = 0; return true;)
