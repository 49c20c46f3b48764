// The Tabs dialog (template 150): tab stops listed, set, replaced and
// deleted, the default interval, and the stops on a ruler.

#include "pagora/app/TabsDlg.h"

#include "pagora/app/PageTurnerBar.h"
#include "pagora/app/PubView.h"
#include "pagora/app/RulerScale.h"
#include "pagora/dialogs/SidePictures.h"
#include "pagora/text/LayoutManager.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTypeIds[4] = {1024, 1026, 1027, 1028};
constexpr int kLeaderIds[4] = {1020, 1021, 1022, 1023};

std::string Loaded(UINT id)
{
    return AfxLoadString(id);
}

}  // namespace

// The index is the zero-based place of the button in the Leader group, the byte is what a CBTab
// stores. TabLeaderIndex is the inverse, so a new leader needs a case in both and a button at the
// matching place.
BYTE TabLeaderCharacter(int index)
{
    switch (index) {
        case 1: return '.';
        case 2: return '-';
        case 3: return 13;
        default: return ' ';
    }
}

// A byte without a case selects None.
int TabLeaderIndex(BYTE character)
{
    switch (character) {
        case '.': return 1;
        case '-': return 2;
        case 13: return 3;
        default: return 0;
    }
}

void RegisterTabsDialog()
{
    RegisterSidePictures();
    RegisterStrings({{IDS_TAB_INVALID, "Invalid values for tab position."},
                     {IDS_TAB_ERROR_CAPTION, "ADD TAB ERROR"},
                     {IDS_TAB_POSITION, "Tab position"},
                     {IDS_TAB_INCHES, "(in)"},
                     {IDS_TAB_CM, "(cm)"}});
    // The order of the radio buttons matters: DDX_Radio turns a button's place in its group into
    // TabType or Leader, so moving one changes the alignment or leader that is stored. WS_GROUP on
    // the first button opens a group, and the next control with WS_GROUP closes it. LBS_SORT keeps
    // the stops in order of their text.
    RegisterDialog(
        IDD_TABS,
        DialogTemplate{
            .caption = "Tabs",
            .cx = 262,
            .cy = 178,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {
                LText("Tab position (in)", IDC_TAB_POSITION_LABEL, 8, 6, 80, 10),
                EditText(IDC_TAB_POSITION, 8, 17, 60, 13),
                ListBox(IDC_TAB_LIST, 8, 32, 60, 62, LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                GroupBox("Tab Type", -1, 76, 6, 84, 62),
                AutoRadioButton("&Left", 1024, 82, 17, 70, 10, WS_GROUP | WS_TABSTOP),
                AutoRadioButton("&Centered", 1026, 82, 29, 70, 10),
                AutoRadioButton("&Right", 1027, 82, 41, 70, 10),
                AutoRadioButton("&Decimal", 1028, 82, 53, 70, 10),
                GroupBox("Leader", -1, 166, 6, 88, 62),
                AutoRadioButton("&None", 1020, 172, 17, 78, 10, WS_GROUP | WS_TABSTOP),
                AutoRadioButton("D&ot . . . .", 1021, 172, 29, 78, 10),
                AutoRadioButton("D&ash - - - -", 1022, 172, 41, 78, 10),
                AutoRadioButton("L&ine_____", 1023, 172, 53, 78, 10),
                LText("Default tabs:", -1, 76, 78, 50, 10),
                EditText(IDC_TAB_DEFAULT, 128, 76, 40, 13, ES_LEFT | WS_BORDER | WS_TABSTOP | WS_GROUP),
                Control("", IDC_TAB_DEFAULT_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS, 168, 76, 10, 13),
                PushButton("&Set", IDC_TAB_SET, 8, 100, 60, 14, WS_GROUP | WS_TABSTOP),
                PushButton("D&elete", IDC_TAB_DELETE, 8, 118, 60, 14),
                PushButton("Dele&te All", IDC_TAB_DELETE_ALL, 8, 136, 60, 14),
                LText("", IDC_TAB_RULER, 76, 100, 178, 14),
                Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 214, 120, 40, 34),
                DefPushButton("OK", IDOK, 76, 158, 50, 14, WS_GROUP),
                PushButton("Cancel", IDCANCEL, 132, 158, 50, 14),
                PushButton("&Help", ID_HELP_BUTTON, 188, 158, 50, 14),
            }});
}

// The result list is emptied here and filled again only by an accepted OK, so after Cancel it is
// empty. It must outlive the dialog.
CBTabsDlg::CBTabsDlg(int maxTabs, long defaultTwips, const CBTabList& currentStops, CBTabList& resultStops,
                     CWnd* parent)
    : CBNumRangeDialog(IDD_TABS, 544, parent),
      MaxTabs(maxTabs),
      DefaultTwips(defaultTwips),
      current(currentStops),
      result(resultStops)
{
    result.RemoveAll();
}

// The text is also the sort key and the identity of a stop. Padding to six characters makes text
// order agree with numeric order: " 2.000" sorts before "10.000", which "2.000" would not.
std::string CBTabsDlg::ListText(double position, bool metric)
{
    char text[64];
    std::snprintf(text, sizeof text, metric ? "%6.2f" : "%6.3f", position);
    return text;
}

void CBTabsDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB_DEFAULT_SPIN, defaultSpin);
    DDX_Control(dx, IDC_TAB_DEFAULT, defaultEdit);
    DDX_Radio(dx, IDC_TAB_TYPE_LEFT, TabType);
    DDX_Radio(dx, IDC_TAB_LEADER_NONE, Leader);
    DDX_Text(dx, IDC_TAB_POSITION_LABEL, positionLabel);
    DDX_Text(dx, IDC_TAB_POSITION, Position);
    DDX_TextDoubleRange(dx, IDC_TAB_DEFAULT, &Default, DefaultMin, DefaultMax);
}

int CBTabsDlg::Count() const
{
    return int(Item(IDC_TAB_LIST, LB_GETCOUNT, 0, 0));
}

void CBTabsDlg::Enable(int id, bool on)
{
    if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, on);
}

BOOL CBTabsDlg::OnInitDialog()
{
    CBNumRangeDialog::OnInitDialog();
    // Comes before the conversions below, which all depend on the unit.
    Metric = UnitsPreference() != 0 ? 1 : 0;
    positionLabel = (Loaded(IDS_TAB_POSITION) + " " + Loaded(Metric ? IDS_TAB_CM : IDS_TAB_INCHES)).c_str();
    defaultSpin.decimals = 3;
    defaultSpin.SetRange(DefaultMin, DefaultMax, 0.125);
    Default = DefaultTwips * RulerUnitFactor(Metric != 0);
    defaultSpin.SetValue(Default);
    defaultEdit.decimals = 3;
    defaultEdit.spin = &defaultSpin;
    if (CPubView* view = GetActivePubView())
        if (CBLayoutManager* layout = view->GetLayout())
            MaxPosition = layout->m_pageWidth * RulerUnitFactor(Metric != 0);
    // Fills the controls first, because Set reads them all back, the default interval included.
    UpdateData(FALSE);
    // Each existing stop goes through the entry fields and Set, as if typed, so it gets the same
    // range check, key and list entry. A stop that Set refuses, such as one beyond the page width,
    // ends the loop.
    for (auto stop = current.Begin(); stop != current.End(); ++stop) {
        TabType = int(stop->m_alignment <= 3 ? stop->m_alignment : 0);
        Leader = TabLeaderIndex(stop->m_leader);
        Position = stop->m_position * RulerUnitFactor(Metric != 0);
        UpdateData(FALSE);
        if (!Set()) break;
    }
    ClearEntry();
    // Writing to the position field above can have enabled this button through OnPositionChange,
    // even with no stops to list.
    Enable(IDC_TAB_SET, false);
    Enable(IDC_TAB_DELETE, false);
    Enable(IDC_TAB_DELETE_ALL, Count() > 0);
    if (HWND placeholder = ::GetDlgItem(m_hWnd, IDC_TAB_RULER)) {
        // The ruler lies where the template's static does, in the dialog's client coordinates.
        RECT onScreen{};
        ::GetWindowRect(placeholder, &onScreen);
        POINT topLeft{onScreen.left, onScreen.top}, bottomRight{onScreen.right, onScreen.bottom};
        ::ScreenToClient(m_hWnd, &topLeft);
        ::ScreenToClient(m_hWnd, &bottomRight);
        const CRect r(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        ruler.SubclassDlgItem(IDC_TAB_RULER, this);
        ruler.showIndents = FALSE;
        ruler.rangeStart = 0.0;
        ruler.rangeEnd = MaxPosition;
        ruler.SetPosition(nullptr, r, r, nullptr, 0);
        RefreshRuler();
    }
    // FALSE keeps the focus where ClearEntry put it, in the position field.
    return FALSE;
}

// Returns FALSE only when the entry was refused; OnOK then keeps the dialog open.
BOOL CBTabsDlg::Set()
{
    char typed[64] = "";
    ::GetDlgItemText(m_hWnd, IDC_TAB_POSITION, typed, sizeof typed);
    // An empty field means there is nothing to set, which is no error.
    if (!typed[0]) return TRUE;
    if (!UpdateData(TRUE)) return FALSE;
    const std::string text = ListText(Position, Metric != 0);
    if (Position < 0.0 || Position > MaxPosition) {
        const std::string message = Loaded(IDS_TAB_INVALID), caption = Loaded(IDS_TAB_ERROR_CAPTION);
        ::MessageBox(m_hWnd, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
        ClearEntry();
        return FALSE;
    }
    // Stops match by their listed text, so 1.5001 replaces 1.5 in inches, both being " 1.500". The
    // old one goes first, which also makes room in a full list.
    const int existing = int(Item(IDC_TAB_LIST, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str())));
    if (existing >= 0) DeleteAt(existing);
    const double k = Metric ? 1.0 / 2.54 : 1.0;
    // The list is sorted, so indexes shift as stops come and go. Each entry carries a key that
    // stays the same, and that key finds its stop in the map.
    const LPARAM key = nextKey++;
    // Stored in whole twips, the fraction dropped: 1.5 in is 2160, and 2 cm is 1133.86, stored as
    // 1133. The range check above rules out a negative value before the cast.
    stops.emplace(key, CBTab(DWORD(TabType), TabLeaderCharacter(Leader), DWORD(std::trunc(Position * k * 1440))));
    const int index = int(Item(IDC_TAB_LIST, LB_ADDSTRING, 0, LPARAM(text.c_str())));
    Item(IDC_TAB_LIST, LB_SETITEMDATA, WPARAM(index), key);
    Enable(IDC_TAB_DELETE_ALL, Count() > 0);
    // Must follow the emplace, since it resets Position, TabType and Leader.
    ClearEntry();
    Item(IDC_TAB_LIST, LB_SETCURSEL, WPARAM(-1), 0);
    Enable(IDC_TAB_SET, false);
    // A full list locks the field against new positions; DeleteAt unlocks it once there is room.
    if (Count() >= MaxTabs) Item(IDC_TAB_POSITION, EM_SETREADONLY, TRUE, 0);
    return TRUE;
}

void CBTabsDlg::DeleteAt(int index)
{
    // Read before the string is deleted; afterwards the index would name the next entry or none.
    const LPARAM key = LPARAM(Item(IDC_TAB_LIST, LB_GETITEMDATA, WPARAM(index), 0));
    stops.erase(key);
    Item(IDC_TAB_LIST, LB_DELETESTRING, WPARAM(index), 0);
    Enable(IDC_TAB_DELETE, false);
    if (Count() == 0) Enable(IDC_TAB_DELETE_ALL, false);
    if (Count() < MaxTabs) Item(IDC_TAB_POSITION, EM_SETREADONLY, FALSE, 0);
}

void CBTabsDlg::ClearEntry()
{
    // Writing to the field and focusing it send the same notifications as the user's actions. The
    // flag makes OnPositionFocus and OnPositionChange ignore them.
    clearing = true;
    Position = 0.0;
    TabType = 0;
    Leader = 0;
    // This writes the zero position as text, so the field is blanked after it.
    UpdateData(FALSE);
    ::SetDlgItemText(m_hWnd, IDC_TAB_POSITION, "");
    if (HWND field = ::GetDlgItem(m_hWnd, IDC_TAB_POSITION)) ::SetFocus(field);
    clearing = false;
}

void CBTabsDlg::RefreshRuler()
{
    // The position field's notifications can arrive during OnInitDialog, before the ruler is
    // attached.
    if (!ruler.m_hWnd) return;
    CBTabList shown;
    const int count = Count();
    // Walks the list box rather than the map, whose order is that of the keys, so the ruler gets
    // the stops by position.
    for (int i = 0; i < count; ++i) {
        const LPARAM key = LPARAM(Item(IDC_TAB_LIST, LB_GETITEMDATA, WPARAM(i), 0));
        if (auto found = stops.find(key); found != stops.end()) shown.AddTail(found->second);
    }
    if (ruler.SetTabStops(int32_t(DefaultTwips), shown)) ruler.Invalidate(TRUE);
}

void CBTabsDlg::OnSet()
{
    Set();
    RefreshRuler();
}

void CBTabsDlg::OnDelete()
{
    const int index = int(Item(IDC_TAB_LIST, LB_GETCURSEL, 0, 0));
    // There may be no selection: OnPositionFocus drops it but leaves the Delete button enabled.
    if (index >= 0) DeleteAt(index);
    ClearEntry();
    RefreshRuler();
}

// Going through DeleteAt keeps the map, the buttons and the field's read-only state in step with
// the list.
void CBTabsDlg::OnDeleteAll()
{
    while (Count() > 0) DeleteAt(0);
    ClearEntry();
    RefreshRuler();
}

void CBTabsDlg::OnSelChange()
{
    const int index = int(Item(IDC_TAB_LIST, LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    char text[64] = "";
    Item(IDC_TAB_LIST, LB_GETTEXT, WPARAM(index), LPARAM(text));
    const LPARAM key = LPARAM(Item(IDC_TAB_LIST, LB_GETITEMDATA, WPARAM(index), 0));
    float read = 0.0f;
    std::sscanf(text, "%f", &read);
    // Taken from the listed text, so pressing Set with the position unchanged finds this entry and
    // replaces it with the new type or leader.
    Position = read;
    if (auto found = stops.find(key); found != stops.end()) {
        TabType = int(found->second.m_alignment <= 3 ? found->second.m_alignment : 0);
        Leader = TabLeaderIndex(found->second.m_leader);
    }
    clearing = true;
    UpdateData(FALSE);
    clearing = false;
    Enable(IDC_TAB_DELETE, true);
    // Enabled even when the list is full, because replacing a stop does not add to the count.
    Enable(IDC_TAB_SET, true);
}

void CBTabsDlg::OnPositionFocus()
{
    if (clearing) return;
    Item(IDC_TAB_LIST, LB_SETCURSEL, WPARAM(-1), 0);
    RefreshRuler();
}

void CBTabsDlg::OnPositionChange()
{
    if (clearing) return;
    // In a full list typing does not enable Set.
    if (Count() < MaxTabs) Enable(IDC_TAB_SET, true);
    RefreshRuler();
}

void CBTabsDlg::OnOK()
{
    const HWND set = ::GetDlgItem(m_hWnd, IDC_TAB_SET);
    // An enabled Set button means an entry may be pending, so OK sets it first and stays open if
    // it is refused.
    if (set && ::IsWindowEnabled(set) && !Set()) return;
    // The exchange is needed for the default interval but also reads the position field, which is
    // usually blank by now. A filler number lets that field convert, and the flag keeps it from
    // being handled as typing.
    clearing = true;
    ::SetDlgItemText(m_hWnd, IDC_TAB_POSITION, "1.00");
    const BOOL exchanged = UpdateData(TRUE);
    clearing = false;
    if (exchanged && Default >= 0.0 && Default <= 4.0) {
        result.RemoveAll();
        const int count = Count();
        // Follows the list order, so the caller gets the stops sorted by position.
        for (int i = 0; i < count; ++i) {
            const LPARAM key = LPARAM(Item(IDC_TAB_LIST, LB_GETITEMDATA, WPARAM(i), 0));
            if (auto found = stops.find(key); found != stops.end()) result.AddTail(found->second);
        }
        EndDialog(IDOK);
        return;
    }
    ::SetDlgItemText(m_hWnd, IDC_TAB_POSITION, "");
}

BEGIN_MESSAGE_MAP(CBTabsDlg, CBNumRangeDialog)
ON_BN_CLICKED(IDC_TAB_SET, OnSet)
ON_BN_CLICKED(IDC_TAB_DELETE, OnDelete)
ON_BN_CLICKED(IDC_TAB_DELETE_ALL, OnDeleteAll)
ON_CONTROL(LBN_SELCHANGE, IDC_TAB_LIST, OnSelChange)
ON_EN_SETFOCUS(IDC_TAB_POSITION, OnPositionFocus)
ON_EN_CHANGE(IDC_TAB_POSITION, OnPositionChange)
END_MESSAGE_MAP()

bool ShowTabsDialog(double& interval, const CBTabList& current, CBTabList& result, int mostStops)
{
    RegisterTabsDialog();
    const double k = UnitsPreference() != 0 ? 1.0 / 2.54 : 1.0;
    // A separate list, because the dialog empties the one it is given. The caller's result thus
    // survives Cancel, and may even be the same list as current.
    CBTabList chosen;
    // The interval comes in the unit shown and the dialog takes twips: 1.27 cm becomes 720. It
    // goes back to the caller in the unit shown.
    CBTabsDlg dialog(mostStops, long(std::lround(interval * k * 1440)), current, chosen, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return false;
    interval = dialog.Default;
    result = chosen;
    return true;
}
