#pragma once
// CDialog, modal dialogs on the registered templates, with the class
// library's data exchange and validation.
//
// Contract:
// - DoModal runs the template's dialog (platform/win's DialogBoxParam, so the
//   installed modal answerer is asked first) with this object bound to its
//   window from the first message on; OnInitDialog exchanges the data into the
//   controls (UpdateData(FALSE)); IDOK runs OnOK (UpdateData(TRUE), then
//   EndDialog(IDOK) only when that succeeded); IDCANCEL runs OnCancel.
// - UpdateData calls DoDataExchange. A DDX_ or DDV_ routine that refuses a
//   value shows its message and calls CDataExchange::Fail: the focus goes to
//   the control last prepared (an edit's text selected), the rest of the
//   exchange is skipped and UpdateData returns FALSE; the dialog stays open.
// - Numbers are read and written as the C run time does (platform/base/CrtNumbers.h).

#include "platform/mfc/Controls.h"
#include "platform/mfc/MfcExceptions.h"

class CDialog;

// Thrown by CDataExchange::Fail; caught by UpdateData.
class CUserException : public CException {
public:
    CUserException() : CException("The data exchange failed.") {}
};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: from the controls into the variables
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int id);      // the control (NULL when the dialog has none)
    HWND PrepareEditCtrl(int id);  // the same, remembered as an edit
    [[noreturn]] void Fail();
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    CDialog(LPCSTR templateName, CWnd* parent);

    virtual INT_PTR DoModal();
    // The template's dialog made modeless (a page on a tab with WS_CHILD |
    // DS_CONTROL), bound to this object from its first message; FALSE when it
    // could not be made.
    BOOL Create(UINT templateId, CWnd* parent);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange*) {}
    void NextDlgCtrl() const;

    UINT m_nIDHelp = 0;  // the template's id
    std::string m_templateName;
    CWnd* m_pParentWnd = nullptr;

protected:
    void OnIdOK() { OnOK(); }
    void OnIdCancel() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

INT_PTR AfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- data exchange ----
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Check(CDataExchange* dx, int id, int& value);  // 0, 1, or 2 for the third state
void DDX_Radio(CDataExchange* dx, int id, int& value);  // the group from `id`: the checked one's index, -1 none
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDX_LBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& value);

// ---- validation (after the DDX of the same control) ----
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double minimum, double maximum);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
