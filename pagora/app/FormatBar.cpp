// The text format bar: its template and controls, the idle update that shows
// the attributes of the text being edited, the style, face and size lists'
// choices, the size field's keys and checks, and the buttons' commands.
#include "pagora/app/FormatBar.h"

#include "pagora/app/AppIds.h"
#include "pagora/app/PubView.h"
#include "pagora/dialogs/BDialog.h"
#include "pagora/text/FontCache.h"
#include "pagora/text/Style.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Resources.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Shows the attributes of the text being edited in a bar of lists and buttons and sends the user's
// choices back. RegisterFormatBar supplies the template, so it has to run before Create, which
// attaches the controls and fills the lists. UpdateControls copies the view's attributes into the
// controls, using lastFace and lastSize to skip what has not changed. Faces go straight to the
// view, styles are posted to it as commands, and button clicks go through the frame. A size is
// applied when its field loses the focus, which Enter, Escape and closing the list all bring
// about.
struct ButtonPlace {
    UINT id;
    const char* stem;
    int x;
};
// The ten toggles in the bar's order, then Tabs.
constexpr ButtonPlace kToggles[] = {
    {CBFormatBar::ID_BOLD, "TYPBOLD", 244},
    {CBFormatBar::ID_ITALIC, "TYPITAL", 258},
    {CBFormatBar::ID_UNDERLINE, "TYPUNDL", 272},
    {32929, "JUSTLFT", 308},
    {32930, "JUSTCTR", 322},
    {32931, "JUSTRHT", 336},
    {32932, "JUSTFUL", 350},
    {32933, "LINSPC1", 368},
    {32934, "LINSPC2", 382},
    {32935, "LINSPC3", 396},
};
// Kept out of kToggles because that table is walked in step with toggles and the states in
// UpdateControls, and Tabs has no such state.
constexpr ButtonPlace kTabs = {CBFormatBar::ID_TABS, "TAB", 290};

constexpr const char* kSizes[] = {
    "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "32", "36", "48", "60", "72"};

// The limits in whole points for the size field. ApplySize repeats them as 4.0 and 400.0, so a
// change here has to be made there too.
constexpr int kLeastSize = 4, kMostSize = 400;
constexpr UINT kRefocusSizeField = WM_USER + 102;

std::string WindowText(const CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return text.str();
}

bool Dropped(const CWnd& combo)
{
    return combo.m_hWnd && ::SendMessage(combo.m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Called at each update, so the window is touched only when its state really changes.
void Enable(CWnd& control, bool on)
{
    if (control.m_hWnd && bool(control.IsWindowEnabled()) != on) control.EnableWindow(on);
}

// Backspace arrives as a character too and has to be let through, or typed digits could not be
// erased.
bool IsSizeCharacter(UINT c)
{
    return c == '\b' || c == '.' || (c >= '0' && c <= '9');
}

}  // namespace

// ---- the font list ----

int CBFontCombo::SelectFace(int start, const char* name)
{
    const std::string face = name ? name : "";
    // CB_FINDSTRING compares the start of the items without regard to case and begins after the
    // item start, so -1 searches from the top. An empty name counts as not found.
    const LRESULT found =
        face.empty() ? CB_ERR
                     : ::SendMessage(m_hWnd, CB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(face.c_str()));
    if (found >= 0) {
        faceShown.clear();
        ::SendMessage(m_hWnd, CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(""));
        ::SendMessage(m_hWnd, CB_SETCURSEL, WPARAM(found), 0);
        return int(found);
    }
    // A face the list lacks leaves no item chosen; its name is kept in faceShown.
    faceShown = face;
    ::SendMessage(m_hWnd, CB_SETCURSEL, WPARAM(-1), 0);
    ::SendMessage(m_hWnd, CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(faceShown.c_str()));
    Invalidate(FALSE);
    return -1;
}

// ---- the size field ----

void CBSizeEdit::OnSetFocus(const std::string& text)
{
    // Only the leading whole number is tested: "10.5" reads as 10 and is kept, while the blank of
    // mixed sizes reads as 0 and leaves the earlier text for Escape.
    const int n = std::atoi(text.c_str());
    if (n >= kLeastSize && n <= kMostSize) savedText = text;
}

bool CBSizeEdit::TakesCharacter(UINT character) const
{
    return IsSizeCharacter(character);
}

bool& CBSizeCombo::ClosedUp()
{
    // One flag for all size lists. OnCloseUp sets it and the next OnSelChange clears it.
    static bool closedUp = false;
    return closedUp;
}

void CBSizeCombo::OnCloseUp()
{
    ClosedUp() = true;
    // Posted so that the list finishes closing first. The focus then moves to the view, and losing
    // it makes the field apply the chosen size.
    if (bar && bar->m_hWnd) bar->PostMessage(WM_RETURNTOVIEW, 0, 1);
}

void CBSizeCombo::OnSelChange()
{
    // This change comes from the choice that closed the list, so the list must not be opened
    // again.
    if (ClosedUp()) {
        ClosedUp() = false;
        return;
    }
    // A change while the list is closed opens it at its first item.
    if (!Dropped(*this)) {
        ::SendMessage(m_hWnd, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessage(m_hWnd, CB_SETCURSEL, 0, 0);
    }
}

LRESULT CBSizeCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Enter and Escape are the field's own (as characters below).
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
            break;
        case WM_CHAR: {
            const UINT c = UINT(wParam);
            if (c == '\r') {
                // Enter applies nothing itself; the size is taken when the posted message moves
                // the focus away.
                if (bar && bar->m_hWnd) bar->PostMessage(WM_RETURNTOVIEW, 0, 1);
                return 0;
            }
            if (c == 27) {
                // The old text goes back before the focus moves, so ApplySize finds the size
                // unchanged and records nothing.
                SetWindowText(edit.savedText.c_str());
                if (bar && bar->m_hWnd) bar->PostMessage(WM_RETURNTOVIEW, 0, 2);
                return 0;
            }
            if (!edit.TakesCharacter(c)) {
                ::MessageBeep(MB_ICONEXCLAMATION);
                return 0;
            }
            break;
        }
        case WM_SETFOCUS: {
            // The base class handles the focus first; then the text found in the field is kept for
            // Escape.
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            edit.OnSetFocus(WindowText(*this));
            return result;
        }
        default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the bar ----

BOOL CBFormatBar::Create(CFrameWnd* parent)
{
    if (!CDialogBar::Create(parent, IDD_FORMAT_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDD_FORMAT_BAR)) return FALSE;
    frame = parent;
    auto load = [this](CBBitmapButton& button, UINT id, const std::string& stem) {
        // The stem gets one letter for each picture: TYPBOLD loads TYPBOLDU, TYPBOLDD, TYPBOLDF
        // and TYPBOLDX for up, down, focused and disabled.
        if (button.SubclassDlgItem(id, this))
            button.LoadBitmaps((stem + "U").c_str(), (stem + "D").c_str(), (stem + "F").c_str(), (stem + "X").c_str());
    };
    load(changeStyleSetButton, ID_CHANGE_STYLE_SET, "CNGSTYS");
    for (size_t i = 0; i < std::size(kToggles); ++i) load(toggles[i], kToggles[i].id, kToggles[i].stem);
    load(tabsButton, kTabs.id, kTabs.stem);
    styleList.SubclassDlgItem(IDC_STYLE_LIST, this);
    fontList.SubclassDlgItem(IDC_FONT_LIST, this);
    sizeList.SubclassDlgItem(IDC_SIZE_LIST, this);
    sizeList.bar = this;
    // The lists' items, as the template brings them.
    for (const char* style : kStyleNames)
        ::SendMessage(styleList.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    for (const char* size : kSizes) ::SendMessage(sizeList.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    // The faces in the font cache's order, each with its record.
    for (const auto& face : CBFontCache::PrinterFonts()) {
        // The index returned is where the item data goes; a negative one is an error and ends the
        // filling. The data is a bare pointer to the cache's record, so the record has to outlive
        // the item.
        const LRESULT at =
            ::SendMessage(fontList.m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face->faceName.c_str()));
        if (at < 0) break;
        ::SendMessage(fontList.m_hWnd, CB_SETITEMDATA, WPARAM(at), reinterpret_cast<LPARAM>(face.get()));
    }
    // Starting values, shown until an update finds text being edited.
    fontList.SelectFace(-1, "Times New Roman");
    ::SendMessage(styleList.m_hWnd, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("Body - 1"));
    ::SendMessage(sizeList.m_hWnd, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("12"));
    sizeText = WindowText(sizeList);
    return TRUE;
}

CPubView* CBFormatBar::GetPubView() const
{
    return frame ? dynamic_cast<CPubView*>(frame->GetActiveView()) : nullptr;
}

// Sets view even when the answer is false, and it may then be null.
bool CBFormatBar::EditingText(CPubView*& view) const
{
    view = GetPubView();
    return view && view->EditingText();
}

void CBFormatBar::SetState(CBToggleButton& button, int state)
{
    // Unchanged buttons are not repainted, which keeps repeated updates from flickering.
    if (button.state == state) return;
    button.state = state;
    if (button.m_hWnd) button.Invalidate(TRUE);
}

void CBFormatBar::UpdateControls()
{
    if (!m_hWnd) return;
    CPubView* view = GetPubView();
    CBTextAttributes a;
    const bool editing = view && view->ReadTextAttributes(a);
    // The order must match kToggles: three type styles, four alignments, three spacings. Alignment
    // 1 lights the fifth entry, 32930; a value outside those listed lights none of its group.
    const bool on[] = {a.bold,
                       a.italic,
                       a.underline,
                       a.alignment == 0,
                       a.alignment == 1,
                       a.alignment == 2,
                       a.alignment == 3,
                       a.lineSpacing == 0,
                       a.lineSpacing == 1,
                       a.lineSpacing == 2};
    for (size_t i = 0; i < std::size(toggles); ++i) {
        Enable(toggles[i], editing);
        SetState(toggles[i], editing && on[i] ? 1 : 0);
    }
    // Tabs and Change Style Set follow their commands' rules.
    for (CBBitmapButton* button : {&tabsButton, &changeStyleSetButton}) {
        if (!button->m_hWnd || !frame) continue;
        CCmdUI ui(UINT(button->GetDlgCtrlID()));
        // TRUE disables a command that nobody handles.
        ui.DoUpdate(frame, TRUE);
        Enable(*button, ui.m_bEnabled != FALSE);
    }
    Enable(styleList, editing);
    // An open list is left alone, so that an update does not move the choice while the user is
    // looking through it.
    if (editing && !Dropped(styleList)) {
        // A style number outside the names clears the choice.
        const int wanted = a.style >= 0 && a.style < int(std::size(kStyleNames)) ? a.style : -1;
        if (::SendMessage(styleList.m_hWnd, CB_GETCURSEL, 0, 0) != wanted)
            ::SendMessage(styleList.m_hWnd, CB_SETCURSEL, WPARAM(wanted), 0);
    }
    Enable(fontList, editing);
    // Compared with lastFace and not with the list's choice, since a face missing from the list
    // has no choice to compare. A change skipped while the list is open is caught by a later
    // update, as lastFace is still the old one.
    if (editing && !Dropped(fontList) && a.face != lastFace) {
        fontList.SelectFace(-1, a.face.c_str());
        lastFace = a.face;
    }
    if (editing) {
        // Coming back from disabled, any size above 0 is written afresh even if it is the one
        // shown before.
        if (!sizeList.IsWindowEnabled()) lastSize = 0;
        Enable(sizeList, true);
        // Text being typed survives this, because the selection's size still equals lastSize and
        // nothing is rewritten.
        if (!Dropped(sizeList)) RewriteSizeField(a.size);
    } else {
        Enable(sizeList, false);
    }
}

// The size in points: a half point shown with one decimal ("10.5"), whole
// points without ("12"), mixed sizes as a blank.
std::string CBFormatBar::SizeText(int size)
{
    char text[32] = " ";
    if (size > 0) {
        // Sizes are twentieths of a point, so half counts tenths. 210 gives 105 and "10.5", 240
        // gives 120 and "12", and 265 gives 132 and "13.2", the last twentieth being dropped.
        const int half = size / 2;
        if (half % 10 != 0)
            std::snprintf(text, sizeof text, "%.1f", half * 0.1);
        else
            std::snprintf(text, sizeof text, "%d", size / 20);
    }
    return text;
}

void CBFormatBar::RewriteSizeField(int size)
{
    if (size == lastSize) return;
    sizeText = SizeText(size);
    sizeList.SetWindowText(sizeText.c_str());
    lastSize = size;
}

BOOL CBFormatBar::ExchangeSize()
{
    sizeText = WindowText(sizeList);
    // The blank of mixed sizes is accepted as it is.
    if (sizeText == " ") return TRUE;
    // Decimals are ignored here: "3.9" reads as 3 and is refused, while "400.5" passes as 400 and
    // is stopped later by ApplySize.
    const int n = std::atoi(sizeText.c_str());
    if (n >= kLeastSize && n <= kMostSize) return TRUE;
    char message[128];
    std::snprintf(message, sizeof message, AfxLoadString(IDS_INT_RANGE).c_str(), kLeastSize, kMostSize);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    // Forgetting the last size lets the selection's size overwrite the refused text.
    lastSize = 0;
    CPubView* view = GetPubView();
    RewriteSizeField(view ? view->GetTextSize() : 0);
    return FALSE;
}

// Leaving the size field: the size typed applied to the selection. The
// field left as the selection's size shows it, or a size the selection
// already has, records nothing, so leaving the field unchanged (or by
// Escape) neither rounds a size shown to a tenth (13.25 as "13.2") nor
// replaces the undo step of the last real change.
void CBFormatBar::ApplySize()
{
    CPubView* view = nullptr;
    if (!EditingText(view)) return;
    if (!ExchangeSize()) {
        // After the focus change under way, which this one would be lost in.
        PostMessage(kRefocusSizeField);
        return;
    }
    // Makes the next update write the size in its usual form, so a typed "12.0" turns into "12".
    lastSize = 0;
    if (std::atoi(sizeText.c_str()) <= 0 || sizeText == SizeText(view->GetTextSize())) return;
    const double points = std::atof(sizeText.c_str());
    if (points < 4.0 || points > 400.0) return;
    // Rounds to the nearest twentieth: 10.33 points is 206.6 and becomes 207.
    const int size = int(points * 20.0 + 0.5);
    // Catches texts that differ but mean the same size, such as "12.0" for 240.
    if (size != view->GetTextSize()) view->SetTextSize(size);
}

void CBFormatBar::ChooseFace()
{
    CPubView* view = nullptr;
    if (!EditingText(view)) return;
    const LRESULT at = ::SendMessage(fontList.m_hWnd, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    char face[256] = {};
    // CB_GETLBTEXT takes no buffer size, so a name that would not fit with its closing null is
    // turned away first.
    if (::SendMessage(fontList.m_hWnd, CB_GETLBTEXTLEN, WPARAM(at), 0) >= LRESULT(sizeof face)) return;
    ::SendMessage(fontList.m_hWnd, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(face));
    view->SetFaceName(face);
}

void CBFormatBar::ChooseStyle()
{
    CPubView* view = GetPubView();
    if (!view || !view->m_hWnd) return;
    const LRESULT at = ::SendMessage(styleList.m_hWnd, CB_GETCURSEL, 0, 0);
    if (at < 0 || at >= LRESULT(std::size(kStyleNames))) return;
    // The item's index is added to the first style command, so kStyleNames and the command ids
    // must keep the same order. Being posted, the command runs after the focus has gone to the
    // view.
    view->PostMessage(WM_COMMAND, WPARAM(ID_STYLE_FIRST + UINT(at)), 0);
    view->SetFocus();
}

BOOL CBFormatBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case IDC_STYLE_LIST:
            // CBN_SELENDOK comes only for a choice that is accepted, so leaving the list by Escape
            // changes nothing.
            if (code == CBN_SELENDOK) ChooseStyle();
            return TRUE;
        case IDC_FONT_LIST:
            if (code == CBN_SELENDOK) ChooseFace();
            return TRUE;
        case IDC_SIZE_LIST:
            if (code == CBN_KILLFOCUS) ApplySize();
            if (code == CBN_CLOSEUP) sizeList.OnCloseUp();
            if (code == CBN_SELCHANGE) sizeList.OnSelChange();
            return TRUE;
        default: break;
    }
    // The buttons' clicks go to the frame as its commands, which route them
    // to the view (or the document) and run none that is disabled.
    if (lParam && (code == BN_CLICKED || code == BN_DOUBLECLICKED)) {
        // A zero code and a zero lParam make it look like a menu command. Double clicks count as
        // well, so a quick second click switches a toggle back.
        if (frame && frame->m_hWnd) frame->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
        return TRUE;
    }
    return CDialogBar::OnCommand(wParam, lParam);
}

LRESULT CBFormatBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRefocusSizeField) {
        if (sizeList.m_hWnd) sizeList.SetFocus();
        return 0;
    }
    if (message == WM_RETURNTOVIEW) {
        CPubView* view = GetPubView();
        // 1 comes from Enter or a closed list, 2 from Escape. Moving the focus is what sets off
        // ApplySize in the size field.
        if (view && view->m_hWnd && (lParam == 1 || lParam == 2)) view->SetFocus();
        return 1;
    }
    return CDialogBar::WindowProc(message, wParam, lParam);
}

void RegisterFormatBar()
{
    using B = CBFormatBar;
    // Positions and sizes are in dialog units; the heights of the combo boxes include their
    // dropped lists.
    DialogTemplate bar{.caption = "", .cx = 446, .cy = 16, .style = WS_CHILD};
    bar.controls.push_back(OwnerDrawButton(B::ID_CHANGE_STYLE_SET, 3, 2, 21, 13));
    bar.controls.push_back(ComboBox(B::IDC_STYLE_LIST, 27, 2, 71, 152, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    bar.controls.push_back(ComboBox(B::IDC_FONT_LIST, 101, 2, 105, 154, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    // The only list with an editable field, which is why it alone has key handling and range
    // checks.
    bar.controls.push_back(ComboBox(B::IDC_SIZE_LIST, 209, 2, 31, 167, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
    for (const ButtonPlace& b : kToggles) {
        // Bold, left alignment and single spacing each begin a group, dividing the toggles into
        // three, four and three.
        const bool group = b.id == B::ID_BOLD || b.id == 32929 || b.id == 32933;
        bar.controls.push_back(OwnerDrawButton(int(b.id), b.x, 2, 13, 12, group ? WS_GROUP : 0));
    }
    bar.controls.push_back(OwnerDrawButton(int(kTabs.id), kTabs.x, 2, 13, 12));
    RegisterDialog(IDD_FORMAT_BAR, bar);
    // By MFC custom the part before the line break is the status bar prompt and the part after it
    // the tooltip.
    RegisterStrings({
        {B::IDC_STYLE_LIST, "Changes the style of the selected paragraph(s)\nParagraph Style"},
        {B::IDC_FONT_LIST, "Changes the font of the selected text\nFont"},
        {B::IDC_SIZE_LIST, "Changes the font size of the selected text\nFont Size"},
        {B::ID_BOLD, "Makes the selected text bold\nBold"},
        {B::ID_ITALIC, "Makes the selected text italic\nItalic"},
        {B::ID_UNDERLINE, "Underlines the selected text\nUnderline"},
        {32929, "Left justifies the selected paragraph(s)\nLeft Justify"},
        {32930, "Centers the selected paragraph(s)\nCenter"},
        {32931, "Right justifies the selected paragraph(s)\nRight Justify"},
        {32932, "Fully justifies the selected paragraph(s)\nFull Justify"},
        {32933, "Sets the line spacing to single space\nSingle Space"},
        {32934, "Sets the line spacing to one-and-one-half space\n1.5 Space"},
        {32935, "Sets the line spacing to double space\nDouble Space"},
    });
    RegisterFormatBarPictures();
}
