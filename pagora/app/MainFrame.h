#pragma once
// CMainFrame: the program's one top-level window. It makes and owns the
// bars (the page turner with the message pane at the bottom, the text format
// bar at the top, the tools palette at the left, the two rulers), turns the
// "Draw a Line" and "Draw a Box" entries into the owner-drawn line-style and
// box-style popups (StyleMenu.h), which it measures and draws, shows the prompts in the page turner's message pane, greys a
// submenu of the Edit, Text, Objects and Tools menus whose items are all
// disabled, toggles the bars, starts the Internet helper, opens the help
// search, and writes its placement into the profile when it is destroyed.
//
// Commands of the line-style and box-style ranges (32941-32960,
// 32961-32980) go to the active view's window first, then the usual route.
// Files dropped on the frame are ignored. The scanner (platform/scan) is made
// with the first document and freed when the frame goes: its two commands are
// enabled while its library is open with a default source and no source open;
// Select Source shows the scanner's chooser, Acquire its scan dialog, whose
// messages PreTranslateMessage hands the scanner first; each image it
// transfers goes on to the active view.

#include "pagora/app/FormatBar.h"
#include "pagora/app/PageTurnerBar.h"
#include "pagora/app/RulerBars.h"
#include "pagora/app/ToolsBar.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"

class CBScanner;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The bars and the view, then the page turner centred under the view.
    void RecalcLayout(BOOL notify = TRUE) override;

    void InitTwain();
    void CreateRulers();
    void ShowRulers();
    // Both rulers take the program-wide units again (after Preferences).
    void UpdateRulerUnits();
    void ShowToolsPalette();
    // The main menu's text for the command (at most 256 characters).
    void GetMenuItemText(UINT id, CString& text) const;
    // The text in the page turner's message pane.
    CString GetStatusText() const;

    CBPageTurnerBar pageTurnerBar;
    CBFormatBar formatBar;
    CBToolsBar toolsBar;
    CBHRulerBar hRuler;
    CBVRulerBar vRuler;
    CBScanner* twain = nullptr;

    // The program-wide style popups (made with the first frame).
    static HMENU LineStyleMenu();
    static HMENU BoxStyleMenu();

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    void OnDropFiles(HDROP drop);
    void OnViewTextToolbar();
    void OnUpdateViewTextToolbar(CCmdUI* ui);
    void OnViewObjectToolbar();
    void OnUpdateViewObjectToolbar(CCmdUI* ui);
    void OnViewRulers();
    void OnUpdateViewRulers(CCmdUI* ui);
    void OnAccessInternet();
    void OnUpdateAlwaysEnabled(CCmdUI* ui) { ui->Enable(TRUE); }
    void OnUpdateAlwaysDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnNothing() {}
    void OnSearchHelp();
    void OnUpdateTwainSelect(CCmdUI* ui);
    void OnTwainSelect();
    void OnTwainAcquire();
    // The scanner's registered message, to the active view.
    LRESULT OnTwainImageTransfer(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ToggleBar(CControlBar& bar);

    DECLARE_MESSAGE_MAP()
};

// The program folder's helper programs are started through this (an
// argument vector, no shell); tests record the calls. The answer is the
// start result: above 31 when the program started.
using HelperStarter = std::function<UINT(const std::string& program, const std::vector<std::string>& arguments)>;
void SetHelperStarter(HelperStarter starter);
UINT StartHelperProgram(const std::string& name, const std::vector<std::string>& arguments = {});
