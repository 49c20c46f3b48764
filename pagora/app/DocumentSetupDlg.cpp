// The Document Setup dialog (template 138): its two pages on the tab control,
// the record they share and the miniature that follows it.
#include "pagora/app/DocumentSetupDlg.h"

#include "pagora/app/SetupRecords.h"
#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <string>

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
constexpr const char* kCaption = "Document Setup";
constexpr WORD kOnePage = 4, kTwoPagesBeside = 5, kTwoPagesBelow = 7;

// While this is empty, ShowPage asks the miniature's layout for the printer's page instead.
PrintableAreaSource& PrintableArea()
{
    static PrintableAreaSource source;
    return source;
}

// Gives an empty string for an id that is not in the table, and cuts a text after 255 characters.
// The strings must be registered before the dialog opens, or its tabs and caption lose their
// words.
std::string ProgramText(UINT id)
{
    char buffer[256] = {};
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

}  // namespace

void RegisterDocumentSetupDialog()
{
    RegisterDialogStrings();
    RegisterSidePictures();
    RegisterSetupPages();
    RegisterPageMiniatureStrings();
    // The kind names must keep consecutive ids in the order of the kinds, because OnInitDialog
    // adds the kind to the base id: kind 2 loads 3052, "Reports".
    RegisterStrings({{IDS_SETUP_APPEARANCE, "Appearance"},
                     {IDS_SETUP_MARGINS, "Margins"},
                     {IDS_SETUP_KIND_NAMES + 0, "Newsletters"},
                     {IDS_SETUP_KIND_NAMES + 1, "Brochures"},
                     {IDS_SETUP_KIND_NAMES + 2, "Reports"},
                     {IDS_SETUP_KIND_NAMES + 3, "Booklets"},
                     {IDS_SETUP_KIND_NAMES + 4, "Letters & Resumes"},
                     {IDS_SETUP_KIND_NAMES + 5, "Flyers"},
                     {IDS_SETUP_KIND_NAMES + 6, "Custom"}});
    // The tab control comes last, so the page shown on it follows it in the
    // tab order: the page, OK, Cancel, Help, the tabs, as in property sheets.
    RegisterDialog(
        IDD_DOCUMENT_SETUP,
        DialogTemplate{
            .caption = kCaption,
            .cx = 352,
            .cy = 190,
            .style = kDialogStyle,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 156),
                         Control("", IDC_SETUP_PREVIEW, "static", SS_LEFT, 254, 10, 92, 150),
                         DefPushButton("OK", IDOK, 186, 172, 50, 14, WS_GROUP),
                         PushButton("Cancel", IDCANCEL, 241, 172, 50, 14),
                         PushButton("&Help", ID_HELP_BUTTON, 296, 172, 50, 14),
                         Control("", IDC_SETUP_TABS, WC_TABCONTROL, WS_TABSTOP | WS_GROUP, 60, 6, 188, 162)}});
}

// The dialog holds this record by reference, so edits land here directly and stay after the dialog
// is gone. A caller that needs the values for longer copies them, as RunDocumentSetupRoad does.
CBSetupRecord& ProgramSetupRecord()
{
    static CBSetupRecord record;
    return record;
}

void SetPrintableAreaSource(PrintableAreaSource source)
{
    PrintableArea() = std::move(source);
}

BEGIN_MESSAGE_MAP(CBDocumentSetupDlg, CBPropertyDialog)
ON_MESSAGE(WM_SETUP_PAGE_CHANGED, OnPageChanged)
ON_NOTIFY(TCN_SELCHANGING, IDC_SETUP_TABS, OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_SETUP_TABS, OnTabChanged)
END_MESSAGE_MAP()

CBDocumentSetupDlg::CBDocumentSetupDlg(int setupKind, CWnd* parent)
    : CBPropertyDialog(IDD_DOCUMENT_SETUP, IDB_DOCUMENT_SETUP, parent),
      kind(setupKind),
      record(ProgramSetupRecord())
{
    // This overwrites the program's record as soon as a dialog is constructed, before it is shown,
    // so the values of an earlier dialog are lost even if this one is cancelled.
    record = InitialSetupRecord(kind);
}

void CBDocumentSetupDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SETUP_PREVIEW, preview);
    DDX_Control(dx, IDC_SETUP_TABS, tabs);
}

BOOL CBDocumentSetupDlg::OnInitDialog()
{
    // Has to come first: in MFC the base call runs DoDataExchange, which attaches the tab control
    // the next lines insert into.
    CBPropertyDialog::OnInitDialog();
    tabs.InsertItem(0, ProgramText(IDS_SETUP_APPEARANCE).c_str());
    tabs.InsertItem(1, ProgramText(IDS_SETUP_MARGINS).c_str());
    // Both pages get their values before either has a window, since a change on one page reads
    // both of them back.
    appearance.SetFromRecord(record);
    margins.SetFromRecord(record);
    ShowPage(0);
    UpdatePreview();
    // A kind outside the seven is set up as Newsletters, and named so.
    const int named = kind < 0 || kind >= kSetupKinds ? 0 : kind;
    SetWindowText((std::string(kCaption) + ": " + ProgramText(IDS_SETUP_KIND_NAMES + UINT(named))).c_str());
    // The focus starts on the page, where the person begins.
    if (HWND first = ::GetNextDlgTabItem(appearance.m_hWnd, nullptr, FALSE)) ::SetFocus(first);
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

CRect CBDocumentSetupDlg::PageArea()
{
    CRect area;
    if (!tabs.m_hWnd) return area;
    // Below the row of tabs, inside the control's frame, in the dialog's coordinates.
    ::GetWindowRect(tabs.m_hWnd, &area);
    // The window rectangle comes in screen coordinates, while the page is placed as a child of the
    // dialog. AdjustRect with FALSE then shrinks the control's rectangle to the area left for a
    // page.
    ScreenToClient(&area);
    tabs.AdjustRect(FALSE, &area);
    return area;
}

// Only the shown page has a window: both are destroyed and the wanted one is created anew. The
// page objects themselves live as long as the dialog and hold the values in between.
void CBDocumentSetupDlg::ShowPage(int page)
{
    for (CBSetupPage* p : {static_cast<CBSetupPage*>(&appearance), static_cast<CBSetupPage*>(&margins)})
        if (p->m_hWnd) p->DestroyWindow();
    const CRect area = PageArea();
    BOOL raised = FALSE;
    if (page == 1) {
        const CRect printable =
            PrintableArea() ? PrintableArea()(preview.ownLayout) : preview.ownLayout.QueryPrinterPage();
        raised = margins.RaiseMinimums(printable, SIZE{record.pageWidth, record.pageHeight});
    }
    CBSetupPage& shown = page == 1 ? static_cast<CBSetupPage&>(margins) : static_cast<CBSetupPage&>(appearance);
    m_shown = page;
    // Selecting a tab from code sends no TCN_SELCHANGE, so this does not call ShowPage again.
    if (tabs.m_hWnd && tabs.GetCurSel() != page) tabs.SetCurSel(page);
    if (shown.CreateOn(this)) {
        ::SetWindowPos(shown.m_hWnd, HWND_TOP, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW);
    }
    // Sent last, when the page has its window. The raised margins are so far known only to the
    // Margins page, and OnPageChanged carries them into the record and the miniature.
    if (raised) SendMessage(WM_SETUP_PAGE_CHANGED, 0, 0);
}

LRESULT CBDocumentSetupDlg::OnPageChanged(WPARAM, LPARAM)
{
    // If either page refuses a value, nothing is written back to the pages and the miniature keeps
    // its last layout.
    if (!appearance.GetToRecord(record) || !margins.GetToRecord(record)) return 0;
    // Written back to both, so that each page takes up what was changed on the other.
    appearance.SetFromRecord(record);
    margins.SetFromRecord(record);
    preview.ClearLayout();
    UpdatePreview();
    return 0;
}

void CBDocumentSetupDlg::OnTabChanging(NMHDR*, LRESULT* result)
{
    // Only the page being left is read. A result of TRUE makes the tab control stay where it is,
    // with the refused value still on view.
    const bool read = m_shown == 1 ? margins.GetToRecord(record) : appearance.GetToRecord(record);
    *result = read ? FALSE : TRUE;
}

void CBDocumentSetupDlg::OnTabChanged(NMHDR*, LRESULT* result)
{
    // At TCN_SELCHANGE the control has already moved, so its current selection is the new page.
    ShowPage(tabs.GetCurSel());
    *result = 0;
}

void CBDocumentSetupDlg::UpdatePreview()
{
    // The page count is capped on a copy, because the record must keep the real one: with 8 pages,
    // the miniature lays out 2 and the document still gets 8.
    CBSetupRecord shown = record;
    shown.pages = std::min<LONG>(shown.pages, 2);
    preview.ClearLayout();
    preview.ownLayout.BuildInitialLayout(shown);
    const WORD format = shown.pages < 2                                                      ? kOnePage
                        : OrientationOfSize(shown.pageWidth, shown.pageHeight) == kLandscape ? kTwoPagesBelow
                                                                                             : kTwoPagesBeside;
    preview.SetPageFormat(&preview.ownLayout, format);
}

void CBDocumentSetupDlg::OnOK()
{
    // The hidden page is read as well as the shown one, so the record is complete before the
    // dialog closes. A refusal from either leaves it open.
    if (!appearance.GetToRecord(record) || !margins.GetToRecord(record)) return;
    EndDialog(IDOK);
}

void CBDocumentSetupDlg::OnCancel()
{
    // Changes already taken into the record by OnPageChanged or a tab change are not undone here,
    // so the caller must go by the result of DoModal and not by the record.
    appearance.SetExchange(FALSE);
    margins.SetExchange(FALSE);
    EndDialog(IDCANCEL);
}
