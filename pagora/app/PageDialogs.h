#pragma once
// The page commands' dialogs:
// - CBGoToPageDlg (template 193): a page number within 1..page count (edit
//   1024 with its spin 1025), refused with the range message otherwise.
// - CBAddPageDlg (template 237): how many pages to add (edit 1128, spin
//   1129, 1..100 - page count) and the page whose layout they copy (edit
//   1134, spin 1135), or "Add page with a single text box" (1211), which
//   greys the page field.
// Both show the side picture (1216) and open help at their template id.

#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/Controls.h"

class CBPubDoc;

constexpr UINT IDD_GO_TO_PAGE = 193, IDD_ADD_PAGE = 237, IDB_GO_TO_PAGE = 544, IDB_ADD_PAGE = 549;
constexpr int IDC_GOTO_PAGE = 1024, IDC_GOTO_SPIN = 1025, IDC_ADD_COUNT = 1128, IDC_ADD_COUNT_SPIN = 1129,
              IDC_ADD_TEMPLATE = 1134, IDC_ADD_TEMPLATE_SPIN = 1135, IDC_ADD_PREVIEW = 1142, IDC_ADD_SINGLE_BOX = 1211,
              IDC_ADD_SCROLL_HINT = 1212, IDC_ADD_CHOOSE_TEXT = 1214, IDC_ADD_SINGLE_TEXT = 1215;

// The two templates (again: the same each time).
void RegisterPageDialogs();

class CBGoToPageDlg : public CBNumRangeDialog {
public:
    CBGoToPageDlg(int page, int pageCount, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CSpinButtonCtrl m_spin;
    int m_page;
    int m_pageCount;
};

class CBAddPageDlg : public CBNumRangeDialog {
public:
    CBAddPageDlg(int templatePage, int count, CWnd* parent, CBPubDoc* document);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CSpinButtonCtrl m_countSpin;
    CSpinButtonCtrl m_pageSpin;
    BOOL m_singleTextBox = FALSE;
    int m_count;
    int m_templatePage;
    CBPubDoc* m_document;
    int m_maximumCount = 1;
    int m_pageCount = 1;

protected:
    void OnSingleTextBox();
    void OnCountKillFocus();
    void OnTemplateKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void CheckOnLeaving(bool okLeaves);
};
