#pragma once
// CBScaleDlg (template 157, "Scale"): a percentage within the limits the
// caller computed for the object (about 490 twips least, its kind's size
// limit most). The arrows of spin 1025 stay within them; a typed number
// outside them is refused at OK with string 3000 ("Please enter a number
// between %d and %d."), the field refocused with its text selected.

#include "pagora/dialogs/BDialog.h"
#include "platform/mfc/Controls.h"

constexpr UINT IDD_SCALE = 157, IDB_SCALE = 544;
constexpr int IDC_SCALE_PERCENT = 1024, IDC_SCALE_SPIN = 1025;

void RegisterScaleDialog();

class CBScaleDlg : public CBNumRangeDialog {
public:
    CBScaleDlg(int scale, int minScale, int maxScale, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    int scale;
    int minScale;
    int maxScale;
    CSpinButtonCtrl spin;
};
