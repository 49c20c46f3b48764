// The Change Style Set dialog (template 215): the style-set files listed, the chosen set on a page
// preview of the user's document or of the sample document, Prev and Next, Customize.
#include "pagora/app/ChangeStyleSetDlg.h"

#include "pagora/app/CurrentDocument.h"
#include "pagora/app/PubDoc.h"
#include "pagora/dialogs/BrowserPictures.h"
#include "pagora/dialogs/SidePictures.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/ProgramFolder.h"
#include "pagora/text/Page.h"
#include "pagora/text/StyleSetFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <filesystem>

namespace {

// Lets the user try style sets on a throwaway document before one is applied. The set being chosen
// is kept in styleSet; picking a name loads its file there, and RefreshPreview puts a copy of it
// into the preview document's layout, which the preview control draws. Prev, Next and a deletion
// in Customize end in the same selection handler as a click in the list. The control only borrows
// the layout, so it must be detached before the preview document is replaced or destroyed.
constexpr WORD kOnePageWithOverflowMarks = 8;
constexpr UINT kArchiveBuffer = 4096;

// The wait cursor while a preview document is made, the arrow again after.
class WaitCursor {
public:
    WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    // Runs on every way out of the scope, early returns and exceptions included; the arrow serves
    // where no earlier cursor was known.
    ~WaitCursor() { ::SetCursor(previous_ ? previous_ : ::LoadCursor(nullptr, IDC_ARROW)); }
    // A copy would put the old cursor back a second time, so copying is barred.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
};


}  // namespace

void RegisterChangeStyleSetDialog()
{
    RegisterSidePictures();
    RegisterBrowserPictures();
    RegisterCustomizeStyleSetDialog();
    // The list box sorts its entries, so Prev and Next follow alphabetical order rather than the
    // order in which names are added. WS_GROUP on the first radio button and on the check box
    // after the second bounds the pair, which the radio exchange needs to number them 0 and 1.
    RegisterDialog(
        IDD_CHANGE_STYLE_SET,
        DialogTemplate{
            .caption = "Change Style Set",
            .cx = 376,
            .cy = 196,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 40, 184),
                LText("&Style Sets:", -1, 54, 6, 104, 10),
                ListBox(IDC_CSS_LIST, 54, 17, 104, 106, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                Control("&Prev", IDC_CSS_PREV, "button", BS_OWNERDRAW | WS_TABSTOP, 54, 127, 50, 14),
                Control("&Nextr", IDC_CSS_NEXT, "button", BS_OWNERDRAW | WS_TABSTOP, 108, 127, 50, 14),
                LText("Chosen Style Set:", -1, 54, 150, 104, 10),
                EditText(IDC_CSS_NAME, 54, 161, 104, 13, ES_LEFT | ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                Control("", IDC_CSS_PREVIEW, "static", SS_BLACKFRAME, 166, 6, 112, 140),
                AutoRadioButton("View &My Document", IDC_CSS_VIEW_MINE, 166, 151, 112, 10, WS_GROUP | WS_TABSTOP),
                AutoRadioButton("View a S&ample Document", IDC_CSS_VIEW_SAMPLE, 166, 163, 112, 10),
                AutoCheckBox("&Retain Manual Changes", IDC_CSS_RETAIN, 166, 179, 112, 10, WS_GROUP | WS_TABSTOP),
                DefPushButton("OK", IDOK, 286, 6, 84, 14, WS_GROUP),
                PushButton("Cancel", IDCANCEL, 286, 24, 84, 14),
                PushButton("&Help", ID_HELP_BUTTON, 286, 42, 84, 14),
                PushButton("&Customize Style Set...", IDC_CSS_CUSTOMIZE, 286, 68, 84, 14),
            }});
}

BEGIN_MESSAGE_MAP(CBChangeStyleSetDlg, CBPropertyDialog)
ON_BN_CLICKED(IDC_CSS_CUSTOMIZE, OnCustomize)
ON_CONTROL(LBN_SELCHANGE, IDC_CSS_LIST, OnSelChangeStyleSet)
ON_BN_CLICKED(IDC_CSS_VIEW_MINE, OnViewMyDocument)
ON_BN_CLICKED(IDC_CSS_VIEW_SAMPLE, OnViewSample)
ON_BN_CLICKED(IDC_CSS_NEXT, OnNextStyleSet)
ON_BN_CLICKED(IDC_CSS_PREV, OnPrevStyleSet)
END_MESSAGE_MAP()

CBChangeStyleSetDlg::CBChangeStyleSetDlg(const CBStyleSet& set, CBPubDoc& doc, CWnd* parent)
    : CBPropertyDialog(IDD_CHANGE_STYLE_SET, IDB_SIDE_STYLES, parent),
      styleSetFolder(GetStyleSetFolder()),
      document(doc)
{
    // The dialog works on its own copy, so the caller's set stays unchanged whatever is chosen
    // here.
    styleSet.CopyFrom(set);
    previewDocument = BuildPreviewDocument(document);
}

// Members are destroyed in reverse order of declaration, so the preview document goes before the
// preview control; detaching first keeps the control from holding a pointer to a dead layout.
CBChangeStyleSetDlg::~CBChangeStyleSetDlg()
{
    preview.SetPageFormat(nullptr, kOnePageWithOverflowMarks);
}

void CBChangeStyleSetDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CSS_PREVIEW, preview);
    DDX_Radio(dx, IDC_CSS_VIEW_MINE, previewMode);
    DDX_Check(dx, IDC_CSS_RETAIN, retainManualChanges);
    DDX_LBString(dx, IDC_CSS_LIST, selectedName);
}

BOOL CBChangeStyleSetDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which ties the preview member to its window, so
    // it precedes the use of the preview below.
    CBPropertyDialog::OnInitDialog();
    FillStyleSetList();
    preview.SetPageFormat(previewDocument ? &previewDocument->m_layout : nullptr, kOnePageWithOverflowMarks);
    prevButton.AutoLoad(IDC_CSS_PREV, this);
    nextButton.AutoLoad(IDC_CSS_NEXT, this);
    return TRUE;
}

void CBChangeStyleSetDlg::ShowName()
{
    ::SetDlgItemText(m_hWnd, IDC_CSS_NAME, StyleSetShownName(styleSet).c_str());
}

// Redrawing is off while the list is refilled, to avoid flicker. Without a style-set folder, the
// list and the name field stay empty.
void CBChangeStyleSetDlg::FillStyleSetList()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_CSS_LIST);
    ::SendMessage(list, WM_SETREDRAW, FALSE, 0);
    List(LB_RESETCONTENT);
    ::SetDlgItemText(m_hWnd, IDC_CSS_NAME, "");
    if (!GetStyleSetFolder().empty()) {
        for (const std::string& name : StyleSetNames(GetStyleSetFolder())) List(LB_ADDSTRING, 0, LPARAM(name.c_str()));
        const std::string shown = StyleSetShownName(styleSet);
        ShowName();
        // The search starts at the top and matches the beginning of an entry, ignoring case; in
        // the sorted list an exact name comes before longer names that begin with it.
        List(LB_SELECTSTRING, WPARAM(-1), LPARAM(shown.c_str()));
    }
    ::SendMessage(list, WM_SETREDRAW, TRUE, 0);
}

BOOL CBChangeStyleSetDlg::LoadStyleSet(const std::string& fileName)
{
    if (GetStyleSetFolder().empty()) return FALSE;
    return styleSet.LoadFromFile(fileName, TRUE);
}

void CBChangeStyleSetDlg::OnSelChangeStyleSet()
{
    // Fetches the selected name from the list, along with the radio and check box states. With
    // nothing selected the name is empty and the current set is kept.
    UpdateData(TRUE);
    if (selectedName.IsEmpty()) return;
    // The shown name changes only when the file loaded; the preview is refreshed either way.
    if (LoadStyleSet(selectedName.str() + ".ss")) ShowName();
    RefreshPreview(false);
}

// A full refresh hands the control the layout of a newly made document; otherwise the layout is
// the same one and a repaint is enough. Without a document the preview is emptied.
void CBChangeStyleSetDlg::RefreshPreview(bool full)
{
    if (!previewDocument) {
        preview.SetPageFormat(nullptr, kOnePageWithOverflowMarks);
        return;
    }
    // The layout gets its own copy of the set and gives back the one it held, which is deleted
    // here, so repeated choices do not pile up sets.
    delete previewDocument->m_layout.ReplaceStyleSet(new CBStyleSet(styleSet), TRUE);
    if (full)
        preview.SetPageFormat(&previewDocument->m_layout, kOnePageWithOverflowMarks);
    else if (preview.m_hWnd)
        preview.Invalidate(TRUE);
}

std::unique_ptr<CBPubDoc> CBChangeStyleSetDlg::BuildPreviewDocument(CBPubDoc& user)
{
    WaitCursor wait;
    // Stands before the copy is made, so that its scope covers both creating and loading the
    // document.
    KeepCurrentDocument keep;
    auto copy = std::make_unique<CBPubDoc>();
    try {
        CMemFile file(1024);
        {
            // The storing archive has its own block, so it is closed and gone before the file is
            // read. Closing writes out what is still in its buffer; without that the end of the
            // document would be missing.
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            user.StoreCopy(ar);
            ar.Close();
        }
        // Storing leaves the position at the end of the file, where loading would find nothing.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        copy->Serialize(ar);
        ar.Close();
    } catch (CArchiveException& e) {
        // An archive error is reported to the user, a file error is not; both give no preview, and
        // the half-loaded copy is freed with its pointer.
        ReportArchiveError(e);
        return nullptr;
    } catch (CFileException&) {
        return nullptr;
    }
    CBLayoutManager& layout = copy->m_layout;
    // Goes from the last page down, so a removal never shifts the numbers still to come: with four
    // pages, 4, 3 and 2 go and page 1 stays. Each removed page is handed over and must be deleted
    // here.
    for (int n = layout.GetPageCount(); n >= 2; --n) delete layout.RemovePage(layout.GetPageIdByNumber(n));
    // Comes after the pages, whose removal can leave stories empty.
    layout.RemoveEmptyStories();
    return copy;
}

std::unique_ptr<CBPubDoc> CBChangeStyleSetDlg::OpenSampleDocument()
{
    const std::string path = MapPath((GetAppDirectory() + "Sample.nbk").str());
    std::error_code error;
    // With the error code given, a failed lookup does not throw and counts as a missing file.
    if (!std::filesystem::exists(path, error)) return nullptr;
    WaitCursor wait;
    KeepCurrentDocument keep;
    auto sample = std::make_unique<CBPubDoc>();
    // These settings must be in place before the document is opened.
    sample->m_includeGraphics = 1;
    sample->m_includeText = 1;
    sample->m_quietErrors = 1;
    if (!sample->OnOpenDocument(path.c_str())) return nullptr;
    return sample;
}

void CBChangeStyleSetDlg::OnViewMyDocument()
{
    // Clicking the mode already shown does not rebuild its document.
    if (previewMode == 0) return;
    previewMode = 0;
    preview.SetPageFormat(nullptr, kOnePageWithOverflowMarks);
    // Frees the old document before the next is built, so the two are never held together; plain
    // assignment would build the new one first.
    previewDocument.reset();
    previewDocument = BuildPreviewDocument(document);
    RefreshPreview(true);
}

void CBChangeStyleSetDlg::OnViewSample()
{
    if (previewMode != 0) return;
    previewMode = 1;
    preview.SetPageFormat(nullptr, kOnePageWithOverflowMarks);
    previewDocument.reset();
    // If the sample cannot be opened the pointer is null, and the refresh leaves the preview
    // empty.
    previewDocument = OpenSampleDocument();
    RefreshPreview(true);
}

void CBChangeStyleSetDlg::Step(int by)
{
    const int i = int(List(LB_GETCURSEL));
    const int count = int(List(LB_GETCOUNT));
    // With five sets, Next at index 4 and Prev at index 0 beep. With nothing selected the index is
    // -1: Next goes to entry 0 and Prev beeps. An empty list beeps both ways.
    if ((by > 0 && i >= count - 1) || (by < 0 && i < 1)) {
        ::MessageBeep(MB_ICONQUESTION);
        return;
    }
    List(LB_SETCURSEL, WPARAM(i + by));
    // Setting the selection by message sends no change notification, so the handler is called
    // directly.
    OnSelChangeStyleSet();
}

void CBChangeStyleSetDlg::OnCustomize()
{
    CBCustomizeStyleSetDlg customize(styleSet);
    // Noted before the dialog runs, because refilling the list loses the old position.
    const int at = int(List(LB_GETCURSEL));
    const INT_PTR result = customize.DoModal();
    if (result == IDOK) {
        styleSet.CopyFrom(customize.WorkingSet());
        FillStyleSetList();
        RefreshPreview(false);
    } else if (result == kStyleSetDeleted) {
        FillStyleSetList();
        // The next set moves up into the deleted one's place. If the last of five was deleted,
        // index 4 no longer exists and 3 is taken; if the only set was deleted, -1 clears the
        // selection and the handler returns at the empty name.
        if (List(LB_SETCURSEL, WPARAM(at)) == LB_ERR) List(LB_SETCURSEL, WPARAM(at - 1));
        OnSelChangeStyleSet();
    }
}
