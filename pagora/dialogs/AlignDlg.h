#pragma once
// CBAlignDlg (template 285, "Align"): one of six ways to line up the
// selected objects, by radio index from 1096: 0 tops, 1 bottoms, 2 left
// edges, 3 right edges, 4 vertical centres, 5 horizontal centres, each with
// its picture (394-399). OK stays disabled until a choice is made; the
// choice is -1 until then (and after Cancel).

#include "pagora/dialogs/BDialog.h"

constexpr UINT IDD_ALIGN = 285, IDB_ALIGN = 548, IDB_ALIGN_FIRST = 394;
constexpr int IDC_ALIGN_TOPS = 1096;     // .. 1101
constexpr int IDC_ALIGN_PICTURE = 1203;  // .. 1208, the pictures in the same order

// The template and the six pictures (again: the same each time).
void RegisterAlignDialog();

class CBAlignDlg : public CBPropertyDialog {
public:
    explicit CBAlignDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int choice = -1;
    CButton ok;
    CBPicture pictures[6];

protected:
    void OnChoice();
    DECLARE_MESSAGE_MAP()
};
