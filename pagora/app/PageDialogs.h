#pragma once
// The page commands' dialogs:
// - CBGoToPageDlg (template 193): a page number within 1..page count (edit
//   1024 with its spin 1025), refused with the range message otherwise.
// - CBAddPageDlg (template 237): how many pages to add (edit 1128, spin
//   1129, 1..100 - page count) and the page whose layout they copy (edit
//   1134, spin 1135), or "Add page with a single text box" (1211), which
//   greys the page field.
// - CBDeletePageDlg (template 161): the current page (1020) or a range
//   (1021) from edit 1136 to edit 1042; OK refuses a reversed range, a
//   bound outside the document and the whole document, each with its
//   message (the range's bounds keep one page outside it).
// All show the side picture (1216) and open help at their template id.

#include "pagora/app/AddPagePreview.h"
#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/Controls.h"

#include <string>

class CBPubDoc;

constexpr UINT IDD_GO_TO_PAGE = 193, IDD_ADD_PAGE = 237, IDD_DELETE_PAGE = 161, IDB_GO_TO_PAGE = 544,
               IDB_ADD_PAGE = 549, IDS_DELETE_STORIES = 3060, IDS_PRINT_OVERFLOW = 3065, IDS_RANGE_REVERSED = 3048,
               IDS_DELETE_ALL_PAGES = 3004;
constexpr int IDC_GOTO_PAGE = 1024, IDC_GOTO_SPIN = 1025, IDC_ADD_COUNT = 1128, IDC_ADD_COUNT_SPIN = 1129,
              IDC_ADD_TEMPLATE = 1134, IDC_ADD_TEMPLATE_SPIN = 1135, IDC_ADD_PREVIEW = 1142, IDC_ADD_SINGLE_BOX = 1211,
              IDC_ADD_SCROLL_HINT = 1212, IDC_ADD_CHOOSE_TEXT = 1214, IDC_ADD_SINGLE_TEXT = 1215;

constexpr int IDC_DELETE_CURRENT = 1020, IDC_DELETE_RANGE = 1021, IDC_DELETE_FROM = 1136, IDC_DELETE_TO = 1042;

// The three templates and the page commands' messages (again: the same each time).
void RegisterPageDialogs();
// One of those messages, from the string table.
std::string PageCommandText(UINT id);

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
    CBAddPagePreview m_preview;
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
    void OnTemplateChanged();
    DECLARE_MESSAGE_MAP()

private:
    void CheckOnLeaving(bool okLeaves);
};

// Derived from the range dialog for its range message only: its fields are
// plain integers checked by OnOK.
class CBDeletePageDlg : public CBNumRangeDialog {
public:
    CBDeletePageDlg(int currentPage, int rangeSize, int firstPage, int lastPage, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void GetRange(int& first, int& last) const;

    int m_which = 0;  // 0 the current page, 1 the range
    int m_from;
    int m_to;
    int m_currentPage;
    int m_rangeSize;
    int m_firstPage;
    int m_lastPage;

protected:
    void OnCurrentPage();
    void OnRangeOfPages();
    DECLARE_MESSAGE_MAP()

private:
    void EnableRange(BOOL on);
    void RefuseField(int id, int lower, int upper);
};
