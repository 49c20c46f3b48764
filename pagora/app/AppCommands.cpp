// CBPubApp's commands (New, Open, Revert, Preferences, help) and services
// (preferences, registry values, version, document test, printer defaults).

#include "pagora/app/PubApp.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/OpenDocDlg.h"
#include "pagora/app/AboutDlg.h"
#include "pagora/app/CurrentDocument.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PreferencesDialog.h"
#include "pagora/app/PubDocTemplate.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Printing.h"
#include "platform/win/Windows.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {


// Carries out the application's file, preference and help commands and looks up its registry
// values and folders. Opening runs from the dialog through a check of the file to the document
// template, which reuses the one open document; Revert takes the same road with the document's own
// path. Preferences live in members that are loaded from and saved to the profile, with the units
// also kept in a shared value. Folder searches try the nearest place first and fall back to the
// install root and the CD drives.
bool Readable(const std::string& path)
{
    return ::access(MapPath(path).c_str(), R_OK) == 0;
}

// The machine value under string 134 + "\" + the version.
BOOL ReadMachineValue(const CBPubApp& app, UINT nameId, char* buffer, int size)
{
    CString version;
    app.GetVersionString(version);
    const std::string key = AfxLoadString(IDS_MACHINE_KEY) + "\\" + version.str();
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return FALSE;
    // Goes in as the room in the buffer and comes back as the number of bytes stored.
    DWORD type = 0, bytes = DWORD(size);
    const LSTATUS status = RegQueryValueEx(
        handle, AfxLoadString(nameId).c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
    RegCloseKey(handle);
    // A value of another type counts as missing, since the callers read the buffer as text.
    return status == ERROR_SUCCESS && type == REG_SZ;
}

}  // namespace

// Turns "already open" into an ordinary match, so that the file is read again instead of the open
// document merely being brought forward. Revert depends on this, because it opens the path the
// document already has.
CDocTemplate::Confidence CBPubDocTemplate::MatchDocType(LPCSTR path, CDocument*& match)
{
    const Confidence answer = CSingleDocTemplate::MatchDocType(path, match);
    if (answer == yesAlreadyOpen) {
        match = nullptr;
        return yesAttemptNative;
    }
    return answer;
}

CDocument* CBPubDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible)
{
    CDocument* opened = CSingleDocTemplate::OpenDocumentFile(path, makeVisible);
    if (!opened && path) {
        // Only a document left without a path by the failed load gets the untitled name; one that
        // still has its path keeps it.
        if (auto* document = dynamic_cast<CBPubDoc*>(GetOnlyDocument()); document && document->GetPathName().IsEmpty())
            document->SetUntitledPath();
    }
    return opened;
}

// ---- New ----

BOOL BuildDefaultLayout(CBPubDoc& document)
{
    CBSetupRecord setup;
    // These are the edges of the text area on the page, not margin widths: it is 11160 - 1080 =
    // 10080 wide and 14760 - 1080 = 13680 high.
    setup.margins = CRect(1080, 1080, 11160, 14760);
    setup.columns = 1;
    setup.pages = 1;
    if (!document.m_layout.BuildInitialLayout(setup)) return FALSE;
    // Comes after the build, so that the starting layout does not count as a change to be saved.
    document.SetModifiedFlag(FALSE);
    // As every road of the picker ends: the new document takes the untitled
    // name, so Save asks for a name and a cancelled Save As never falls back
    // on the file that was open before.
    document.SetUntitledPath();
    return TRUE;
}

void CBPubApp::OnFileNew()
{
    CWinApp::OnFileNew();
    CBPubDoc* document = GetActivePubDoc();
    // A document still modified after the base call is taken for one that stayed open, and the
    // picker is not run over it.
    if (!document || document->IsModified()) return;
    // With no picker set, or one that answers FALSE, the application ends. The command is posted
    // and not sent, so this handler returns before the exit starts.
    if (projectPicker && projectPicker(*document))
        document->UpdateAllViews(static_cast<CView*>(nullptr), 6, nullptr);
    else if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

// ---- Open ----

void CBPubApp::OnFileOpen()
{
    OpenWithDialog();
}

BOOL CBPubApp::OpenWithDialog()
{
    CBPubDoc* document = GetActivePubDoc();
    // Stands outside the loop, so the same dialog object comes back after a refused file.
    CBOpenDocDlg dialog(document);
    for (;;) {
        if (dialog.DoModal() != IDOK) return FALSE;
        const std::string path = dialog.GetPathName().str();
        // Checked before anything is loaded, so a wrong file costs a message and another turn of
        // the dialog, and the open document is left alone.
        if (!IsDocumentFile(path.c_str())) {
            UINT message = IDS_UNABLE_TO_OPEN;
            if (!Readable(path))
                message = IDS_FILE_NOT_FOUND;
            else if (path == GetCurrentDocumentPath())
                message = IDS_ALREADY_OPEN;
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            continue;
        }
        // The switches serve this load only, whatever comes of it: left off,
        // a later Revert or recent file would load the file without its text
        // under its own name, and Save would write that over it.
        document = GetActivePubDoc();
        if (document) {
            document->m_includeGraphics = dialog.includeGraphics;
            document->m_includeText = dialog.includeText;
        }
        CDocument* opened = OpenDocumentFile(path.c_str());
        if (document) {
            document->m_includeGraphics = 1;
            document->m_includeText = 1;
        }
        auto* pubDoc = dynamic_cast<CBPubDoc*>(opened);
        // The load failed, so the user is asked again; only Cancel or a successful load leaves the
        // loop.
        if (!pubDoc) continue;
        // A document loaded without its text or graphics must not keep the file's name, or Save
        // would replace the full file with the reduced one.
        if (dialog.includeGraphics && dialog.includeText) {
            SetCurrentDocumentPath(path);
        } else {
            SetCurrentDocumentPath(" Untitled");
            pubDoc->SetPathName(" Untitled", FALSE);
            pubDoc->UseTemporaryStorage();
        }
        return TRUE;
    }
}

// Answers TRUE only for a compound file with a CONTENTS stream at its root. An empty path, a file
// that cannot be loaded and a CException from the loader all give FALSE.
BOOL CBPubApp::IsDocumentFile(LPCSTR path)
{
    if (!path || !*path) return FALSE;
    try {
        std::unique_ptr<CompoundFile> file = CompoundFile::Load(MapPath(path));
        return file && file->Root().OpenStream("CONTENTS") != nullptr;
    } catch (const CException&) {
        return FALSE;
    }
}

// ---- Revert ----

void CBPubApp::OnFileRevert()
{
    if (AfxMessageBox(IDS_REVERT_QUESTION, MB_OKCANCEL) != IDOK) return;
    CBPubDoc* document = GetActivePubDoc();
    if (!document) return;
    document->SetReverting(1);
    // Copied as a string before the load, which may change the document's path.
    const std::string path = document->GetPathName().str();
    if (Readable(path))
        OpenDocumentFile(path.c_str());
    else
        AfxMessageBox(IDS_FILE_NOT_FOUND, MB_ICONEXCLAMATION);
    // Fetched again, because the load lies in between and the earlier pointer need not be the
    // active document any more.
    if (CBPubDoc* now = GetActivePubDoc()) now->SetReverting(0);
}

// ---- Preferences ----

void CBPubApp::OnPreferences()
{
    // The dialog works on a copy, so Cancel leaves the members and the profile untouched.
    CBPreferences chosen{units, dateTimeFormat, zoomEdit, styleSet.str()};
    if (!RunPreferencesDialog(chosen)) return;
    if (chosen.units != units) {
        units = chosen.units;
        // The shared units value must change together with the member; the rulers are updated only
        // after both are set.
        UnitsPreference() = units;
        if (CMainFrame* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) frame->UpdateRulerUnits();
    }
    dateTimeFormat = chosen.dateTimeFormat;
    zoomEdit = chosen.zoomEdit;
    styleSet = chosen.styleSet.c_str();
    SavePreferences();
}

void CBPubApp::LoadPreferences()
{
    // The present value serves as the default, so a key missing from the profile changes nothing.
    units = int(GetProfileInt("Preferences", "Units", units));
    dateTimeFormat = int(GetProfileInt("Preferences", "DateTimeFormat", dateTimeFormat));
    zoomEdit = int(GetProfileInt("Preferences", "ZoomEdit", zoomEdit));
    styleSet = GetProfileString("Preferences", "StyleSet", styleSet.str().c_str());
    UnitsPreference() = units;
}

void CBPubApp::SavePreferences()
{
    WriteProfileInt("Preferences", "Units", units);
    WriteProfileInt("Preferences", "DateTimeFormat", dateTimeFormat);
    WriteProfileInt("Preferences", "ZoomEdit", zoomEdit);
    WriteProfileString("Preferences", "StyleSet", styleSet.str().c_str());
}

// ---- About ----

void CBPubApp::OnAppAbout()
{
    CBAboutDlg about;
    about.DoModal();
}

// ---- help ----

void CBPubApp::WinHelp(DWORD_PTR data, UINT command)
{
    // Only context help is handled here; other commands go to the base class.
    if (command != HELP_CONTEXT) {
        CWinApp::WinHelp(data, command);
        return;
    }
    const std::string file = (GetAppDirectory() + AfxLoadString(IDS_HELP_FILE_NAME).c_str()).str();
    // The main frame has no topic of its own and opens the contents. Any other id loses its base:
    // HID_BASE_RESOURCE + 334 opens topic 334.
    if (data == HID_BASE_RESOURCE + IDR_MAINFRAME)
        ::WinHelp(nullptr, file.c_str(), HELP_CONTENTS, 0);
    else
        ::WinHelp(nullptr, file.c_str(), HELP_CONTEXT, ULONG_PTR(DWORD(data - HID_BASE_RESOURCE)));
}

// ---- registry, version, folders ----

void CBPubApp::GetVersionString(CString& version) const
{
    version = kPagoraVersion;
}

BOOL CBPubApp::ReadInstallRoot(char* buffer, int size) const
{
    return ReadMachineValue(*this, IDS_INSTALL_ROOT, buffer, size);
}

BOOL CBPubApp::ReadDictionaryFolder(char* buffer, int size) const
{
    // One byte is held back for the separator that may be added. With a size of 10, a folder of 8
    // characters and its terminator fill 9 bytes, and the added slash makes it exactly 10.
    if (!ReadMachineValue(*this, IDS_DICTIONARIES, buffer, size - 1)) return FALSE;
    std::string folder = buffer;
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '/';
    if (int(folder.size()) >= size) return FALSE;
    std::snprintf(buffer, std::size_t(size), "%s", folder.c_str());
    return TRUE;
}

// Returns the number of CD drives found, but writes at most 10 letters and a terminator, so the
// caller's buffer needs 11 bytes and the count can exceed the letters.
int FindCDDrives(char* letters)
{
    char roots[256] = {};
    const DWORD length = GetLogicalDriveStrings(sizeof roots, roots);
    int found = 0, written = 0;
    // The roots follow one another, each with its own terminator, and an empty one ends the list.
    // A length that does not fit the buffer skips the loop; a failed call leaves the zeroed
    // buffer, which ends it at once.
    for (const char* root = roots; length < sizeof roots && *root; root += std::strlen(root) + 1) {
        if (GetDriveType(root) != DRIVE_CDROM) continue;
        ++found;
        if (written < 10) letters[written++] = root[0];
    }
    letters[written] = '\0';
    return found;
}

// Tries the program folder, then the install root, then each CD drive in turn, and returns the
// first folder that exists. An empty string means that none was found.
CString CBPubApp::FindQuickStartFolder(int kind) const
{
    // kind is added to the first string id of each name table, so it has to stay within 0 to 5.
    if (kind < 0 || kind > 5) return CString();
    const std::string first =
        GetAppDirectory().str() + AfxLoadString(IDS_QUICKSTART) + "\\" + AfxLoadString(IDS_KIND_NAMES + UINT(kind));
    if (DirectoryExists(first)) return CString(first.c_str());
    char root[1024] = {};
    if (ReadInstallRoot(root, sizeof root)) {
        // The registry value is joined as it stands, so it has to bring its own closing separator.
        const std::string second = std::string(root) + AfxLoadString(IDS_QUIKSTRT) + "\\" +
                                   AfxLoadString(IDS_KIND_SHORT_NAMES + UINT(kind)) + "\\";
        if (DirectoryExists(second)) return CString(second.c_str());
    }
    char drives[11] = {};
    FindCDDrives(drives);
    for (const char* letter = drives; *letter; ++letter) {
        const std::string third = std::string(1, *letter) + ":\\" + AfxLoadString(IDS_QUIKSTRT) + "\\" +
                                  AfxLoadString(IDS_KIND_SHORT_NAMES + UINT(kind)) + "\\";
        if (DirectoryExists(third)) return CString(third.c_str());
    }
    return CString();
}

// ---- printer defaults ----

void CBPubApp::SetPrinterOrientation(short orientation)
{
    AfxSetPrinterOrientation(orientation);
}

void CBPubApp::SetPrinterPaper(short paper, short orientation)
{
    DEVMODE& mode = AfxGetPrinterDeviceMode();
    // Assigned and not added to, so orientation and paper size are the only fields marked as set
    // afterwards. mode is a reference, so the change goes straight into the application's printer
    // settings.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
}
