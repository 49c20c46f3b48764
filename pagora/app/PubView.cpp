// CPubView: construction, the window's life, the document's hints, the
// messages handed to the current tool, and the page-display commands.

#include "pagora/app/PubView.h"

#include "pagora/app/LayoutActions.h"
#include "pagora/app/MainFrame.h"
#include "pagora/app/PubCntrItem.h"
#include "pagora/app/PubDoc.h"
#include "pagora/art/DrawDC.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/mfc/CmdUI.h"

namespace {

constexpr UINT kViewClassStyle = 0x2B;  // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC

// Windows gives the same format number to every program that registers the same name, so these
// spellings must not change. The order fixes the index in graphicFormats.
constexpr const char* kGraphicFormatNames[6] = {"Kvd3 Square Graphic Format",
                                                "Kvd3 Column Graphic Format",
                                                "Kvd3 Row Graphic Format",
                                                "Kvd5 Square Graphic Format",
                                                "Kvd5 Column Graphic Format",
                                                "Kvd5 Row Graphic Format"};

// Ties a menu command to a displayMode value. Values 1 and 2 are the two-page spreads, and the
// tests for mode <= 2 below depend on that order.
struct ModeCommand {
    UINT id;
    int mode;
};
constexpr ModeCommand kModeCommands[] = {{CPubView::ID_VIEW_TWO_ADJACENT, 1},
                                         {CPubView::ID_VIEW_TWO_SEPARATE, 2},
                                         {CPubView::ID_VIEW_SINGLE_PAGE, 3},
                                         {CPubView::ID_VIEW_PAGE_WIDTH, 4},
                                         {CPubView::ID_VIEW_100, 5},
                                         {CPubView::ID_VIEW_150, 6},
                                         {CPubView::ID_VIEW_200, 7},
                                         {CPubView::ID_VIEW_400, 8}};

}  // namespace

IMPLEMENT_DYNCREATE(CPubView, CView)

BEGIN_MESSAGE_MAP(CPubView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// Returns 0 for an id that is not in the table, on which OnDisplayModeCommand stops.
int ModeOfCommand(UINT id)
{
    for (const ModeCommand& command : kModeCommands)
        if (command.id == id) return command.mode;
    return 0;
}
}  // namespace

// The current mode's entry is ticked; the spreads need two pages and no
// text editing.
void CPubView::OnUpdateDisplayMode(CCmdUI* ui)
{
    const int mode = ModeOfCommand(ui->m_nID);
    if (mode <= 2) {
        CBLayoutManager* layout = GetLayout();
        ui->Enable(layout && layout->GetPageCount() >= 2 && !textEditing);
    }
    ui->SetCheck(mode == displayMode);
}

void CPubView::OnUpdateGuides(CCmdUI* ui)
{
    ui->SetCheck(showGuides);
}

void CPubView::OnUpdatePrintableArea(CCmdUI* ui)
{
    ui->SetCheck(showPrintableArea);
}

// The page commands' rules: the spreads show the current page's pair (a
// one-page document gets Single Page instead); the one-page modes show the
// current page alone.
void CPubView::OnDisplayModeCommand(UINT id)
{
    int mode = ModeOfCommand(id);
    CBLayoutManager* layout = GetLayout();
    if (!mode || !layout) return;
    // The current page is the one on the active side: with pages 4 and 5 shown and the right side
    // active, it is 5.
    int current = TwoPageMode() && activeSide == 1 ? rightPageNumber : leftPageNumber;
    // A blank side has number 0, so the larger shown number is taken instead, and at least 1. With
    // 0 on the left and 1 on the right this gives page 1.
    if (current == 0) current = std::max({leftPageNumber, rightPageNumber, 1});
    if (mode <= 2) {
        if (layout->GetPageCount() == 1) {
            if (displayMode == 3) return;
            // A one-page document goes on to the single-page code below with the mode changed.
            mode = 3;
        } else {
            if (textEditing) return;
            // The mode must be set before GoToPage, which pairs the pages according to
            // displayMode.
            SetDisplayMode(mode);
            GoToPage(current, 0);
            Invalidate(FALSE);
            RecalcLayout();
            return;
        }
    }
    // The right side is set too, so no old number stays there. If mode 2 follows, GoToPage finds
    // the page not below rightPageNumber and pairs it with its neighbour, not with a page left
    // over from earlier.
    ShowPages(current, current);
    SetActiveSide(0);
    SetDisplayMode(mode);
    Invalidate(FALSE);
    RecalcLayout();
}

void CPubView::OnToolCommand(UINT id)
{
    switch (id) {
        // The line and box commands pass the tool's present style back in, so a tool chosen from
        // the menu keeps the style last used.
        case ID_TOOL_LINE: UseLineTool(lineTool.styleIndex); break;
        case ID_TOOL_BOX: UseBoxTool(0x381, boxTool.styleIndex); break;
        case ID_TOOL_TEXT_BOX: UseBoxTool(0x390, boxTool.styleIndex); break;
        case ID_TOOL_CONNECT: UseLinkTool(); break;
        case ID_TOOL_DISCONNECT: UseUnlinkTool(); break;
        default: break;
    }
}

bool ControlKeyDown()
{
    // The high bit tells that the key is down now; the mask drops the low bit, which reports an
    // earlier press.
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

CPubView::CPubView()
{
    SetDisplayMode(5);
    for (int i = 0; i < 6; ++i) graphicFormats[i] = ::RegisterClipboardFormat(kGraphicFormatNames[i]);
}

CPubView::~CPubView()
{
    // The tools are members of the view, so the current one is let go before they are destroyed.
    if (currentTool) currentTool->Deactivate();
    currentTool = nullptr;
}

CBPubDoc* CPubView::GetDocument() const
{
    // Gives null for a view without a document or with one of another class. GetLayout passes that
    // null on, so its callers have to test for it.
    return dynamic_cast<CBPubDoc*>(m_pDocument);
}

CBLayoutManager* CPubView::GetLayout() const
{
    CBPubDoc* doc = GetDocument();
    return doc ? doc->GetLayoutManager() : nullptr;
}

BOOL CPubView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Registered at the first window; later ones find the class by its name.
    LPCSTR className = AfxRegisterWndClass(kViewClassStyle, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!className) return FALSE;
    cs.lpszClass = className;
    return CView::PreCreateWindow(cs);
}

BOOL CPubView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(className, windowName, style, rect, parent, id);
}

int CPubView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1) return -1;
    // Registering needs the window, so it follows the base call. Returning -1 makes the creation
    // of the window fail.
    return dropTarget.Register(this) ? 0 : -1;
}

BOOL CPubView::DestroyWindow()
{
    // The tool is let go while the window handle is still valid. The pointer is kept, so the
    // destructor may call Deactivate again, and a tool has to bear a second call.
    if (currentTool) currentTool->Deactivate();
    return CWnd::DestroyWindow();
}

void CPubView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    selectedItem = nullptr;
    SetMouseTool(&selectionTool);
    ShowPages(1, 0);
    SetDisplayMode(3);
}

// ---- page display ----

void CPubView::SetDisplayMode(int mode)
{
    // Choosing the mode already shown keeps the computed frames; callers that need a new layout in
    // any case must ask for it themselves.
    if (mode == displayMode) return;
    // The frames and the extent belong to the old mode. They are emptied and the layout is marked
    // dirty, but nothing is repainted here: that is left to the caller.
    leftFrame.Empty();
    rightFrame.Empty();
    extent.SetRectEmpty();
    displayMode = mode;
    // The cast gives null when the main window is missing or of another class, and the page bar is
    // then left alone.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->pageTurnerBar.RecalcLayout();
    layoutDirty = TRUE;
}

void CPubView::ShowPages(int leftNumber, int rightNumber)
{
    CBLayoutManager* layout = GetLayout();
    // Looks up the id and sets the number to 0 when there is no such page or no layout. Number and
    // id are thus both set or both 0 for each side.
    auto pageId = [&](int& number) -> DWORD {
        const DWORD id = layout && number > 0 ? layout->GetPageIdByNumber(number) : 0;
        if (!id) number = 0;
        return id;
    };
    // The lookup changes the member through a reference, so the number has to be stored before its
    // id is asked for.
    leftPageNumber = leftNumber;
    leftPageId = pageId(leftPageNumber);
    rightPageNumber = rightNumber;
    rightPageId = pageId(rightPageNumber);
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->pageTurnerBar.UpdatePageNumbers(this);
}

// Shows page n by the rules of the current mode: mode 1 pairs an even page with the odd one after
// it, mode 2 changes one side and keeps the other while the left stays before the right, and the
// rest show n alone. A number past the last page only beeps.
void CPubView::GoToPage(int n, int side)
{
    CBLayoutManager* layout = GetLayout();
    const int count = layout ? layout->GetPageCount() : 0;
    if (n > count) {
        ::MessageBeep(0x30);
        return;
    }
    if (displayMode == 1) {
        // Numbers below 1 become page 1 here, without the beep of the other modes. Page 1 then
        // stands on the right beside a blank left side.
        n = std::max(n, 1);
        if (n % 2 == 0) {
            // With 5 pages, n = 4 shows 4 and 5. With 4 pages the right side stays blank. An odd n
            // = 5 shows the same 4 and 5 with the right side active.
            ShowPages(n, n == count ? 0 : n + 1);
            SetActiveSide(0);
        } else {
            ShowPages(n - 1, n);
            SetActiveSide(1);
        }
        Invalidate(TRUE);
        return;
    }
    if (n < 1) {
        ::MessageBeep(0x30);
        return;
    }
    if (displayMode == 2) {
        if (side == 0) {
            // The left page can change alone while it stays before the right one: from 2 and 6, n
            // = 4 gives 4 and 6, and the right page needs no repainting.
            if (n < rightPageNumber) {
                ShowPages(n, rightPageNumber);
                SetActiveSide(0);
                InvalidateLeftPage();
                return;
            }
            // The last page has none after it, so it goes to the right: of 8 pages, n = 8 shows 7
            // and 8. The beep tells that page 7 was already on the left.
            if (n == count) {
                if (leftPageNumber == count - 1) ::MessageBeep(0x30);
                ShowPages(count - 1, count);
                SetActiveSide(1);
            } else {
                ShowPages(n, n + 1);
                SetActiveSide(0);
            }
            Invalidate(TRUE);
            return;
        }
        // The mirror case for the right side: from 3 and 4, n = 7 gives 3 and 7.
        if (n > leftPageNumber) {
            ShowPages(leftPageNumber, n);
            SetActiveSide(1);
            InvalidateRightPage();
            return;
        }
        if (n == 1) {
            if (rightPageNumber == 2) ::MessageBeep(0x30);
            ShowPages(1, 2);
            SetActiveSide(0);
            return;
        }
        // A right page that would not come after the left one pulls the left side along: from 5
        // and 7, n = 4 gives 3 and 4.
        ShowPages(n - 1, n);
        SetActiveSide(1);
        Invalidate(TRUE);
        return;
    }
    ShowPages(n, 0);
    SetActiveSide(0);
    Invalidate(TRUE);
}

void CPubView::SetShowGuides(BOOL on)
{
    if (on == showGuides) return;
    showGuides = on;
    Invalidate(TRUE);
}

void CPubView::SetShowPrintableArea(BOOL on)
{
    if (on == showPrintableArea) return;
    showPrintableArea = on;
    Invalidate(TRUE);
}

// ---- tools ----

CBMouseTool* CPubView::SetMouseTool(CBMouseTool* tool)
{
    // The old tool is deactivated before the new one is activated, even when they are the same, so
    // passing the current tool starts it afresh. Null leaves the view without a tool. The result
    // is the tool before the change, which may be null.
    CBMouseTool* previous = currentTool;
    if (currentTool) currentTool->Deactivate();
    currentTool = tool;
    if (currentTool) currentTool->Activate(this);
    // Without a window there is nothing to mark or to focus, and just the tool changes.
    if (m_hWnd) {
        BuildOverflowMarkers(overflowMarkers);
        for (const CBTabMarker& marker : overflowMarkers) {
            const CRect square = marker.Square();
            ::InvalidateRect(m_hWnd, &square, TRUE);
        }
        DrawOverflowMarkers();
        // Windows sends keys to the window with the focus, so the view takes it for the new tool
        // to receive them.
        SetFocus();
    }
    return previous;
}

void CPubView::UseLineTool(int styleIndex)
{
    lineTool.styleIndex = styleIndex;
    SetMouseTool(&lineTool);
}

void CPubView::UseBoxTool(DWORD objectKind, int styleIndex)
{
    // The kind and style are stored before SetMouseTool, so they are in place when the tool is
    // activated.
    boxTool.objectKind = objectKind;
    boxTool.styleIndex = styleIndex;
    SetMouseTool(&boxTool);
}

void CPubView::UseLinkTool()
{
    SetMouseTool(&linkTool);
}
void CPubView::UseUnlinkTool()
{
    SetMouseTool(&unlinkTool);
}

void CPubView::SelectObjectById(DWORD objectId)
{
    objectToSelect = objectId;
    selectionTool.SelectOnly(objectId);
}

// ---- the document's hints ----

void CPubView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    // What hintObject holds depends on the hint: mostly an object, but for hintRedrawPage and
    // hintGoToPage a number cast to a pointer. A dynamic_cast must therefore stay inside the cases
    // that receive real objects.
    switch (hint) {
        case hintInvalidatePageRect:
            if (auto* area = dynamic_cast<CBLayoutRect*>(hintObject))
                InvalidateLayoutRect(*area);
            else
                Invalidate(TRUE);
            break;
        case hintDocumentClosing:
            // The view is left without a tool and without pages, since what they refer to is about
            // to be deleted. hintNewDocument brings the selection tool and page 1 back.
            if (currentTool) currentTool->Deactivate();
            currentTool = nullptr;
            ShowPages(0, 0);
            break;
        case hintShowPageArea:
            if (auto* area = dynamic_cast<CBLayoutRect*>(hintObject)) ShowPageArea(*area, TRUE);
            break;
        case hintRedrawObject:
            if (auto* object = dynamic_cast<CBLayoutObject*>(hintObject)) {
                // An object taken off its page has page id 0; its previous page is then the one
                // where the old picture must be wiped.
                const DWORD page = object->GetPageId() ? object->GetPageId() : object->GetPreviousPageId();
                CRect bounds;
                GetObjectUpdateRect(bounds, object);
                InvalidateLayoutRect(CBLayoutRect(page, bounds));
            }
            break;
        case hintNewDocument:
            SetMouseTool(&selectionTool);
            ShowPages(1, 0);
            SetDisplayMode(3);
            // SetDisplayMode does nothing when mode 3 was already set, so the layout is renewed
            // here for the new document in either case.
            RecalcLayout();
            layoutDirty = TRUE;
            Invalidate(TRUE);
            break;
        case hintEraseSelection: selectionTool.Clear(); break;
        case hintSelectObject:
            if (auto* object = dynamic_cast<CBObject*>(hintObject)) selectionTool.SelectOnly(object->GetId());
            break;
        case hintSelectionTool: SetMouseTool(&selectionTool); break;
        case hintAddToSelection:
            if (auto* object = dynamic_cast<CBObject*>(hintObject)) selectionTool.Add(object->GetId());
            break;
        case hintRedrawPage: {
            const auto page = DWORD(reinterpret_cast<std::uintptr_t>(hintObject));
            // A page that is on neither side needs no repainting.
            if (page == leftPageId)
                InvalidateLeftPage();
            else if (page == rightPageId)
                InvalidateRightPage();
            break;
        }
        case hintGoToPage: GoToPage(int(reinterpret_cast<std::uintptr_t>(hintObject)), 0); break;
        default: Invalidate(TRUE); break;
    }
    AfterHint();
}

// The tool updates the cursor where it stands.
void CPubView::AfterHint()
{
    // The tool is asked only when the view has the focus and the cursor is over its client area;
    // otherwise the cursor is not this view's to change.
    if (!m_hWnd || ::GetFocus() != m_hWnd) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(cursor)) return;
    // These take the same way through PassToTool as real messages, with no button or key reported
    // as held. They are sent, not posted, so a tool that answered each mouse move with a hint
    // would come back here without end.
    SendMessage(WM_SETCURSOR, WPARAM(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(cursor.x), WORD(cursor.y)));
}

// ---- messages ----

void CPubView::OnSize()
{
    RecalcLayout();
    if (CBLayoutManager* layout = GetLayout()) {
        layout->ResetPageRendering(leftPageNumber);
        // The one-page modes can hold a right page number too, as OnDisplayModeCommand sets both,
        // so the mode has to be asked as well.
        if (TwoPageMode() && rightPageNumber) layout->ResetPageRendering(rightPageNumber);
    }
    layoutDirty = TRUE;
}

BOOL CPubView::TurnPageByKey(bool forward)
{
    const bool control = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    // FALSE leaves the key to the tool and then to scrolling. Once past this test the key counts
    // as used, even if the turn only beeps.
    if (!control || shift || currentTool == &textTool) return FALSE;
    const int step = forward ? 1 : -1;
    // In mode 2 the active side turns alone: from 3 and 6 with the right side active, forward asks
    // for 7 and shows 3 and 7.
    if (displayMode == 2 && activeSide == 1)
        GoToPage(rightPageNumber + step, 1);
    else if (displayMode == 1) {
        // A spread turns as its arrows do: to the spread before or after it.
        const int n = forward ? (rightPageNumber ? rightPageNumber : leftPageNumber) + 1
                              : (leftPageNumber ? leftPageNumber : rightPageNumber) - 1;
        // From 4 and 5, forward asks for 6 and back for 3, which GoToPage shows as 6 and 7 or 2
        // and 3. From page 1 beside a blank side, back gives 0. That is caught here because
        // GoToPage would raise it to 1 in this mode and not beep.
        if (n < 1)
            ::MessageBeep(MB_ICONEXCLAMATION);
        else
            GoToPage(n, forward ? 1 : 0);
    } else
        GoToPage(leftPageNumber + step, 0);
    return TRUE;
}

void CPubView::PassToTool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, bool& handled)
{
    // Offers a message to the current tool. While handled stays false, WindowProc gives the
    // message to CView; when it turns true, result is the window procedure's answer.
    handled = false;
    if (!currentTool) return;
    // The coordinates are signed, since a captured mouse can be left of or above the client area:
    // a low word of 0xFFFB is -5, not 65531.
    const int x = SHORT(LOWORD(lParam)), y = SHORT(HIWORD(lParam));
    const UINT flags = UINT(wParam);
    int answer = 0;
    switch (message) {
        case WM_LBUTTONDOWN:
            // The click takes the keyboard as it activates the view; when
            // another window keeps it, the click does not reach the tool.
            if (::GetFocus() != m_hWnd) SetFocus();
            if (::GetFocus() != m_hWnd) {
                handled = true;
                return;
            }
            answer = currentTool->OnLButtonDown(flags, x, y);
            break;
        case WM_LBUTTONUP:
            // Without the focus the press may have been kept from the tool, so the release is
            // swallowed as well.
            if (::GetFocus() != m_hWnd) {
                handled = true;
                return;
            }
            answer = currentTool->OnLButtonUp(flags, x, y);
            break;
        case WM_LBUTTONDBLCLK: answer = currentTool->OnLButtonDblClk(flags, x, y); break;
        case WM_MOUSEMOVE: answer = currentTool->OnMouseMove(flags, x, y); break;
        case WM_RBUTTONDOWN: answer = currentTool->OnRButtonDown(flags, x, y); break;
        case WM_RBUTTONUP: answer = currentTool->OnRButtonUp(flags, x, y); break;
        case WM_RBUTTONDBLCLK: answer = currentTool->OnRButtonDblClk(flags, x, y); break;
        case WM_CHAR: answer = currentTool->OnChar(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); break;
        case WM_SYSCHAR: answer = currentTool->OnSysChar(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); break;
        case WM_TIMER: answer = currentTool->OnTimer(UINT_PTR(wParam)); break;
        case WM_CONTEXTMENU: answer = currentTool->OnContextMenu(CWnd::FromHandle(HWND(wParam)), x, y); break;
        case WM_SETCURSOR:
            // An answered WM_SETCURSOR returns TRUE, not 0, because TRUE stops the default
            // handling from setting the cursor again.
            answer = currentTool->OnSetCursor(CWnd::FromHandle(HWND(wParam)), LOWORD(lParam), HIWORD(lParam));
            if (answer) {
                result = TRUE;
                handled = true;
            }
            return;
        // Keys go through the view's own rules first, which decide whether the tool sees them.
        case WM_KEYDOWN: answer = OnViewKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); break;
        default: return;
    }
    // A nonzero answer means that the message was used up and must not reach CView.
    if (answer) {
        result = 0;
        handled = true;
    }
}

// Delete is the Delete command whatever the tool (the text tool keeps it,
// with Ctrl for a word); Ctrl+Page Up and Down turn pages unless text is
// edited; then the tool; then the arrows and Page Up and Down scroll along
// an axis that has its scroll bar, Shift by pages. 0 leaves the key to the
// window's default handling.
int CPubView::OnViewKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_DELETE && currentTool != &textTool) {
        // The key is used up even when the command is disabled, so the tool does not see it then
        // either.
        if (IsCommandEnabled(ID_EDIT_DELETE)) OnEditDelete();
        return 1;
    }
    if ((key == VK_PRIOR || key == VK_NEXT) && TurnPageByKey(key == VK_NEXT)) return 1;
    // There is a tool here, because PassToTool returns early without one; another caller would
    // have to make the same test.
    if (currentTool->OnKeyDown(key, repeat, flags)) return 1;
    const bool shift = (::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    const DWORD style = GetStyle();
    // The window style tells which scroll bars exist at the moment. An arrow along an axis without
    // one returns 0.
    const bool vertical = (style & WS_VSCROLL) != 0, horizontal = (style & WS_HSCROLL) != 0;
    switch (key) {
        case VK_PRIOR:
            if (!vertical) return 0;
            OnVScroll(SB_PAGEUP, 0);
            return 1;
        case VK_NEXT:
            if (!vertical) return 0;
            OnVScroll(SB_PAGEDOWN, 0);
            return 1;
        case VK_UP:
            if (!vertical) return 0;
            OnVScroll(shift ? SB_PAGEUP : SB_LINEUP, 0);
            return 1;
        case VK_DOWN:
            if (!vertical) return 0;
            OnVScroll(shift ? SB_PAGEDOWN : SB_LINEDOWN, 0);
            return 1;
        case VK_LEFT:
            if (!horizontal) return 0;
            OnHScroll(shift ? SB_PAGELEFT : SB_LINELEFT, 0);
            return 1;
        case VK_RIGHT:
            if (!horizontal) return 0;
            OnHScroll(shift ? SB_PAGERIGHT : SB_LINERIGHT, 0);
            return 1;
        default: return 0;
    }
}

LRESULT CPubView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_SIZE: {
            // The base class handles the new size first, and the pages are then laid out for it.
            const LRESULT result = CView::WindowProc(message, wParam, lParam);
            OnSize();
            return result;
        }
        case WM_ERASEBKGND: return 1;  // the background is painted around the pages
        case WM_HSCROLL:
        case WM_VSCROLL: {
            SCROLLINFO si;
            si.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(m_hWnd, message == WM_HSCROLL ? SB_HORZ : SB_VERT, &si);
            const UINT code = LOWORD(wParam);
            const UINT pos = (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? UINT(si.nTrackPos) : 0;
            if (message == WM_HSCROLL)
                OnHScroll(code, pos);
            else
                OnVScroll(code, pos);
            return 0;
        }
        case WM_SETFOCUS: {
            const LRESULT result = CView::WindowProc(message, wParam, lParam);
            // The tool hears of the focus after the default handling. The window passed on is the
            // one that lost the focus, and in WM_KILLFOCUS the one that receives it; it may be
            // null.
            if (currentTool) currentTool->OnSetFocus(CWnd::FromHandle(HWND(wParam)));
            return result;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = CView::WindowProc(message, wParam, lParam);
            if (currentTool) currentTool->OnKillFocus(CWnd::FromHandle(HWND(wParam)));
            return result;
        }
        default: {
            LRESULT result = 0;
            bool handled = false;
            PassToTool(message, wParam, lParam, result, handled);
            // What the tool leaves unanswered falls through to CView below.
            if (handled) return result;
            break;
        }
    }
    return CView::WindowProc(message, wParam, lParam);
}

BOOL CPubView::IsSelected(const CObject* object) const
{
    // A null object does not count as selected, even while selectedItem is null too. The test
    // compares addresses, not contents.
    return object && object == static_cast<const CObject*>(selectedItem);
}
