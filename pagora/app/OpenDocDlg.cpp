// CBOpenDocDlg: the program's Open dialog.
#include "pagora/app/OpenDocDlg.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/CurrentDocument.h"
#include "pagora/app/DocPreview.h"
#include "pagora/app/PubDoc.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Windows.h"

#include <sys/stat.h>

// Runs the Open dialog's side panel: picks the starting folder, shows the selected file's stored
// picture and description, and keeps the three switches. The constructor prepares the file
// dialog's settings, OnInitDone attaches the picture control, and a change of selection then loads
// a new picture that ShowPicture puts up or hides. The bitmaps belong to the dialog and not to the
// control, so a preview is taken off the control before it is deleted. RegisterOpenDocTemplate has
// to run before a dialog is shown, since the constructor names that template by its number.
BEGIN_MESSAGE_MAP(CBOpenDocDlg, CFileDialog)
ON_BN_CLICKED(IDC_SHOW_PREVIEW, OnShowPreview)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
CString& Folder()
{
    static CString folder;
    return folder;
}


// A grey page saying there is nothing to show.
HBITMAP MakeNoPreviewPicture()
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 133, 172);
    ::ReleaseDC(nullptr, screen);
    // A bitmap must be selected into the memory DC to be drawn on; the old one goes back before
    // the DC is deleted, which leaves the picture free for its owner.
    HGDIOBJ old = ::SelectObject(dc, picture);
    RECT all{0, 0, 133, 172};
    ::FillRect(dc, &all, reinterpret_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FrameRect(dc, &all, reinterpret_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(128, 128, 128));
    RECT text{0, 76, 133, 96};
    ::DrawText(dc, "No preview", -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return picture;
}
}  // namespace

void RegisterOpenDocTemplate()
{
    RegisterDialog(IDD_OPEN_TEMPLATE,
                   DialogTemplate{.caption = "",
                                  .cx = 124,
                                  .cy = 172,
                                  .style = WS_CHILD,
                                  .controls = {Control("", IDC_PREVIEW_FRAME, "static", SS_BLACKFRAME, 2, 6, 118, 110),
                                               Control("", IDC_PREVIEW, "static", SS_BITMAP, 4, 8, 114, 106),
                                               LText("", IDC_DESCRIPTION, 2, 120, 118, 24, SS_NOPREFIX),
                                               CheckBox("Include &Graphics", IDC_INCLUDE_GRAPHICS, 2, 128 + 20, 80, 10),
                                               CheckBox("Include Te&xt", IDC_INCLUDE_TEXT, 2, 140 + 20, 80, 10),
                                               CheckBox("Show &Preview", IDC_SHOW_PREVIEW, 64, 140 + 20, 60, 10)}});
    RegisterBitmap(IDB_NO_PREVIEW, MakeNoPreviewPicture);
}

const CString& CBOpenDocDlg::InitialFolder()
{
    return Folder();
}

CBOpenDocDlg::CBOpenDocDlg(CBPubDoc* doc) : CFileDialog(TRUE), document(doc)
{
    const std::string current = GetCurrentDocumentPath();
    std::string folder = ExtractFilePath(current);
    CStringArray names;
    if (folder.empty() || !FindFiles((folder + "*.*").c_str(), names))
        folder = MapPath((GetAppDirectory() + "User Documents").str());
    Folder() = folder.c_str();
    m_folderText = folder;
    m_filterText = AfxLoadString(IDS_OPEN_FILTER);
    m_filter = m_filterText;
    // Points into m_folderText, a member so that the text lives as long as the dialog; assigning
    // to it later could leave this pointer stale.
    m_ofn.lpstrInitialDir = m_folderText.c_str();
    m_ofn.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_OPEN_TEMPLATE);
}

CBOpenDocDlg::~CBOpenDocDlg()
{
    if (previewBitmap) ::DeleteObject(previewBitmap);
    if (m_noPreviewPicture) ::DeleteObject(m_noPreviewPicture);
}

void CBOpenDocDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_INCLUDE_GRAPHICS, includeGraphics);
    DDX_Check(dx, IDC_INCLUDE_TEXT, includeText);
    DDX_Check(dx, IDC_SHOW_PREVIEW, showPreview);
}

void CBOpenDocDlg::OnInitDone()
{
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    if (!m_preview.GetBitmap()) {
        // The control does not own what it shows: the picture loaded here is
        // the dialog's, kept across its showings and deleted with it.
        if (!m_noPreviewPicture)
            m_noPreviewPicture = ::LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_NO_PREVIEW));
        m_preview.SetBitmap(m_noPreviewPicture);
    }
    // Remembered as the picture to fall back on when there is no preview or Show Preview is off.
    templatePicture = m_preview.GetBitmap();
}

void CBOpenDocDlg::ShowPicture()
{
    if (!m_preview.m_hWnd) return;
    m_preview.SetBitmap(showPreview && previewBitmap ? previewBitmap : templatePicture);
    m_preview.Invalidate();
}

void CBOpenDocDlg::OnFileNameChange()
{
    if (previewBitmap) {
        m_preview.SetBitmap(templatePicture);
        ::DeleteObject(previewBitmap);
        previewBitmap = nullptr;
    }
    const std::string path = GetPathName().str();
    struct stat st {};
    CString description;
    // A folder, an empty name or a missing file fails this test and ends with an empty description
    // and the template's picture.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // The paths are compared as plain text, so the same file spelled differently is read
        // through its path instead.
        if (document && document->GetPathName().str() == path)
            previewBitmap = CBDocPreview::LoadFromStorage(document->GetRootStorage(), description);
        else
            previewBitmap = CBDocPreview::LoadFromFile(path.c_str(), description);
    }
    ::SetDlgItemText(m_hWnd, IDC_DESCRIPTION, description.str().c_str());
    ShowPicture();
}

void CBOpenDocDlg::OnShowPreview()
{
    // The flag is flipped here and the box set to match, so the new state counts at once, without
    // a data exchange.
    showPreview = !showPreview;
    ::CheckDlgButton(m_hWnd, IDC_SHOW_PREVIEW, showPreview ? BST_CHECKED : BST_UNCHECKED);
    ShowPicture();
}

BOOL CBOpenDocDlg::OnFileNameOK()
{
    // A nonzero result keeps the dialog open, so a failed exchange stops the name from being
    // accepted.
    return !UpdateData(TRUE);
}

void CBOpenDocDlg::OnDestroy()
{
    // Takes the preview off before the control goes away; the bitmap itself stays until the next
    // selection change or the destructor.
    if (m_preview.m_hWnd) m_preview.SetBitmap(templatePicture);
    Default();
}

CString CBOpenDocDlg::GetDescriptionText() const
{
    char text[512] = {};
    if (m_hWnd) ::GetDlgItemText(m_hWnd, IDC_DESCRIPTION, text, sizeof text);
    return CString(text);
}

HBITMAP CBOpenDocDlg::GetShownPicture() const
{
    return m_preview.m_hWnd ? m_preview.GetBitmap() : nullptr;
}
