// Text chains: a story's frame list and the engine's linked columns moved in
// step when text boxes leave and rejoin their chains, are connected or
// disconnected; and the housekeeping of stories.

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/TextSlab.h"

// Keeps two records of a text chain in agreement: the story's list of frame ids and the engine
// columns linked behind the slabs. Taking a slab out notes its neighbours on the slab itself, and
// relinking reads those notes to put it back, so the two calls work as a pair. Connecting two
// slabs creates, extends or merges stories, while disconnecting moves the tail of a chain into a
// new story. The remaining functions go through the stories or one page's slabs to delete,
// reformat or query, and the last checks that both records match.
void CBLayoutManager::UnlinkTextSlab(CBTextSlab* slab)
{
    if (!slab) return;
    CBStory* story = FindStory(slab->GetStoryId());
    slab->m_prevFrameId = story ? story->GetPrevFrame(slab->GetId()) : 0;
    slab->m_nextFrameId = story ? story->GetNextFrame(slab->GetId()) : 0;
    slab->UnlinkColumn();
    if (!story) return;
    story->RemoveFrame(slab->GetId());
    // With one frame left there is no chain any more. For a chain 4, 5 that loses 5, the noted
    // previous id 4 names the survivor; if 4 leaves, the previous id is 0 and the next id 5 is
    // used.
    if (story->Frames().size() == 1) {
        const DWORD left = slab->m_prevFrameId ? slab->m_prevFrameId : slab->m_nextFrameId;
        if (auto* remaining = dynamic_cast<CBTextSlab*>(FindObjectById(left))) remaining->SetLinked(FALSE);
    }
}

// The previous neighbour is tried first and the next one only when no previous id was noted; with
// neither, the slab just re-enters its story's list. A noted id is cleared once its object is
// found, but when the lookup finds nothing the function returns with the note kept, so a later
// call can try again.
void CBLayoutManager::RelinkTextSlab(CBObject* object)
{
    auto* slab = dynamic_cast<CBTextSlab*>(object);
    if (!slab) return;
    if (slab->m_prevFrameId != 0) {
        CBObject* found = FindObjectById(slab->m_prevFrameId);
        if (!found) return;
        auto* previous = dynamic_cast<CBTextSlab*>(found);
        if (previous) {
            CBStory* story = FindStory(previous->GetStoryId());
            const DWORD storyId = story ? story->GetId() : 0;
            slab->LinkColumn(previous, TRUE, storyId);
            if (story) story->InsertFrameAfter(previous->GetId(), slab->GetId());
            previous->SetLinked(TRUE);
        }
        slab->m_prevFrameId = 0;
        return;
    }
    if (slab->m_nextFrameId != 0) {
        CBObject* found = FindObjectById(slab->m_nextFrameId);
        if (!found) return;
        auto* next = dynamic_cast<CBTextSlab*>(found);
        if (next) {
            CBStory* story = FindStory(next->GetStoryId());
            const DWORD storyId = story ? story->GetId() : 0;
            slab->LinkColumn(next, FALSE, storyId);
            if (story) story->InsertFrameBefore(next->GetId(), slab->GetId());
            next->SetLinked(TRUE);
        }
        slab->m_nextFrameId = 0;
        return;
    }
    if (CBStory* story = FindStory(slab->GetStoryId())) story->InsertFrameAfter(0, slab->GetId());
}

BOOL CBLayoutManager::LinkTextSlabs(CBObject* firstObject, CBObject* secondObject)
{
    auto* f = dynamic_cast<CBTextSlab*>(firstObject);
    auto* g = dynamic_cast<CBTextSlab*>(secondObject);
    if (!f || !g || !IsTextSlab(f) || !IsTextSlab(g) || f == g) return FALSE;
    // At most one side may bring text, so a link does not have to join two texts.
    if (f->HasText() && g->HasText()) return FALSE;
    CBStory* F = FindStory(f->GetStoryId());
    CBStory* G = FindStory(g->GetStoryId());
    if (F && F == G) return FALSE;  // already one chain
    CBStory* made = nullptr;
    if (!F && !G) {
        made = CreateStory();
        // The first slab gets the new story and its stream before the second is attached, because
        // the column link below needs a flow to join.
        if (!f->SetStory(made->GetId())) return FALSE;
        if (!made->NewStream(*f, GetStyleSpec(kBodyTextStyle))) return FALSE;
    }
    if (!F && !G) {
        if (!g->LinkColumn(f, TRUE, made->GetId())) return FALSE;
        g->SetStory(made->GetId());
        made->InsertFrameAfter(f->GetId(), g->GetId());
    } else if (!F) {
        if (!f->LinkColumn(g, FALSE, G->GetId())) return FALSE;
        f->SetStory(G->GetId());
        G->InsertFrameBefore(0, f->GetId());
    } else if (!G) {
        if (!g->LinkColumn(f, TRUE, F->GetId())) return FALSE;
        g->SetStory(F->GetId());
        F->InsertFrameAfter(f->GetId(), g->GetId());
    } else {
        // Works on a copy of the ids, so the loop does not depend on the second story's own list
        // while its slabs change story.
        const std::vector<DWORD> frames = G->Frames();
        CBTextSlab* previous = f;
        // The second chain's columns come over as one flow: the first of
        // them brings the rest along.
        auto* head = dynamic_cast<CBTextSlab*>(FindObjectById(G->GetFirstFrame()));
        if (!head || !head->LinkColumn(f, TRUE, F->GetId())) return FALSE;
        for (DWORD id : frames) {
            auto* slab = dynamic_cast<CBTextSlab*>(FindObjectById(id));
            if (!slab) continue;
            slab->SetStory(F->GetId());
            slab->SetLinked(TRUE);
            // Moving the insertion point along keeps the order: with 1 in the first story and 4, 5
            // in the second, 4 goes after 1 and 5 after 4, giving 1, 4, 5.
            F->InsertFrameAfter(previous->GetId(), slab->GetId());
            previous = slab;
        }
        DeleteStory(G);
    }
    return TRUE;
}

// The slabs may come in either order but must be direct neighbours in one story. Breaking 1, 2, 3,
// 4 between 2 and 3 leaves 1, 2 in the old story and puts 3, 4 in the new one.
BOOL CBLayoutManager::UnlinkTextSlabs(CBObject* aObject, CBObject* bObject)
{
    auto* a = dynamic_cast<CBTextSlab*>(aObject);
    auto* b = dynamic_cast<CBTextSlab*>(bObject);
    if (!a || !b) return FALSE;
    CBStory* S = FindStory(a->GetStoryId());
    if (!S) return FALSE;
    CBTextSlab *first = nullptr, *second = nullptr;
    if (S->GetNextFrame(a->GetId()) == b->GetId())
        first = a, second = b;
    else if (S->GetNextFrame(b->GetId()) == a->GetId())
        first = b, second = a;
    else
        return FALSE;
    // The engine's flow breaks before the second: the first keeps the text,
    // the second and those after it start empty in a new story.
    std::vector<CBTextSlab*> after;
    // The rest of the chain is collected while the old story's list is still whole, since the walk
    // follows that list.
    for (DWORD id = S->GetNextFrame(second->GetId()); id != 0; id = S->GetNextFrame(id))
        if (auto* slab = dynamic_cast<CBTextSlab*>(FindObjectById(id))) after.push_back(slab);
    CBStory* N = CreateStory();
    // Unlinks from the tail forwards, so a column has no later ones of this chain behind it when
    // it is taken out.
    for (auto at = after.rbegin(); at != after.rend(); ++at) (*at)->UnlinkColumn();
    second->UnlinkColumn();
    if (S->GetFirstFrame() == first->GetId()) first->SetLinked(FALSE);  // it is alone now
    if (!second->SetStory(N->GetId()) || !N->NewStream(*second, GetStyleSpec(kBodyTextStyle))) return FALSE;
    CBTextSlab* previous = second;
    for (CBTextSlab* slab : after) {
        slab->LinkColumn(previous, TRUE, N->GetId());
        previous = slab;
    }
    S->RemoveFrame(second->GetId());
    for (CBTextSlab* slab : after) S->RemoveFrame(slab->GetId());
    // Taken out and put in again, so that the second slab is listed once and stands ahead of those
    // that follow it.
    N->RemoveFrame(second->GetId());
    N->InsertFrameAfter(0, second->GetId());
    for (CBTextSlab* slab : after) N->InsertFrameAfter(0, slab->GetId());
    return TRUE;
}

// A story counts as empty when its first frame's id finds no object; later frames are not looked
// at. Returns how many were deleted.
int CBLayoutManager::RemoveEmptyStories()
{
    int removed = 0;
    for (CBStory* story : GetStories())
        if (!FindObjectById(story->GetFirstFrame())) {
            DeleteStory(story);
            ++removed;
        }
    return removed;
}

// Reformatting starts at the first frame of a story. Stories without a text slab there are
// skipped, and the first failure ends the run with the remaining stories untouched.
BOOL CBLayoutManager::ReformatAllStories()
{
    for (CBStory* story : GetStories())
        if (auto* slab = dynamic_cast<CBTextSlab*>(FindObjectById(story->GetFirstFrame())))
            if (!slab->Reformat(nullptr)) return FALSE;
    return TRUE;
}

BOOL CBLayoutManager::HasOverflowText()
{
    for (CBStory* story : GetStories()) {
        auto* last = dynamic_cast<CBTextSlab*>(FindObjectById(story->GetLastFrame()));
        if (!last) continue;
        // Only the last frame can show that text runs out of the chain. While that slab is being
        // edited, its edit extension answers instead of the overflow state.
        if (last->IsEditing() ? last->GetEditExtension() != 0 : last->HasOverflow()) return TRUE;
    }
    return FALSE;
}

BOOL CBLayoutManager::GetPageOverflowIds(DWORD pageId, CBIdArray& ids)
{
    CBPage* page = FindPageById(pageId);
    return page ? page->GetOverflowTextSlabIds(ids) : FALSE;
}

// Adds to the caller's array without clearing it, and TRUE means that this call added something.
// If the array holds 7 and the page's slabs belong to 7, 9 and 9, just 9 is added.
BOOL CBLayoutManager::GetPageStoryIds(DWORD pageId, CBIdArray& ids)
{
    CBPage* page = FindPageById(pageId);
    if (!page) return FALSE;
    BOOL any = FALSE;
    for (CBTextSlab* slab : page->TextSlabs())
        if (slab->GetKind() == kindText && slab->GetStoryId() != 0 && !ContainsId(ids, slab->GetStoryId())) {
            ids.Add(slab->GetStoryId());
            any = TRUE;
        }
    return any;
}

DWORD CBLayoutManager::GetPageTextSlabId(DWORD pageId)
{
    CBPage* page = FindPageById(pageId);
    return page ? page->GetFirstTextSlabId() : 0;
}

// Returns the slabs in order only if the story's list and the column flow agree from end to end.
// An empty result therefore means either an empty story or a mismatch, such as a missing slab or a
// slab that names another story.
std::vector<CBTextSlab*> CBLayoutManager::ChainOf(const CBStory& story)
{
    std::vector<CBTextSlab*> chain;
    for (DWORD id : story.Frames()) {
        auto* slab = dynamic_cast<CBTextSlab*>(FindObjectById(id));
        if (!slab || slab->GetStoryId() != story.GetId()) return {};
        chain.push_back(slab);
    }
    // the engine's flow: from the first column, each next column's owner is the next frame
    if (chain.empty()) return chain;
    scColumn* column = chain.front()->GetFrameColumn();
    // A column before the first frame's would mean that the flow starts outside the story's list.
    if (!column || column->GetPrev()) return {};
    for (size_t i = 0; i < chain.size(); ++i) {
        if (!column || column != chain[i]->GetFrameColumn()) return {};
        column = column->GetNext();
    }
    if (column) return {};  // the flow runs on past the story's last frame
    return chain;
}
