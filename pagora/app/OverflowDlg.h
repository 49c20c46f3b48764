#pragma once
// CBOverflowDlg: the Overflow Text dialog (template 153) that a press on a
// story's overflow marker opens: "No" (1020, chosen when it opens) or "Yes"
// (1183) to add a page and link the story into it, the side picture (1216,
// bitmap 544), OK, Cancel and "&Help" (context 153).

#include "pagora/dialogs/BDialog.h"

constexpr UINT IDD_OVERFLOW = 153, IDB_OVERFLOW = 544;
constexpr int IDC_OVERFLOW_NO = 1020, IDC_OVERFLOW_YES = 1183;

// The template (again: the same each time).
void RegisterOverflowDialog();

class CBOverflowDlg : public CBPropertyDialog {
public:
    explicit CBOverflowDlg(CWnd* parent = nullptr) : CBPropertyDialog(IDD_OVERFLOW, IDB_OVERFLOW, parent) {}
    void DoDataExchange(CDataExchange* dx) override;

    int m_choice = 0;  // 0 No, 1 Yes
};
