// The project picker, the kind chooser and the loop that leads from them to a document.
#include "pagora/app/ProjectPicker.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/DocumentSetupRoad.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/QuickStartDlg.h"
#include "pagora/app/StartPictures.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Leads the user from a start screen to a document, showing the screen again after a step that
// yields none. The dialogs end with the clicked button's id as their result, and
// RunProjectPickerLoop chooses the next step from that id. The steps are callables in
// CBPickerRoads, which ProgramPickerRoads binds to the real dialogs and the application. One
// button table serves both the picker's template and the attaching of its picture buttons, so its
// order matters in both places. RegisterProjectPicker has to run before either dialog is shown.
struct PickerButton {
    UINT id;
    const char* text;
    const char* stem;
    CBBitmapButton CBProjectPickerDlg::*member;
};
// In the order of the picker's tab stops.
const PickerButton kPickerButtons[] = {
    {IDC_PICK_NEWSLETTERS, "&Newsletters", "NEWSLETTERS", &CBProjectPickerDlg::newsletters},
    {IDC_PICK_BROCHURES, "&Brochures", "BROCHURES", &CBProjectPickerDlg::brochures},
    {IDC_PICK_REPORTS, "&Reports", "REPORTS", &CBProjectPickerDlg::reports},
    {IDC_PICK_CUSTOM, "&Custom", "CUSTOM", &CBProjectPickerDlg::custom},
    {IDC_PICK_BOOKLETS, "Boo&klets", "BOOKLETS", &CBProjectPickerDlg::booklets},
    {IDC_PICK_LETTERS, "Le&tters", "LETTERS", &CBProjectPickerDlg::letters},
    {IDC_PICK_FLYERS, "&Flyers", "FLYERS", &CBProjectPickerDlg::flyers},
    {IDC_PICK_OPEN, "&Open", "OPEN", &CBProjectPickerDlg::open},
    {IDC_PICK_EXIT, "&Exit", "EXIT", &CBProjectPickerDlg::exit},
    {ID_HELP_BUTTON, "&Help", "&HELP", &CBProjectPickerDlg::help},
};

// A button's position here is its kind number, so Booklets is 3. The number also selects the
// chooser's title, so reordering the entries changes both.
constexpr UINT kKindButtons[] = {
    IDC_PICK_NEWSLETTERS, IDC_PICK_BROCHURES, IDC_PICK_REPORTS, IDC_PICK_BOOKLETS, IDC_PICK_LETTERS, IDC_PICK_FLYERS};

// Help is left out because it must leave the picker open.
bool EndsPicker(UINT id)
{
    return KindOfPickerButton(id) >= 0 || id == IDC_PICK_OPEN || id == IDC_PICK_CUSTOM || id == IDC_PICK_EXIT;
}

// Cancel counts as an answer here; the loop takes it as the way back to the picker.
bool EndsChooser(UINT id)
{
    return id == IDC_CHOOSE_QUICKSTART || id == IDC_CHOOSE_SCRATCH || id == IDCANCEL;
}

void ShowHelp(HWND window, DWORD context)
{
    ::WinHelp(window, AfxLoadString(IDS_HELP_FILE).c_str(), HELP_CONTEXT, context);
}

// The id of the dialog's control that has the focus, 0 for none.
UINT FocusedId(HWND dialog)
{
    HWND focus = ::GetFocus();
    return focus && ::IsChild(dialog, focus) ? UINT(::GetDlgCtrlID(focus)) : 0;
}

// BN_CLICKED is 0, which a menu command's high word also holds; only a control sends its window
// handle in lParam.
bool IsButtonClick(WPARAM wParam, LPARAM lParam)
{
    return HIWORD(wParam) == BN_CLICKED && lParam != 0;
}

}  // namespace

// Gives -1 for Open, Custom, Exit and Help, which callers use as the test for "not a kind".
int KindOfPickerButton(UINT id)
{
    for (int kind = 0; kind < 6; ++kind)
        if (kKindButtons[kind] == id) return kind;
    return -1;
}

// ---- the picker ----

CBProjectPickerDlg::CBProjectPickerDlg(CWnd* parent) : CBDialog(IDD_PROJECT_PICKER, IDB_PICKER_BACK, parent) {}

BOOL CBProjectPickerDlg::OnInitDialog()
{
    CBDialog::OnInitDialog();
    for (const PickerButton& b : kPickerButtons) {
        // The table holds a pointer to member, so each entry reaches its own button object in this
        // dialog.
        CBBitmapButton& button = this->*b.member;
        if (!button.SubclassDlgItem(b.id, this)) continue;
        const std::string stem = b.stem;
        // The stem "FLYERS" asks for the pictures "FLYERSU", "FLYERSD" and "FLYERSF".
        button.LoadBitmaps((stem + "U").c_str(), (stem + "D").c_str(), (stem + "F").c_str());
    }
    return TRUE;
}

BOOL CBProjectPickerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (IsButtonClick(wParam, lParam) && EndsPicker(id)) {
        EndDialog(int(id));
        return TRUE;
    }
    if (IsButtonClick(wParam, lParam) && id == ID_HELP_BUTTON) {
        ShowHelp(m_hWnd, IDD_PROJECT_PICKER);
        return TRUE;
    }
    return CBDialog::OnCommand(wParam, lParam);
}

// Enter arrives here as IDOK, since the template has no OK button. It acts on the focused button
// instead, and because the base is not called, Enter with the focus elsewhere leaves the picker
// open.
void CBProjectPickerDlg::OnOK()
{
    const UINT id = FocusedId(m_hWnd);
    if (EndsPicker(id))
        EndDialog(int(id));
    else if (id == ID_HELP_BUTTON)
        ShowHelp(m_hWnd, IDD_PROJECT_PICKER);
}

// ---- the kind chooser ----

CBStartChoiceDlg::CBStartChoiceDlg(int kind, CWnd* parent)
    : CBDialog(IDD_START_CHOICE, IDB_CHOOSER_BACK, parent),
      kind(kind)
{}

BOOL CBStartChoiceDlg::OnInitDialog()
{
    CBDialog::OnInitDialog();
    // Kinds 0 to 5 have names in consecutive strings; for any other kind the template's caption
    // stays.
    if (kind >= 0 && kind <= 5) SetWindowText(AfxLoadString(IDS_KIND_NAMES + UINT(kind)).c_str());
    customize.AutoLoad(IDC_CHOOSE_QUICKSTART, this);
    scratch.AutoLoad(IDC_CHOOSE_SCRATCH, this);
    help.AutoLoad(ID_HELP_BUTTON, this);
    cancel.AutoLoad(IDCANCEL, this);
    return TRUE;
}

BOOL CBStartChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (IsButtonClick(wParam, lParam) && EndsChooser(id)) {
        EndDialog(int(id));
        return TRUE;
    }
    if (IsButtonClick(wParam, lParam) && id == ID_HELP_BUTTON) {
        ShowHelp(m_hWnd, IDD_START_CHOICE);
        return TRUE;
    }
    return CBDialog::OnCommand(wParam, lParam);
}

// Works as in the picker, except that Enter on Cancel also closes the dialog, with IDCANCEL.
void CBStartChoiceDlg::OnOK()
{
    const UINT id = FocusedId(m_hWnd);
    if (EndsChooser(id))
        EndDialog(int(id));
    else if (id == ID_HELP_BUTTON)
        ShowHelp(m_hWnd, IDD_START_CHOICE);
}

// ---- the loop ----

BOOL RunProjectPickerLoop(const CBPickerRoads& roads)
{
    for (;;) {
        const INT_PTR answer = roads.picker();
        // Closing the picker without a choice only brings it back; Exit is the one answer that
        // returns FALSE.
        if (answer == IDCANCEL) continue;
        if (answer == IDC_PICK_EXIT) return FALSE;
        if (answer == IDC_PICK_OPEN) {
            if (roads.open()) return TRUE;
            continue;
        }
        const int kind = KindOfPickerButton(UINT(answer));
        if (kind >= 0) {
            const INT_PTR choice = roads.chooser(kind);
            // Cancel in the chooser goes back to the picker, not out of the loop.
            if (choice == IDCANCEL) continue;
            if (choice == IDC_CHOOSE_QUICKSTART) {
                if (roads.quickStart(kind)) return TRUE;
                continue;
            }
            if (roads.setup(kind)) return TRUE;
            continue;
        }
        // Custom is passed as 6, the number after the six kinds, and an unrecognised answer as -1.
        if (roads.setup(answer == IDC_PICK_CUSTOM ? 6 : -1)) return TRUE;
    }
}

// Returns TRUE only when a layout was opened as a CBPubDoc; the loop shows the picker again after
// FALSE.
BOOL RunQuickStartRoad(CBPubApp& app, int kind)
{
    CString folder = app.FindQuickStartFolder(kind);
    while (folder.IsEmpty()) {
        // Retry searches again, so a disc inserted meanwhile is found; Cancel gives up.
        if (AfxMessageBox(IDS_NO_QUICKSTART, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) return FALSE;
        folder = app.FindQuickStartFolder(kind);
    }
    CBQuickStartDlg dialog(kind, app.m_pMainWnd);
    dialog.folder = folder;
    if (dialog.DoModal() != IDOK || dialog.GetSelectedPath().IsEmpty()) return FALSE;
    // The recent files as they were: opening a layout is not opening a document of the user's.
    std::vector<std::string> recent;
    if (app.m_pRecentFileList)
        for (int i = 0; i < 5; ++i) recent.push_back((*app.m_pRecentFileList)[i]);
    CBPubDoc* document = GetActivePubDoc();
    // The choices are put on the document active before the open, so they are in place when
    // loading starts.
    if (document) {
        document->m_includeGraphics = dialog.includeGraphics;
        document->m_includeText = dialog.includeText;
    }
    CDocument* opened = app.OpenDocumentFile(dialog.GetSelectedPath().str().c_str());
    // The switches serve this load only, as Open's do.
    if (CBPubDoc* now = GetActivePubDoc()) {
        // Fetched anew because the open may have changed the active document; this runs even if
        // the open failed.
        now->m_includeGraphics = 1;
        now->m_includeText = 1;
    }
    // A failed open gives null here too, which skips the next step and makes the result FALSE.
    auto* layout = dynamic_cast<CBPubDoc*>(opened);
    if (layout) {
        layout->SetUntitledPath();
        layout->UseTemporaryStorage();
    }
    if (app.m_pRecentFileList) {
        // Each add puts its path at the front, so going from last to first restores the old order:
        // C, B, A ends as A, B, C. The removal below also runs backwards, so that entries moved up
        // by Remove are not skipped.
        for (int i = int(recent.size()) - 1; i >= 0; --i)
            if (!recent[std::size_t(i)].empty()) app.AddToRecentFileList(recent[std::size_t(i)].c_str());
        // With fewer than five the layout's own entry would stay: it goes.
        for (int i = app.m_pRecentFileList->GetSize() - 1; i >= 0; --i)
            if (std::find(recent.begin(), recent.end(), (*app.m_pRecentFileList)[i]) == recent.end())
                app.m_pRecentFileList->Remove(i);
        app.m_pRecentFileList->WriteList();
    }
    return layout != nullptr;
}

// The callables keep a reference to app, which must outlive them; the main window is read at each
// call.
CBPickerRoads ProgramPickerRoads(CBPubApp& app)
{
    CBPickerRoads roads;
    roads.picker = [&app] {
        CBProjectPickerDlg picker(app.m_pMainWnd);
        return picker.DoModal();
    };
    roads.chooser = [&app](int kind) {
        CBStartChoiceDlg chooser(kind, app.m_pMainWnd);
        return chooser.DoModal();
    };
    roads.setup = [](int kind) {
        CBPubDoc* document = GetActivePubDoc();
        // Setup works on the document already active; without one it reports FALSE and the picker
        // returns.
        return document ? RunDocumentSetupRoad(*document, kind) : FALSE;
    };
    roads.quickStart = [&app](int kind) { return RunQuickStartRoad(app, kind); };
    roads.open = [&app] {
        app.OnFileOpen();
        CBPubDoc* document = GetActivePubDoc();
        // OnFileOpen's outcome is judged by the active document: an empty path or " Untitled",
        // with its leading space, means nothing was opened.
        return document && !document->GetPathName().IsEmpty() && document->GetPathName().str() != " Untitled" ? TRUE
                                                                                                              : FALSE;
    };
    return roads;
}

// ---- resources ----

void RegisterProjectPicker()
{
    RegisterStrings({
        {IDS_NO_QUICKSTART, "QuickStart Layouts could not be found.\nPlease insert the Product CD into a CDROM drive."},
        {IDS_NO_DESCRIPTION, "No Description"},
    });
    // Tiles of 64 x 52 under the title the background shows: the kinds, Custom and Open, Exit below Open.
    std::vector<DialogControl> tiles;
    // Runs parallel to the first nine entries of kPickerButtons: index 7, Open, is at {236, 98}
    // and index 8, Exit, below it at {236, 156}.
    const POINT places[] = {
        {12, 40}, {82, 40}, {152, 40}, {236, 40}, {12, 98}, {82, 98}, {152, 98}, {236, 98}, {236, 156}};
    for (int i = 0; i < 9; ++i)
        tiles.push_back(Control(kPickerButtons[i].text,
                                int(kPickerButtons[i].id),
                                "button",
                                BS_OWNERDRAW | WS_TABSTOP,
                                places[i].x,
                                places[i].y,
                                64,
                                52));
    // Added apart from the loop because it is 16 high, not 52.
    tiles.push_back(Control("&Help", int(ID_HELP_BUTTON), "button", BS_OWNERDRAW | WS_TABSTOP, 12, 192, 64, 16));
    RegisterDialog(IDD_PROJECT_PICKER,
                   DialogTemplate{.caption = "Start a Project",
                                  .cx = 312,
                                  .cy = 216,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = tiles});
    RegisterDialog(
        IDD_START_CHOICE,
        DialogTemplate{
            .caption = "Start a Project",
            .cx = 200,
            .cy = 120,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                Control(
                    "&Customize QS", int(IDC_CHOOSE_QUICKSTART), "button", BS_OWNERDRAW | WS_TABSTOP, 16, 44, 168, 20),
                Control("&Scratch", int(IDC_CHOOSE_SCRATCH), "button", BS_OWNERDRAW | WS_TABSTOP, 16, 68, 168, 20),
                Control("SPHelp", int(ID_HELP_BUTTON), "button", BS_OWNERDRAW | WS_TABSTOP, 16, 98, 80, 16),
                Control("SPCancel", IDCANCEL, "button", BS_OWNERDRAW | WS_TABSTOP, 104, 98, 80, 16)}});
}
