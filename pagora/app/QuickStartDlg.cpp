// "Customize a QuickStart Layout": the kind's layouts read once in six groups, shown by paper and orientation.
#include "pagora/app/QuickStartDlg.h"

#include "pagora/app/LayoutThumbnail.h"
#include "pagora/app/ProjectPicker.h"
#include "pagora/app/PubApp.h"
#include "pagora/app/StartPictures.h"
#include "pagora/layout/ProgramFolder.h"
#include "platform/base/Paths.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Windows.h"

#include <cstring>
#include <utility>

namespace {

// Lets the user pick one layout file from six groups, each read from disk once into parallel
// vectors of names, paths and bitmaps plus an image list, so that item i of the list control is
// entry i of them all. ShowLayoutGroup empties the chosen path and fills the list;
// FocusCurrentItem then selects an item, and the list's change notification brings OnItemChanged
// to store that item's path. OK and a double click close the dialog only while a path is held.
// currentItem and the paper and orientation members must therefore be set before an item is
// selected.
const char* const kPatterns[kQuickStartGroups] = {"?A*.QSL", "?B*.QSL", "?C*.QSL", "?D*.QSL", "?E*.QSL", "?F*.QSL"};

// The folder as a local path ending with a separator, whether it came in the
// program's Windows form or as a local path.
std::string WithSeparator(const std::string& folder)
{
    // An empty folder stays empty: a separator added to it would turn the search to the root
    // directory.
    std::string local = MapPath(folder);
    if (!local.empty() && local.back() != '/') local += '/';
    return local;
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    // A null handle or a failed query gives 0 x 0, so the caller never reads a half-filled
    // structure.
    if (!bitmap || !::GetObject(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

BEGIN_MESSAGE_MAP(CBQuickStartDlg, CBDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_QS_LIST, OnItemChanged)
ON_NOTIFY(NM_CLICK, IDC_QS_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_QS_LIST, OnListDoubleClick)
ON_CONTROL(CBN_SELCHANGE, IDC_QS_PAPER, OnPaperOrOrientation)
ON_CONTROL(CBN_SELCHANGE, IDC_QS_ORIENTATION, OnPaperOrOrientation)
ON_BN_CLICKED(IDC_QS_PREV, OnPrev)
ON_BN_CLICKED(IDC_QS_NEXT, OnNext)
ON_BN_CLICKED(IDC_QS_GRAPHICS, OnSampleSwitch)
ON_BN_CLICKED(IDC_QS_TEXT, OnSampleSwitch)
ON_COMMAND(ID_HELP_BUTTON, OnHelp)
END_MESSAGE_MAP()

CBQuickStartDlg::CBQuickStartDlg(int kind, CWnd* parent) : CBDialog(IDD_QUICKSTART, 0, parent), kind(kind) {}

// groupCount is 0 until OnInitDialog has read the groups, so a dialog that never opened has
// nothing to free. The bitmaps belong to this object even after they went into an image list,
// since ImageList_Add copies the pixels.
CBQuickStartDlg::~CBQuickStartDlg()
{
    for (int g = 0; g < groupCount; ++g) {
        imageLists[g].DeleteImageList();
        names[g].clear();
        paths[g].clear();
        for (HBITMAP b : thumbnails[g]) ::DeleteObject(b);
        thumbnails[g].clear();
    }
}

// The box indexes are used as numbers, paper 0 to 2 and orientation 0 or 1, and together they make
// the group number.
void CBQuickStartDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_CBIndex(dx, IDC_QS_PAPER, paperSize);
    DDX_CBIndex(dx, IDC_QS_ORIENTATION, orientation);
    DDX_Check(dx, IDC_QS_GRAPHICS, includeGraphics);
    DDX_Check(dx, IDC_QS_TEXT, includeText);
}

BOOL CBQuickStartDlg::OnInitDialog()
{
    // The strings go in before any data exchange selects by index. Their order is part of the
    // group number: A4 is 2 and Landscape is 1, giving 2 * 2 + 1 = 5, the files of "?F*.QSL".
    for (const char* paper : {"Letter", "Legal", "A4"})
        ::SendDlgItemMessage(m_hWnd, IDC_QS_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper));
    for (const char* way : {"Portrait", "Landscape"})
        ::SendDlgItemMessage(m_hWnd, IDC_QS_ORIENTATION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(way));
    CBDialog::OnInitDialog();
    // The controls are attached before ShowLayoutGroup and FocusCurrentItem below work through
    // them.
    layoutList.SubclassDlgItem(IDC_QS_LIST, this);
    if (prevButton.SubclassDlgItem(IDC_QS_PREV, this)) prevButton.LoadBitmaps("&PREVU", "&PREVD", "&PREVF", "&PREVX");
    if (nextButton.SubclassDlgItem(IDC_QS_NEXT, this))
        nextButton.LoadBitmaps("&NEXTLU", "&NEXTLD", "&NEXTLF", "&NEXTLX");
    if (picture.SubclassDlgItem(IDC_SIDE_PICTURE, this)) picture.SetImage(IDB_QUICKSTART_SIDE);
    // A second opening of the same object uses the groups already read and skips the folder
    // search.
    if (!loaded) {
        HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // A folder set by the caller beforehand wins over the application's.
        if (folder.IsEmpty())
            if (CBPubApp* app = GetPubApp()) folder = app->FindQuickStartFolder(kind);
        for (int g = 0; g < kQuickStartGroups; ++g) ReadLayoutGroup(g);
        groupCount = kQuickStartGroups;
        loaded = 1;
        ::SetCursor(previous);
    }
    // Kinds 1 and 3 start in landscape. The orientation is set anew at each opening, while
    // paperSize keeps its last value; UpdateData(FALSE) then puts both into the boxes.
    orientation = kind == 1 || kind == 3 ? 1 : 0;
    UpdateData(FALSE);
    ShowLayoutGroup(paperSize * 2 + orientation);
    // The opening group's first layout is the one chosen, so OK takes a layout of the group shown.
    currentItem = itemCount > 0 ? 0 : -1;
    // Selecting the item is what fills selectedPath, by way of OnItemChanged.
    FocusCurrentItem();
    return FALSE;  // the focus is on the list
}

// Can be called again for a group already read: the old bitmaps are freed before their handles are
// dropped. Fills the four containers of group g in step, then sorts them and builds the image list
// from the sorted order.
void CBQuickStartDlg::ReadLayoutGroup(int g)
{
    names[g].clear();
    paths[g].clear();
    for (HBITMAP b : thumbnails[g]) ::DeleteObject(b);
    thumbnails[g].clear();
    imageLists[g].DeleteImageList();
    const std::string base = WithSeparator(folder.str());
    CStringArray files;
    FindFiles((base + kPatterns[g]).c_str(), files);
    for (int i = 0; i < files.GetSize(); ++i) {
        const std::string path = base + files[i].str();
        CBLayoutThumbnail thumbnail;
        // The stored preview is tried first because rendering has to open the layout. The counter
        // goes up for an attempt that fails too.
        HBITMAP bitmap = thumbnail.LoadStoredPreview(path.c_str());
        if (!bitmap) {
            bitmap = thumbnail.RenderFile(path.c_str(), kQuickStartThumbnail, kQuickStartThumbnail);
            ++rendered;
        }
        if (!bitmap) continue;  // not a layout: nothing to show
        CString name = thumbnail.description;
        // The substitute text is a name like the others, so it takes part in the sort below.
        if (name.IsEmpty()) name = AfxLoadString(IDS_NO_DESCRIPTION).c_str();
        names[g].push_back(name);
        paths[g].push_back(CString(path.c_str()));
        thumbnails[g].push_back(bitmap);
    }
    // Neighbour swaps until a pass swaps nothing, names, paths and pictures together.
    for (bool swapped = true; swapped;) {
        swapped = false;
        // Writing i + 1 < size() keeps an empty group out of the loop; size() - 1 would wrap
        // around to a huge number.
        for (std::size_t i = 0; i + 1 < names[g].size(); ++i) {
            // Equal names are left alone, which keeps their order and lets the passes come to an
            // end. "C", "A", "B" becomes "A", "B", "C" in the first pass, and the second swaps
            // nothing.
            if (std::strcmp(names[g][i].str().c_str(), names[g][i + 1].str().c_str()) <= 0) continue;
            std::swap(names[g][i], names[g][i + 1]);
            std::swap(paths[g][i], paths[g][i + 1]);
            std::swap(thumbnails[g][i], thumbnails[g][i + 1]);
            swapped = true;
        }
    }
    // A group without layouts gets no image list; ShowLayoutGroup recognises it by the null
    // handle.
    if (thumbnails[g].empty()) return;
    // The first bitmap after sorting sets the image size for the group. Adding in sorted order
    // makes image i belong to name i and path i.
    const SIZE size = BitmapSize(thumbnails[g].front());
    imageLists[g].Create(size.cx, size.cy, ILC_COLOR, 0, 1);
    for (HBITMAP b : thumbnails[g]) ImageList_Add(imageLists[g].m_hImageList, b, nullptr);
}

void CBQuickStartDlg::ShowLayoutGroup(int g)
{
    // A paper box without a selection has index -1, which gives g = -2 or -1; the check keeps such
    // a number away from the arrays.
    if (g < 0 || g >= kQuickStartGroups) return;
    layoutList.DeleteAllItems();
    // The old path goes with the old items, so OK does nothing until an item of the new group is
    // selected.
    selectedPath.Empty();
    itemCount = 0;
    if (imageLists[g].m_hImageList && imageLists[g].GetImageCount() > 0) {
        layoutList.SetImageList(&imageLists[g], LVSIL_NORMAL);
        for (int i = 0; i < imageLists[g].GetImageCount(); ++i)
            layoutList.InsertItem(i, names[g][std::size_t(i)].str().c_str(), i);
        itemCount = imageLists[g].GetImageCount();
    } else {
        // Without this the list would keep the image list of the group shown before.
        layoutList.SetImageList(nullptr, LVSIL_NORMAL);
    }
    shownGroup = g;
}

// The range check covers -1, the value for an empty group. The list gets the focus even when there
// is no item to select.
void CBQuickStartDlg::FocusCurrentItem()
{
    if (currentItem >= 0 && currentItem < itemCount)
        layoutList.SetItemState(currentItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    layoutList.SetFocus();
}

void CBQuickStartDlg::OnItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    // Losing the selection is reported here as well, without LVIS_SELECTED in the new state; it is
    // ignored, so the last path taken stays.
    if (nm->uNewState & LVIS_SELECTED) {
        const int g = paperSize * 2 + orientation;
        if (nm->iItem >= 0 && nm->iItem < int(paths[g].size())) selectedPath = paths[g][std::size_t(nm->iItem)];
        currentItem = nm->iItem;
    }
    *result = 0;
}

// The selection is already handled by OnItemChanged; 0 leaves the click to the control.
void CBQuickStartDlg::OnListClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CBQuickStartDlg::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    if (selectedPath.IsEmpty()) return;
    // The check boxes are copied into the members while the controls still exist, for the caller
    // to read after DoModal.
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

// UpdateData comes first because the group number is made from the members. Letter to Legal in
// portrait, for example, goes from group 0 to group 2.
void CBQuickStartDlg::OnPaperOrOrientation()
{
    UpdateData(TRUE);
    const int g = paperSize * 2 + orientation;
    // Remembered now, since ShowLayoutGroup overwrites shownGroup.
    const int before = shownGroup;
    ShowLayoutGroup(g);
    if (g == before) {
        // Refilling the list cleared the path; selecting the same item again brings it back.
        FocusCurrentItem();
        return;
    }
    // Another group starts on its first layout; an empty one has none to take.
    currentItem = itemCount > 0 ? 0 : -1;
    FocusCurrentItem();
}

// Scrolls by the visible height, negative for up. The selection does not move with the page: the
// current item is selected again.
void CBQuickStartDlg::OnPrev()
{
    CRect client;
    layoutList.GetClientRect(&client);
    layoutList.Scroll(CSize(0, -client.Height()));
    FocusCurrentItem();
}

void CBQuickStartDlg::OnNext()
{
    CRect client;
    layoutList.GetClientRect(&client);
    layoutList.Scroll(CSize(0, client.Height()));
    FocusCurrentItem();
}

// Nothing is read here: the next UpdateData(TRUE), at the latest the one before closing, takes the
// state of the boxes.
void CBQuickStartDlg::OnSampleSwitch()
{
    FocusCurrentItem();
}

// An empty group or a missing path leaves the dialog open without a message.
void CBQuickStartDlg::OnOK()
{
    if (currentItem == -1 || selectedPath.IsEmpty()) return;
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

// selectedPath keeps its value on cancelling, so a caller has to test DoModal's result before
// using the path.
void CBQuickStartDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CBQuickStartDlg::OnHelp()
{
    ::WinHelp(m_hWnd, AfxLoadString(IDS_HELP_FILE).c_str(), HELP_CONTEXT, IDD_QUICKSTART);
}

void RegisterQuickStartDialog()
{
    // One selection at a time matches the single path kept, and LVS_SHOWSELALWAYS leaves it
    // visible while a box or button has the focus.
    const DWORD list = WS_BORDER | WS_TABSTOP | WS_VSCROLL | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    // The drop-down lists have no sorting style, so their entries keep the order in which
    // OnInitDialog adds them. Previous and next are owner-drawn because they show bitmaps.
    RegisterDialog(
        IDD_QUICKSTART,
        DialogTemplate{
            .caption = "Customize a QuickStart Layout",
            .cx = 420,
            .cy = 262,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 44, 250),
                         Control("", IDC_QS_LIST, WC_LISTVIEW, list, 56, 6, 276, 250),
                         LText("P&aper Size:", -1, 340, 8, 74, 9),
                         ComboBox(IDC_QS_PAPER, 340, 18, 74, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                         LText("Paper &Orientation:", -1, 340, 38, 74, 9),
                         ComboBox(IDC_QS_ORIENTATION, 340, 48, 74, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                         AutoCheckBox("Sample &Graphics", IDC_QS_GRAPHICS, 340, 72, 74, 10, WS_TABSTOP),
                         AutoCheckBox("Sample &Text", IDC_QS_TEXT, 340, 86, 74, 10, WS_TABSTOP),
                         Control("&Prev", IDC_QS_PREV, "button", BS_OWNERDRAW | WS_TABSTOP, 340, 108, 35, 14),
                         Control("&NextL", IDC_QS_NEXT, "button", BS_OWNERDRAW | WS_TABSTOP, 379, 108, 35, 14),
                         DefPushButton("OK", IDOK, 340, 206, 74, 14),
                         PushButton("Cancel", IDCANCEL, 340, 224, 74, 14),
                         PushButton("&Help", int(ID_HELP_BUTTON), 340, 242, 74, 14)}});
}
