// The text tool's mouse: a press places the caret (Shift extends from the
// anchor), a double-click selects a word (Ctrl a paragraph), a drag extends
// within the story, also outside the window through timer 3; the cursor over
// text, pages and the rest; the context menu.

#include "pagora/app/TextTool.h"

#include "pagora/app/MainFrame.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

namespace {

// Turns mouse messages into caret moves and selections in one story, and builds the context menu.
// A press or double-click enters a slab through BeginEditInSlab, sets the anchor, takes the
// capture and starts the drag; real moves and timer ticks both end in OnMouseMove, and the release
// closes the drag. m_mouseState ties these together: 2 is a plain press, 8 a Shift press, 4 a
// double-click, and the bit of value 1 is added once the button is up. A click over no text slab
// ends text editing and is posted to the view again.
constexpr UINT ID_EDIT_UNDO_COMMAND = 57643, ID_EDIT_CUT_COMMAND = 57635, ID_EDIT_COPY_COMMAND = 57634,
               ID_EDIT_PASTE_COMMAND = 57637;

}  // namespace

void TextToolTimerProc(HWND window, UINT, UINT_PTR, DWORD)
{
    CBTextTool* tool = CBTextTool::DragTarget();
    if (!tool) return;
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    // A tick takes the same path as a real move, so the selection can go on growing while the
    // mouse rests outside the window and no move messages come.
    tool->OnMouseMove(MK_LBUTTON, cursor.x, cursor.y);
}

// Taking the text rectangle's corner from the page point gives the place in the visible text; the
// edit scroll then leads to the place in the column. With a text top of 300, a page y of 350 and a
// scroll of 120, y becomes 170.
scMuPoint CBTextTool::ColumnPoint(CBTextSlab* slab, int x, int y)
{
    CPoint onPage;
    view->DeviceToPage(onPage, slab->GetPageId(), CPoint(x, y));
    const CRect text = slab->GetTextRect();
    return scMuPoint{onPage.x - text.left, onPage.y - text.top + slab->GetHiliteEditScroll()};
}

int CBTextTool::OnLButtonDown(UINT flags, int x, int y)
{
    if (!view) return 0;
    if (m_story) m_story->RefreshInsertionSpec();
    CBTextSlab* slab = TextSlabAtPoint(x, y);
    // Both messages are posted, not sent, so they wait in the queue until ExitToSelectTool has
    // run. The release drops MK_LBUTTON, as a real one does.
    if (!slab) {
        // The select tool gets the click.
        const LPARAM at = MAKELPARAM(WORD(x), WORD(y));
        ::PostMessage(view->m_hWnd, WM_LBUTTONDOWN, flags, at);
        ::PostMessage(view->m_hWnd, WM_LBUTTONUP, flags & ~MK_LBUTTON, at);
        ExitToSelectTool();
        return 1;
    }
    if (m_story && slab->GetStoryId() == m_story->GetId() && (flags & MK_SHIFT)) {
        // The 8 outlives the release, which only adds 1, so a second Shift-click finds state 9 and
        // keeps the first anchor. After a plain click (state 3) the anchor is taken anew.
        if (!(m_mouseState & 8)) m_selection->SetAnchor();
        const scTextLocation anchor = m_selection->AnchorStart();
        if (!BeginEditInSlab(slab, x, y)) return 1;
        const scTextLocation caret = m_selection->GetMarkLocation();
        // Restarting the selection dropped the anchor: it stays where the first Shift-click took it.
        m_selection->SetAnchor(&anchor);
        // Hilite gets its ends in text order: with the anchor at character 10 and the caret at 4,
        // the caret goes first.
        if (TextPlaceBefore(caret, anchor))
            m_selection->Hilite(caret, anchor);
        else
            m_selection->Hilite(anchor, caret);
        UpdateHighlight();
        m_mouseState = 8;
    } else {
        // When editing can't begin, the handler leaves before the capture and the new state, so no
        // drag starts.
        if (!BeginEditInSlab(slab, x, y)) return 1;
        m_selection->SetAnchor();
        m_mouseState = 2;
    }
    m_pressPoint = CPoint(x, y);
    ::SetCapture(view->m_hWnd);
    view->SetActivePageAtPoint(CPoint(x, y));
    StartDrag();
    return 1;
}

int CBTextTool::OnLButtonDblClk(UINT flags, int x, int y)
{
    if (!view) return 0;
    CBTextSlab* slab = TextSlabAtPoint(x, y);
    if (!slab) {
        const LPARAM at = MAKELPARAM(WORD(x), WORD(y));
        ::PostMessage(view->m_hWnd, WM_LBUTTONDOWN, flags, at);
        ::PostMessage(view->m_hWnd, WM_LBUTTONUP, flags & ~MK_LBUTTON, at);
        ExitToSelectTool();
        return 1;
    }
    // The pair's first press has already gone through OnLButtonDown and extended the selection;
    // the second adds nothing.
    if (flags & MK_SHIFT) return 1;
    if (!BeginEditInSlab(slab, x, y)) return 1;
    const scMuPoint point = ColumnPoint(slab, x, y);
    if (flags & MK_CONTROL)
        m_selection->SelectParagraphAt(slab->GetFrameColumn(), point);
    else
        m_selection->SelectWordAt(slab->GetFrameColumn(), point);
    UpdateHighlight();
    // Set only once the word or paragraph is selected. State 4 then makes OnMouseMove extend by
    // words, after a Ctrl double-click too.
    m_selection->SetAnchor();
    m_mouseState = 4;
    ::SetCapture(view->m_hWnd);
    StartDrag();
    return 1;
}

int CBTextTool::OnMouseMove(UINT, int x, int y)
{
    // The 1 bit means that the button is up, so moves between drags leave the selection alone.
    if (!view || !m_slab || !m_selection || (m_mouseState & 1)) return 1;
    CBTextSlab* slab = TextSlabAtPoint(x, y);
    // Off the text, the drag goes on against the slab being edited, and the limits below pull the
    // point back. Over a slab of another story the selection stays as it is.
    if (!slab) slab = m_slab;
    if (!m_story || slab->GetStoryId() != m_story->GetId()) return 1;
    scTextLocation start, end;
    m_selection->GetRange(start, end);
    CPoint onPage;
    view->DeviceToPage(onPage, slab->GetPageId(), CPoint(x, y));
    const CRect text = slab->GetTextRect();
    LONG px = std::max<LONG>(0, std::min<LONG>(onPage.x - text.left, text.Width()));
    LONG py = onPage.y - text.top + slab->GetHiliteEditScroll();
    const LONG extension = slab->GetEditExtension();
    const LONG scroll = slab->GetHiliteEditScroll();
    // Without an extension the point stays inside the text rectangle. With one it may pass the
    // visible part by at most 200, which sets the pace of scrolling: at scroll 100, height 1000
    // and extension 500, a py of 1600 becomes 1300, and a py of 50 becomes 0.
    if (extension == 0) {
        py = std::max<LONG>(0, std::min<LONG>(py, text.Height()));
    } else if (py > scroll + text.Height()) {
        py = std::min<LONG>(scroll + text.Height() + 200, text.Height() + extension);
    } else if (py < scroll) {
        py = std::max<LONG>(0, scroll - 200);
    }
    const POINT column = slab->RotatePoint(px, py);
    const scMuPoint point{column.x, column.y};
    if (m_mouseState & 4)
        m_selection->DragToWord(slab->GetFrameColumn(), point);
    else
        m_selection->DragTo(slab->GetFrameColumn(), point);
    if (slab != m_slab) SwitchToSlab(slab);
    UpdateHighlight();
    scTextLocation newStart, newEnd;
    m_selection->GetRange(newStart, newEnd);
    // Without an extension a small square around the pointer is brought into view. Otherwise the
    // end that moved is shown; if both ends moved, or neither, nothing scrolls.
    if (extension == 0) {
        CRect around(onPage.x - 5, onPage.y - 5, onPage.x + 5, onPage.y + 5);
        around.OffsetRect(0, scroll);
        ScrollRectIntoView(around, slab, FALSE);
    } else if (!SameTextPlace(newEnd, end) && SameTextPlace(newStart, start)) {
        ScrollIntoView(newEnd, newEnd, FALSE);
    } else if (!SameTextPlace(newStart, start) && SameTextPlace(newEnd, end)) {
        ScrollIntoView(newStart, newStart, FALSE);
    }
    return 1;
}

int CBTextTool::OnLButtonUp(UINT, int, int)
{
    // A release with no drag under way must not touch the capture or the anchor.
    if (m_mouseState & 1) return 1;
    ::ReleaseCapture();
    m_mouseState |= 1;
    if (m_selection) {
        const scTextLocation anchor = m_selection->AnchorStart();
        m_selection->SetAnchor(&anchor);
        m_selection->GetRange(m_drawnStart, m_drawnEnd);
    }
    StopDragTimer();
    return 1;
}

int CBTextTool::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (!view || !view->m_hWnd) return 0;
    ShowCaretIfCaret();
    if (hitTest != HTCLIENT) return 0;
    // WM_SETCURSOR carries no position, so the pointer is read from the system.
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(view->m_hWnd, &cursor);
    LPCSTR shape = IDC_NO;
    if (TextSlabAtPoint(cursor.x, cursor.y))
        shape = IDC_IBEAM;
    else if (view->PageAtPoint(cursor.x, cursor.y))
        shape = IDC_ARROW;
    ::SetCursor(::LoadCursor(nullptr, shape));
    return 1;
}

int CBTextTool::OnContextMenu(CWnd*, int x, int y)
{
    if (!view || !view->m_hWnd) return 0;
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    auto text = [&](UINT id) {
        CString s;
        if (frame) frame->GetMenuItemText(id, s);
        return std::string(static_cast<const char*>(s));
    };
    HMENU menu = ::CreatePopupMenu();
    auto item = [&](HMENU into, UINT id) { ::AppendMenu(into, MF_STRING, id, text(id).c_str()); };
    auto line = [](HMENU into) { ::AppendMenu(into, MF_SEPARATOR, 0, nullptr); };
    item(menu, ID_EDIT_UNDO_COMMAND);
    line(menu);
    for (UINT id : {ID_EDIT_CUT_COMMAND, ID_EDIT_COPY_COMMAND, ID_EDIT_PASTE_COMMAND, ID_EDIT_DELETE}) item(menu, id);
    line(menu);
    item(menu, ID_TEXT_SETTINGS);
    item(menu, ID_PARAGRAPH_SETTINGS);
    // Once appended with MF_POPUP, a submenu is destroyed together with its parent, so the one
    // DestroyMenu at the end is enough for all three.
    HMENU styles = ::CreatePopupMenu();
    for (UINT id = ID_STYLE_FIRST; id <= ID_STYLE_LAST; ++id) item(styles, id);
    line(styles);
    item(styles, ID_STYLE_REVERT);
    ::AppendMenu(menu, MF_POPUP, UINT_PTR(styles), "&Style");
    line(menu);
    HMENU insert = ::CreatePopupMenu();
    for (UINT id : {ID_INSERT_PAGE_NUMBER, ID_INSERT_DATE, ID_INSERT_SYMBOL}) item(insert, id);
    ::AppendMenu(menu, MF_POPUP, UINT_PTR(insert), "&Insert Into Text");
    line(menu);
    item(menu, ID_EXIT_TEXT_EDITING);
    // The view owns the popup, so the messages sent during tracking go there. The frame gets its
    // own beforehand, while the items can still be set before they show.
    if (frame) {
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(menu), 1);
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(menu), 3);
        // The submenus' entries are the frame's to enable and tick as well.
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(styles), 8);
        frame->SendMessage(WM_INITMENUPOPUP, WPARAM(insert), 10);
    }
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, view->m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return 1;
}
