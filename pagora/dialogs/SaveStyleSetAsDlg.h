#pragma once
// "Save Style Set As" (template 229, CBSaveStyleSetAsDlg): the new name of a
// style set. The name is at most as long as a file of the style-set folder's
// path can be (254 characters in all); it keeps what was typed when asked
// again. Whether the name is acceptable is the caller's to check
// (IsValidStyleSetName).

#include "pagora/dialogs/BDialog.h"

#include <string>

constexpr UINT IDD_SAVE_STYLE_SET_AS = 229, IDB_SAVE_STYLE_SET_AS = 544;
constexpr int IDC_NEW_STYLE_SET_NAME = 1156;

// A name that can be a style set's file: not empty, none of \ / , . ? * :.
bool IsValidStyleSetName(const std::string& name);

class CBSaveStyleSetAsDlg : public CBPropertyDialog {
public:
    explicit CBSaveStyleSetAsDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;

    CString name;
};
