#pragma once
// The About box (template 100) with its Credits button, and the Credits
// dialog (template 334). Credits has the id of Cancel, so Escape in the About
// box opens the credits; OK or Enter closes it.

#include "pagora/dialogs/BDialog.h"

class CBAboutDlg : public CBDialog {
public:
    CBAboutDlg();
    BOOL OnInitDialog() override;
    void OnCancel() override;  // the Credits button (id 2) and Escape

    CBBitmapButton m_ok;
    CBBitmapButton m_credits;
};

class CBCreditsDlg : public CBDialog {
public:
    CBCreditsDlg();
    BOOL OnInitDialog() override;

    CBBitmapButton m_ok;

protected:
    void OnTimer(UINT_PTR id);
    int m_line = 0;
    DECLARE_MESSAGE_MAP()
};

// The credits, one line each.
const char* const* CreditsLines(int& count);
