// The Font dialog (template 146), the style-set customisation's text-format
// page (template 228) on the same code, and what they share: the sizes as
// shown, the colour through the Color Palette.
#include "pagora/dialogs/FontDlg.h"

#include "pagora/dialogs/ColorPaletteDlg.h"
#include "pagora/dialogs/SidePictures.h"
#include "platform/base/CrtNumbers.h"
#include "platform/win/Resources.h"

#include <cmath>
#include <cstring>

namespace {

constexpr COLORREF kPaletteRelative = 0x02000000;
// Indexed by Switch, as are kPartner, the words in RecordSwitch and the dialog's `switches`; a new
// switch has to take the same place in all of them.
constexpr int kSwitchIds[CBFontDlg::switchCount] = {IDC_FONT_BOLD,
                                                    IDC_FONT_ITALIC,
                                                    IDC_FONT_UNDERLINE,
                                                    IDC_FONT_SUBSCRIPT,
                                                    IDC_FONT_SUPERSCRIPT,
                                                    IDC_FONT_ALL_CAPS,
                                                    IDC_FONT_SMALL_CAPS};
// The switch a switch excludes (none: itself).
constexpr CBFontDlg::Switch kPartner[CBFontDlg::switchCount] = {CBFontDlg::bold,
                                                                CBFontDlg::italic,
                                                                CBFontDlg::underline,
                                                                CBFontDlg::superscript,
                                                                CBFontDlg::subscript,
                                                                CBFontDlg::smallCaps,
                                                                CBFontDlg::allCaps};

// Gives a pointer into the record, so Fill reads and BuildRecord writes through the same table.
// The index is not checked and must be below switchCount.
int32_t* RecordSwitch(CBCharFormat& record, int which)
{
    int32_t* words[] = {&record.bold,
                        &record.italic,
                        &record.underline,
                        &record.subscript,
                        &record.superscript,
                        &record.allCaps,
                        &record.smallCaps};
    return words[which];
}

// A negative length is the combo box's error answer, for instance for an index outside the list,
// and gives an empty text. CB_GETLBTEXT also writes a terminator, hence the extra character that
// is trimmed afterwards.
std::string ComboText(HWND combo, int index)
{
    const LRESULT length = ::SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length < 0) return std::string();
    std::string text(size_t(length) + 1, '\0');
    ::SendMessage(combo, CB_GETLBTEXT, WPARAM(index), LPARAM(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

const std::vector<const char*>& TypeSizes()
{
    static const std::vector<const char*> sizes = {
        "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "32", "36", "48", "60", "72"};
    return sizes;
}

// Gives "12" for 12.0 and "10.5" for 10.5. The sign is dropped, and a text that begins with the
// point gets a leading 0.
std::string TypeSizeText(double points)
{
    // One decimal as the C run time rounds it; the digit only when it is not 0.
    std::string fixed = CrtFixed(std::fabs(points), 1);
    const size_t dot = fixed.find('.');
    std::string whole = fixed.substr(0, dot), decimal = fixed.substr(dot + 1);
    if (whole.empty()) whole = "0";
    return decimal == "0" ? whole : whole + "." + decimal;
}

// Leaves `colour` untouched unless the palette is closed with OK, so a caller can pass its live
// value and test the result.
bool ChooseTextColour(CWnd* owner, int32_t& colour)
{
    RegisterColorPalette();
    CBColorPaletteDlg palette(owner);
    char caption[64] = {};
    palette.title = ::LoadString(nullptr, IDS_COLOR_TEXT, caption, sizeof caption) > 0 ? caption : "Color Text";
    palette.currentColor = COLORREF(colour) | kPaletteRelative;
    if (palette.DoModal() != IDOK) return false;
    colour = int32_t(palette.chosenColor);
    return true;
}

namespace {

// The character controls both templates hold, `x` from the left edge; the
// switches three-state in the dialog, with Subscript and Superscript.
std::vector<DialogControl> CharacterControls(int x, bool dialog, int sampleId)
{
    std::vector<DialogControl> c = {
        LText("&Font:", -1, x, 8, 60, 10),
        ComboBox(IDC_FONT_FACE, x, 18, 110, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        LText("&Size:", -1, x + 116, 8, 36, 10),
        ComboBox(IDC_FONT_SIZE, x + 116, 18, 36, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP),
        PushButton("&Color", IDC_FONT_COLOR, x + 160, 17, 46, 14),
        LText("Letter S&pacing:", -1, x, 38, 60, 10),
        ComboBox(IDC_FONT_SPACING, x + 62, 36, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        GroupBox("Style", -1, x, 54, 206, 56),
        AutoCheckBox("&Plain", IDC_FONT_PLAIN, x + 8, 66, 60, 10, WS_TABSTOP),
    };
    // These x values are offsets from the left edge passed in, while y is the final position.
    // Entries marked dialogOnly are not created on the page at all, which is what Shown later
    // detects.
    const struct {
        const char* text;
        int id, x, y;
        bool dialogOnly;
    } switches[] = {{"&Bold", IDC_FONT_BOLD, 8, 78, false},
                    {"&Italic", IDC_FONT_ITALIC, 8, 90, false},
                    {"&Underline", IDC_FONT_UNDERLINE, 74, 66, false},
                    {"Subsc&ript", IDC_FONT_SUBSCRIPT, 74, 78, true},
                    {"Superscrip&t", IDC_FONT_SUPERSCRIPT, 74, 90, true},
                    {"&All Caps", IDC_FONT_ALL_CAPS, 142, 66, false},
                    {"S&mall Caps", IDC_FONT_SMALL_CAPS, 142, 78, false}};
    // The third state is needed in the dialog to show a switch that the selected text has only in
    // part (-1 in the record).
    const DWORD kind = dialog ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
    for (const auto& s : switches)
        if (dialog || !s.dialogOnly)
            c.push_back(Control(s.text, s.id, "button", kind | WS_TABSTOP, x + s.x, s.y, 62, 10));
    c.push_back(GroupBox("Sample", -1, x, 114, 206, 54));
    c.push_back(Control("", sampleId, "static", SS_LEFT, x + 6, 124, 194, 40));
    return c;
}

}  // namespace

void RegisterFontDialog()
{
    RegisterSidePictures();
    RegisterDialogStrings();
    std::vector<DialogControl> c = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 162)};
    for (DialogControl& control : CharacterControls(62, true, IDC_FONT_SAMPLE)) c.push_back(std::move(control));
    c.push_back(DefPushButton("OK", IDOK, 276, 8, 50, 14, WS_GROUP));
    c.push_back(PushButton("Cancel", IDCANCEL, 276, 26, 50, 14));
    c.push_back(PushButton("&Help", ID_HELP_BUTTON, 276, 44, 50, 14));
    RegisterDialog(IDD_FONT,
                   DialogTemplate{.caption = "Font",
                                  .cx = 334,
                                  .cy = 174,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = std::move(c)});
}

// Uses the same control ids as the Font dialog apart from the sample, so the message map and the
// data exchange of CBFontDlg serve the page unchanged.
void RegisterTextFormatPage()
{
    RegisterDialogStrings();
    RegisterDialog(IDD_TEXT_FORMAT_PAGE,
                   DialogTemplate{.caption = "Character",
                                  .cx = 218,
                                  .cy = 174,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_CENTER,
                                  .controls = CharacterControls(6, false, IDC_TEXT_FORMAT_SAMPLE)});
}

BEGIN_MESSAGE_MAP(CBFontDlg, CBNumRangeDialog)
ON_BN_CLICKED(IDC_FONT_PLAIN, OnPlain)
ON_BN_CLICKED(IDC_FONT_BOLD, OnBold)
ON_BN_CLICKED(IDC_FONT_ITALIC, OnItalic)
ON_BN_CLICKED(IDC_FONT_UNDERLINE, OnUnderline)
ON_BN_CLICKED(IDC_FONT_SUBSCRIPT, OnSubscript)
ON_BN_CLICKED(IDC_FONT_SUPERSCRIPT, OnSuperscript)
ON_BN_CLICKED(IDC_FONT_ALL_CAPS, OnAllCaps)
ON_BN_CLICKED(IDC_FONT_SMALL_CAPS, OnSmallCaps)
ON_BN_CLICKED(IDC_FONT_COLOR, OnColor)
ON_CONTROL(CBN_SELCHANGE, IDC_FONT_FACE, OnFontChange)
ON_CONTROL(CBN_SELCHANGE, IDC_FONT_SIZE, OnSizeChange)
ON_CONTROL(CBN_KILLFOCUS, IDC_FONT_SIZE, OnSizeKillFocus)
ON_CONTROL(CBN_SELCHANGE, IDC_FONT_SPACING, OnSpacingChange)
END_MESSAGE_MAP()

CBFontDlg::CBFontDlg(const CBCharFormat& record, CBCharFormatSample* preview, CWnd* parent)
    : CBFontDlg(IDD_FONT, IDB_FONT, IDC_FONT_SAMPLE, record, preview, parent)
{}

// Shared by the dialog and the page. It runs before there is a window, so Fill may touch members
// only; the controls get their values in the first data exchange.
CBFontDlg::CBFontDlg(UINT templateId, UINT pictureId, int sampleAt, const CBCharFormat& record,
                     CBCharFormatSample* preview, CWnd* parent)
    : CBNumRangeDialog(templateId, pictureId, parent),
      sample(preview),
      sampleId(sampleAt)
{
    Fill(record);
}

// Loads the members from a record, without the controls. `start` keeps the record as given,
// because BuildRecord and CheckSize must later know whether the size was undetermined at first.
void CBFontDlg::Fill(const CBCharFormat& record)
{
    start = working = record;
    // One byte longer than the field, so a name that fills the field completely still ends in a
    // zero.
    char face[sizeof record.fontName + 1] = {};
    std::memcpy(face, record.fontName, sizeof record.fontName);
    fontName = face;
    spacing = record.spacing;
    colour = record.colour;
    for (int i = 0; i < switchCount; ++i) {
        const int32_t v = *RecordSwitch(start, i);
        // -1 becomes the check box's third state, 0 stays off and any other value counts as on.
        switches[i] = v == -1 ? 2 : (v == 0 ? 0 : 1);
    }
    // The record holds twentieths of a point: 240 shows as "12" and 210 as "10.5". An undetermined
    // size shows as an empty field.
    sizeText = record.size == -1 ? "" : TypeSizeText(record.size * 0.05).c_str();
}

// The item of exactly that text selected, else the text alone: a prefix
// ("Arial" of "Arial Black") or an empty size selects nothing.
void CBFontDlg::ShowComboText(int id, const std::string& text)
{
    HWND combo = ::GetDlgItem(m_hWnd, id);
    if (!combo) return;
    // Clearing the selection also empties the edit field, so the text may only be set after
    // CB_SETCURSEL.
    const LRESULT at = text.empty() ? -1 : ::SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(at), 0);
    if (at < 0) ::SetWindowText(combo, text.c_str());
}

void CBFontDlg::DoDataExchange(CDataExchange* dx)
{
    CBNumRangeDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FONT_PLAIN, plain);
    if (sample) DDX_Control(dx, sampleId, *sample);
    // Loading avoids DDX_CBString, which selects the first item that merely begins with the text;
    // saving needs no search and can use it.
    if (dx->m_bSaveAndValidate) {
        DDX_CBString(dx, IDC_FONT_FACE, fontName);
        DDX_CBString(dx, IDC_FONT_SIZE, sizeText);
    } else {
        ShowComboText(IDC_FONT_FACE, fontName.str());
        ShowComboText(IDC_FONT_SIZE, sizeText.str());
    }
    // Switches without a control keep their member value. On the page, Subscript and Superscript
    // therefore stay at 2 and go back into the record as -1.
    for (int i = 0; i < switchCount; ++i)
        if (Shown(i)) DDX_Check(dx, kSwitchIds[i], switches[i]);
    DDX_CBIndex(dx, IDC_FONT_SPACING, spacing);
}

// The lists are filled before the base class runs, because its OnInitDialog moves the members into
// the controls and can only select items that already exist. Plain and the sample come after it,
// as they need their controls attached.
BOOL CBFontDlg::OnInitDialog()
{
    HWND face = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
    // A negative answer means the list took no more, so the remaining families are left out.
    for (const std::string& family : fonts)
        if (::SendMessage(face, CB_ADDSTRING, 0, LPARAM(family.c_str())) < 0) break;
    HWND size = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
    for (const char* s : TypeSizes()) ::SendMessage(size, CB_ADDSTRING, 0, LPARAM(s));
    HWND spacings = ::GetDlgItem(m_hWnd, IDC_FONT_SPACING);
    // The order is the meaning: the index of the item is stored in the record as its spacing, 0
    // for Tight up to 2 for Loose.
    for (const char* s : {"Tight", "Medium", "Loose"}) ::SendMessage(spacings, CB_ADDSTRING, 0, LPARAM(s));
    CBNumRangeDialog::OnInitDialog();
    RecomputePlain();
    BuildRecord();
    return TRUE;
}

bool CBFontDlg::Shown(int which) const
{
    return ::GetDlgItem(m_hWnd, kSwitchIds[which]) != nullptr;
}

// Plain is on only when every switch that has a control is off; an undetermined one counts as set.
// Those without a control must be passed over, or the page's constant 2s would keep Plain off for
// good.
void CBFontDlg::RecomputePlain()
{
    bool none = true;
    for (int i = 0; i < switchCount; ++i) none = none && (switches[i] == 0 || !Shown(i));
    if (plain.m_hWnd) plain.SetCheck(none ? BST_CHECKED : BST_UNCHECKED);
}

// Builds `working` from the members and hands it to the sample. It does not read the controls, so
// a handler has to bring its member up to date first.
void CBFontDlg::BuildRecord()
{
    for (int i = 0; i < switchCount; ++i) *RecordSwitch(working, i) = switches[i] == 2 ? -1 : switches[i];
    working.spacing = spacing;
    // Points times 20, cut off rather than rounded: 10.5 gives 210 and 10.33 gives 206. The size
    // stays -1 only if it was undetermined at first and the field is still empty.
    working.size =
        start.size == -1 && sizeText.IsEmpty() ? -1 : int32_t(std::trunc(CrtAtof(sizeText.str().c_str()) * 20));
    working.colour = colour;
    // Clearing first leaves no remains of a longer earlier name, and copying one byte less than
    // the field keeps the terminator.
    std::memset(working.fontName, 0, sizeof working.fontName);
    std::strncpy(working.fontName, fontName.str().c_str(), sizeof working.fontName - 1);
    if (sample && sample->m_hWnd) sample->SetFormat(working);
}

// Both limits are allowed. An empty field passes only when the size was undetermined at first;
// otherwise it is judged as the number it converts to. On failure the user is told and the focus
// returns to the size, but sizeText is left for the caller to deal with.
bool CBFontDlg::CheckSize()
{
    if (sizeText.IsEmpty() && start.size == -1) return true;
    const double v = CrtAtof(sizeText.str().c_str());
    if (v >= kLeastTypeSize && v <= kMostTypeSize) return true;
    ReportIntRangeError(int(kLeastTypeSize), int(kMostTypeSize));
    if (HWND size = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE)) ::SetFocus(size);
    return false;
}

// The record is rebuilt only after the exchange and the size check succeed; if either fails the
// dialog stays open.
void CBFontDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (!CheckSize()) return;
    BuildRecord();
    EndDialog(IDOK);
}

void CBFontDlg::OnCancel()
{
    // Switched off first, so that the size field losing the focus while the dialog closes raises
    // no message.
    checkSize = FALSE;
    CBNumRangeDialog::OnCancel();
}

void CBFontDlg::OnPlain()
{
    // The box has already toggled itself when the click arrives. Unchecked here means that Plain
    // was on and was clicked again; it is put back, since Plain is left only by choosing a switch.
    if (plain.GetCheck() != BST_CHECKED) {
        plain.SetCheck(BST_CHECKED);
        return;
    }
    for (int i = 0; i < switchCount; ++i)
        if (Shown(i)) switches[i] = 0;
    UpdateData(FALSE);
    BuildRecord();
}

void CBFontDlg::OnSwitch(Switch which)
{
    UpdateData(TRUE);
    // The three-state box steps from on to undetermined, which is turned into off here, so clicks
    // go on, off, on. From undetermined the box steps to off by itself, and a user cannot get back
    // to undetermined.
    if (switches[which] == 2) {
        switches[which] = 0;
    } else {
        const Switch partner = kPartner[which];
        // Only a switch that was just turned on clears its partner: Subscript at 1 turns
        // Superscript from 1 to 0, while turning Subscript off leaves Superscript alone.
        if (partner != which && switches[which] == 1 && switches[partner] == 1) switches[partner] = 0;
    }
    UpdateData(FALSE);
    RecomputePlain();
    BuildRecord();
}

void CBFontDlg::OnColor()
{
    if (ChooseTextColour(PaletteOwner(), colour)) BuildRecord();
}

// CBN_SELCHANGE comes before the edit part shows the new choice, so the name is taken from the
// list item; a data exchange here would still read the old text.
void CBFontDlg::OnFontChange()
{
    HWND face = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
    const LRESULT at = ::SendMessage(face, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    fontName = ComboText(face, int(at)).c_str();
    BuildRecord();
}

void CBFontDlg::OnSizeChange()
{
    HWND size = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
    const LRESULT at = ::SendMessage(size, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    sizeText = ComboText(size, int(at)).c_str();
    if (CheckSize()) BuildRecord();
}

void CBFontDlg::OnSizeKillFocus()
{
    CWnd* focus = CWnd::GetFocus();
    const int to = focus && focus->m_hWnd ? ::GetDlgCtrlID(focus->m_hWnd) : 0;
    // OK makes its own size check and Cancel drops the input, so neither should meet a message on
    // the way. When the focus goes to another program GetFocus gives null, `to` is 0 and the check
    // goes ahead.
    if (to == IDOK || to == IDCANCEL || !checkSize) return;
    const CString before = sizeText;
    if (!UpdateData(TRUE)) return;
    // Passing through the field without changing it neither checks the size nor redraws the
    // sample.
    if (sizeText.str() == before.str()) return;
    // A refused size is put back in both the member and the control, so they agree again. The page
    // has checkOnLeaving off and takes the text as typed until GetFormat checks it.
    if (checkOnLeaving && !CheckSize()) {
        sizeText = before;
        ::SetDlgItemText(m_hWnd, IDC_FONT_SIZE, before.str().c_str());
        return;
    }
    BuildRecord();
}

void CBFontDlg::OnSpacingChange()
{
    // The exchange is good enough here: a drop-down list has no edit text that could lag behind
    // its selection.
    UpdateData(TRUE);
    BuildRecord();
}

// ---- CBTextFormatPage ----

namespace {

// A style's values: Subscript and Superscript are not the page's.
CBCharFormat StyleValues(CBCharFormat record)
{
    // Fill turns the -1 into 2 and BuildRecord turns it back, so the page hands out -1 for both
    // whatever the style held.
    record.subscript = record.superscript = -1;
    return record;
}

}  // namespace

CBTextFormatPage::CBTextFormatPage(const CBCharFormat& record, CBCharFormatSample* preview, CWnd* parent)
    : CBFontDlg(IDD_TEXT_FORMAT_PAGE, 0, IDC_TEXT_FORMAT_SAMPLE, StyleValues(record), preview, parent)
{
    checkOnLeaving = false;
}

// Before the window exists only the members are filled, and OnInitDialog shows them later. With a
// window the controls are loaded first, then Plain and the sample follow from the new values.
void CBTextFormatPage::SetFormat(const CBCharFormat& record)
{
    Fill(StyleValues(record));
    if (!m_hWnd) return;
    UpdateData(FALSE);
    RecomputePlain();
    BuildRecord();
}

// Leaves `record` unchanged when it returns false. Without a window it gives the values last
// filled in, with no check.
bool CBTextFormatPage::GetFormat(CBCharFormat& record)
{
    if (m_hWnd) {
        if (!UpdateData(TRUE)) return false;
        if (checkSize && !CheckSize()) return false;
        BuildRecord();
    }
    record = working;
    return true;
}

// Returns the earlier setting so that a caller can restore it. While off, neither leaving the size
// field nor GetFormat checks the size.
BOOL CBTextFormatPage::SetCheckSize(BOOL flag)
{
    const BOOL previous = checkSize;
    checkSize = flag;
    return previous;
}
