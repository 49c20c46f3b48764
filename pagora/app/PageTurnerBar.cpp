// CBPageTurnerBar: the page turner at the bottom of the main frame, its
// template, prompts and arrow pictures, page turning and its layout.

#include "pagora/app/PageTurnerBar.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/layout/StylePictures.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/StyleSet.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/win/Windows.h"

#include <cstdio>

namespace {

constexpr UINT IDD_PAGE_TURNER_BAR = 213;
constexpr UINT ID_GO_TO_PAGE = 32892;

// The view-mode list's items: item i is display mode i + 1 and its command.
struct ViewModeItem {
    const char* text;
    // Sent to the view as WM_COMMAND when the item is chosen. The numbers do not follow the list's
    // order, so they cannot be computed from the index.
    UINT command;
};
// The order is fixed by two users: RecalcLayout selects item mode - 1, and OnViewModeChosen
// indexes this table with the list's selection. The list has no sort style, so it keeps this
// order.
constexpr ViewModeItem kViewModes[] = {{"Two Adjacent Pages", 32864},
                                       {"Two Separate Pages", 32862},
                                       {"Single Page", 32784},
                                       {"Page Width", 32785},
                                       {"100%", 32786},
                                       {"150%", 32787},
                                       {"200%", 32863},
                                       {"400%", 32985}};

// A control's window rectangle relative to the bar's window.
CRect RectInBar(const CWnd& control, const CRect& bar)
{
    // GetWindowRect answers in screen coordinates; taking off the bar's corner gives values that
    // MoveWindow on a child can use, as the bar has no border.
    CRect r;
    control.GetWindowRect(&r);
    r.OffsetRect(-bar.left, -bar.top);
    return r;
}

// Widths are counted inclusively, as the layout has always measured them.
int Width(const CRect& r)
{
    // A rectangle from 80 to 100 counts as 21, one more than CRect::Width gives. The placing code
    // makes up for it with + 1 terms.
    return r.right - r.left + 1;
}

void PlaceAt(CWnd& control, const CRect& bar, int x)
{
    // Changes just the horizontal position. It does not repaint, which is left to the Invalidate
    // at the end of RecalcLayout.
    const CRect r = RectInBar(control, bar);
    control.MoveWindow(x, r.top, r.Width(), r.Height(), FALSE);
}

void Show(CWnd& control, bool shown)
{
    control.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// The arrow pictures: a black triangle on the button face, grey when disabled.
std::vector<std::uint8_t> ArrowPicture(bool right, bool pressed, bool disabled)
{
    constexpr int w = 13, h = 11;
    return PackedDib(w, h, [=](int x, int y) -> COLORREF {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        // A raised button has white top and left edges and grey bottom and right ones. Comparing
        // with `pressed` swaps the two, which makes it look sunken.
        if (edge) return (x == 0 || y == 0) != pressed ? RGB(255, 255, 255) : RGB(128, 128, 128);
        const int shift = pressed ? 1 : 0;
        // dx counts from the triangle's base to its tip, dy from its middle row. The unpressed
        // right arrow has its base at x = 4, seven pixels high (dy -3 to 3), and its one-pixel tip
        // at x = 7. The left arrow mirrors this, from x = 8 to x = 5.
        const int dx = (right ? x - 4 : 8 - x) - shift, dy = y - 5 - shift;
        const bool arrow = dx >= 0 && dx <= 3 && dy >= -(3 - dx) && dy <= 3 - dx;
        if (arrow) return disabled ? RGB(128, 128, 128) : RGB(0, 0, 0);
        return RGB(192, 192, 192);
    });
}

void RegisterArrow(const char* name, bool right, bool pressed, bool disabled)
{
    // The lambda holds copies of the three flags, so it does not depend on this call still running
    // when the picture is built.
    RegisterResourceData(name, RT_BITMAP, [=] { return ArrowPicture(right, pressed, disabled); });
}

}  // namespace

CPubView* GetActivePubView()
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // Null when the main window is not a frame, or when its active view is missing or of another
    // kind. Callers must test for it.
    return frame ? dynamic_cast<CPubView*>(frame->GetActiveView()) : nullptr;
}

void RegisterPageTurnerBar()
{
    RegisterDialog(
        IDD_PAGE_TURNER_BAR,
        DialogTemplate{
            .caption = "",
            .cx = 444,
            .cy = 15,
            .style = WS_CHILD,
            .controls = {
                LText("Static", IDC_TURNER_MESSAGE, 3, 2, 125, 11, SS_SUNKEN),
                OwnerDrawButton(IDC_TURNER_FIRST_BACK, 134, 2, 13, 11),
                CText("999", IDC_TURNER_FIRST_NUMBER, 147, 2, 17, 11, SS_SUNKEN),
                OwnerDrawButton(IDC_TURNER_FIRST_FORWARD, 165, 2, 13, 11),
                OwnerDrawButton(IDC_TURNER_SECOND_BACK, 202, 2, 13, 11),
                CText("999", IDC_TURNER_SECOND_NUMBER, 216, 2, 17, 11, SS_SUNKEN),
                OwnerDrawButton(IDC_TURNER_SECOND_FORWARD, 233, 2, 13, 11),
                ComboBox(IDC_TURNER_VIEW_MODE, 256, 1, 86, 117, CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_TABSTOP),
                LText("Toon Town", IDC_TURNER_STYLE_SET, 360, 2, 59, 11, SS_SUNKEN),
            }});
    // The strings share their ids with the controls, which is how MFC finds the help for a
    // control. The part before the line break is the prompt, the part after it the tooltip.
    RegisterStrings({
        {IDC_TURNER_MESSAGE, "Shows brief, context-sensitive Help."},
        {IDC_TURNER_FIRST_BACK, "Scroll pages by clicking arrows\nPage Turner"},
        {IDC_TURNER_FIRST_FORWARD, "Scroll pages by clicking arrows\nPage Turner"},
        {IDC_TURNER_SECOND_BACK, "Scroll pages by clicking arrows\nPage Turner"},
        {IDC_TURNER_SECOND_FORWARD, "Scroll pages by clicking arrows\nPage Turner"},
        {IDC_TURNER_FIRST_NUMBER, "Shows current page number. Click on page number to \"Go to Page\"\nPage Number"},
        {IDC_TURNER_SECOND_NUMBER, "Shows current page number. Click on page number to \"Go to Page\"\nPage Number"},
        {IDC_TURNER_VIEW_MODE, "Change the view of your document\nView"},
        {IDC_TURNER_STYLE_SET, "Shows the name of the current Style Set"},
    });
    // These names must match those that Create passes to LoadBitmaps. The last letter tells the
    // state: U up, D pressed, X disabled.
    RegisterArrow("ARROWRTU", true, false, false);
    RegisterArrow("ARROWRTD", true, true, false);
    RegisterArrow("ARROWRTX", true, false, true);
    RegisterArrow("ARROWLFU", false, false, false);
    RegisterArrow("ARROWLFD", false, true, false);
    RegisterArrow("ARROWLFX", false, false, true);
}

BEGIN_MESSAGE_MAP(CBPageTurnerBar, CDialogBar)
ON_WM_SIZE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CBPageTurnerBar::Create(CFrameWnd* parent)
{
    if (!CDialogBar::Create(parent, IDD_PAGE_TURNER_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDD_PAGE_TURNER_BAR))
        return FALSE;
    // The tooltip style shows the second part of the registered strings; fly-by also shows the
    // prompt while the mouse rests over a control.
    SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // The fields and the list are bound without subclassing: the bar only
    // moves them and sets their texts, and they keep drawing themselves.
    const std::pair<CWnd*, UINT> fields[] = {{&styleSetName, IDC_TURNER_STYLE_SET},
                                             {&viewModeList, IDC_TURNER_VIEW_MODE},
                                             {&messageField, IDC_TURNER_MESSAGE},
                                             {&secondNumber, IDC_TURNER_SECOND_NUMBER},
                                             {&firstNumber, IDC_TURNER_FIRST_NUMBER}};
    for (const auto& [field, id] : fields) field->Attach(::GetDlgItem(m_hWnd, int(id)));
    // The arrows are owner-drawn, so unlike the fields they have to be subclassed to paint their
    // pictures.
    secondForward.SubclassDlgItem(IDC_TURNER_SECOND_FORWARD, this);
    secondBack.SubclassDlgItem(IDC_TURNER_SECOND_BACK, this);
    firstForward.SubclassDlgItem(IDC_TURNER_FIRST_FORWARD, this);
    firstBack.SubclassDlgItem(IDC_TURNER_FIRST_BACK, this);
    for (const ViewModeItem& item : kViewModes)
        viewModeList.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text));
    // The up picture is given twice, so the state named third looks no different from the normal
    // one.
    for (CBBitmapButton* b : {&secondForward, &firstForward})
        b->LoadBitmaps("ARROWRTU", "ARROWRTD", "ARROWRTU", "ARROWRTX");
    for (CBBitmapButton* b : {&secondBack, &firstBack}) b->LoadBitmaps("ARROWLFU", "ARROWLFD", "ARROWLFU", "ARROWLFX");
    // Without border styles the bar's client area begins at its window corner. OnLButtonUp relies
    // on this when it compares a client point with rectangles from RectInBar.
    SetBarStyle(GetBarStyle() & ~CBRS_BORDER_ANY);
    return TRUE;
}

BOOL CBPageTurnerBar::SetPaneText(int, LPCSTR text, BOOL update)
{
    // The pane index is ignored, as the bar has one message field. Text that arrives before the
    // field exists is dropped, and null clears the field. `update` paints at once instead of
    // waiting for the next WM_PAINT.
    if (messageField.m_hWnd) {
        messageField.SetWindowText(text ? text : "");
        if (update) messageField.UpdateWindow();
    }
    return TRUE;
}

void CBPageTurnerBar::UpdatePageNumbers(CPubView* view)
{
    if (!view || !m_hWnd) return;
    auto show = [](CStatic& field, int number) {
        // Page number 0 stands for no page on that side and shows as a blank.
        char text[16] = " ";
        if (number) std::snprintf(text, sizeof text, "%d", number);
        field.SetWindowText(text);
    };
    show(firstNumber, view->GetLeftPageNumber());
    show(secondNumber, view->GetRightPageNumber());
    UpdateStyleSetName();
}

void CBPageTurnerBar::UpdateStyleSetName()
{
    CPubView* view = GetActivePubView();
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    CBStyleSet* set = layout ? layout->GetStyleSet() : nullptr;
    // The name is compared with the last one shown, so repeated page updates do not redraw the
    // field. The window test belongs before the assignment below: a name remembered without a
    // window would later count as already shown.
    if (!set || set->m_name == lastStyleSetName || !styleSetName.m_hWnd) return;
    lastStyleSetName = set->m_name;
    styleSetName.SetWindowText(lastStyleSetName.c_str());
}

void CBPageTurnerBar::RecalcLayout()
{
    CPubView* view = GetActivePubView();
    if (!view || !m_hWnd || !view->m_hWnd) return;
    const int mode = view->GetDisplayMode();
    // 1. The list shows the mode; any other zoom shows none.
    viewModeList.SendMessage(CB_SETCURSEL, WPARAM(mode >= 1 && mode <= 8 ? mode - 1 : -1));
    // 2. The page controls of the mode.
    const bool two = mode == 1 || mode == 2;
    Show(firstBack, true);
    Show(firstNumber, true);
    // In mode 1 the two pages turn together from the outer arrows, first back and second forward,
    // so both inner arrows are hidden. Mode 2 shows all four, and the other modes show only the
    // first group.
    Show(firstForward, mode != 1);
    Show(secondBack, mode == 2);
    Show(secondNumber, two);
    Show(secondForward, two);
    // 3. The page group centred under the view.
    CRect bar;
    GetWindowRect(&bar);
    CRect viewRect;
    view->GetWindowRect(&viewRect);
    // The view's middle in the bar's coordinates. A view from 0 to 800 in a bar that starts at 0
    // gives 801 / 2 = 400.
    const int c = viewRect.left - bar.left + Width(viewRect) / 2;
    const int b = Width(RectInBar(firstBack, bar));
    const int w = Width(RectInBar(firstNumber, bar));
    CWnd* rightmost = &firstForward;
    if (mode == 1) {
        // The numbers stand on either side of the centre. With c = 400 and w = 31 the first covers
        // 367 to 397 and the second starts at 402. Each number is placed before its arrow, since
        // the arrow's position is read back from the number's new rectangle.
        PlaceAt(firstNumber, bar, c - w - 2);
        // The + 1 undoes the inclusive width. With the number at 100 and b = 21 the arrow starts
        // at 80 and ends at 100, touching it.
        PlaceAt(firstBack, bar, RectInBar(firstNumber, bar).left - b + 1);
        PlaceAt(secondNumber, bar, c + 2);
        PlaceAt(secondForward, bar, RectInBar(secondNumber, bar).right);
        rightmost = &secondForward;
    } else if (mode == 2) {
        // Works outwards from the centre. With c = 400 and b = 21 the first forward arrow covers
        // 369 to 389 and the second back arrow starts at 411, which leaves 11 on each side.
        PlaceAt(firstForward, bar, c - b - b / 2);
        PlaceAt(firstNumber, bar, RectInBar(firstForward, bar).left - w + 1);
        PlaceAt(firstBack, bar, RectInBar(firstNumber, bar).left - b + 1);
        PlaceAt(secondBack, bar, c + b / 2 + 1);
        PlaceAt(secondNumber, bar, RectInBar(secondBack, bar).right);
        PlaceAt(secondForward, bar, RectInBar(secondNumber, bar).right);
        rightmost = &secondForward;
    } else {
        // A single group is centred on its number, not on the group as a whole; the arrows then
        // attach to both sides.
        PlaceAt(firstNumber, bar, c - w / 2);
        PlaceAt(firstBack, bar, RectInBar(firstNumber, bar).left - b + 1);
        PlaceAt(firstForward, bar, RectInBar(firstNumber, bar).right);
    }
    // 4. The list after the rightmost arrow, the style set's name to the bar's end.
    PlaceAt(viewModeList, bar, RectInBar(*rightmost, bar).right + b);
    Show(viewModeList, true);
    const CRect list = RectInBar(viewModeList, bar);
    const CRect oldName = RectInBar(styleSetName, bar);
    // What is left of the bar after the list, less one arrow's width as the gap.
    const int nameWidth = bar.Width() - list.right - b;
    styleSetName.MoveWindow(list.right + b, list.top, nameWidth, oldName.Height(), FALSE);
    // The name is shown only when its field is at least two thirds as wide as the list: a list of
    // 90 needs 60. The field is measured again after the move.
    Show(styleSetName, Width(list) * 2 / 3 <= Width(RectInBar(styleSetName, bar)));
    // 5. The message field ends before the first arrow; too narrow for the list, both go.
    const CRect arrow = RectInBar(firstBack, bar);
    const CRect message = RectInBar(messageField, bar);
    messageField.MoveWindow(message.left, arrow.top, arrow.left - b - message.left, arrow.Height(), FALSE);
    // The field has just been resized to end one arrow's width before the first arrow, so this
    // compares its new width. The result overrides the earlier showing of the list.
    const bool room = Width(list) <= Width(RectInBar(messageField, bar));
    Show(messageField, room);
    Show(viewModeList, room);
    // 6.
    UpdatePageNumbers(view);
    // All the moves above were made without repainting, so the whole bar is redrawn once here.
    Invalidate(TRUE);
}

void CBPageTurnerBar::OnSize(UINT, int cx, int)
{
    // A hidden bar does not record the width either, so the next size message while it is visible
    // still lays it out.
    if (!IsWindowVisible()) return;
    Default();
    // Positions depend on the width, so a change of height alone needs no new layout.
    if (cx != laidOutWidth) {
        laidOutWidth = cx;
        RecalcLayout();
    }
}

void CBPageTurnerBar::Turn(UINT id)
{
    CPubView* view = GetActivePubView();
    if (!view) return;
    const int first = view->GetLeftPageNumber(), second = view->GetRightPageNumber();
    int page = 0, side = 0;
    switch (id) {
        // A page of 0 means the turn is refused, and the code below beeps instead of moving. From
        // page 1 there is no way back.
        case IDC_TURNER_FIRST_BACK: page = first > 1 ? first - 1 : 0; break;
        case IDC_TURNER_FIRST_FORWARD: page = first + 1; break;
        case IDC_TURNER_SECOND_BACK:
            // The right side stops at page 2, which leaves page 1 for the left: 3 turns to 2,
            // while 2 gives 0 and a beep.
            page = second > 2 ? second - 1 : 0;
            side = 1;
            break;
        case IDC_TURNER_SECOND_FORWARD:
            // With no page on the right there is nothing to turn forward from, so 0 must not
            // become page 1.
            page = second ? second + 1 : 0;
            side = 1;
            break;
        default: return;
    }
    if (page) {
        // Editing is ended while its page is still the one shown, before the view moves on.
        view->EndEditing();
        view->GoToPage(page, side);
    } else
        ::MessageBeep(MB_ICONEXCLAMATION);
    // Clicking an arrow takes the focus from the view. It goes back after a refused turn too, so
    // typing continues in the document.
    view->SetFocus();
}

void CBPageTurnerBar::OnViewModeChosen()
{
    CPubView* view = GetActivePubView();
    if (!view) return;
    const int item = int(viewModeList.SendMessage(CB_GETCURSEL));
    // CB_GETCURSEL gives -1 when nothing is selected, and the range test drops that. SendMessage
    // returns after the command has been handled, so the layout below reads the mode that results.
    if (item >= 0 && item < int(std::size(kViewModes))) view->SendMessage(WM_COMMAND, kViewModes[item].command);
    UpdatePageNumbers(view);
    RecalcLayout();
    view->SetFocus();
}

BOOL CBPageTurnerBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case IDC_TURNER_FIRST_BACK:
        case IDC_TURNER_FIRST_FORWARD:
        case IDC_TURNER_SECOND_BACK:
        case IDC_TURNER_SECOND_FORWARD:
            // The second click of a quick pair arrives as a double click. Counting it too makes
            // rapid clicking turn one page per click.
            if (code == BN_CLICKED || code == BN_DOUBLECLICKED) Turn(id);
            return TRUE;
        case IDC_TURNER_VIEW_MODE:
            if (code == CBN_SELENDOK) OnViewModeChosen();
            // The list's other notifications are also reported as handled, so they do not travel
            // on as commands.
            return TRUE;
        default: return CDialogBar::OnCommand(wParam, lParam);
    }
}

void CBPageTurnerBar::OnLButtonUp(UINT, CPoint point)
{
    CPubView* view = GetActivePubView();
    CRect bar;
    GetWindowRect(&bar);
    // The bar has no border: its client point is its window point.
    const CPoint at = point;
    // The number fields have no SS_NOTIFY style, so clicks on them pass through to the bar, which
    // has to find the field itself. A hidden field keeps its old rectangle, hence the visibility
    // test.
    auto hit = [&](CStatic& field) { return field.IsWindowVisible() && RectInBar(field, bar).PtInRect(at); };
    if (view && (hit(firstNumber) || hit(secondNumber))) {
        // Runs the same command as a menu choice would, sent straight to the view; the focus then
        // returns there.
        view->SendMessage(WM_COMMAND, ID_GO_TO_PAGE);
        view->SetFocus();
        return;
    }
    Default();
}
