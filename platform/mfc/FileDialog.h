#pragma once
// CFileDialog: the Open and Save As dialog, with a program's own template
// beside the standard part and the hooks a derived dialog overrides.
//
// Contract:
// - The standard part: the folder ("Look in:", with an Up button), a list of
//   its subfolders ("[name]", "[..]" first) and of the files matching the
//   chosen filter, "File name:" and "Files of type:" (the filter's pairs),
//   Open/Save and Cancel. A double click on a folder, or a folder's name
//   typed and accepted, opens it; on a file it accepts the file.
// - With OFN_ENABLETEMPLATE the controls of the registered template
//   m_ofn.lpTemplateName stand to the right of the standard part, in the same
//   dialog window: the derived class reaches them by their ids, and their
//   commands come to its message map.
// - Hooks, in the order a person meets them: OnInitDone once the dialog
//   shows; OnFolderChange after the folder changed; OnFileNameChange after
//   the selection in the list changed (GetPathName is the selected file);
//   OnFileNameOK when a name is accepted: TRUE keeps the dialog open.
// - DoModal asks the modal answerer first (a dialog of the template
//   "#<program template>" or "file-dialog" without one): the script sets the
//   name in control 1152 and presses IDOK like a person.
// - Paths are local paths; the initial folder may be given as the programs
//   write it (mapped through platform/base/Paths.h).

#include "platform/mfc/Dialog.h"
#include "platform/win/CommonDialogs.h"

#include <string>
#include <vector>

constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040, OFN_ENABLEHOOK = 0x00000020;
// The standard controls' ids.
constexpr int IDC_FILE_LIST = 1120, IDC_FILE_NAME = 1152, IDC_FILE_TYPES = 1136, IDC_FOLDER = 1091,
              IDC_FOLDER_UP = 1199;

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    CString GetPathName() const { return CString(m_path.c_str()); }
    CString GetFileName() const;
    CString GetFolderPath() const { return CString(m_folder.c_str()); }

    OPENFILENAME m_ofn;

protected:
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual BOOL OnFileNameOK() { return FALSE; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListChange();
    void OnListDoubleClick();
    void OnTypeChange();
    void OnFolderUp();
    void SetFolder(const std::string& folder);
    void FillList();
    std::vector<std::string> Patterns() const;

    BOOL m_bOpenFileDialog;
    std::string m_filter;  // '|'-separated pairs
    std::vector<std::string> m_filterNames, m_filterPatterns;
    std::string m_folder;  // local, without a trailing '/'
    std::string m_path;    // the file chosen or selected
    std::string m_defaultExtension;
    std::string m_templateName;  // of the merged template

    DECLARE_MESSAGE_MAP()
};
