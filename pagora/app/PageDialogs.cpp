// The Go to Page and Add Page dialogs and their templates.

#include "pagora/app/PageDialogs.h"

#include "pagora/app/PubDoc.h"
#include "pagora/text/LayoutManager.h"
#include "platform/win/Resources.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUpDown.h"

#include <algorithm>
#include <string>

namespace {

// Builds the templates and runs the Go to Page, Add Page and Delete Page dialogs, which keep their
// answers in members for the caller to read after OK. The constructors take starting values,
// OnInitDialog sets up the controls and DoDataExchange carries numbers between fields and members.
// Go to Page and Add Page leave range checks to that exchange, while Delete Page checks its two
// numbers together in OnOK. The spin style picks the control created just before as its buddy, so
// in a template a number field has to stand directly before its spin button.
constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;

}  // namespace

// Gives an empty string when the table has no text for the id; a text longer than 511 characters
// is cut.
std::string PageCommandText(UINT id)
{
    char buffer[512];
    return LoadString(GetModuleHandle(nullptr), id, buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

void RegisterPageDialogs()
{
    // The %d is filled in by CBDeletePageDlg::OnOK with a text replacement, not by a printf call,
    // so it has to stay spelled this way.
    RegisterStrings(
        {{IDS_DELETE_STORIES, "Any stories contained entirely on the deleted page(s) will also be deleted."},
         {IDS_PRINT_OVERFLOW,
          "At least one text box in your document is in an overflow condition, meaning that part of the text is not "
          "visible."},
         {IDS_RANGE_REVERSED, "The \"from\" page number must be less than or equal to the \"to\" page number."},
         {IDS_DELETE_ALL_PAGES,
          "Your document is %d pages long.\nYou cannot delete all of the pages in your document."}});
    RegisterDialog(
        IDD_DELETE_PAGE,
        DialogTemplate{
            .caption = "Delete Page",
            .cx = 230,
            .cy = 96,
            .style = kDialogStyle,
            .controls = {
                Control("", IDC_SIDE_PICTURE, "static", SS_BITMAP, 6, 6, 48, 60),
                AutoRadioButton("Delete &Current Page", IDC_DELETE_CURRENT, 62, 8, 100, 10, WS_GROUP | WS_TABSTOP),
                AutoRadioButton("Delete &Range of Pages", IDC_DELETE_RANGE, 62, 22, 100, 10),
                LText("&From:", -1, 74, 38, 24, 10),
                EditText(IDC_DELETE_FROM, 98, 36, 30, 13),
                LText("&To:", -1, 132, 38, 16, 10),
                EditText(IDC_DELETE_TO, 148, 36, 30, 13),
                DefPushButton("OK", IDOK, 62, 76, 50, 14, WS_GROUP),
                PushButton("Cancel", IDCANCEL, 118, 76, 50, 14),
                PushButton("&Help", ID_HELP_BUTTON, 174, 76, 50, 14)}});
    RegisterDialog(
        IDD_GO_TO_PAGE,
        DialogTemplate{.caption = "Go to Page",
                       .cx = 200,
                       .cy = 80,
                       .style = kDialogStyle,
                       .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BITMAP, 6, 6, 48, 60),
                                    LText("Go to page:", -1, 62, 10, 60, 10),
                                    EditText(IDC_GOTO_PAGE, 122, 8, 30, 13),
                                    Control("", IDC_GOTO_SPIN, "msctls_updown32", kSpinStyle, 152, 8, 10, 13),
                                    DefPushButton("OK", IDOK, 140, 30, 50, 14, WS_GROUP),
                                    PushButton("Cancel", IDCANCEL, 140, 46, 50, 14),
                                    PushButton("&Help", ID_HELP_BUTTON, 140, 62, 50, 14)}});
    // The two layout texts share one place (62, 28): OnInitDialog hides the single-box one and
    // OnSingleTextBox swaps them, so just one shows at a time.
    RegisterDialog(
        IDD_ADD_PAGE,
        DialogTemplate{
            .caption = "Add Page",
            .cx = 290,
            .cy = 170,
            .style = kDialogStyle,
            .controls = {
                Control("", IDC_SIDE_PICTURE, "static", SS_BITMAP, 6, 6, 48, 60),
                LText("Number of pages to add:", -1, 62, 10, 90, 10),
                EditText(IDC_ADD_COUNT, 152, 8, 30, 13),
                Control("", IDC_ADD_COUNT_SPIN, "msctls_updown32", kSpinStyle, 182, 8, 10, 13),
                LText("Choose the page layout you would like for your new page:", IDC_ADD_CHOOSE_TEXT, 62, 28, 150, 18),
                LText("Page with a single text box:", IDC_ADD_SINGLE_TEXT, 62, 28, 150, 18),
                Control("", IDC_ADD_PREVIEW, "static", SS_LEFT, 62, 48, 80, 100),
                LText("Scroll document here.", IDC_ADD_SCROLL_HINT, 150, 60, 70, 10),
                EditText(IDC_ADD_TEMPLATE, 150, 74, 30, 13),
                Control("", IDC_ADD_TEMPLATE_SPIN, "msctls_updown32", kSpinStyle, 180, 74, 10, 13),
                AutoCheckBox("Add page with a &single text box", IDC_ADD_SINGLE_BOX, 62, 152, 150, 10),
                DefPushButton("OK", IDOK, 230, 8, 50, 14, WS_GROUP),
                PushButton("Cancel", IDCANCEL, 230, 26, 50, 14),
                PushButton("&Help", ID_HELP_BUTTON, 230, 44, 50, 14)}});
}

// ---- Go to Page ----

CBGoToPageDlg::CBGoToPageDlg(int page, int pageCount, CWnd* parent)
    : CBNumRangeDialog(IDD_GO_TO_PAGE, IDB_GO_TO_PAGE, parent),
      m_page(page),
      m_pageCount(pageCount)
{}

void CBGoToPageDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GOTO_SPIN, m_spin);
    DDX_TextIntRange(dx, IDC_GOTO_PAGE, &m_page, 1, m_pageCount);
}

BOOL CBGoToPageDlg::OnInitDialog()
{
    CBNumRangeDialog::OnInitDialog();
    m_spin.SetRange32(1, m_pageCount);
    return TRUE;
}

// ---- Add Page ----

BEGIN_MESSAGE_MAP(CBAddPageDlg, CBNumRangeDialog)
ON_BN_CLICKED(IDC_ADD_SINGLE_BOX, OnSingleTextBox)
ON_EN_KILLFOCUS(IDC_ADD_COUNT, OnCountKillFocus)
ON_EN_KILLFOCUS(IDC_ADD_TEMPLATE, OnTemplateKillFocus)
ON_EN_CHANGE(IDC_ADD_TEMPLATE, OnTemplateChanged)
END_MESSAGE_MAP()

CBAddPageDlg::CBAddPageDlg(int templatePage, int count, CWnd* parent, CBPubDoc* document)
    : CBNumRangeDialog(IDD_ADD_PAGE, IDB_ADD_PAGE, parent),
      m_count(count),
      m_templatePage(templatePage),
      m_document(document)
{}

void CBAddPageDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADD_COUNT_SPIN, m_countSpin);
    DDX_Control(dx, IDC_ADD_TEMPLATE_SPIN, m_pageSpin);
    DDX_Control(dx, IDC_ADD_PREVIEW, m_preview);
    DDX_Check(dx, IDC_ADD_SINGLE_BOX, m_singleTextBox);
    DDX_TextIntRange(dx, IDC_ADD_COUNT, &m_count, 1, m_maximumCount);
    DDX_TextIntRange(dx, IDC_ADD_TEMPLATE, &m_templatePage, 1, m_pageCount);
}

BOOL CBAddPageDlg::OnInitDialog()
{
    CBLayoutManager* layout = m_document ? m_document->GetLayoutManager() : nullptr;
    // The counts are set before the base OnInitDialog, whose first data exchange already uses them
    // as limits. Without a document one page is assumed.
    m_pageCount = layout ? layout->GetPageCount() : 1;
    // Keeps the document within 100 pages: with 8 pages, 92 may be added.
    m_maximumCount = 100 - m_pageCount;
    m_preview.Init(m_document);
    m_preview.currentPage = m_templatePage;
    CBNumRangeDialog::OnInitDialog();
    // The spin buttons are attached by the exchange in the base call, so their ranges can be set
    // only after it.
    m_countSpin.SetRange32(1, m_maximumCount);
    m_countSpin.SetPos(1);
    m_pageSpin.SetRange32(1, m_pageCount);
    m_pageSpin.SetPos(m_templatePage);
    if (CWnd* single = GetDlgItem(IDC_ADD_SINGLE_TEXT)) single->ShowWindow(SW_HIDE);
    if (CWnd* count = GetDlgItem(IDC_ADD_COUNT)) {
        count->SetFocus();
        count->SendMessage(EM_SETSEL, 0, -1);
        count->SendMessage(EM_SCROLLCARET);
    }
    // FALSE tells the dialog manager to leave the focus where it was set here, on the count with
    // its text selected.
    return FALSE;
}

void CBAddPageDlg::OnSingleTextBox()
{
    UpdateData(TRUE);
    const BOOL single = ::IsDlgButtonChecked(m_hWnd, IDC_ADD_SINGLE_BOX) == BST_CHECKED;
    // With a single text box no template page is chosen, so its field and hint are greyed.
    for (int id : {IDC_ADD_TEMPLATE, IDC_ADD_SCROLL_HINT})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!single);
    if (CWnd* w = GetDlgItem(IDC_ADD_CHOOSE_TEXT)) w->ShowWindow(single ? SW_HIDE : SW_SHOW);
    if (CWnd* w = GetDlgItem(IDC_ADD_SINGLE_TEXT)) w->ShowWindow(single ? SW_SHOW : SW_HIDE);
    m_preview.Show(m_templatePage, single ? 1 : 0);
}

// The preview follows the page number as it is typed. A number outside the
// document (or a field emptied on the way to another) leaves it as it is:
// the range message comes on leaving the field or on OK, not at each key.
void CBAddPageDlg::OnTemplateChanged()
{
    // EN_CHANGE can arrive while the dialog is being set up, before the preview is attached.
    if (!m_hWnd || !m_preview.m_hWnd) return;
    BOOL ok = FALSE;
    // Read as a signed number, so -3 arrives as -3 and fails the lower limit. In a document of 8
    // pages, typing 12 into the emptied field shows page 1 at the first digit and stays there at
    // the second.
    const int page = int(::GetDlgItemInt(m_hWnd, IDC_ADD_TEMPLATE, &ok, TRUE));
    if (!ok || page < 1 || page > m_pageCount) return;
    m_templatePage = page;
    m_preview.Show(page, ::IsDlgButtonChecked(m_hWnd, IDC_ADD_SINGLE_BOX) == BST_CHECKED ? 1 : 0);
}

// A number out of range is reported on leaving its field, unless the focus
// goes to Cancel (or, from the count, to OK, which checks it anyway).
void CBAddPageDlg::CheckOnLeaving(bool okLeaves)
{
    CWnd* next = CWnd::GetFocus();
    // Nothing is checked when the focus goes to no window or out of this dialog, as on switching
    // to another program.
    if (!next || !next->m_hWnd || ::GetParent(next->m_hWnd) != m_hWnd || FocusGoesToCancel(next)) return;
    if (okLeaves && ::GetDlgCtrlID(next->m_hWnd) == IDOK) return;
    UpdateData(TRUE);
}

void CBAddPageDlg::OnCountKillFocus()
{
    CheckOnLeaving(true);
}

void CBAddPageDlg::OnTemplateKillFocus()
{
    CheckOnLeaving(false);
}

// ---- Delete Page ----

BEGIN_MESSAGE_MAP(CBDeletePageDlg, CBNumRangeDialog)
ON_BN_CLICKED(IDC_DELETE_CURRENT, OnCurrentPage)
ON_BN_CLICKED(IDC_DELETE_RANGE, OnRangeOfPages)
END_MESSAGE_MAP()

CBDeletePageDlg::CBDeletePageDlg(int currentPage, int rangeSize, int firstPage, int lastPage, CWnd* parent)
    : CBNumRangeDialog(IDD_DELETE_PAGE, IDB_GO_TO_PAGE, parent),
      m_from(currentPage),
      m_to(currentPage + rangeSize - 1),
      m_currentPage(currentPage),
      m_rangeSize(rangeSize),
      m_firstPage(firstPage),
      m_lastPage(lastPage)
{}

void CBDeletePageDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    // 0 is the current page and 1 the range, in the order of the template.
    DDX_Radio(dx, IDC_DELETE_CURRENT, m_which);
    // Read without limits here: which values are allowed depends on both fields together, and OnOK
    // reports that.
    DDX_Text(dx, IDC_DELETE_FROM, m_from);
    DDX_Text(dx, IDC_DELETE_TO, m_to);
}

BOOL CBDeletePageDlg::OnInitDialog()
{
    CBNumRangeDialog::OnInitDialog();
    EnableRange(m_which == 1);
    return TRUE;
}

void CBDeletePageDlg::EnableRange(BOOL on)
{
    for (int id : {IDC_DELETE_FROM, IDC_DELETE_TO})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

void CBDeletePageDlg::OnCurrentPage()
{
    UpdateData(TRUE);
    EnableRange(FALSE);
}

void CBDeletePageDlg::OnRangeOfPages()
{
    UpdateData(TRUE);
    EnableRange(TRUE);
    if (CWnd* from = GetDlgItem(IDC_DELETE_FROM)) {
        from->SetFocus();
        from->SendMessage(EM_SETSEL, 0, -1);
    }
}

void CBDeletePageDlg::RefuseField(int id, int lower, int upper)
{
    // The message comes first, then the focus with the whole number selected, so typing replaces
    // it. The caller returns without closing the dialog.
    ReportIntRangeError(lower, upper);
    if (CWnd* field = GetDlgItem(id)) {
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
    }
}

// The checks run in a fixed order: readable numbers, their order, the start, the end, the whole
// document. The first that fails keeps the dialog open. With Delete Current Page chosen the range
// checks are skipped.
void CBDeletePageDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (m_which == 1) {
        // One less than the number of pages, so the most that can go while one stays: pages 1 to
        // 10 give 9.
        const int span = m_lastPage - m_firstPage;
        auto inside = [&](int n) { return n >= m_firstPage && n <= m_lastPage; };
        if (m_to < m_from) {
            AfxMessageBox(PageCommandText(IDS_RANGE_REVERSED).c_str(), MB_OK, 0);
            return;
        }
        if (!inside(m_from)) {
            // The message offers start pages that fit the end. With pages 1 to 10 and 0 to 10
            // entered, lower is max(10 - 9 + 1, 1) = 2, so 2 to 10 leaves a page; if the end is
            // outside too, as in 0 to 12, it offers 1 to 9.
            int upper = m_lastPage - 1, lower;
            if (inside(m_to)) {
                upper = m_to;
                lower = std::max(m_to - span + 1, m_firstPage);
            } else
                lower = upper - span + 1;
            RefuseField(IDC_DELETE_FROM, lower, upper);
            return;
        }
        if (!inside(m_to)) {
            // With a valid start the limits run from it: 3 to 12 in 10 pages gives lower 3 and
            // upper min(3 + 9 - 1, 10) = 10, while 1 to 12 gives 1 to 9.
            int lower = m_firstPage, upper;
            if (inside(m_from)) {
                lower = m_from;
                upper = std::min(m_from + span - 1, m_lastPage);
            } else
                upper = m_firstPage + span - 1;
            RefuseField(IDC_DELETE_TO, lower, upper);
            return;
        }
        // Both numbers can be inside the limits and still take in the whole document, as 1 to 10
        // of 10 pages.
        if (m_from == 1 && m_to == m_lastPage) {
            std::string text = PageCommandText(IDS_DELETE_ALL_PAGES);
            if (const auto at = text.find("%d"); at != std::string::npos)
                text.replace(at, 2, std::to_string(m_lastPage));
            AfxMessageBox(text.c_str(), MB_OK, 0);
            return;
        }
    }
    // The exchange has already been done above, so the dialog is closed directly.
    EndDialog(IDOK);
}

void CBDeletePageDlg::GetRange(int& first, int& last) const
{
    if (m_which == 0) {
        first = last = m_currentPage;
        return;
    }
    // Puts the two in order, so 7 to 3 gives 3 to 7 even if OnOK has not checked them.
    first = std::min(m_from, m_to);
    last = std::max(m_from, m_to);
}
