// The Graphics Browser dialog: its template, the start-up listing after the
// first paint, the library, shape and graphic lists, Start and Stop Search,
// the preview and what OK and Cancel hand back.

#include "pagora/dialogs/GraphicsBrowserDlg.h"

#include "pagora/art/ArtLibrary.h"
#include "pagora/art/Palettes.h"
#include "pagora/dialogs/BrowserPictures.h"
#include "pagora/dialogs/CategoryKeywordsDlg.h"
#include "pagora/dialogs/GraphicsSearch.h"
#include "pagora/dialogs/SearchPass.h"
#include "platform/base/Text.h"
#include "platform/keyword/KeywordQuery.h"
#include "platform/keyword/KeywordSearch.h"
#include "platform/base/Paths.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/File.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MfcExceptions.h"
#include "platform/win/Resources.h"

#include <cstdio>

using namespace graphicsbrowser;

namespace {

// The order is the shape numbering: OnInitDialog adds the names in this order and OnShapeChange
// takes the combo index as the shape. The combo has no CBS_SORT, which would break that match.
const char* const kShapeNames[] = {"Square Graphics", "Row Graphics", "Column Graphics", "Any Graphic Shape"};
constexpr UINT IDS_UNABLE_TO_OPEN_GRAPHIC = 3086, IDS_NO_GRAPHIC_FOUND = 3087, IDS_FILE_IN_USE = 3089;
// The filters stand in the order of the shape names, since OtherLibraries picks one by shape
// number plus one.
constexpr const char* kLibraryFilter =
    "Square Graphics (*.vym)|*.vym|Row Graphics (*.xod)|*.xod|Column Graphics (*.qiw)|*.qiw|Graphics Libraries "
    "(*.vym;*.xod;*.qiw)|*.vym;*.xod;*.qiw||";
const char* const kDefaultLibraryNames[] = {"*.VYM", "*.XOD", "*.QIW", "*.VYM;*.XOD;*.QIW"};

}  // namespace

// The dialog posts WM_GB_START_LISTING and WM_GB_START_SEARCH to itself, so long passes start from
// the message loop and not inside the paint or the combo notification that asked for them.
BEGIN_MESSAGE_MAP(CBGraphicsBrowserDlg, CBDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_GB_START_LISTING, OnStartListing)
ON_MESSAGE(WM_GB_START_SEARCH, OnStartSearchMessage)
ON_MESSAGE(WM_DEVICECHANGE, OnDeviceChange)
ON_CONTROL(CBN_SELCHANGE, IDC_GB_SHAPES, OnShapeChange)
ON_CONTROL(CBN_SELCHANGE, IDC_GB_LIBRARIES, OnLibraryChange)
ON_CONTROL(LBN_SELCHANGE, IDC_GB_GRAPHICS, OnGraphicChange)
ON_CONTROL(LBN_DBLCLK, IDC_GB_GRAPHICS, OnOK)
ON_BN_CLICKED(IDC_GB_NEXT, OnNext)
ON_BN_CLICKED(IDC_GB_PREV, OnPrev)
ON_BN_CLICKED(IDC_GB_START_SEARCH, OnStartSearch)
ON_BN_CLICKED(IDC_GB_HELP, OnHelp)
ON_BN_CLICKED(IDC_GB_KEYWORDS, OnKeywords)
ON_BN_CLICKED(IDC_GB_CLEAR_SEARCH, OnClearSearch)
ON_CONTROL(EN_CHANGE, IDC_GB_KEYWORD_EDIT, OnKeywordsChange)
END_MESSAGE_MAP()

void RegisterGraphicsBrowser()
{
    // The strings, the pictures and the category dialogs have to be known before the browser
    // opens, as its message boxes, buttons and Keywords command draw on them.
    RegisterDialogStrings();
    RegisterBrowserPictures();
    RegisterCategoryDialogs();
    RegisterString(IDS_UNABLE_TO_OPEN_GRAPHIC, "Unable to open graphic.");
    RegisterString(IDS_NO_GRAPHIC_FOUND, "No Graphic Found.");
    RegisterString(IDS_FILE_IN_USE, "The file you are trying to access is in use.  Press Retry to try again.");
    // Neither the graphic list nor the combos have a sort style: their rows must stay where the
    // code puts them, because row numbers are used as indices. WS_GROUP on "Match any word" and
    // again on "Keywords..." bounds the radio pair, so that checking one clears the other.
    RegisterDialog(
        IDD_GRAPHICS_BROWSER,
        DialogTemplate{
            .caption = "Graphics Browser",
            .cx = 330,
            .cy = 236,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {LText("&Library:", -1, 6, 6, 60, 9),
                         ComboBox(IDC_GB_LIBRARIES, 6, 16, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                         LText("&Shape:", -1, 6, 34, 60, 9),
                         ComboBox(IDC_GB_SHAPES, 6, 44, 150, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                         LText("&Graphics:", -1, 6, 62, 60, 9),
                         ListBox(IDC_GB_GRAPHICS, 6, 72, 150, 104, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                         LText("", IDC_GB_STATUS, 6, 180, 150, 9),
                         LText("Key&words:", -1, 6, 196, 60, 9),
                         EditText(IDC_GB_KEYWORD_EDIT, 6, 206, 150, 13),
                         AutoRadioButton("Match &any word", IDC_GB_MATCH_ANY, 166, 196, 100, 10, WS_GROUP | WS_TABSTOP),
                         AutoRadioButton("Match a&ll words", IDC_GB_MATCH_ALL, 166, 208, 100, 10),
                         PushButton("&Keywords...", IDC_GB_KEYWORDS, 274, 192, 50, 14, WS_GROUP),
                         PushButton("&Clear Search", IDC_GB_CLEAR_SEARCH, 274, 210, 50, 14),
                         Control("", IDC_GB_PREVIEW, "static", SS_BLACKFRAME, 166, 16, 100, 100),
                         Control("", IDC_GB_ANIMATION, "static", 0, 200, 50, 32, 32),
                         Control("&Prev", IDC_GB_PREV, "button", BS_OWNERDRAW | WS_TABSTOP, 166, 122, 48, 14),
                         Control("&Next", IDC_GB_NEXT, "button", BS_OWNERDRAW | WS_TABSTOP, 218, 122, 48, 14),
                         PushButton("Start Search", IDC_GB_START_SEARCH, 166, 144, 100, 14),
                         DefPushButton("OK", IDOK, 274, 16, 50, 14),
                         PushButton("Cancel", IDCANCEL, 274, 34, 50, 14),
                         PushButton("&Help", IDC_GB_HELP, 274, 52, 50, 14)}});
}

// Lives until the program ends and is shared by all browser dialogs: a library added through
// OtherLibraries in one dialog is passed to FindLibraries when the next one opens.
std::vector<std::string>& ExtraGraphicsLibraries()
{
    static std::vector<std::string> extra;
    return extra;
}

CBGraphicsBrowserDlg::CBGraphicsBrowserDlg(CWnd* parent) : CBDialog(IDD_GRAPHICS_BROWSER, 0, parent)
{
    // Reads made through reader_ first ask MayOpen, so a library in use brings up the Retry
    // message even in the middle of a listing; giving up there makes the read fail like any other.
    reader_ = [this](const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit) {
        return MayOpen(path) && ReadLibraryFile(path, bytes, limit);
    };
}

// Asks again as long as the file is in use and the user presses Retry; any other answer gives
// false. True tells only that the file was free at the check, so the open that follows still needs
// its own test.
bool CBGraphicsBrowserDlg::MayOpen(const std::string& path)
{
    while (FileInUse(path))
        if (AfxMessageBox(IDS_FILE_IN_USE, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) return false;
    return true;
}

BOOL CBGraphicsBrowserDlg::OnInitDialog()
{
    // The base call comes first because the subclassing and the messages below need the controls
    // to exist. No library is looked for here; that waits for the first paint.
    CBDialog::OnInitDialog();
    searchpass::AttachPrevNext(m_hWnd, prevButton, IDC_GB_PREV, nextButton, IDC_GB_NEXT);
    animation.SubclassDlgItem(IDC_GB_ANIMATION, this);
    // The owner is set before the window is subclassed, so a paint reaching the frame already
    // finds the dialog that draws for it.
    previewFrame.owner = this;
    previewFrame.SubclassDlgItem(IDC_GB_PREVIEW, this);
    animation.Close();
    for (const char* name : kShapeNames) ::SendDlgItemMessage(m_hWnd, IDC_GB_SHAPES, CB_ADDSTRING, 0, LPARAM(name));
    // A shape from the caller outside the known range becomes kShapeAny, since it is used next as
    // a combo index.
    if (shape < kShapeSquare || shape > kShapeAny) shape = kShapeAny;
    ::SendDlgItemMessage(m_hWnd, IDC_GB_SHAPES, CB_SETCURSEL, WPARAM(shape), 0);
    ::CheckDlgButton(m_hWnd, IDC_GB_MATCH_ANY, BST_CHECKED);
    ::SetDlgItemText(m_hWnd, IDC_GB_KEYWORD_EDIT, keywords.c_str());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_CLEAR_SEARCH), !keywords.empty());
    return TRUE;
}

std::string CBGraphicsBrowserDlg::ComboText(int index) const
{
    // Zeroed first, so the result is an empty string when the message writes nothing, as for an
    // index that is not in the list.
    char text[300] = {};
    ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
    return text;
}

std::string CBGraphicsBrowserDlg::GraphicText(int index) const
{
    char text[300] = {};
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETTEXT, WPARAM(index), LPARAM(text));
    return text;
}

void CBGraphicsBrowserDlg::OnPaint()
{
    if (!firstPaintDone) {
        // Set before the base paints, so that a paint arriving meanwhile cannot post the listing a
        // second time. Posting it lets the dialog appear before the search for libraries begins.
        firstPaintDone = TRUE;
        CBDialog::OnPaint();
        PostMessage(WM_GB_START_LISTING, 0, 0);
        return;
    }
    CBDialog::OnPaint();
}

BEGIN_MESSAGE_MAP(CBPreviewFrame, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CBPreviewFrame::OnPaint()
{
    // Constructed even without an owner: CPaintDC validates the update region, and without that
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (owner) owner->DrawPreview(dc);
}

LRESULT CBGraphicsBrowserDlg::OnStartListing(WPARAM, LPARAM)
{
    Busy(true);
    // Works on a copy, so the caller's sources stay as they were given while the program-wide
    // extra libraries are added for this listing.
    LibrarySources found = sources;
    found.extraLibraries = ExtraGraphicsLibraries();
    libraries = FindLibraries(found);
    FillLibraryList();
    // From here on OnDeviceChange reacts to media; before this there is no library list for it to
    // refresh.
    listed_ = true;
    Busy(false);
    OnLibraryChange();
    return 0;
}

LRESULT CBGraphicsBrowserDlg::OnStartSearchMessage(WPARAM, LPARAM)
{
    // A new choice of library, shape or media while a listing runs: that
    // listing stops and the list is made again for the choice.
    if (searching) relistPending_ = true;
    // While a listing runs, this call only asks it to stop. The OnStartSearch that is running it,
    // further down the stack, then finds relistPending_ set and posts the message again.
    OnStartSearch();
    return 0;
}

void CBGraphicsBrowserDlg::FillLibraryList()
{
    // Entry 0 stands for all libraries. That it was selected is noted before list_ is replaced,
    // and an empty list (the first filling) does not count as such a choice.
    LibraryListRequest request{.shape = shape,
                               .allWasSelected = list_.selection == 0 && !list_.entries.empty(),
                               .presetLibrary = presetLibrary,
                               .productName = productName};
    list_ = graphicsbrowser::FillLibraryList(libraries, request, reader_);
    // Taken back from the request, so the next filling starts with whatever preset this one left.
    presetLibrary = request.presetLibrary;
    ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_RESETCONTENT, 0, 0);
    // The combo repeats list_.entries row for row; an index into one is an index into the other,
    // and later insertions must be made in both.
    for (const std::string& entry : list_.entries)
        ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_ADDSTRING, 0, LPARAM(entry.c_str()));
    ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_SETCURSEL, WPARAM(list_.selection), 0);
    // Handlers of waiting messages can run in here, so a caller must not assume that nothing else
    // happened during the filling.
    PumpWindowMessages();
}

void CBGraphicsBrowserDlg::OnShapeChange()
{
    shape = int(::SendDlgItemMessage(m_hWnd, IDC_GB_SHAPES, CB_GETCURSEL, 0, 0));
    FillLibraryList();
    // Called directly because CB_SETCURSEL sends no CBN_SELCHANGE: the new selection made by
    // FillLibraryList would otherwise start no search.
    OnLibraryChange();
}

void CBGraphicsBrowserDlg::OnLibraryChange()
{
    const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_GETCURSEL, 0, 0));
    const int count = int(::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_GETCOUNT, 0, 0));
    // The last entry is no library but the way to the file dialog: with 5 entries, index 4 opens
    // it. A single entry is never taken for it.
    if (count > 1 && selection == count - 1) OtherLibraries();
    // Read again, since OtherLibraries leaves another entry selected, whether a file was chosen or
    // the dialog cancelled.
    list_.selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_GETCURSEL, 0, 0));
    PostMessage(WM_GB_START_SEARCH, 0, 0);
}

// Keeps the combo and list_.selection in step. It starts no search by itself, so the caller has to
// see to that when the choice matters to the graphic list.
void CBGraphicsBrowserDlg::SelectLibraryEntry(int index)
{
    ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_SETCURSEL, WPARAM(index), 0);
    list_.selection = index;
}

// Asks for a library file until one is accepted or the user cancels. An accepted library is
// selected if its display name is already listed, otherwise it is added; after Cancel a real entry
// replaces the selected last one. The search for the new selection is posted by OnLibraryChange on
// return.
void CBGraphicsBrowserDlg::OtherLibraries()
{
    const int kind = shape >= kShapeSquare && shape <= kShapeAny ? shape : kShapeAny;
    CFileDialog dialog(
        TRUE, nullptr, kDefaultLibraryNames[kind], OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kLibraryFilter, this);
    // Filter indices count from 1: shape number 1 starts with "*.XOD" and filter 2, "Row
    // Graphics".
    dialog.m_ofn.nFilterIndex = DWORD(kind + 1);
    std::string folder;  // asked again, the dialog opens where the user was
    while (dialog.DoModal() == IDOK) {
        const std::string path = dialog.GetPathName().str();
        folder = ExtractFilePath(path);
        // m_ofn keeps only the pointer, so the folder string is declared outside the loop and must
        // live until the next DoModal.
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        const int fileShape = ShapeOfLibrary(path);
        if (fileShape < 0) {
            AfxMessageBox("The Quirell Nesbrik does not support files of this type.", MB_ICONEXCLAMATION);
            continue;
        }
        std::string name;
        // The name is read only once the file has proved to be a library; it is what the combo
        // shows and what the search below compares.
        if (!IsArtLibrary(path, reader_) || !ReadDisplayName(path, name)) {
            AfxMessageBox("Invalid Library File.", MB_ICONEXCLAMATION);
            continue;
        }
        // The shape follows the file before the list is refilled, so the entries are those of the
        // file's own kind when its name is looked for.
        shape = fileShape;
        ::SendDlgItemMessage(m_hWnd, IDC_GB_SHAPES, CB_SETCURSEL, WPARAM(shape), 0);
        FillLibraryList();
        const auto listed = std::find(list_.entries.begin(), list_.entries.end(), name);
        if (listed != list_.entries.end()) {
            SelectLibraryEntry(int(listed - list_.entries.begin()));
            return;
        }
        // Goes in behind entry 0 and ahead of the closing file-dialog entry, in list_.entries and
        // in the combo alike, so that the last row keeps its meaning.
        list_.entries.insert(list_.entries.begin() + 1, name);
        ::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_INSERTSTRING, 1, LPARAM(name.c_str()));
        SelectLibraryEntry(1);
        libraries.push_back(path);
        ExtraGraphicsLibraries().push_back(path);
        return;
    }
    // Cancelled: the first entry beginning with the product name's first five characters is
    // selected, case ignored, so "Abcdefg" would look for "Abcde". Without a match it is entry 1.
    int selection = 1;
    const std::string product = productName.substr(0, 5);
    for (std::size_t i = 0; i < list_.entries.size(); ++i)
        if (BeginsWithNoCase(list_.entries[i], product)) {
            selection = int(i);
            break;
        }
    SelectLibraryEntry(selection);
}

LRESULT CBGraphicsBrowserDlg::OnDeviceChange(WPARAM event, LPARAM data)
{
    // The data is null for some device events, hence the test of the pointer before its type is
    // read. Only volumes matter here.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    const bool volume = header && header->dbch_devicetype == DBT_DEVTYP_VOLUME;
    if (volume && listed_ && (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE)) {
        // A listing runs: its entries point into `libraries`, which must not
        // change under it. The change is taken once it ends.
        if (searching)
            mediaPending_ |= event == DBT_DEVICEARRIVAL ? 2 : 1;
        else
            MediaChanged(event == DBT_DEVICEARRIVAL);
    }
    return Default();
}

void CBGraphicsBrowserDlg::MediaChanged(bool arrival)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // The selection is remembered by its text, because the refilled list may hold the same library
    // at another index.
    const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_LIBRARIES, CB_GETCURSEL, 0, 0));
    const std::string selected = selection >= 0 ? ComboText(selection) : std::string();
    // Copied before the drives are added and the list is filled, so the comparison below notices a
    // change from either step.
    const std::vector<std::string> before = libraries;
    if (arrival) AddCDDriveLibraries(sources.cdDrives, libraries);
    FillLibraryList();
    const auto kept = std::find(list_.entries.begin(), list_.entries.end(), selected);
    if (kept != list_.entries.end()) SelectLibraryEntry(int(kept - list_.entries.begin()));
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The graphic list's entries name their libraries by index: when the
    // libraries changed, it is built again, keeping the chosen graphic.
    if (libraries != before) {
        const int graphic = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
        const int count = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0));
        // The last row is the closing kNoGraphic entry and no graphic to come back to: of 5 rows
        // only 0 to 3 are remembered. RebuildGraphicList uses the name up in the pass posted next.
        if (graphic >= 0 && graphic < count - 1) presetGraphic = GraphicText(graphic);
        PostMessage(WM_GB_START_SEARCH, 0, 0);
    }
}

// Start Search is left out on purpose: during a pass it is the stop button. OK and Cancel are
// included so that a click on them cannot end the dialog while the pass is still on the stack.
void CBGraphicsBrowserDlg::EnableCommands(BOOL enable)
{
    for (int id : {IDOK, IDCANCEL, IDC_GB_HELP, IDC_GB_KEYWORDS}) ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CBGraphicsBrowserDlg::Busy(bool on)
{
    // The animation stands in the preview's place; the list and the preview
    // take no input meanwhile, and Start Search (disabled by a stop) comes back.
    searchpass::ShowBusy(m_hWnd, animation, IDC_GB_PREVIEW, on);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_GRAPHICS), !on);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_PREVIEW), !on);
    // Commands are given back here but not taken away: OnStartSearch disables them itself before a
    // pass, and the first listing runs without doing so.
    if (!on) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_START_SEARCH), TRUE);
        EnableCommands(TRUE);
    }
}

// Serves as both start and stop. A pass pumps messages, so a second call can arrive inside the
// first; it ends the pass through the shared searching flag, and the outer call then deals with
// whatever was put off meanwhile.
void CBGraphicsBrowserDlg::OnStartSearch()
{
    // The dialog owns result until it closes with OK; nulling the pointer keeps OnOK and OnCancel
    // from deleting it twice.
    delete result;
    result = nullptr;
    // A stop disables Start Search until the pass has ended (Busy gives it back).
    if (searching) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_START_SEARCH), FALSE);
    const bool ran = searchpass::StartOrStop(m_hWnd, IDC_GB_START_SEARCH, searching, [this] {
        EnableCommands(FALSE);
        RebuildGraphicList();
    });
    // False means this call only stopped a running pass. The pending flags are left to the call
    // that runs it, once the lists are no longer in use.
    if (!ran) return;
    if (mediaPending_) {
        // Bit 2 is an arrival, bit 1 a removal. With both noted (3) one arrival pass is enough:
        // MediaChanged does the same for each and for an arrival also adds the drives' libraries.
        const bool arrival = (mediaPending_ & 2) != 0;
        mediaPending_ = 0;
        MediaChanged(arrival);
    }
    if (relistPending_) {
        relistPending_ = false;
        PostMessage(WM_GB_START_SEARCH, 0, 0);
    }
}

void CBGraphicsBrowserDlg::ListLibrary(int index)
{
    for (const std::string& name : LibraryGraphicNames(libraries[std::size_t(index)], reader_)) {
        AddFound(name, index);
        // Pumping after each name lets the click on the stop button through; its handler clears
        // searching, which is tested straight afterwards. Names added so far stay in the list.
        PumpWindowMessages();
        if (!searching) return;
    }
}

void CBGraphicsBrowserDlg::AddFound(const std::string& name, int library)
{
    // The list box row is the position in graphics_: a name sorted in at 1 becomes row 1 in both.
    // The library's index goes along as item data, so equal names from two libraries stay distinct
    // and UpdatePreview can find the file.
    const int at = InsertSorted(graphics_, {name, library});
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_INSERTSTRING, WPARAM(at), LPARAM(name.c_str()));
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_SETITEMDATA, WPARAM(at), LPARAM(library));
    ShowFoundCount(int(graphics_.size()));
}

void CBGraphicsBrowserDlg::ShowFoundCount(int count)
{
    searchpass::ShowFoundCount(m_hWnd, IDC_GB_STATUS, count, "Graphics");
}

void CBGraphicsBrowserDlg::SearchLibraries()
{
    // Built once from the query and used for all libraries of the pass; its scope releases it on
    // return, also when the search was stopped.
    ScopedSearchNetwork network(query);
    GraphicsFound found;
    for (std::size_t i = 0; i < libraries.size() && searching; ++i) {
        if (LibraryMatchesSelection(libraries[i], list_, shape, reader_)) {
            const int index = int(i);
            SearchLibrary(
                libraries[i],
                network.handle(),
                found,
                [&](const std::string& name) { AddFound(name, index); },
                [&] {
                    // Called back during the search of a library, this keeps the window alive and
                    // tells SearchLibrary whether to go on, so a stop need not wait for the end of
                    // a large library.
                    PumpWindowMessages();
                    return searching != FALSE;
                },
                reader_);
        }
        PumpWindowMessages();
    }
}

void CBGraphicsBrowserDlg::RebuildGraphicList()
{
    // Read from the edit at the start, so the pass works with the text as it stands now. Joined
    // into an empty query, it means a plain listing of the selected libraries instead of a search.
    keywords = KeywordEditText();
    query = JoinKeywords(keywords, ::IsDlgButtonChecked(m_hWnd, IDC_GB_MATCH_ALL) == BST_CHECKED);
    Busy(true);
    // Emptied together with the list box, since their rows correspond.
    graphics_.clear();
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_RESETCONTENT, 0, 0);
    ::UpdateWindow(::GetDlgItem(m_hWnd, IDC_GB_GRAPHICS));
    ShowFoundCount(0);
    filling_ = true;
    if (!query.empty()) {
        SearchLibraries();
    } else {
        for (std::size_t i = 0; i < libraries.size() && searching; ++i) {
            if (LibraryMatchesSelection(libraries[i], list_, shape, reader_)) ListLibrary(int(i));
            PumpWindowMessages();
        }
    }
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_ADDSTRING, 0, LPARAM(kNoGraphic));
    // Must be off before OnGraphicChange is called below, which otherwise returns without updating
    // the buttons and the preview.
    filling_ = false;
    Busy(false);
    ShowFoundCount(int(graphics_.size()));
    // Only a search reports finding nothing; a plain listing that comes out empty stays silent.
    if (!query.empty() && graphics_.empty()) AfxMessageBox(IDS_NO_GRAPHIC_FOUND, MB_OK | MB_ICONINFORMATION);
    // Row 0 is there even when nothing was found: it is then the kNoGraphic row, and the preview
    // is cleared.
    int selection = 0;
    if (!presetGraphic.empty()) {
        // An index into graphics_ serves as the row to select. The match is by beginning and
        // ignores case, and the first one wins.
        for (std::size_t i = 0; i < graphics_.size(); ++i)
            if (BeginsWithNoCase(graphics_[i].name, presetGraphic)) {
                selection = int(i);
                break;
            }
        // Cleared whether or not it matched, so that a preset applies to one pass only.
        presetGraphic.clear();
    }
    ::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_SETCURSEL, WPARAM(selection), 0);
    // Called by hand, as LB_SETCURSEL sends no LBN_SELCHANGE.
    OnGraphicChange();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_GB_GRAPHICS));
}

void CBGraphicsBrowserDlg::OnGraphicChange()
{
    // The list is being filled (and is disabled): the selection it reports
    // then is no person's choice.
    if (filling_) return;
    // With 4 rows, Prev is off on row 0 and Next on row 3, the kNoGraphic row; on that row Prev
    // still leads back to the graphics.
    const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
    const int count = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_PREV), selection > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_NEXT), selection != count - 1);
    UpdatePreview();
}

// The buttons and the preview follow the selection even when it could not move.
void CBGraphicsBrowserDlg::OnNext()
{
    searchpass::StepSelection(::GetDlgItem(m_hWnd, IDC_GB_GRAPHICS), +1);
    OnGraphicChange();
}

void CBGraphicsBrowserDlg::OnPrev()
{
    searchpass::StepSelection(::GetDlgItem(m_hWnd, IDC_GB_GRAPHICS), -1);
    OnGraphicChange();
}

void CBGraphicsBrowserDlg::UpdatePreview()
{
    // The dialog owns the preview. It goes first and is nulled at once, so the early returns below
    // leave no pointer to a deleted graphic for DrawPreview.
    delete preview;
    preview = nullptr;
    HWND frame = ::GetDlgItem(m_hWnd, IDC_GB_PREVIEW);
    const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
    const int count = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCOUNT, 0, 0));
    // No selection, or the closing kNoGraphic row: there is nothing to load, and OK then hands
    // back no graphic.
    if (selection < 0 || selection == count - 1) {
        resultLibrary.clear();
        resultName.clear();
        ::InvalidateRect(frame, nullptr, FALSE);
        return;
    }
    // Cut to 32 characters, for the lookup in the library as well as for resultName.
    const std::string name = GraphicText(selection).substr(0, 32);
    const int index = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETITEMDATA, WPARAM(selection), 0));
    if (index < 0 || index >= int(libraries.size())) {
        AfxMessageBox(IDS_UNABLE_TO_OPEN_GRAPHIC, MB_ICONEXCLAMATION);
        ::InvalidateRect(frame, nullptr, FALSE);
        return;
    }
    const std::string& path = libraries[std::size_t(index)];
    CFile file;
    // MayOpen offers the retry while the file is in use; the open can still fail, and then the
    // frame is repainted empty without a further message.
    if (!MayOpen(path) || !file.Open(MapPath(path).c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        ::InvalidateRect(frame, nullptr, FALSE);
        return;
    }
    try {
        CBArtLibrary library;
        if (library.Open(&file)) preview = library.LoadGraphic(&file, name.c_str(), true);
    } catch (const CException&) {
        // An exception while reading counts as a graphic that did not load, so it ends in the
        // message below and does not leave the handler.
        preview = nullptr;
    }
    file.Close();
    if (!preview) {
        char text[400];
        std::snprintf(text, sizeof text, "GetGraphic Failed! %s:%s", path.c_str(), name.c_str());
        AfxMessageBox(text);
    }
    // Set even when the graphic did not load; OnOK clears both again when there is no preview to
    // hand over.
    resultLibrary = path.substr(0, 260);
    resultName = name;
    ::InvalidateRect(frame, nullptr, FALSE);
    ::UpdateWindow(frame);
}

// The shape of the library the selected row points to, or -1 when nothing is selected or the item
// data is no index into libraries.
int CBGraphicsBrowserDlg::LibraryKindOfSelection() const
{
    const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETCURSEL, 0, 0));
    if (selection < 0) return -1;
    const int index = int(::SendDlgItemMessage(m_hWnd, IDC_GB_GRAPHICS, LB_GETITEMDATA, WPARAM(selection), 0));
    if (index < 0 || index >= int(libraries.size())) return -1;
    return ShapeOfLibrary(libraries[std::size_t(index)]);
}

// Runs inside the preview frame's paint. Row and column graphics get a box of their own shape on a
// button-coloured ground; for other kinds the whole frame is the white box. Without a preview the
// drawing ends after the background.
void CBGraphicsBrowserDlg::DrawPreview(CDC& dc)
{
    HWND frame = ::GetDlgItem(m_hWnd, IDC_GB_PREVIEW);
    RECT client{};
    ::GetClientRect(frame, &client);
    const int kind = LibraryKindOfSelection();
    const bool long_ = kind == kShapeRow || kind == kShapeColumn;
    if (long_) {
        CBrush face(::GetSysColor(COLOR_BTNFACE));
        dc.FillRect(&client, &face);
    } else {
        dc.Rectangle(&client);
    }
    if (!preview) return;
    const PreviewBox box = PreviewBoxIn(client.right - client.left, client.bottom - client.top, kind);
    const int left = client.left + box.left, top = client.top + box.top, boxWidth = box.width, boxHeight = box.height;
    // At a width of 3 the left and right edges given to the graphic would both be left + 1,
    // leaving it no extent.
    if (boxWidth <= 3 || boxHeight <= 3) return;  // a frame too small for the shape
    if (long_) dc.Rectangle(left, top, left + boxWidth, top + boxHeight);
    drawParams.dc = &dc;
    // Keeps the graphic inside the border: for left 10 and width 50 the border stands at 10 and
    // 59, and the graphic gets 11 to 58.
    drawParams.box = CBArtRect(left + 1, top + 1, left + boxWidth - 2, top + boxHeight - 2);
    CPalette* old = dc.SelectPalette(&ProgramPalette(), FALSE);
    dc.RealizePalette();
    preview->Draw(drawParams);
    if (old) dc.SelectPalette(old, FALSE);
    // drawParams outlives this paint but the device context does not, so its pointer is dropped.
    drawParams.dc = nullptr;
}

std::string CBGraphicsBrowserDlg::KeywordEditText() const
{
    return searchpass::ItemText(m_hWnd, IDC_GB_KEYWORD_EDIT);
}

void CBGraphicsBrowserDlg::OnKeywords()
{
    CBGraphicCategoriesDlg categories(this);
    // A cancelled category dialog leaves the edit and the keywords as they were.
    if (categories.DoModal() != IDOK) return;
    keywords =
        searchpass::InsertKeywords(m_hWnd, IDC_GB_KEYWORD_EDIT, IDC_GB_START_SEARCH, categories.categoryKeywords);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_CLEAR_SEARCH), !keywords.empty());
}

void CBGraphicsBrowserDlg::OnKeywordsChange()
{
    keywords = KeywordEditText();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GB_CLEAR_SEARCH), !keywords.empty());
}

void CBGraphicsBrowserDlg::OnClearSearch()
{
    keywords.clear();
    ::SetDlgItemText(m_hWnd, IDC_GB_KEYWORD_EDIT, "");
    // The edit is emptied first because RebuildGraphicList reads it again; the resulting empty
    // query lists the selected libraries in full.
    OnStartSearch();
}

void CBGraphicsBrowserDlg::OnOK()
{
    // Enter in the keyword edit searches; the dialog stays open.
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_GB_KEYWORD_EDIT)) {
        OnStartSearch();
        return;
    }
    delete result;
    // Ownership moves from preview to result; the null afterwards leaves a single owner.
    result = preview;
    preview = nullptr;
    // The caller gets the kind of the chosen file, not the combo's choice: with "Any Graphic
    // Shape" and a graphic from a row library, shape becomes the row shape. Without a graphic it
    // is kShapeSquare.
    const int kind = result ? ShapeOfLibrary(resultLibrary) : -1;
    shape = kind >= 0 ? kind : kShapeSquare;
    if (!result) {
        resultLibrary.clear();
        resultName.clear();
    }
    EndDialog(IDOK);
}

void CBGraphicsBrowserDlg::OnCancel()
{
    // Both graphics are released and result is null afterwards. The library and graphic names are
    // not reset here, so they say nothing about a choice after Cancel.
    delete result;
    result = nullptr;
    delete preview;
    preview = nullptr;
    EndDialog(IDCANCEL);
}

void CBGraphicsBrowserDlg::OnHelp()
{
    searchpass::ShowHelp(m_hWnd, IDD_GRAPHICS_BROWSER);
}
