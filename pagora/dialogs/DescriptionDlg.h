#pragma once
// CBDescriptionDlg (template 286, "Description"): the document's free
// description in a multi-line edit (1174; Return makes a new line), shown
// in the Open dialog beside the preview.

#include "pagora/dialogs/BDialog.h"

constexpr UINT IDD_DESCRIPTION = 286, IDB_DESCRIPTION = 544;
constexpr int IDC_DESCRIPTION_TEXT = 1174;

void RegisterDescriptionDialog();

class CBDescriptionDlg : public CBPropertyDialog {
public:
    explicit CBDescriptionDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;

    CString description;
};
