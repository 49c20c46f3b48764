#pragma once
// The Header (template 244) and Footer (template 245) dialogs: on which page
// a new header or footer first appears, "On page &1" (1170, choice 0) or "On
// page &2" (1171, choice 1); in a one-page document page 2 is disabled.

#include "pagora/dialogs/BDialog.h"

constexpr UINT IDD_HEADER_START = 244, IDD_FOOTER_START = 245, IDB_RUNNING_START = 544;
constexpr int IDC_START_PAGE_1 = 1170, IDC_START_PAGE_2 = 1171;

// Both templates (again: the same each time).
void RegisterRunningStartDialogs();

class CBRunningStartDlg : public CBPropertyDialog {
public:
    // templateId: IDD_HEADER_START or IDD_FOOTER_START.
    CBRunningStartDlg(UINT templateId, BOOL onePage, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int choice = 0;
    BOOL onePage;
};

class CBHeaderDlg : public CBRunningStartDlg {
public:
    explicit CBHeaderDlg(BOOL onePage, CWnd* parent = nullptr) : CBRunningStartDlg(IDD_HEADER_START, onePage, parent) {}
};

class CBFooterDlg : public CBRunningStartDlg {
public:
    explicit CBFooterDlg(BOOL onePage, CWnd* parent = nullptr) : CBRunningStartDlg(IDD_FOOTER_START, onePage, parent) {}
};
