#pragma once
// CBImportTextDialog: the Import Text command's file dialog ("Import"). It
// opens in the folder of the last import (at first the program's "User
// Documents"), checks the chosen file before it accepts it, and says whether
// to read it as plain text or as RTF:
// - a name ending ".rtf" (any case) must begin "{\rtf" (exact case), else
//   message 3010 and the dialog stays open with the name selected;
// - any other file is text when it holds no NUL and no control byte other
//   than tab, line feed, form feed, carriage return and Ctrl+Z (UTF-8 and
//   code page 1252 letters are text); otherwise "Not a text file. Open
//   anyway?" decides.

#include "platform/mfc/FileDialog.h"

#include <string>

constexpr UINT IDS_IMPORT_FILTER = 3008, IDS_IMPORT_TITLE = 3009, IDS_NOT_VALID_RTF = 3010;

void RegisterImportTextStrings();

class CBImportTextDialog : public CFileDialog {
public:
    explicit CBImportTextDialog(CWnd* parent = nullptr);
    BOOL IsRTFFile() const;
    BOOL IsTextFile() const;
    // The folder the next import starts in (the program's run).
    static std::string& LastImportFolder();

    BOOL asPlainText = TRUE;

protected:
    BOOL OnFileNameOK() override;

private:
    std::string m_title;
    std::string m_filterText;
    std::string m_folderText;
};
