// The Go to Page and Add Page dialogs and their templates.

#include "pagora/app/PageDialogs.h"

#include "pagora/app/PubDoc.h"
#include "pagora/text/LayoutManager.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

namespace {

constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;

}  // namespace

void RegisterPageDialogs()
{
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
    DDX_Check(dx, IDC_ADD_SINGLE_BOX, m_singleTextBox);
    DDX_TextIntRange(dx, IDC_ADD_COUNT, &m_count, 1, m_maximumCount);
    DDX_TextIntRange(dx, IDC_ADD_TEMPLATE, &m_templatePage, 1, m_pageCount);
}

BOOL CBAddPageDlg::OnInitDialog()
{
    CBLayoutManager* layout = m_document ? m_document->GetLayoutManager() : nullptr;
    m_pageCount = layout ? layout->GetPageCount() : 1;
    m_maximumCount = 100 - m_pageCount;
    CBNumRangeDialog::OnInitDialog();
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
    return FALSE;
}

void CBAddPageDlg::OnSingleTextBox()
{
    UpdateData(TRUE);
    const BOOL single = ::IsDlgButtonChecked(m_hWnd, IDC_ADD_SINGLE_BOX) == BST_CHECKED;
    for (int id : {IDC_ADD_TEMPLATE, IDC_ADD_SCROLL_HINT})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!single);
    if (CWnd* w = GetDlgItem(IDC_ADD_CHOOSE_TEXT)) w->ShowWindow(single ? SW_HIDE : SW_SHOW);
    if (CWnd* w = GetDlgItem(IDC_ADD_SINGLE_TEXT)) w->ShowWindow(single ? SW_SHOW : SW_HIDE);
}

// A number out of range is reported on leaving its field, unless the focus
// goes to Cancel (or, from the count, to OK, which checks it anyway).
void CBAddPageDlg::CheckOnLeaving(bool okLeaves)
{
    CWnd* next = CWnd::GetFocus();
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
