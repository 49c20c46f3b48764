// Document Setup's Appearance and Margins pages: their templates, pictures,
// exchange with the setup record and the reactions that tell the dialog.
#include "pagora/app/SetupPages.h"

#include "pagora/app/PubApp.h"
#include "pagora/app/SetupRecords.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Two child dialogs edit one setup record. Each copies the record into plain members, shows them
// through DoDataExchange, and writes them back in GetToRecord after a successful read of its
// fields. Switches, lists, spins and fields being left all end in UpdateData and, where a value
// was taken, in a message to the parent. Field exits are posted rather than handled at once, so
// the check runs after the focus has settled. The margins are stored as page coordinates, so the
// record needs its page size before the margins page writes to it.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Indexed by CBMarginsPage::Side, so the order must stay top, bottom, left, right. The spins and
// unit labels have no table: their ids are the first id plus the side, so right, side 3, has spin
// 1048 and label 1096.
constexpr int kMarginEdits[CBMarginsPage::sideCount] = {
    IDC_MARGIN_TOP, IDC_MARGIN_BOTTOM, IDC_MARGIN_LEFT, IDC_MARGIN_RIGHT};
// The same number serves both units: a spin steps 0.05 in or 0.05 cm.
constexpr double kMarginStep = 0.05;

bool Centimetres()
{
    return UnitsPreference() != 0;
}

// A sheet of paper with lines of text, upright or on its side.
std::vector<std::uint8_t> PagePicture(bool landscape)
{
    // Landscape swaps the two sides, and everything below is measured from them. Upright, the
    // paper runs from x 4 to 30 and y 3 to 43; on its side, from x 4 to 42 and y 3 to 31.
    const int w = landscape ? 48 : 36, h = landscape ? 36 : 48;
    return PackedDib(w, h, [w, h](int x, int y) -> COLORREF {
        const int l = 4, t = 3, r = w - 6, b = h - 5;
        // The tests run from the outside in and the first match wins. The shadow must come before
        // the background test, which would otherwise paint over it, since the shadow lies beyond
        // the paper's right and bottom edges.
        if (x > r && x <= r + 2 && y > t + 1 && y <= b + 2) return RGB(96, 96, 96);  // shadow
        if (y > b && y <= b + 2 && x > l + 1 && x <= r + 2) return RGB(96, 96, 96);
        // Outside the paper the picture takes the dialog's face colour, so no rectangle shows
        // around the sheet.
        if (x < l || x > r || y < t || y > b) return GetSysColor(COLOR_BTNFACE);
        if (x == l || x == r || y == t || y == b) return RGB(0, 0, 0);
        // Text lines are every fourth row, kept clear of the border. Upright that is y 8, 12 and
        // so on to 36, from x 8 to 26; on its side the last line is y 24.
        const bool line = y >= t + 5 && y <= b - 4 && (y - t - 5) % 4 == 0 && x >= l + 4 && x <= r - 4;
        return line ? RGB(0, 0, 128) : RGB(255, 255, 255);
    });
}

// Positions are in dialog units. Each spin starts where its edit ends, as 42 + 26 = 68 for the
// pages, so the pair reads as one control. The two orientation pictures overlap on purpose,
// because ShowOrientationPicture shows one of them at a time. Portrait comes before Landscape and
// opens the group, which makes DDX_Radio's index match kPortrait and kLandscape.
DialogTemplate AppearanceTemplate()
{
    DialogTemplate t{.caption = "Appearance", .cx = 180, .cy = 142, .style = kPageStyle};
    t.controls = {
        LText("Paper Si&ze", -1, 6, 4, 80, 10),
        ComboBox(IDC_SETUP_PAPER, 6, 14, 120, 60, kDropList),
        GroupBox("Orientation", -1, 6, 32, 168, 42),
        AutoRadioButton("Portrai&t", IDC_SETUP_PORTRAIT, 14, 45, 60, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Landscap&e", IDC_SETUP_LANDSCAPE, 14, 58, 60, 10),
        Control("", IDC_SETUP_PORTRAIT_PICTURE, "static", SS_LEFT, 136, 39, 24, 31),
        Control("", IDC_SETUP_LANDSCAPE_PICTURE, "static", SS_LEFT, 128, 43, 32, 24),
        LText("&Pages:", -1, 6, 84, 34, 10),
        EditText(IDC_SETUP_PAGES, 42, 82, 26, 13),
        Control("", IDC_SETUP_PAGES_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS | UDS_SETBUDDYINT, 68, 82, 10, 13),
        LText("&Columns:", -1, 92, 84, 36, 10),
        EditText(IDC_SETUP_COLUMNS, 130, 82, 26, 13),
        Control("", IDC_SETUP_COLUMNS_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS | UDS_SETBUDDYINT, 156, 82, 10, 13),
        AutoCheckBox("&Masthead", IDC_SETUP_MASTHEAD, 6, 101, 70, 10, WS_TABSTOP),
        AutoCheckBox("Line &Between Columns", IDC_SETUP_RULES, 78, 101, 98, 10, WS_TABSTOP),
        AutoCheckBox("He&ader", IDC_SETUP_HEADER, 6, 116, 50, 10, WS_TABSTOP),
        LText("Start On", -1, 60, 117, 32, 10),
        ComboBox(IDC_SETUP_HEADER_START, 96, 114, 70, 40, kDropList),
        AutoCheckBox("&Footer", IDC_SETUP_FOOTER, 6, 131, 50, 10, WS_TABSTOP),
        LText("Start On", -1, 60, 132, 32, 10),
        ComboBox(IDC_SETUP_FOOTER_START, 96, 129, 70, 40, kDropList),
    };
    return t;
}

// Builds the four rows in a loop by side, at y 20, 38, 56 and 74, all inside the group box, which
// ends at 94. The spins lack UDS_SETBUDDYINT, unlike those on the other page, because that style
// would write whole numbers into fields that hold fractions.
DialogTemplate MarginsTemplate()
{
    DialogTemplate t{.caption = "Margins", .cx = 180, .cy = 142, .style = kPageStyle};
    t.controls = {GroupBox("Margins", -1, 6, 6, 168, 88)};
    const char* labels[CBMarginsPage::sideCount] = {"&Top:", "&Bottom:", "&Left:", "&Right:"};
    for (int side = 0; side < CBMarginsPage::sideCount; ++side) {
        const int y = 20 + side * 18;
        t.controls.push_back(LText(labels[side], -1, 30, y + 2, 40, 10));
        t.controls.push_back(EditText(kMarginEdits[side], 72, y, 40, 13));
        t.controls.push_back(Control("", IDC_MARGIN_TOP_SPIN + side, UPDOWN_CLASS, UDS_ARROWKEYS, 112, y, 10, 13));
        // The label is only a starting text; OnInitDialog sets it to the user's units.
        t.controls.push_back(LText("in.", IDC_MARGIN_UNITS + side, 126, y + 2, 24, 10));
    }
    return t;
}

}  // namespace

void RegisterSetupPages()
{
    RegisterDialog(IDD_APPEARANCE_PAGE, AppearanceTemplate());
    RegisterDialog(IDD_MARGINS_PAGE, MarginsTemplate());
    RegisterResourceData(int(IDB_PORTRAIT_PAGE), RT_BITMAP, [] { return PagePicture(false); });
    RegisterResourceData(int(IDB_LANDSCAPE_PAGE), RT_BITMAP, [] { return PagePicture(true); });
}

// ---- CBSetupPage ----

BOOL CBSetupPage::CreateOn(CWnd* parent)
{
    // m_nIDHelp carries the template number given to the constructor, so one function creates
    // either page. A parent without a window gives FALSE before Create is tried.
    return parent && parent->m_hWnd && Create(m_nIDHelp, parent);
}

// Returns the earlier flag so a caller can put it back. Clearing it stops reading only: the pages
// can still be filled from a record.
BOOL CBSetupPage::SetExchange(BOOL flag)
{
    const BOOL previous = exchange;
    exchange = flag;
    return previous;
}

// Return pressed in a page arrives here. The base class would end this child dialog by itself, so
// the command goes to the surrounding dialog instead, and likewise for Escape in OnCancel.
void CBSetupPage::OnOK()
{
    if (m_pParentWnd && m_pParentWnd->m_hWnd) m_pParentWnd->SendMessage(WM_COMMAND, IDOK, 0);
}

void CBSetupPage::OnCancel()
{
    if (m_pParentWnd && m_pParentWnd->m_hWnd) m_pParentWnd->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

// Sent, not posted: the parent has handled the change before this returns, so it may call back
// into the page while the page's own handler is still running.
void CBSetupPage::NotifyParent()
{
    if (m_pParentWnd && m_pParentWnd->m_hWnd) m_pParentWnd->SendMessage(WM_SETUP_PAGE_CHANGED, 0, 0);
}

bool CBSetupPage::LeavingForACheckOfItsOwn()
{
    CWnd* focus = CWnd::GetFocus();
    // No focus window, as when another program comes to the front, does not count as leaving for a
    // button, so the field is checked.
    if (!focus || !focus->m_hWnd) return false;
    const int id = ::GetDlgCtrlID(focus->m_hWnd);
    char className[32] = {};
    ::GetClassName(focus->m_hWnd, className, sizeof className);
    // The buttons are known by id but the tab control by its window class, so its id does not
    // matter here.
    return id == IDOK || id == IDCANCEL || std::string(className) == WC_TABCONTROL;
}

BEGIN_MESSAGE_MAP(CBSetupPage, CDialog)
ON_MESSAGE(WM_SETUP_FIELD_LEFT, OnFieldLeft)
END_MESSAGE_MAP()

void CBSetupPage::PostFieldLeft(int fieldId)
{
    // The loss of focus is reported in the middle of the change, when a message box or a SetFocus
    // would disturb it. Posting lets the change finish first; OnFieldLeft then repeats both tests,
    // since either answer may differ by that time.
    if (exchange && !LeavingForACheckOfItsOwn()) PostMessage(WM_SETUP_FIELD_LEFT, WPARAM(fieldId), 0);
}

LRESULT CBSetupPage::OnFieldLeft(WPARAM fieldId, LPARAM)
{
    // OK, Cancel or a tab may have been chosen since.
    if (exchange && m_hWnd && !LeavingForACheckOfItsOwn()) FieldLeft(int(fieldId));
    return 0;
}

// Reads the whole page, not only the named field, so another field's bad value can refuse it too.
// The result is TRUE only when a read took place and succeeded; callers compare their own member
// before and after to learn whether the value changed.
BOOL CBSetupPage::ReadOnLeaving(int fieldId)
{
    const auto textOf = [this](int id) {
        char text[64] = {};
        ::GetDlgItemText(m_hWnd, id, text, sizeof text);
        return std::string(text);
    };
    const std::string text = textOf(fieldId);
    const auto read = m_readTexts.find(fieldId);
    if (read != m_readTexts.end() && read->second == text) return FALSE;
    // Remembered before the read, so that refused text counts as seen. If 500 pages is refused and
    // the field is left again still holding 500, the comparison above returns FALSE without a
    // second message.
    m_readTexts[fieldId] = text;
    // Read from the field itself, so that a refusal's message gives the focus
    // back to it; the focus then goes on where the person sent it.
    HWND field = ::GetDlgItem(m_hWnd, fieldId);
    HWND moved = ::GetFocus();
    // Focus is moved back for the read. On refusal it stays in the field; on success the next
    // lines return it to the window that had it, if that window still exists.
    if (field && moved != field) ::SetFocus(field);
    if (!UpdateData(TRUE)) return FALSE;
    if (moved && moved != field && ::IsWindow(moved)) ::SetFocus(moved);
    return TRUE;
}

// ---- CBPageLayoutPage ----

BEGIN_MESSAGE_MAP(CBPageLayoutPage, CBSetupPage)
ON_CONTROL(CBN_SELCHANGE, IDC_SETUP_PAPER, OnChoice)
ON_CONTROL(CBN_SELCHANGE, IDC_SETUP_HEADER_START, OnChoice)
ON_CONTROL(CBN_SELCHANGE, IDC_SETUP_FOOTER_START, OnChoice)
ON_BN_CLICKED(IDC_SETUP_HEADER, OnChoice)
ON_BN_CLICKED(IDC_SETUP_FOOTER, OnChoice)
ON_BN_CLICKED(IDC_SETUP_MASTHEAD, OnChoice)
ON_BN_CLICKED(IDC_SETUP_RULES, OnChoice)
ON_BN_CLICKED(IDC_SETUP_PORTRAIT, OnOrientation)
ON_BN_CLICKED(IDC_SETUP_LANDSCAPE, OnOrientation)
ON_EN_KILLFOCUS(IDC_SETUP_COLUMNS, OnColumnsKillFocus)
ON_EN_KILLFOCUS(IDC_SETUP_PAGES, OnPagesKillFocus)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

void CBPageLayoutPage::SetFromRecord(const CBSetupRecord& s)
{
    ForgetReadTexts();
    // Worked out before the switches, which depend on them: a switch set in the record shows as
    // off when its part has no height.
    mastheadPossible = s.mastheadHeight > 0;
    headerPossible = s.headerHeight > 0;
    footerPossible = s.footerHeight > 0;
    columns = int(s.columns);
    footer = s.footersOn && footerPossible ? 1 : 0;
    header = s.headersOn && headerPossible ? 1 : 0;
    rules = s.columnRulesOn ? 1 : 0;
    masthead = s.mastheadOn && mastheadPossible ? 1 : 0;
    pages = int(s.pages);
    paper = PaperOfSize(s.pageWidth, s.pageHeight);
    orientation = OrientationOfSize(s.pageWidth, s.pageHeight);
    if (CBPubApp* app = GetPubApp()) app->SetPrinterPaper(PrinterPaperCode(paper), PrinterOrientationCode(orientation));
    // List index for the starting page: page 2 gives 1 and other values give 0, while -1 selects
    // nothing. GetToRecord adds 1 to go back, so -1, 0 and 1 are stored as 0, 1 and 2.
    headerStart = headerPossible ? (LOWORD(s.headerFirstPage) == 2 ? 1 : 0) : -1;
    footerStart = footerPossible ? (LOWORD(s.footerFirstPage) == 2 ? 1 : 0) : -1;
    // Without a window the members alone are set, and OnInitDialog shows them later.
    if (m_hWnd) {
        UpdateData(FALSE);
        ShowOrientationPicture();
    }
}

// Writes nothing when the read is refused. The page size is built anew from the paper and
// orientation, so a size in the record that matched none of the papers comes back as A4. The
// margins are left as they were, and they are coordinates on the old size; the margins page must
// write after this one to fit them to the new size.
BOOL CBPageLayoutPage::GetToRecord(CBSetupRecord& s)
{
    if (!UpdateData(TRUE)) return FALSE;
    s.columns = columns;
    s.footersOn = footer ? TRUE : FALSE;
    s.headersOn = header ? TRUE : FALSE;
    s.columnRulesOn = rules ? TRUE : FALSE;
    s.mastheadOn = masthead ? TRUE : FALSE;
    s.pages = pages;
    s.headerFirstPage = WORD(headerStart + 1);
    s.footerFirstPage = WORD(footerStart + 1);
    const SIZE size = PaperSize(paper, orientation);
    s.pageWidth = size.cx;
    s.pageHeight = size.cy;
    return TRUE;
}

void CBPageLayoutPage::DoDataExchange(CDataExchange* dx)
{
    // With the flag clear, a read leaves the members alone but does not fail, so UpdateData still
    // reports success. Filling the controls goes on as usual.
    if (!m_hWnd || (!exchange && dx->m_bSaveAndValidate)) return;
    DDX_Control(dx, IDC_SETUP_PORTRAIT_PICTURE, m_portrait);
    DDX_Control(dx, IDC_SETUP_LANDSCAPE_PICTURE, m_landscape);
    DDX_Control(dx, IDC_SETUP_PAGES_SPIN, m_pagesSpin);
    DDX_Control(dx, IDC_SETUP_COLUMNS_SPIN, m_columnsSpin);
    DDX_Text(dx, IDC_SETUP_COLUMNS, columns);
    DDX_Text(dx, IDC_SETUP_PAGES, pages);
    DDX_Check(dx, IDC_SETUP_FOOTER, footer);
    DDX_Check(dx, IDC_SETUP_HEADER, header);
    DDX_Check(dx, IDC_SETUP_RULES, rules);
    DDX_Check(dx, IDC_SETUP_MASTHEAD, masthead);
    DDX_CBIndex(dx, IDC_SETUP_PAPER, paper);
    DDX_CBIndex(dx, IDC_SETUP_HEADER_START, headerStart);
    DDX_CBIndex(dx, IDC_SETUP_FOOTER_START, footerStart);
    DDX_Radio(dx, IDC_SETUP_PORTRAIT, orientation);
    // The range checks follow all the transfers, so a refusal here comes after the other members
    // have already been read. UpdateEnabling is then skipped as well.
    CheckIntRange(dx, pages, kLeastPages, kMostPages, IDC_SETUP_PAGES);
    CheckIntRange(dx, columns, kLeastColumns, kMostColumns, IDC_SETUP_COLUMNS);
    UpdateEnabling();
}

// The lists are filled before the base class runs, because its first exchange selects entries by
// index and an empty list has none to select. The paper names must stay in the order of
// kLetterPaperIndex, kLegalPaperIndex and kA4PaperIndex, and the starting pages in the order 0 for
// page 1, 1 for page 2.
BOOL CBPageLayoutPage::OnInitDialog()
{
    for (const char* paperName :
         {"U.S. Letter 8\xC2\xBD x 11 in.", "U.S. Legal 8\xC2\xBD x 14 in.", "A4 (210mm x 297mm)"})
        ::SendDlgItemMessage(m_hWnd, IDC_SETUP_PAPER, CB_ADDSTRING, 0, LPARAM(paperName));
    for (int id : {IDC_SETUP_HEADER_START, IDC_SETUP_FOOTER_START})
        for (const char* start : {"Page 1", "Page 2"}) ::SendDlgItemMessage(m_hWnd, id, CB_ADDSTRING, 0, LPARAM(start));
    CBSetupPage::OnInitDialog();
    m_pagesSpin.SetBuddy(CWnd::FromHandle(::GetDlgItem(m_hWnd, IDC_SETUP_PAGES)));
    m_columnsSpin.SetBuddy(CWnd::FromHandle(::GetDlgItem(m_hWnd, IDC_SETUP_COLUMNS)));
    // The range goes in before the position, since an up-down control limits a position to its
    // current range.
    m_pagesSpin.SetRange(kLeastPages, kMostPages);
    m_pagesSpin.SetPos(pages);
    m_columnsSpin.SetRange(kLeastColumns, kMostColumns);
    m_columnsSpin.SetPos(columns);
    UpdateEnabling();
    m_portrait.SetImage(IDB_PORTRAIT_PAGE);
    m_landscape.SetImage(IDB_LANDSCAPE_PAGE);
    ShowOrientationPicture();
    return TRUE;
}

// Reads the check boxes from the window rather than the members, so it is right after an exchange
// in either direction. A starting page can be chosen only when the part has room and its switch is
// on; turning the header off greys its list at the next read.
void CBPageLayoutPage::UpdateEnabling()
{
    if (!m_hWnd) return;
    const auto enable = [this](int id, bool on) {
        if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, on ? TRUE : FALSE);
    };
    const auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; };
    enable(IDC_SETUP_HEADER, headerPossible);
    enable(IDC_SETUP_HEADER_START, headerPossible && checked(IDC_SETUP_HEADER));
    enable(IDC_SETUP_FOOTER, footerPossible);
    enable(IDC_SETUP_FOOTER_START, footerPossible && checked(IDC_SETUP_FOOTER));
    enable(IDC_SETUP_MASTHEAD, mastheadPossible);
}

void CBPageLayoutPage::ShowOrientationPicture()
{
    if (m_portrait.m_hWnd) m_portrait.ShowWindow(orientation == kLandscape ? SW_HIDE : SW_SHOW);
    if (m_landscape.m_hWnd) m_landscape.ShowWindow(orientation == kLandscape ? SW_SHOW : SW_HIDE);
}

// Since the whole page is read, a bad number in the pages or columns field also holds back the
// notice of a new paper or switch until it is put right.
void CBPageLayoutPage::OnChoice()
{
    if (UpdateData(TRUE)) NotifyParent();
}

void CBPageLayoutPage::OnOrientation()
{
    if (!UpdateData(TRUE)) return;
    ShowOrientationPicture();
    NotifyParent();
}

// Only the pages and columns fields reach this, so anything that is not pages is taken as columns.
// The member is saved before the read because the read overwrites it; leaving a field with its
// number unchanged tells the parent nothing.
void CBPageLayoutPage::FieldLeft(int fieldId)
{
    const int before = fieldId == IDC_SETUP_PAGES ? pages : columns;
    if (ReadOnLeaving(fieldId) && (fieldId == IDC_SETUP_PAGES ? pages : columns) != before) NotifyParent();
}

LRESULT CBPageLayoutPage::OnVScroll(WPARAM wParam, LPARAM spin)
{
    // An up-down control sends SB_THUMBPOSITION with its new position and then SB_ENDSCROLL; only
    // the first counts. The position is the high word, taken as a signed 16-bit number.
    if (LOWORD(wParam) != SB_THUMBPOSITION) return 0;
    const int position = short(HIWORD(wParam));
    const HWND from = reinterpret_cast<HWND>(spin);
    // The member still holds the last value read, so a position equal to it brings no notice. A
    // scroll message from some other window matches neither spin and is ignored.
    const int* value = from == m_pagesSpin.m_hWnd ? &pages : from == m_columnsSpin.m_hWnd ? &columns : nullptr;
    if (value && position != *value && UpdateData(TRUE)) NotifyParent();
    return 0;
}

// ---- CBMarginsPage ----

BEGIN_MESSAGE_MAP(CBMarginsPage, CBSetupPage)
ON_EN_KILLFOCUS(IDC_MARGIN_TOP, OnTopKillFocus)
ON_EN_KILLFOCUS(IDC_MARGIN_BOTTOM, OnBottomKillFocus)
ON_EN_KILLFOCUS(IDC_MARGIN_LEFT, OnLeftKillFocus)
ON_EN_KILLFOCUS(IDC_MARGIN_RIGHT, OnRightKillFocus)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

CBMarginsPage::CBMarginsPage() : CBSetupPage(IDD_MARGINS_PAGE)
{
    // The limits are the same lengths in either unit: 0.5 in is 1.27 cm and 3.0 in is 7.62 cm. The
    // units are taken once, here, so a page made before the preference changes keeps its old
    // limits.
    const double least = Centimetres() ? 1.27 : 0.5;
    for (double& m : minimums) m = least;
    maximum = Centimetres() ? 7.62 : 3.0;
    for (CBDoubleEdit& edit : m_edits) edit.decimals = 2;
    for (CBDoubleSpin& spin : m_spins) spin.decimals = 2;
}

void CBMarginsPage::SetFromRecord(const CBSetupRecord& s)
{
    ForgetReadTexts();
    m_recordTwips[top] = s.margins.top;
    m_recordTwips[left] = s.margins.left;
    // The record keeps the right and bottom margins as coordinates of the text area's edges, so
    // the width of each is the page size less that. On a page 12240 wide, an edge at 11160 is a
    // margin of 1080.
    m_recordTwips[right] = s.pageWidth - s.margins.right;
    m_recordTwips[bottom] = s.pageHeight - s.margins.bottom;
    for (int side = 0; side < sideCount; ++side) margins[side] = TwipsToUnits(m_recordTwips[side]);
    Refresh();
}

LONG CBMarginsPage::TwipsOf(Side side) const
{
    // A margin left as the record gave it (or as its field shows that) keeps
    // its twips: going through the units and back, truncated, would lose one
    // at every change either page makes.
    const double given = TwipsToUnits(m_recordTwips[side]);
    // In inches, 1077 twips is about 0.748 and shows as 0.75. After a read the member is 0.75,
    // which matches the rounded value, so 1077 is kept where converting would give 1080. Typing
    // 0.75 by hand gives 1077 too.
    if (margins[side] == given || margins[side] == RoundToDecimals(given, 2)) return m_recordTwips[side];
    return UnitsToTwips(margins[side]);
}

BOOL CBMarginsPage::GetToRecord(CBSetupRecord& s)
{
    if (!UpdateData(TRUE)) return FALSE;
    s.margins.top = TwipsOf(top);
    s.margins.left = TwipsOf(left);
    // Uses the page size now in the record, so a changed paper must be written there first. The
    // margin keeps its width and the edge moves with the page.
    s.margins.right = s.pageWidth - TwipsOf(right);
    s.margins.bottom = s.pageHeight - TwipsOf(bottom);
    return TRUE;
}

// Replaces all four minimums, so they may also fall below those the constructor set. Margins are
// only raised, never lowered, and the parent is not notified: the return value tells the caller.
// `printable` and `pageSize` must describe the same orientation, since the right and bottom
// minimums are differences between them.
BOOL CBMarginsPage::RaiseMinimums(const CRect& printable, SIZE pageSize)
{
    // Rounds to two decimals, as the fields show: 245 twips is about 0.1701 in, becomes 17.51
    // hundredths, is cut to 17 and gives 0.17.
    const auto units = [](LONG twips) { return std::trunc(TwipsToUnits(twips) * 100.0 + 0.5) * 0.01; };
    minimums[top] = units(printable.top);
    minimums[left] = units(printable.left);
    minimums[right] = units(pageSize.cx - printable.right);
    minimums[bottom] = units(pageSize.cy - printable.bottom);
    BOOL raised = FALSE;
    for (int side = 0; side < sideCount; ++side)
        if (margins[side] < minimums[side]) {
            margins[side] = minimums[side];
            raised = TRUE;
        }
    Refresh();
    return raised;
}

// Ranges go in before the values they have to hold, then the fields, then the spins. A spin has no
// window until the first exchange attaches it, hence the checks.
void CBMarginsPage::Refresh()
{
    if (!m_hWnd) return;
    for (int side = 0; side < sideCount; ++side)
        if (m_spins[side].m_hWnd) m_spins[side].SetRange(minimums[side], maximum, kMarginStep);
    UpdateData(FALSE);
    for (int side = 0; side < sideCount; ++side)
        if (m_spins[side].m_hWnd) m_spins[side].SetValue(margins[side]);
}

void CBMarginsPage::DoDataExchange(CDataExchange* dx)
{
    if (!m_hWnd || (!exchange && dx->m_bSaveAndValidate)) return;
    for (int side = 0; side < sideCount; ++side) {
        DDX_Control(dx, IDC_MARGIN_TOP_SPIN + side, m_spins[side]);
        DDX_Control(dx, kMarginEdits[side], m_edits[side]);
    }
    // Each check directly follows its own transfer, because a refusal puts the focus in the field
    // exchanged last. The order decides which field is reported when several are wrong: bottom
    // first, top last.
    for (Side side : {bottom, left, right, top}) {
        DDX_Text(dx, kMarginEdits[side], margins[side]);
        DDV_MinMaxDouble(dx, margins[side], minimums[side], maximum);
    }
}

BOOL CBMarginsPage::OnInitDialog()
{
    CBSetupPage::OnInitDialog();
    for (int side = 0; side < sideCount; ++side) {
        m_spins[side].decimals = 2;
        m_spins[side].SetRange(minimums[side], maximum, kMarginStep);
        // Each edit knows its spin and each spin its edit. The value is set last, once range and
        // partner are in place.
        m_edits[side].spin = &m_spins[side];
        m_spins[side].SetBuddy(&m_edits[side]);
        m_spins[side].SetValue(margins[side]);
        ::SetDlgItemText(m_hWnd, IDC_MARGIN_UNITS + side, Centimetres() ? "cm" : "in.");
    }
    return TRUE;
}

void CBMarginsPage::FieldLeft(int fieldId)
{
    const int side =
        int(std::find(std::begin(kMarginEdits), std::end(kMarginEdits), fieldId) - std::begin(kMarginEdits));
    // A field id not in the table gives sideCount, which is no margin.
    if (side >= sideCount) return;
    const double before = margins[side];
    if (ReadOnLeaving(fieldId) && margins[side] != before) NotifyParent();
}

LRESULT CBMarginsPage::OnVScroll(WPARAM wParam, LPARAM spin)
{
    if (LOWORD(wParam) != SB_THUMBPOSITION) return 0;
    for (int side = 0; side < sideCount; ++side)
        if (reinterpret_cast<HWND>(spin) == m_spins[side].m_hWnd) {
            // Compares the spin's own fractional value, as the message's whole-number position
            // cannot express steps of 0.05.
            if (m_spins[side].GetValue() != margins[side] && UpdateData(TRUE)) NotifyParent();
            return 0;
        }
    return 0;
}
