// The Import Text dialog: the file's kind checked before it is accepted.

#include "pagora/text/ImportTextDialog.h"

#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <cctype>
#include <cstring>
#include <fstream>

// Registers the dialog's strings, opens a file picker in the last import folder and checks the
// chosen file by its content. The strings must be registered before a dialog is constructed,
// because the constructor loads them. OnFileNameOK uses the extension to choose between the RTF
// and plain-text checks and records the choice in asPlainText.
void RegisterImportTextStrings()
{
    RegisterStrings({{IDS_IMPORT_FILTER, "RTF Files (*.rtf)|*.rtf|TXT Files (*.txt)|*.txt|All Files (*.*)|*.*||"},
                     {IDS_IMPORT_TITLE, "Import"},
                     {IDS_NOT_VALID_RTF, "The file you selected is not a valid RTF file."}});
}

std::string& CBImportTextDialog::LastImportFolder()
{
    static std::string folder;
    return folder;
}

CBImportTextDialog::CBImportTextDialog(CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, nullptr, parent)
{
    if (LastImportFolder().empty()) LastImportFolder() = MapPath((GetAppDirectory() + "User Documents").str()) + "/";
    // m_ofn keeps bare pointers, so the strings live in members that last as long as the dialog.
    m_folderText = LastImportFolder();
    m_filterText = AfxLoadString(IDS_IMPORT_FILTER);
    m_filter = m_filterText;
    m_title = AfxLoadString(IDS_IMPORT_TITLE);
    m_ofn.lpstrInitialDir = m_folderText.c_str();
    m_ofn.lpstrTitle = m_title.c_str();
}

BOOL CBImportTextDialog::IsRTFFile() const
{
    std::ifstream in(GetPathName().str(), std::ios::binary);
    char head[5] = {};
    // A file shorter than five bytes fails the read and is not RTF.
    return in.read(head, 5) && std::memcmp(head, "{\\rtf", 5) == 0;
}

BOOL CBImportTextDialog::IsTextFile() const
{
    std::ifstream in(GetPathName().str(), std::ios::binary);
    if (!in) return FALSE;
    char buffer[65536];
    // The last, short read fails but still leaves a count, so its bytes are checked too: 70000
    // bytes come as 65536 and then 4464. An empty file passes as text.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            const auto byte = static_cast<unsigned char>(buffer[i]);
            // Bytes from 0x80 up are accepted, but a zero byte is not, so UTF-16 text with plain
            // Latin letters is turned down.
            const bool control =
                byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r' && byte != 0x1A;
            if (control || byte == 0x7F) return FALSE;
        }
    }
    return TRUE;
}

BOOL CBImportTextDialog::OnFileNameOK()
{
    const std::string path = GetPathName().str();
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot counts only after the last slash: "a.b/readme" has no extension and is treated as
    // plain text.
    std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(dot + 1) : "";
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool accept;
    if (extension != "rtf") {
        asPlainText = TRUE;
        // A file that cannot be opened also fails the check and leads to this question.
        accept = IsTextFile() || AfxMessageBox("Not a text file. Open anyway?", MB_YESNO) == IDYES;
    } else {
        asPlainText = FALSE;
        accept = IsRTFFile();
        if (!accept) AfxMessageBox(IDS_NOT_VALID_RTF, MB_OK);
    }
    if (!accept) {
        HWND name = ::GetDlgItem(m_hWnd, IDC_FILE_NAME);
        ::SendMessage(name, EM_SETSEL, 0, -1);
        ::SetFocus(name);
        // TRUE keeps the dialog open, with the name selected for retyping; FALSE lets it close.
        return TRUE;
    }
    // Reached only for an accepted file, so a refused one does not change the folder.
    LastImportFolder() = ExtractFilePath(path);
    return FALSE;
}
