#pragma once
// The Frame dialog (template 172): the frame style of the selected objects
// chosen on the picture of twelve styles (pictures 339-351, shared with
// Modify Box), with "Include Drop Shadow" and "&Remove Frame". Without a
// frame the choice is -1: the shadow box and Remove Frame stay greyed until
// a style is clicked; Remove Frame takes the choice back to -1. A press on a
// cell chooses it.

#include "pagora/layout/StyleGridDlg.h"

enum : UINT { IDD_FRAME = 172, IDC_FRAME_STYLES = 1119, IDC_REMOVE_FRAME = 1131, IDC_DROP_SHADOW = 1032 };

void RegisterFrameResources();

class CBFrameDlg : public CBStyleGridDlg {
public:
    // `hasFrame` 0 makes the choice -1.
    CBFrameDlg(int style, int hasFrame, int shadow, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int m_shadow;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRemoveFrame();
    void OnDropShadow();
    DECLARE_MESSAGE_MAP()

private:
    void EnableForChoice();
};

// Runs the dialog on (style, shadow), style -1 for no frame; TRUE on OK
// with the choice and the shadow switch.
bool RunFrameStyleDialog(int& style, int& shadow);
