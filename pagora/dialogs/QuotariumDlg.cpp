// The Quotarium dialog: its template, loading the libraries after the first
// paint, the library and verse lists, Start and Stop Search, the keywords,
// Prev and Next, and the quotation OK hands back.

#include "pagora/dialogs/QuotariumDlg.h"

#include "pagora/dialogs/BrowserPictures.h"
#include "pagora/dialogs/CategoryKeywordsDlg.h"
#include "pagora/dialogs/GraphicsLibraries.h"
#include "pagora/dialogs/SearchPass.h"
#include "pagora/dialogs/SidePictures.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"
#include "platform/keyword/KeywordQuery.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace quotarium;

namespace {

// Lets the user search loaded quotation files and hands back the chosen text. The first paint
// posts the load, which fills the library list and then starts a listing pass. Library entries
// carry a slot number as item data, verse entries a position in the loaded text, and
// ShowSelectedRecord uses that position to fill the text pane OnOK reads. A pass runs inside a
// message handler and pumps messages as it goes, so other handlers can run in the middle of it.
// The searching flag and the two pending flags make them stop the pass first and leave their work
// to the outer OnStartSearch.
constexpr const char* kAllLibraries = "All Libraries";
constexpr const char* kOtherLibraries = "Other Libraries...";
// Compared as the beginning of an entry's name, ignoring case, so a longer name starting with it
// is also chosen.
constexpr const char* kDefaultLibrary = "Quotarium";
constexpr const char* kQuotationFilter = "Quotes Library (*.qnv)|*.qnv||";
constexpr UINT IDS_OTHER_LIBRARIES = 1006;
// Negative, so they cannot be mistaken for library slots, which count from 0.
constexpr LPARAM kAllEntry = -1, kOtherEntry = -2;
// The pass lets the dialog's messages through after this many records.
constexpr int kRecordsBetweenPumps = 32;
// Up to this many entries the list shows them while the pass runs.
constexpr std::size_t kLiveEntries = 500;

}  // namespace

BEGIN_MESSAGE_MAP(CBQuotariumDlg, CBDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_QT_LOAD_LIBRARIES, OnLoadLibraries)
ON_MESSAGE(WM_QT_START_SEARCH, OnStartSearchMessage)
ON_CONTROL(CBN_SELENDOK, IDC_QT_LIBRARIES, OnLibrarySelected)
ON_CONTROL(LBN_SELCHANGE, IDC_QT_VERSES, OnVerseChange)
ON_CONTROL(LBN_DBLCLK, IDC_QT_VERSES, OnVerseDoubleClick)
ON_BN_CLICKED(IDC_QT_NEXT, OnNext)
ON_BN_CLICKED(IDC_QT_PREV, OnPrev)
ON_BN_CLICKED(IDC_QT_KEYWORDS, OnKeywords)
ON_BN_CLICKED(IDC_QT_START_SEARCH, OnStartSearch)
ON_BN_CLICKED(IDC_QT_CLEAR_SEARCH, OnClearSearch)
ON_BN_CLICKED(IDC_QT_HELP, OnHelp)
ON_CONTROL(EN_CHANGE, IDC_QT_KEYWORD_EDIT, OnKeywordsChange)
END_MESSAGE_MAP()

void RegisterQuotarium()
{
    RegisterDialogStrings();
    RegisterSidePictures();
    RegisterBrowserPictures();
    RegisterCategoryDialogs();
    RegisterString(IDS_OTHER_LIBRARIES, kOtherLibraries);
    // Neither list is given a sort style, because the code chooses each entry's place itself. The
    // animation shares its centre with the text pane, (278, 76) in dialog units, since it takes
    // the pane's place during a pass.
    RegisterDialog(
        IDD_QUOTARIUM,
        DialogTemplate{
            .caption = "Quotarium",
            .cx = 400,
            .cy = 226,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 112),
                         LText("&Library:", -1, 60, 6, 100, 9),
                         ComboBox(IDC_QT_LIBRARIES, 60, 16, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                         LText("&Verses:", -1, 60, 34, 100, 9),
                         ListBox(IDC_QT_VERSES, 60, 44, 150, 122, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                         LText("", IDC_QT_COUNT, 60, 168, 150, 9),
                         LText("Key&words:", -1, 60, 182, 100, 9),
                         EditText(IDC_QT_KEYWORD_EDIT, 60, 192, 150, 13),
                         AutoRadioButton("Match &any word", IDC_QT_MATCH_ANY, 218, 182, 100, 10, WS_GROUP | WS_TABSTOP),
                         AutoRadioButton("Match a&ll words", IDC_QT_MATCH_ALL, 218, 194, 100, 10),
                         PushButton("&Keywords...", IDC_QT_KEYWORDS, 344, 176, 50, 14, WS_GROUP),
                         PushButton("&Clear Search", IDC_QT_CLEAR_SEARCH, 344, 194, 50, 14),
                         Control("", IDC_QT_ANIMATION, "static", 0, 262, 60, 32, 32),
                         EditText(IDC_QT_TEXT,
                                  218,
                                  16,
                                  120,
                                  120,
                                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
                         Control("&Prev", IDC_QT_PREV, "button", BS_OWNERDRAW | WS_TABSTOP, 218, 142, 58, 14),
                         Control("&Next", IDC_QT_NEXT, "button", BS_OWNERDRAW | WS_TABSTOP, 280, 142, 58, 14),
                         PushButton("Start Search", IDC_QT_START_SEARCH, 218, 160, 120, 14),
                         DefPushButton("OK", IDOK, 344, 16, 50, 14),
                         PushButton("Cancel", IDCANCEL, 344, 34, 50, 14),
                         PushButton("&Help", IDC_QT_HELP, 344, 52, 50, 14)}});
}

CBQuotariumDlg::CBQuotariumDlg(CWnd* parent) : CBDialog(IDD_QUOTARIUM, 0, parent)
{
    loaded_.Clear();
}

CBQuotariumDlg::~CBQuotariumDlg()
{
    loaded_.Clear();
}

BOOL CBQuotariumDlg::OnInitDialog()
{
    CBDialog::OnInitDialog();
    // The controls are attached before anything is loaded into them. The library and verse lists
    // stay empty here and are filled after the first paint.
    searchpass::AttachPrevNext(m_hWnd, prevButton_, IDC_QT_PREV, nextButton_, IDC_QT_NEXT);
    picture_.SubclassDlgItem(IDC_SIDE_PICTURE, this);
    picture_.SetImage(IDB_QUOTARIUM);
    animation_.SubclassDlgItem(IDC_QT_ANIMATION, this);
    animation_.Close();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_CLEAR_SEARCH), !KeywordEditText().empty());
    ::CheckDlgButton(m_hWnd, IDC_QT_MATCH_ANY, BST_CHECKED);
    return TRUE;
}

void CBQuotariumDlg::OnPaint()
{
    CBDialog::OnPaint();
    if (!firstPaintDone) {
        // Set before posting, so a second paint does not load the libraries again. Posting lets
        // this paint finish first, and the dialog is on screen while the files are read.
        firstPaintDone = TRUE;
        PostMessage(WM_QT_LOAD_LIBRARIES, 0, 0);
    }
}

LRESULT CBQuotariumDlg::OnLoadLibraries(WPARAM, LPARAM)
{
    animation_.Open();
    // Loading selects a library without causing a selection notice, so the listing is started by
    // the next call.
    LoadLibraries();
    OnStartSearch();
    return 0;
}

LRESULT CBQuotariumDlg::OnStartSearchMessage(WPARAM, LPARAM)
{
    // A library chosen while a pass runs: that pass stops and the new choice is listed.
    if (searching) relistPending_ = true;
    OnStartSearch();
    return 0;
}

std::string CBQuotariumDlg::ComboText(int index) const
{
    // The length excludes the terminating zero, hence the extra character below. A bad index gives
    // a negative length and so an empty text.
    const LRESULT length = ::SendDlgItemMessage(m_hWnd, IDC_QT_LIBRARIES, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length < 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    ::SendDlgItemMessage(m_hWnd, IDC_QT_LIBRARIES, CB_GETLBTEXT, WPARAM(index), LPARAM(text.data()));
    // The reported length may be more than the text needs, so the string is cut at its terminating
    // zero.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string CBQuotariumDlg::KeywordEditText() const
{
    return searchpass::ItemText(m_hWnd, IDC_QT_KEYWORD_EDIT);
}

int CBQuotariumDlg::AddLibraryEntry(int slot)
{
    // "All Libraries" stays first and "Other Libraries..." last; the names
    // are sorted between them.
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    // While LoadLibraries is reading files the last entry has not been added yet, and the names
    // may then go right to the end.
    const bool otherListed = count > 0 && ::SendMessage(combo, CB_GETITEMDATA, WPARAM(count - 1), 0) == kOtherEntry;
    const int end = otherListed ? count - 1 : count;
    const std::string& name = loaded_.libraries()[std::size_t(slot)].name;
    const std::string key = ListKey(name);
    // Starts after "All Libraries" and passes equal keys, so a library of the same name goes
    // behind the earlier one. With All, Alpha, Delta, Other listed, "Beta" passes Alpha and is
    // inserted at 2.
    int at = 1;
    while (at < end && ListKey(ComboText(at)) <= key) ++at;
    ::SendMessage(combo, CB_INSERTSTRING, WPARAM(at), LPARAM(name.c_str()));
    ::SendMessage(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(slot));
    return at;
}

int CBQuotariumDlg::LoadFile(const std::string& path)
{
    // Gives the library's index in the combo box, or -1 when the file cannot be read or is not
    // accepted. Entries are found by their slot, since their index moves as names are sorted in.
    std::vector<std::uint8_t> bytes;
    if (!graphicsbrowser::ReadLibraryFile(path, bytes, 0)) return -1;
    // The count before and after tells a new library from one already held. A new one gets an
    // entry; otherwise the loop below finds the entry that already carries the slot.
    const std::size_t before = loaded_.libraries().size();
    const int slot = loaded_.Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (slot < 0) return -1;
    if (loaded_.libraries().size() > before) return AddLibraryEntry(slot);
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (::SendMessage(combo, CB_GETITEMDATA, WPARAM(i), 0) == LPARAM(slot)) return i;
    return -1;
}

int CBQuotariumDlg::DefaultLibraryIndex() const
{
    // Falls back to 0, which is "All Libraries", when no name matches.
    const int count = int(::SendDlgItemMessage(m_hWnd, IDC_QT_LIBRARIES, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (graphicsbrowser::BeginsWithNoCase(ComboText(i), kDefaultLibrary)) return i;
    return 0;
}

void CBQuotariumDlg::LoadLibraries()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    ::SendMessage(combo, CB_ADDSTRING, 0, LPARAM(kAllLibraries));
    ::SendMessage(combo, CB_SETITEMDATA, 0, kAllEntry);
    // Old entries hold slots of the old libraries, so the list and the loaded texts are emptied
    // together.
    loaded_.Clear();
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    for (const std::string& path : FindQuotationFiles(sources, graphicsbrowser::ReadLibraryPathSetting())) {
        // Checked before each file. A file that fails to load does not use up a place, because
        // only loaded libraries count.
        if (loaded_.libraries().size() >= kMaxQuotationLibraries) break;  // the rest are skipped
        LoadFile(path);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (loaded_.libraries().empty()) AfxMessageBox("No verse files found.", MB_OK | MB_ICONEXCLAMATION);
    // Added after the files are in, at the index equal to the count, so it comes last.
    const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    ::SendMessage(combo, CB_INSERTSTRING, WPARAM(count), LPARAM(kOtherLibraries));
    ::SendMessage(combo, CB_SETITEMDATA, WPARAM(count), kOtherEntry);
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(DefaultLibraryIndex()), 0);
}

void CBQuotariumDlg::OnLibrarySelected()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    const int selection = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    // "Other Libraries..." is a command, not a library: OtherLibraries always moves the selection
    // on to a real entry or to the default one.
    if (selection >= 0 && ::SendMessage(combo, CB_GETITEMDATA, WPARAM(selection), 0) == kOtherEntry) {
        // A running pass reads the loaded texts, which a new library would
        // move: it stops first, and the file is asked for after it.
        if (searching) {
            // This handler is running inside the pass's own message pump, so the pass can end only
            // after it returns. Both flags are picked up by the OnStartSearch that started the
            // pass.
            otherPending_ = true;
            relistPending_ = true;
            OnStartSearch();
            return;
        }
        OtherLibraries();
    }
    // Posted, so the listing begins after this notification has returned.
    PostMessage(WM_QT_START_SEARCH, 0, 0);
}

void CBQuotariumDlg::OtherLibraries()
{
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kQuotationFilter, this);
    // Declared outside the loop because the dialog keeps a bare pointer to its characters, which
    // must stay valid when DoModal runs again.
    std::string folder;  // asked again, the dialog opens where the user was
    while (dialog.DoModal() == IDOK) {
        // The chosen file itself: its name is never read as a pattern, so
        // "*", "?" or "[" in it load nothing else.
        const std::string path = dialog.GetPathName().str();
        folder = ExtractFilePath(path);
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        // A file that cannot be loaded brings the dialog back in the same folder. Only a loaded
        // file or Cancel ends the loop, and Cancel selects the default library.
        const int index = LoadFile(path);
        if (index >= 0) {
            ::SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
            return;
        }
    }
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(DefaultLibraryIndex()), 0);
}

void CBQuotariumDlg::EnableCommands(BOOL enable)
{
    // The Start Search button is left out because it stops the pass, and the library list because
    // a choice made there during a pass is handled through the pending flags.
    for (int id : {IDOK, IDCANCEL, IDC_QT_HELP, IDC_QT_NEXT, IDC_QT_PREV, IDC_QT_KEYWORDS})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
    // Clear Search stays with its own rule: enabled exactly when there are words to clear.
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_CLEAR_SEARCH), enable && !KeywordEditText().empty());
}

void CBQuotariumDlg::OnStartSearch()
{
    // The same button and function start and stop. With no pass running the block is run to its
    // end, messages and all; during a pass the call only asks the running one to stop.
    const bool ran = searchpass::StartOrStop(m_hWnd, IDC_QT_START_SEARCH, searching, [this] {
        EnableCommands(FALSE);
        BuildVerseList();
        EnableCommands(TRUE);
    });
    // A call that merely stopped a pass leaves here. The outer call, still waiting for
    // BuildVerseList to return, goes on to the pending work.
    if (!ran) return;
    if (otherPending_) {
        // Cleared before the file dialog opens, because that dialog runs its own message loop and
        // may bring further calls here.
        otherPending_ = false;
        OtherLibraries();
    }
    // Comes after the file dialog, so that the new listing uses the library just chosen.
    if (relistPending_) {
        relistPending_ = false;
        PostMessage(WM_QT_START_SEARCH, 0, 0);
    }
}

void CBQuotariumDlg::ShowFoundCount(std::size_t count)
{
    searchpass::ShowFoundCount(m_hWnd, IDC_QT_COUNT, int(count), "Verses");
}

void CBQuotariumDlg::Busy(bool on)
{
    // The animation stands in the quotation pane's place.
    searchpass::ShowBusy(m_hWnd, animation_, IDC_QT_TEXT, on);
}

void CBQuotariumDlg::BuildVerseList()
{
    HWND verses = ::GetDlgItem(m_hWnd, IDC_QT_VERSES);
    ::SetDlgItemText(m_hWnd, IDC_QT_TEXT, "");
    // Set before messages are first pumped: OnOK, OnCancel and the library handlers test it to
    // tell that a pass is on the stack.
    searching = TRUE;
    Busy(true);
    ShowFoundCount(0);
    ::SendMessage(verses, LB_RESETCONTENT, 0, 0);
    ::UpdateWindow(verses);

    query = JoinKeywords(KeywordEditText(), ::IsDlgButtonChecked(m_hWnd, IDC_QT_MATCH_ALL) == BST_CHECKED);
    // Lives until the function ends, because CollectVerses uses its handle for the whole pass.
    // Without one the handle passed is 0.
    std::optional<ScopedSearchNetwork> network;  // none for an empty query: every record is listed
    if (!query.empty()) network.emplace(query);
    HWND combo = ::GetDlgItem(m_hWnd, IDC_QT_LIBRARIES);
    const int selection = int(::SendMessage(combo, CB_GETCURSEL, 0, 0));
    // With nothing selected the pass covers all libraries, as it does for the "All Libraries"
    // entry.
    const LPARAM data = selection >= 0 ? ::SendMessage(combo, CB_GETITEMDATA, WPARAM(selection), 0) : kAllEntry;
    // Both negative markers become -1, which stands for no single library; the "Other
    // Libraries..." entry is kept from searching by the test before CollectVerses.
    const int slot = data >= 0 ? int(data) : -1;
    VerseCollector found;
    // While the list is short the entries found so far stand in their sorted
    // places as the pass goes; a longer one is filled once, sorted, at the end
    // (each entry put in its place as it came would make a long pass
    // quadratic). A stopped pass lists what it found.
    std::vector<std::string> shownKeys;
    bool live = true;
    const auto showFound = [&] {
        const std::vector<VerseCollector::Entry>& entries = found.entries();
        // Takes up where the last call stopped: with 3 shown and 5 found, only entries 3 and 4 are
        // inserted.
        for (std::size_t i = shownKeys.size(); live && i < entries.size(); ++i) {
            // Exactly 500 entries are still shown live; the 501st ends it. The rows already there
            // stay until the final refill.
            if (i >= kLiveEntries) {
                live = false;
                break;
            }
            std::string key = ListKey(entries[i].text);
            // The key's place in shownKeys is also its row in the list. Equal keys go behind those
            // already there, which keeps them in the order found.
            const auto at = std::upper_bound(shownKeys.begin(), shownKeys.end(), key) - shownKeys.begin();
            shownKeys.insert(shownKeys.begin() + at, std::move(key));
            ::SendMessage(verses, LB_INSERTSTRING, WPARAM(at), LPARAM(entries[i].text.c_str()));
            ::SendMessage(verses, LB_SETITEMDATA, WPARAM(at), LPARAM(entries[i].position));
        }
    };
    if (data != kOtherEntry) {
        int records = 0;
        CollectVerses(loaded_, slot, network ? network->handle() : 0, found, [&] {
            // Records 1 to 31 go straight on, and the 32nd updates the display and lets messages
            // in.
            if (++records % kRecordsBetweenPumps != 0) return true;
            showFound();
            ShowFoundCount(found.size());
            PumpWindowMessages();
            // A stop handled in the pump has cleared the flag by now, and returning false ends the
            // pass with what was found so far.
            return searching != FALSE;
        });
    }
    // Shows what was found since the last pump: after 40 records, those from 33 to 40. It can also
    // be the call that passes the live limit, so the test for the sorted refill follows it.
    showFound();
    if (!live) {
        ::SendMessage(verses, LB_RESETCONTENT, 0, 0);
        // The list has no sort style, so LB_ADDSTRING appends and the order from Sorted is kept.
        for (const VerseCollector::Entry& entry : found.Sorted()) {
            const LRESULT at = ::SendMessage(verses, LB_ADDSTRING, 0, LPARAM(entry.text.c_str()));
            // A negative result means the list took no more; the rows already added keep their
            // positions.
            if (at < 0) break;
            ::SendMessage(verses, LB_SETITEMDATA, WPARAM(at), LPARAM(entry.position));
        }
    }
    ShowFoundCount(found.size());
    Busy(false);
    if (found.size() == 0) {
        AfxMessageBox("No verses found.", MB_OK | MB_ICONINFORMATION);
    } else {
        ::SetFocus(verses);
        ::SendMessage(verses, LB_SETCURSEL, 0, 0);
    }
    // Selecting a row from code sends no LBN_SELCHANGE, so the text is fetched by this call.
    ShowSelectedRecord();
}

void CBQuotariumDlg::ShowSelectedRecord()
{
    HWND verses = ::GetDlgItem(m_hWnd, IDC_QT_VERSES);
    const int count = int(::SendMessage(verses, LB_GETCOUNT, 0, 0));
    // BuildVerseList has already emptied the text pane, so with no entries only the two step
    // buttons need attention.
    if (count <= 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_NEXT), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_PREV), FALSE);
        return;
    }
    // Prev is off on the first row and Next on the last: of five rows, 0 disables Prev and 4
    // disables Next, and a single row disables both.
    const int selection = int(::SendMessage(verses, LB_GETCURSEL, 0, 0));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_PREV), selection != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_NEXT), selection != count - 1);
    std::string shown;
    if (selection >= 0) {
        // The item data is an offset into the joined text of all loaded libraries, so no library
        // lookup is needed. The quotation is copied to a string, which gives the edit control a
        // terminated text.
        const LPARAM position = ::SendMessage(verses, LB_GETITEMDATA, WPARAM(selection), 0);
        if (position >= 0) shown = std::string(QuotationWithLineEndsAt(loaded_.text(), std::size_t(position)));
    }
    ::SetDlgItemText(m_hWnd, IDC_QT_TEXT, shown.c_str());
}

void CBQuotariumDlg::OnVerseChange()
{
    ShowSelectedRecord();
}

void CBQuotariumDlg::OnVerseDoubleClick()
{
    ShowSelectedRecord();  // the entry clicked, whatever the order of the list's notices
    OnOK();
}

void CBQuotariumDlg::OnNext()
{
    // The text is fetched again only when the selection really moved, and by a direct call, since
    // a selection set from code sends no notice.
    if (searchpass::StepSelection(::GetDlgItem(m_hWnd, IDC_QT_VERSES), +1)) ShowSelectedRecord();
}

void CBQuotariumDlg::OnPrev()
{
    if (searchpass::StepSelection(::GetDlgItem(m_hWnd, IDC_QT_VERSES), -1)) ShowSelectedRecord();
}

void CBQuotariumDlg::OnKeywords()
{
    CBQuoteCategoriesDlg categories(this);
    // Cancel leaves the typed keywords as they were.
    if (categories.DoModal() != IDOK) return;
    // Here the category words go in without the blank they start with.
    searchpass::InsertKeywords(m_hWnd, IDC_QT_KEYWORD_EDIT, IDC_QT_START_SEARCH, Trim(categories.categoryKeywords));
}

void CBQuotariumDlg::OnKeywordsChange()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_QT_CLEAR_SEARCH), !KeywordEditText().empty());
}

void CBQuotariumDlg::OnClearSearch()
{
    // Emptying the edit sends EN_CHANGE, so OnKeywordsChange turns the Clear Search button off.
    // The verse list is kept as it is until the next search.
    HWND edit = ::GetDlgItem(m_hWnd, IDC_QT_KEYWORD_EDIT);
    ::SetWindowText(edit, "");
    ::SetFocus(edit);
}

void CBQuotariumDlg::OnOK()
{
    if (searching) return;  // OK is disabled meanwhile; Enter waits for the pass too
    // Enter in the keyword edit searches; the dialog stays open.
    if (::GetFocus() == ::GetDlgItem(m_hWnd, IDC_QT_KEYWORD_EDIT)) {
        // Enter reaches OnOK without moving the focus, while a click on OK takes the focus to the
        // button, so the focus tells the two apart.
        OnStartSearch();
        return;
    }
    // Reads back what the pane shows and takes out the carriage returns that were there for the
    // edit control. With nothing shown the result is empty. It must be read before EndDialog,
    // while the control is still in use.
    result = WithoutCarriageReturns(searchpass::ItemText(m_hWnd, IDC_QT_TEXT));
    EndDialog(IDOK);
}

void CBQuotariumDlg::OnCancel()
{
    if (searching) return;  // the pass must end before the dialog does
    EndDialog(IDCANCEL);
}

void CBQuotariumDlg::OnHelp()
{
    searchpass::ShowHelp(m_hWnd, IDD_QUOTARIUM);
}
