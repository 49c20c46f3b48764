#pragma once
// CBOpenDocDlg: the program's Open dialog. It starts in the folder of the
// current document, or in the program folder's "User Documents" when that
// folder holds nothing (or there is no current document); it filters
// "Nesbrik Files (*.nbk)" and "All Files (*.*)" and carries the switches
// "Include &Graphics", "Include Te&xt" and "Show &Preview", all on at first.

#include "platform/mfc/MfcString.h"

class CBPubDoc;

class CBOpenDocDlg {
public:
    explicit CBOpenDocDlg(CBPubDoc* document);
    virtual ~CBOpenDocDlg() = default;

    virtual int DoModal();
    const CString& GetPathName() const { return m_path; }
    // The folder the dialog starts in (shared by every Open dialog).
    static const CString& InitialFolder();

    int includeGraphics = 1;
    int includeText = 1;
    int showPreview = 1;
    CBPubDoc* document = nullptr;

protected:
    CString m_path;
};
