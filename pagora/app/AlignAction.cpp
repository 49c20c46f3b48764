// The undo step of Align: each aligned object's rectangles before and after.

#include "pagora/app/AlignAction.h"

#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/win/Resources.h"

// Undoes and redoes an alignment from stored pairs of rectangles, looking the objects up by id
// each time instead of keeping pointers. One routine serves both directions: a flag picks which
// rectangle of the pair is set, and the text flow is refreshed once after all objects have moved.
void RegisterAlignActionStrings()
{
    RegisterStrings({{IDS_UNDO_ALIGN, "&Undo Align"}, {IDS_REDO_ALIGN, "&Redo Align"}});
}

CBAlignAction::CBAlignAction(const std::vector<DWORD>& ids, const std::vector<CRect>& before,
                             const std::vector<CRect>& after)
    : CBUndoAction(IDS_UNDO_ALIGN, IDS_REDO_ALIGN)
{
    // Stops at the shortest of the three lists, so an entry is never half filled.
    for (size_t i = 0; i < ids.size() && i < before.size() && i < after.size(); ++i)
        entries.push_back({ids[i], before[i], after[i]});
}

BOOL CBAlignAction::Apply(CBActiveDocument* document, bool before)
{
    CBLayoutManager* layout = document ? document->GetLayoutManager() : nullptr;
    if (!layout) return TRUE;
    std::vector<CRect> was, now;
    DWORD pageId = 0;
    for (const Entry& entry : entries) {
        if (entry.before == entry.after) continue;
        auto* object = dynamic_cast<CBLayoutObject*>(layout->FindObjectById(entry.objectId));
        if (!object) continue;
        // Called before and after the move, so that both the place the object leaves and the place
        // it takes are redrawn.
        document->UpdateAllViews(nullptr, hintRedrawObject, object);
        object->SetRect(before ? entry.before : entry.after);
        document->UpdateAllViews(nullptr, hintRedrawObject, object);
        was.push_back(entry.before);
        now.push_back(entry.after);
        pageId = object->GetPageId();
    }
    // Nothing moved, so pageId was never set and no text needs to flow again.
    if (was.empty()) return TRUE;
    if (CBPage* page = layout->FindPageById(pageId)) {
        const CRect after = UnionOfRects(now);
        page->InvalidateTextInRect(UnionOfRects(was), &after);
        page->BuildRegion();
    }
    return TRUE;
}
