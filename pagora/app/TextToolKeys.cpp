// The text tool's keyboard: typed characters as typing runs, the keys of the
// caret and the range, deleting with its undo, paging, what the engine
// reports damaged, the last box deepened for its overflow, and scrolling the
// caret into view.

#include "pagora/app/TextActions.h"
#include "pagora/app/TextTool.h"

#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"
#include "platform/mfc/MessageBox.h"

namespace {

// Turns key events into edits and caret moves, and keeps undo, highlight and scrolling in step
// with them. Typed characters go through OnChar, which gathers them into runs by way of the shared
// m_typing; other keys go through OnKeyDown and, except for plain paging, end in AfterKey. A
// change follows one pattern: clear the highlight, change the story while collecting damage, show
// the highlight again. ApplyDamage turns the collected damage into invalidated areas and may
// switch the edited box or deepen the last one, so m_slab can differ after it.
constexpr LONG kEditDepth = 259200;

// True when the place has coordinates to draw at: neither may be kBeforeAll or negative. Code that
// computes with fPosition and fBaseline checks this first.
bool Composed(const scTextLocation& at)
{
    return at.fPosition != kBeforeAll && at.fBaseline != kBeforeAll && at.fPosition >= 0 && at.fBaseline >= 0;
}

bool Held(int key)
{
    return ::GetAsyncKeyState(key) != 0;
}

// Falls back to 200 when the place carries no point size, so scrolling and paging do not work with
// a height of zero.
int32_t TextHeight(const scTextLocation& at)
{
    return at.fPointSize > 0 ? at.fPointSize : 200;
}

}  // namespace

// Makes the present place the start of the next run. With newRun set, the next typed character
// records a new action instead of extending the last one. The undo list is cleared even when there
// is no selection.
void CBTextTool::BeginTyping()
{
    if (CBPubDoc* doc = Document()) doc->ClearUndoList();
    if (!m_selection || !m_typing) return;
    m_typing->runStart = m_selection->GetMarkLocation();
    m_typing->newRun = TRUE;
}

// Takes over replaced in both cases: it goes to the typing action, or it is freed when there is
// nothing to record into. The action is given m_typing itself, whose runEnd OnChar moves on with
// later characters, so one action serves the whole run.
void CBTextTool::RecordTyping(scContUnit* replaced)
{
    CBPubDoc* doc = Document();
    if (doc) doc->ClearUndoList();
    if (!doc || !m_story || !m_typing) {
        if (replaced) SCStreamDelete(replaced, nullptr);
        return;
    }
    doc->AddUndoRecord(new CBTypingAction(m_selection, m_story->GetId(), m_typing, m_typing->runStart, replaced));
}

// Takes ownership of the action: the document gets it, or it is deleted when there is no document.
// It also closes the typing run, so later characters do not join an action that lies before this
// one.
void CBTextTool::RecordUndo(CBUndoAction* action)
{
    CBPubDoc* doc = Document();
    if (doc) doc->ClearUndoList();
    if (m_typing) m_typing->newRun = TRUE;
    if (doc && action)
        doc->AddUndoRecord(action);
    else
        delete action;
}

int CBTextTool::OnChar(UINT character, UINT, UINT)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story || !m_slab) return 0;
    // The backspace and delete characters are swallowed, because OnKeyDown already did the
    // deleting; typing them as well would delete twice.
    if (character == 8 || character == 127) return 1;
    scColumnInfoList redisplay;
    scContUnit* replaced = nullptr;
    if (!m_selection->IsCaret()) {
        // The range is copied before the character replaces it. BeginTyping then forces a new run,
        // so the copy goes into that run's action.
        m_story->CopySelection(replaced);
        BeginTyping();
        ClearHighlight();
    }
    // A run's start is the place before its first character, so it has to be read before TypeChar
    // moves the caret.
    if (m_typing->newRun) m_typing->runStart = m_selection->GetMarkLocation();
    m_story->TypeChar(uint16_t(character), &redisplay);
    // Return can push the caret below the last box, so that box is deepened before the caret is
    // highlighted and scrolled to.
    if (character == 13 && m_story->GetLastFrame() == m_slab->GetId() && m_slab->HasOverflow()) GrowLastFrame();
    m_typing->runEnd = m_selection->GetMarkLocation();
    UpdateHighlight();
    ScrollIntoView(m_typing->runEnd, m_typing->runEnd, FALSE);
    ApplyDamage(redisplay);
    m_selection->SetAnchor();
    // Typing "abc" records one action at "a"; "b" and "c" find newRun off and just move runEnd, so
    // a single undo covers all three.
    if (m_typing->newRun) {
        RecordTyping(replaced);
        m_typing->newRun = FALSE;
    } else if (replaced) {
        SCStreamDelete(replaced, nullptr);
    }
    return 1;
}

// Returns 0 for keys it does not handle and 1 for the others. Shift extends the range, and without
// it the caret moves.
int CBTextTool::OnKeyDown(UINT key, UINT, UINT)
{
    if (!m_selection || !m_selection->GetHandle() || !m_slab) return 0;
    const bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT);
    // Read before the key acts, so that AfterKey can tell which end of the range moved.
    const scTextLocation startBefore = m_selection->GetMarkLocation();
    CBTextSelection& s = *m_selection;
    switch (key) {
        case VK_BACK:
            UpdateHighlight();
            Backspace(ctrl ? TRUE : FALSE);
            break;
        case VK_DELETE:
            UpdateHighlight();
            DeleteSelection(ctrl ? TRUE : FALSE);
            break;
        case VK_PRIOR:
        case VK_NEXT:
            if (ctrl && shift) return 0;
            // Plain paging does its own scrolling in PageKey, so it leaves here without AfterKey,
            // which would scroll by the range's ends instead.
            if (!ctrl && !shift) {
                PageKey(key == VK_PRIOR ? TRUE : FALSE);
                ShowCaretIfCaret();
                return 1;
            }
            // One of Ctrl and Shift is down here, not both: Shift extends by a page, Ctrl moves by
            // a column.
            if (key == VK_PRIOR)
                shift ? s.ExtendPageUp() : s.MoveColumnUp(TRUE);
            else
                shift ? s.ExtendPageDown() : s.MoveColumnDown(TRUE);
            break;
        case VK_END:
            if (ctrl)
                shift ? s.ExtendToFlowEnd() : s.MoveToFlowEnd(TRUE);
            else
                shift ? s.ExtendEnd() : s.MoveEnd(TRUE);
            break;
        case VK_HOME:
            if (ctrl)
                shift ? s.ExtendToStoryStart() : s.MoveToStoryStart(TRUE);
            else
                shift ? s.ExtendHome() : s.MoveHome(TRUE);
            break;
        case VK_LEFT:
            if (ctrl)
                shift ? s.ExtendWordBack() : s.MoveWordBack(TRUE);
            else
                shift ? s.ExtendCharBack() : s.MoveCharBack(TRUE);
            break;
        case VK_UP:
            if (ctrl)
                shift ? s.ExtendParagraphUp() : s.MoveParagraphUp(TRUE);
            else
                shift ? s.ExtendUp() : s.MoveUp(TRUE);
            break;
        case VK_RIGHT:
            if (ctrl)
                shift ? s.ExtendWordForward() : s.MoveWordForward(TRUE);
            else
                shift ? s.ExtendCharForward() : s.MoveCharForward(TRUE);
            break;
        case VK_DOWN:
            if (ctrl)
                shift ? s.ExtendParagraphDown() : s.MoveParagraphDown(TRUE);
            else
                shift ? s.ExtendDown() : s.MoveDown(TRUE);
            break;
        default: return 0;
    }
    AfterKey(startBefore);
    return 1;
}

// Common end of the handled keys: shows the highlight, brings the moved end into view and closes
// the typing run. A range that reaches text without composed lines is first reported and then
// moved to where it can be shown.
void CBTextTool::AfterKey(const scTextLocation& startBefore)
{
    if (!m_selection) return;
    UpdateHighlight();
    scTextLocation start, end;
    m_selection->GetRange(start, end);
    if (!Composed(start) || !Composed(end)) {
        AfxMessageBox(IDS_TEXT_NOT_VIEWABLE, MB_OK);
        if (!m_selection) return;  // the box's loop may have ended editing
        // A caret goes to the bottom of the column, while a range is extended, so that it is not
        // lost. The ends are read again afterwards because the scrolling below needs the new ones.
        if (SameTextPlace(start, end))
            m_selection->MoveToColumnBottom(TRUE);
        else
            m_selection->ExtendPageDown();
        UpdateHighlight();
        m_selection->GetRange(start, end);
    }
    // Scrolls to the end that moved. If the start went from offset 5 to 3, the start is shown; if
    // it stayed at 5 while the end changed, the end is shown.
    if (SameTextPlace(start, startBefore) || TextPlaceBefore(startBefore, start))
        ScrollIntoView(end, end, FALSE);
    else
        ScrollIntoView(start, start, FALSE);
    if (m_typing) m_typing->newRun = TRUE;
    if (m_story) m_story->RefreshInsertionSpec();
    ShowCaretIfCaret();
}

// ---- deleting

// A range is cut out whole (the engine's delete keys take one character
// more beside a range); at a caret the key deletes one character.
void CBTextTool::RemoveSelected(uint16_t key, scColumnInfoList& redisplay)
{
    if (m_selection->IsCaret()) {
        m_story->TypeChar(key, &redisplay);
        return;
    }
    scContUnit* cut = nullptr;
    // The callers recorded their own copy for undo before this, so the stream from the cut is
    // freed.
    if (m_story->CutSelection(cut, &redisplay) && cut) SCStreamDelete(cut, nullptr);
}

// At a caret the selection is first extended over the character or word that will go, so that it
// can be copied for undo. The action is recorded before the text is removed, while that range
// still exists.
void CBTextTool::DeleteSelection(BOOL word)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return;
    scColumnInfoList redisplay;
    ClearHighlight();
    scTextLocation s, e;
    m_selection->GetRange(s, e);
    const bool caret = SameTextPlace(s, e);
    if (caret) word ? m_selection->SelectToWordEnd() : m_selection->ExtendCharForward();
    // Still a caret after extending means there was nothing to take in that direction; no delete
    // action is recorded and the typing run is just closed.
    if (!m_selection->IsCaret()) {
        scContUnit* removed = nullptr;
        m_story->CopySelection(removed);
        RecordUndo(new CBDeleteTextAction(m_selection, m_story->GetId(), m_selection->GetMarkLocation(), removed));
    } else {
        BeginTyping();
    }
    // One character goes as the engine deletes it at the caret; a word as
    // the range recorded for undo, so that undo restores exactly what went.
    if (caret && !word) m_selection->Hilite(s, e);
    RemoveSelected(scForwardDelete, redisplay);
    m_story->RefreshInsertionSpec();
    ApplyDamage(redisplay);
    UpdateHighlight();
}

// Mirrors DeleteSelection towards the start of the text, and afterwards scrolls to the place where
// the deletion left off.
void CBTextTool::Backspace(BOOL word)
{
    if (!m_selection || !m_selection->GetHandle() || !m_story) return;
    scColumnInfoList redisplay;
    ClearHighlight();
    scTextLocation s, e;
    m_selection->GetRange(s, e);
    const bool caret = SameTextPlace(s, e);
    if (caret) word ? m_selection->SelectFromWordStart() : m_selection->ExtendCharBack();
    if (!m_selection->IsCaret()) {
        scContUnit* removed = nullptr;
        m_story->CopySelection(removed);
        RecordUndo(new CBDeleteTextAction(m_selection, m_story->GetId(), m_selection->GetMarkLocation(), removed));
    } else {
        BeginTyping();
    }
    // Back to the caret for a single character, for the same reason as in DeleteSelection.
    if (caret && !word) m_selection->Hilite(s, e);
    RemoveSelected(scBackSpace, redisplay);
    // Must come before AnchorStart below, which would otherwise give the anchor from before the
    // deletion.
    m_selection->SetAnchor();
    UpdateHighlight();
    const scTextLocation start = m_selection->AnchorStart();
    ScrollIntoView(start, start, FALSE);
    ApplyDamage(redisplay);
}

// ---- paging

void CBTextTool::PageKey(BOOL up)
{
    if (!view || !m_slab || !m_selection) return;
    CRect visible = view->GetVisibleRect();
    CRect shown;
    view->DeviceRectToPage(shown, m_slab->GetPageId(), visible);
    shown.NormalizeRect();
    const CRect inner = m_slab->GetInnerRect();
    // Two kinds of paging follow. If the box reaches beyond the visible part of the page, the view
    // moves; if not, the text is scrolled inside a deepened box, and a box that is not deepened
    // stays as it is.
    const bool beyond = up ? inner.top < shown.top : inner.bottom > shown.bottom;
    if (beyond) {
        m_selection->CaretAtMark();
        const scTextLocation at = m_selection->GetMarkLocation();
        const int32_t h = TextHeight(at);
        // A step is the visible height less two text heights, so some lines stay in sight. With
        // 5000 visible and a height of 200 it is 4600, but if 1200 of the box is left in that
        // direction, the step is 1200. It does not drop below 0.
        LONG d = shown.Height() - 2 * h;
        d = std::min<LONG>(d, up ? shown.top - inner.top : inner.bottom - shown.bottom);
        if (d < 0) d = 0;
        if (up) d = -d;
        shown.OffsetRect(0, d);
        const CRect text = m_slab->GetTextRect();
        LONG y = at.fBaseline + d;
        // Kept between 0 and the text height less one, so the caret starts inside the text area.
        y = std::max<LONG>(0, std::min<LONG>(y, text.Height() - 1));
        ClearHighlight();
        m_selection->Start(m_slab->GetFrameColumn(), scMuPoint{at.fPosition, y});
        UpdateHighlight();
        if (shown.Width() <= 0) shown.right = shown.left + 200;
        if (shown.Height() <= 0) shown.bottom = shown.top + 200;
        CBLayoutRect area(m_slab->GetPageId(), shown);
        view->ShowPageArea(area, FALSE);
        return;
    }
    const scTextLocation at = m_selection->GetMarkLocation();
    if (m_slab->GetEditExtension() == 0 || !Composed(at)) return;
    const CRect text = m_slab->GetTextRect();
    const LONG scroll = m_slab->GetHiliteEditScroll();
    const LONG step = text.Height();
    // Moves by one text height, bounded by 0 and the text depth. With a step of 3000 and a depth
    // of 5000, a scroll of 1000 goes down to 4000 and then to 5000.
    LONG next = up ? std::max<LONG>(0, scroll - step) : std::min<LONG>(m_slab->GetTextDepth(), scroll + step);
    // A text depth smaller than the present scroll would make a page down move upwards; it stays
    // in place instead.
    if (!up && next < scroll) next = scroll;
    ClearHighlight();
    // Nothing left to scroll: the caret goes to the first or last place of the column.
    if (next == scroll) {
        up ? m_selection->MoveToColumnTop(TRUE) : m_selection->MoveToColumnBottom(TRUE);
    } else {
        // The caret moves by as much as the scroll changes, so it keeps its height on the screen.
        m_selection->Start(m_slab->GetFrameColumn(), scMuPoint{at.fPosition, at.fBaseline + (next - scroll)});
        m_slab->SetEditScroll(next);
        InvalidateSlab(m_slab, nullptr);
    }
    UpdateHighlight();
}

// ---- damage and the last box

BOOL CBTextTool::ApplyDamage(const scColumnInfoList& list)
{
    BOOL any = FALSE;
    for (uint32_t i = 0; i < list.Count(); ++i) {
        const scColInfo& cell = list[i];
        auto* frame = static_cast<CBTextFrame*>(cell.fAppObject);
        // The stored pointer is read back as a CBTextFrame and then tested; a cell whose frame is
        // not a text box is skipped.
        auto* slab = dynamic_cast<CBTextSlab*>(frame);
        if (!slab) continue;
        auto invalidate = [&](const scXRect& r) {
            const CRect rect(r.x1, r.y1, r.x2, r.y2);
            InvalidateSlab(slab, &rect);
            any = TRUE;
        };
        // The redraw area and the spare one count when their flag is set and their box is valid;
        // one cell can invalidate both.
        if (cell.fRedrawValid && cell.fRedraw.Valid()) invalidate(cell.fRedraw);
        if (cell.fSpare && cell.fSpareBox.Valid()) invalidate(cell.fSpareBox);
        if (cell.fHiliteChanged) {
            // When the highlight has moved into another box of the same story, editing follows it
            // there. The tests further down then see the new m_slab.
            if (slab != m_slab && m_story && slab->GetStoryId() == m_story->GetId()) SwitchToSlab(slab);
            if (cell.fHilite.fBox.Valid()) invalidate(cell.fHilite.fBox);
            if (view && view->m_hWnd) view->UpdateWindow();
        }
        if (cell.fOverflow != 0 && m_story && m_slab) {
            // Overflow in the story's last box deepens that box. In an earlier box that is
            // scrolled, the end of the selection is brought into view instead.
            if (m_story->GetLastFrame() == m_slab->GetId()) {
                GrowLastFrame();
                InvalidateSlab(m_slab, nullptr);
                any = TRUE;
            } else if (m_slab->GetHiliteEditScroll() != 0) {
                const scTextLocation end = m_selection->GetPointLocation();
                ScrollIntoView(end, end, FALSE);
            }
        }
    }
    return any;
}

// Does nothing unless the edited box is the story's last one, since overflow of an earlier box has
// a next box to go to.
void CBTextTool::GrowLastFrame()
{
    if (!m_slab || !m_story || !m_selection || m_story->GetLastFrame() != m_slab->GetId()) return;
    if (m_slab->GetEditExtension() < kEditDepth) {
        scTextLocation start, end;
        // Start below begins a new selection in the deepened column, so the range is saved first
        // and put back by Hilite, and the story is then given its editor again.
        m_selection->GetRange(start, end);
        m_slab->ExtendEditDepth(kEditDepth);
        m_selection->Start(m_slab->GetFrameColumn(), scMuPoint{0, 0});
        m_selection->Hilite(start, end);
        m_story->SetEditor(m_selection);
    }
    // Text may overflow even the deepened box; the message appears when an end of the selection
    // lies in the part without composed lines.
    if (m_slab->HasOverflow()) {
        scTextLocation start, end;
        m_selection->GetRange(start, end);
        if (!Composed(start) || !Composed(end)) AfxMessageBox(IDS_TEXT_NOT_VIEWABLE, MB_OK);
    }
}

// ---- scrolling

void CBTextTool::ScrollIntoView(const scTextLocation& a, const scTextLocation& b, BOOL force)
{
    // Without coordinates for the first place there is nothing to scroll to.
    if (!view || !Composed(a)) return;
    CRect rect;
    const int32_t ha = TextHeight(a);
    // Both places are shown together when they share a column and the second is composed;
    // otherwise the first alone. The area goes one text height above the baseline and a quarter
    // below it: a baseline of 1000 and a height of 200 give 800 to 1050.
    if (!SameTextPlace(a, b) && b.fAppColumn == a.fAppColumn && Composed(b))
        rect = CRect(a.fPosition, a.fBaseline - ha, b.fPosition + b.fWidth, b.fBaseline + TextHeight(b) / 4);
    else
        rect = CRect(a.fPosition, a.fBaseline - ha, a.fPosition + a.fWidth, a.fBaseline + ha / 4);
    auto* slab = dynamic_cast<CBTextSlab*>(static_cast<CBTextFrame*>(a.fAppColumn));
    if (!slab) slab = m_slab;
    if (!slab) return;
    if (slab != m_slab) {
        // The place can lie in another box of the story, which then becomes the edited one; the
        // view is forced to show it.
        SwitchToSlab(slab);
        force = TRUE;
    }
    const CRect text = slab->GetTextRect();
    // Text places count from the corner of the text area, so its left and top are added to get a
    // place on the page.
    rect.OffsetRect(text.left, text.top);
    ScrollRectIntoView(rect, slab, force);
}

// The rectangle arrives as if the box were not scrolled. In a deepened box the scroll is changed
// if necessary, and the rectangle is shifted to where it will then appear; the view is moved last.
void CBTextTool::ScrollRectIntoView(CRect rect, CBTextSlab* slab, BOOL force)
{
    if (!view || !slab) return;
    if (slab->GetEditExtension() != 0) {
        const CRect text = slab->GetTextRect();
        const LONG scroll = slab->GetHiliteEditScroll();
        const LONG shownTop = text.top + scroll, shownBottom = text.bottom + scroll;
        if (rect.bottom > shownBottom) {
            // Puts the bottom of the rectangle on the bottom of the text area. With the area
            // ending at 3000 and the rectangle at 3500, the scroll becomes 500 and the rectangle
            // moves up by 500.
            const LONG next = rect.bottom - text.bottom;
            ClearHighlight();
            slab->SetEditScroll(next);
            rect.OffsetRect(0, text.bottom - rect.bottom);
            InvalidateSlab(slab, nullptr);
        } else if (rect.top < shownTop) {
            // Puts the top of the rectangle on the top of the text area. With the area starting at
            // 1000, a scroll of 500 and a rectangle at 1200, the scroll becomes 200; it does not
            // go below 0.
            const LONG next = std::max<LONG>(0, rect.top - text.top);
            ClearHighlight();
            slab->SetEditScroll(next);
            rect.OffsetRect(0, -next);
            InvalidateSlab(slab, nullptr);
        } else {
            // Already in sight, so the scroll stays and is just subtracted to get the shown place.
            rect.OffsetRect(0, -scroll);
        }
    }
    // A caret can have no width, so an empty side is widened to 200 to give the view an area to
    // show.
    if (rect.Width() <= 0) rect.right = rect.left + 200;
    if (rect.Height() <= 0) rect.bottom = rect.top + 200;
    CBLayoutRect area(slab->GetPageId(), rect);
    view->ShowPageArea(area, force || slab != m_slab ? TRUE : FALSE);
}
