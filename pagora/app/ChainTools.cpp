// The link and unlink tools.

#include "pagora/app/ChainTools.h"

#include "pagora/app/EditActions.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/art/DrawDC.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

namespace {

// Turns two clicks on text boxes into one linking or unlinking of a story's frames. The base class
// gathers the clicks and asks the derived tool whether each box is a valid pick; the second valid
// press runs the derived action, and the release clears the picks. The click count and the two box
// pointers are the state they share, and the validity tests read the count to know which pick is
// being judged. The layout does the actual linking, and the document receives an undo record only
// when it succeeded.
CBStory* StoryOf(CBLayoutManager* layout, const CBTextSlab* box)
{
    return layout && box && box->HasStory() ? layout->FindStory(box->GetStoryId()) : nullptr;
}

// A story with a single frame does not count as a chain, and neither does a box without a story.
bool InAChain(CBLayoutManager* layout, const CBTextSlab* box)
{
    const CBStory* story = StoryOf(layout, box);
    return story && story->Frames().size() > 1;
}

}  // namespace

BOOL CBChainTool::Activate(CPubView* v)
{
    CBMouseTool::Activate(v);
    // Control is read once, when the tool is chosen: if held, the tool stays current after a pair
    // is done and the next pair can be picked at once.
    stay = ControlKeyDown();
    clicks = 0;
    firstBox = secondBox = nullptr;
    DrawFlowLinks();
    return TRUE;
}

// The links were painted straight onto the window, so the views must repaint to get rid of them.
BOOL CBChainTool::Deactivate()
{
    if (view)
        if (CBPubDoc* doc = view->GetDocument())
            doc->UpdateAllViews(static_cast<CView*>(nullptr), hintRepaintAll, nullptr);
    linkMarkers.clear();
    return CBMouseTool::Deactivate();
}

// The given device context and page are ignored: each call paints the links of both shown pages
// through a client context of its own.
void CBChainTool::Draw(CBDrawDC*, DWORD)
{
    DrawFlowLinks();
}

void CBChainTool::DrawFlowLinks()
{
    CBLayoutManager* layout = view ? view->GetLayout() : nullptr;
    if (!layout || !view->m_hWnd) return;
    // A story that runs over both shown pages is gathered once, so its links are not drawn twice.
    CBIdArray stories;
    for (DWORD page : {view->GetLeftPageId(), view->GetRightPageId()}) {
        if (!page) continue;
        CBIdArray ids;
        layout->GetPageStoryIds(page, ids);
        for (int i = 0; i < ids.GetSize(); ++i)
            if (!CBLayoutManager::ContainsId(stories, ids[i])) stories.Add(ids[i]);
    }
    CClientDC dc(view);
    for (int i = 0; i < stories.GetSize(); ++i) {
        const DWORD story = stories[i];
        linkMarkers.clear();
        view->BuildFlowLinks(story, linkMarkers);
        for (const CBFlowLink& marker : linkMarkers) marker.Draw(&dc);
    }
}

// A click passes true and makes the page under it active; the cursor test passes false, so that
// merely moving the mouse changes nothing. A point off the pages gives null.
CBLayoutObject* CBChainTool::ObjectUnder(int x, int y, bool activate)
{
    CPoint point(x, y);
    const int page = view->PageAtPoint(x, y);
    if (activate) view->SetActivePageAtPoint(point);
    return page ? view->ObjectAtPoint(page, x, y) : nullptr;
}

int CBChainTool::OnLButtonDown(UINT, int x, int y)
{
    if (!view) return 0;
    CBLayoutObject* object = ObjectUnder(x, y, true);
    // A refused click leaves the count and the first box as they were, so the user can simply try
    // another box. After two picks, presses are ignored until the release resets the count.
    if (!object || clicks >= 2 || !IsValidPick(object)) return 0;
    ++clicks;
    if (clicks == 1) {
        firstBox = dynamic_cast<CBTextSlab*>(object);
    } else {
        secondBox = dynamic_cast<CBTextSlab*>(object);
        RunAction();
    }
    return 0;
}

int CBChainTool::OnLButtonUp(UINT, int, int)
{
    if (clicks == 2 && view) {
        view->Invalidate(TRUE);
        // The view and the second box are copied first, so that the selection below does not
        // depend on the tool's members once another tool has been made current.
        CPubView* v = view;
        CBTextSlab* second = secondBox;
        if (!stay) {
            v->SetMouseTool(&v->selectionTool);
            if (second) v->SelectObjectById(second->GetId());
        }
        clicks = 0;
        firstBox = secondBox = nullptr;
    }
    return 1;
}

int CBChainTool::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (!view || clicks >= 2) return 1;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(view->m_hWnd, &cursor);
    CBLayoutObject* object = ObjectUnder(cursor.x, cursor.y, false);
    if (object && IsValidPick(object)) {
        // The cursor number follows the count: the link tool shows 326 for the first pick and 327
        // for the second, the unlink tool 328 and 329.
        HCURSOR pick = ::LoadCursor(::GetModuleHandle(nullptr), MAKEINTRESOURCE(FirstPickCursor() + UINT(clicks)));
        ::SetCursor(pick ? pick : ::LoadCursor(nullptr, IDC_UPARROW));
    } else {
        ::SetCursor(::LoadCursor(nullptr, hitTest == HTCLIENT ? IDC_NO : IDC_ARROW));
    }
    return 1;
}

// ---- linking ----

BOOL CBLinkTool::IsValidPick(CBLayoutObject* object)
{
    auto* box = dynamic_cast<CBTextSlab*>(object);
    if (!box || object->GetKind() != kindText) return FALSE;
    if (clicks == 0) return TRUE;
    if (box == firstBox || !firstBox) return FALSE;
    // At least one of the two boxes must hold text.
    if (!box->HasText() && !firstBox->HasText()) return FALSE;
    CBLayoutManager* layout = view->GetLayout();
    if (!InAChain(layout, box)) return TRUE;
    const CBStory* story = StoryOf(layout, box);
    // A box already in a chain is accepted only as the head of another story. With the chain A, B,
    // C and first pick D, A is valid but B is not; with first pick C, A is refused, since the
    // chain would close into a ring.
    return story->GetFirstFrame() == box->GetId() && box->GetStoryId() != firstBox->GetStoryId();
}

// Splices the second chain in behind the first box. With 1-2-3 and 7-8, picking 1 and then 7 cuts
// 2 off, links 1 to 7, and hangs 2 on the end of the new chain: 1-7-8-2-3.
void CBLinkTool::RunAction()
{
    CBLayoutManager* layout = view->GetLayout();
    CBPubDoc* doc = view->GetDocument();
    if (!layout || !doc || !firstBox || !secondBox || (!firstBox->HasText() && !secondBox->HasText())) return;
    CBTextSlab* oldFollower = nullptr;
    if (CBStory* story = StoryOf(layout, firstBox))
        if (const DWORD next = story->GetNextFrame(firstBox->GetId())) {
            oldFollower = dynamic_cast<CBTextSlab*>(layout->FindObjectById(next));
            if (oldFollower) layout->UnlinkTextSlabs(firstBox, oldFollower);
        }
    if (!layout->LinkTextSlabs(firstBox, secondBox)) {
        if (oldFollower) layout->LinkTextSlabs(firstBox, oldFollower);  // the chain as it was
        return;
    }
    DWORD lastId = 0;
    if (oldFollower)
        if (CBStory* story = StoryOf(layout, firstBox)) {
            // Asked only after the link is made, so the last frame is the end of the joined chain,
            // box 8 in the example. Without an old follower, both it and the last id are recorded
            // as 0.
            lastId = story->GetLastFrame();
            layout->LinkTextSlabs(layout->FindObjectById(lastId), oldFollower);
        }
    doc->ClearUndoList();
    doc->AddUndoRecord(
        new CBConnectAction(firstBox->GetId(), secondBox->GetId(), oldFollower ? oldFollower->GetId() : 0, lastId));
}

// ---- unlinking ----

BOOL CBUnlinkTool::IsValidPick(CBLayoutObject* object)
{
    auto* box = dynamic_cast<CBTextSlab*>(object);
    if (!box || !object->IsKind(kindText)) return FALSE;
    CBLayoutManager* layout = view->GetLayout();
    // The first pick needs a neighbour on either side; the second must be directly next to the
    // first, before or after it.
    if (clicks == 0) {
        const CBStory* story = StoryOf(layout, box);
        return story && (story->GetNextFrame(box->GetId()) || story->GetPrevFrame(box->GetId()));
    }
    const CBStory* story = StoryOf(layout, firstBox);
    return story && (story->GetNextFrame(firstBox->GetId()) == box->GetId() ||
                     story->GetPrevFrame(firstBox->GetId()) == box->GetId());
}

void CBUnlinkTool::RunAction()
{
    CBLayoutManager* layout = view->GetLayout();
    CBPubDoc* doc = view->GetDocument();
    if (!layout || !doc || !firstBox || !secondBox) return;
    // The action keeps the pair in chain order, so that undoing links them back the same way round.
    const CBStory* story = StoryOf(layout, firstBox);
    // The order has to be read before the boxes are parted, while the story still knows its next
    // frame. Clicking 5 and then 4 in the chain 4-5 gives false here, so 4 is recorded as the
    // earlier and 5 as the later.
    const bool inOrder = story && story->GetNextFrame(firstBox->GetId()) == secondBox->GetId();
    const DWORD earlier = inOrder ? firstBox->GetId() : secondBox->GetId();
    const DWORD later = inOrder ? secondBox->GetId() : firstBox->GetId();
    if (!layout->UnlinkTextSlabs(firstBox, secondBox)) return;
    doc->ClearUndoList();
    doc->AddUndoRecord(new CBDisconnectAction(earlier, later));
}
