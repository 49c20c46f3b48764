// CBSelectionList: the selected objects, their kind classes, and the moves
// and resizes of a drag as one undo step.

#include "pagora/app/SelectionList.h"

#include "pagora/app/AlignAction.h"
#include "pagora/app/GroupStories.h"
#include "pagora/app/ObjectActions.h"
#include "pagora/app/ObjectDialogs.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/Kinds.h"
#include "pagora/layout/LineStyles.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"

#include <algorithm>
#include <cstdlib>
#include <map>

// Keeps the ids of the selected objects and turns them into changes on the document. An id is
// looked up through At only when it is used, so an object that no longer resolves gives null and
// is passed over. Most edits share one path: clear the undo list, check the object's flag, let its
// CBSlabRef make the change, count the successes. EditEach is that path for tint, colours, frame
// and wrap, and Common is its reading counterpart. Align differs in clearing the undo list after
// its change.
int KindClassOf(DWORD kind)
{
    switch (kind) {
        case kindLine: return 1;
        case kindText:
        case kindTextMasthead: return 2;
        case kindBox:
        case kindRect: return 3;
        case kindTextHeader: return 5;
        case kindTextFooter: return 6;
        // The picture kinds are taken as one unbroken range of numbers, ends included. The cases
        // above are matched first, so a kind named there keeps its own class even if its number
        // lay inside the range.
        default: return kind >= kindGraphic && kind <= kindMetafile ? 4 : 0;
    }
}

bool CBSelectionList::Contains(DWORD id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

void CBSelectionList::Add(DWORD id)
{
    // Refuses 0 and duplicates. The order of adding is kept and matters: Move pairs rectangles
    // with ids by position.
    if (id && !Contains(id)) m_ids.push_back(id);
}

void CBSelectionList::Remove(DWORD id)
{
    m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end());
}

DWORD CBSelectionList::GetPageId() const
{
    DWORD page = 0;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const DWORD own = At(i).GetPageId();
        // The i > 0 test lets the first object set the page to compare with. Pages 5, 5, 9 end
        // here at the third object with 0, the same answer as for an empty list.
        if (i > 0 && own != page) return 0;
        page = own;
    }
    return page;
}

int CBSelectionList::GetSelectionClass() const
{
    // The count is tested before any lookup, so two lines give 7 and not the class of a line.
    if (m_ids.size() > 1) return 7;
    CBLayoutObject* object = m_ids.empty() ? nullptr : At(0).GetObject();
    return object ? KindClassOf(object->GetKind()) : 0;
}

int CBSelectionList::Move(DWORD fromPageId, DWORD toPageId, const std::vector<CRect>& rects)
{
    if (!m_document) return 0;
    // Cleared before the loop, since the records of the moves below must stay together as one
    // step. A drag that moves nothing still empties the list.
    m_document->ClearUndoList();
    int moved = 0;
    // Rectangle i belongs to id i, so the caller must pass them in selection order. Surplus ids or
    // rectangles are ignored.
    for (size_t i = 0; i < m_ids.size() && i < rects.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (!object || !object->Can(kMayMove)) continue;
        const CRect old = ref.GetRect();
        LONG dx = rects[i].left - old.left, dy = rects[i].top - old.top;
        // Converting pixels to twips and back can shift an object by less than a pixel, which is
        // no real move. With 15 twips to the pixel, a dx of 14 becomes 0 and a dx of 15 stands.
        if (std::labs(dx) < pixelSize.cx) dx = 0;
        if (std::labs(dy) < pixelSize.cy) dy = 0;
        // On a change of page the move goes ahead even with no offset, because the page itself is
        // new.
        if (dx == 0 && dy == 0 && toPageId == fromPageId) continue;
        CRect placed = old;
        placed.OffsetRect(dx, dy);
        if (ref.Move(fromPageId, toPageId, placed)) ++moved;
    }
    return moved;
}

BOOL CBSelectionList::Resize(DWORD pageId, const CRect& rect)
{
    if (!m_document || m_ids.size() != 1) return FALSE;
    const CBSlabRef ref = At(0);
    CBLayoutObject* object = ref.GetObject();
    // kMayResize is two bits, 0x1000 and 0x2000, and this test passes when either of them is set.
    if (!object || !(object->GetCapabilities() & kMayResize)) return FALSE;
    m_document->ClearUndoList();
    if (ref.GetRect() == rect) return FALSE;
    return ref.Resize(pageId, rect);
}

int CBSelectionList::Delete()
{
    if (!m_document) return 0;
    m_document->ClearUndoList();
    // The loop walks a copy because Remove takes ids out of m_ids as it goes. An object that may
    // not be deleted, or whose Delete fails, stays in the list.
    const std::vector<DWORD> ids = m_ids;
    int deleted = 0;
    for (DWORD id : ids) {
        const CBSlabRef ref(id, m_document);
        CBLayoutObject* object = ref.GetObject();
        if (object && object->Can(kMayDelete) && ref.Delete()) {
            Remove(id);
            ++deleted;
        }
    }
    m_document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    // Added after the objects' own records, so that the mark stands at the head of the step.
    if (deleted) m_document->AddUndoRecord(new CBGroupMarkAction(IDS_UNDO_DELETE, IDS_REDO_DELETE));
    return deleted;
}

int CBSelectionList::Duplicate()
{
    if (!m_document) return 0;
    m_document->ClearUndoList();
    const std::vector<DWORD> ids = m_ids;
    m_document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    m_ids.clear();
    CBLayoutManager& layout = *m_document->GetLayoutManager();
    std::vector<CBLayoutObject*> sources;
    std::map<DWORD, CBLayoutObject*> copies;  // by the source's id
    std::vector<CBUndoAction*> records;
    for (DWORD id : ids) {
        const CBSlabRef ref(id, m_document);
        CBLayoutObject* object = ref.GetObject();
        if (!object || !object->Can(kMayDuplicate)) continue;
        // Duplicate hands its undo record back here, which lets the records be added further down
        // in an order of their own.
        CBUndoAction* record = nullptr;
        if (const DWORD copy = ref.Duplicate(&record)) {
            Add(copy);
            sources.push_back(object);
            copies.emplace(id, dynamic_cast<CBLayoutObject*>(layout.FindObjectById(copy)));
            records.push_back(record);
        }
    }
    // A box's copy gets a story of its own with the text, linked copies one
    // chain; its record runs after the copies' on Redo, once all are back.
    for (const auto& [storyId, boxes] : CopyStories(layout, sources, copies)) {
        m_document->AddUndoRecord(new CBPasteStoryAction(storyId, boxes, IDS_UNDO_DUPLICATE, IDS_REDO_DUPLICATE));
        for (DWORD box : boxes) m_document->UpdateAllViews(nullptr, hintRedrawObject, layout.FindObjectById(box));
    }
    // Recorded last copy first, so that Redo, which runs the records head
    // first, puts them back in their stacking order.
    for (auto record = records.rbegin(); record != records.rend(); ++record) m_document->AddUndoRecord(*record);
    // Added last, the mark comes first on Redo. With copies a and b and one story s, the records
    // are added as s, b, a, mark and run as mark, a, b, s.
    if (!records.empty()) m_document->AddUndoRecord(new CBGroupMarkAction(IDS_UNDO_DUPLICATE, IDS_REDO_DUPLICATE));
    return int(records.size());
}

// Calls the edit for objects that have the flag and counts those for which it answers non-zero.
// The undo list is cleared even when no object qualifies. The body stands in this source file, so
// another source file could not instantiate it.
template <class Edit>
int CBSelectionList::EditEach(DWORD flag, Edit edit)
{
    if (!m_document) return 0;
    m_document->ClearUndoList();
    int reached = 0;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (object && object->Can(flag) && edit(ref)) ++reached;
    }
    return reached;
}

template <class Get>
long CBSelectionList::Common(DWORD flag, Get get) const
{
    long common = -1;
    // A separate flag is needed because -1 can itself be an object's value, such as no colour
    // behind. With values -1 and 255, testing common for -1 instead would take the second for the
    // first and answer 255.
    bool first = true;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (!object || !object->Can(flag)) continue;
        const long value = long(get(ref, *object));
        if (!first && value != common) return -1;
        common = value;
        first = false;
    }
    return common;
}

int CBSelectionList::Tint(int percent)
{
    return EditEach(kMayTint, [percent](const CBSlabRef& ref) { return ref.SetTint(percent); });
}

int CBSelectionList::Color(COLORREF colour)
{
    return EditEach(kMayColor, [colour](const CBSlabRef& ref) { return ref.SetColor(colour); });
}

int CBSelectionList::FrameColor(COLORREF colour)
{
    return EditEach(kMayColorFrame, [colour](const CBSlabRef& ref) { return ref.SetFrameColor(colour); });
}

int CBSelectionList::BehindColor(COLORREF colour)
{
    return EditEach(kMayColorBehind, [colour](const CBSlabRef& ref) { return ref.SetBehindColor(colour); });
}

COLORREF CBSelectionList::GetColor() const
{
    // The -1 of Common becomes 0xFFFFFFFF as a COLORREF, so callers have to compare with
    // COLORREF(-1).
    return COLORREF(Common(kMayColor, [](const CBSlabRef& ref, CBLayoutObject&) { return ref.GetColor(); }));
}

COLORREF CBSelectionList::GetFrameColor() const
{
    return COLORREF(Common(kMayColorFrame, [](const CBSlabRef& ref, CBLayoutObject&) { return ref.GetFrameColor(); }));
}

COLORREF CBSelectionList::GetBehindColor() const
{
    return COLORREF(
        Common(kMayColorBehind, [](const CBSlabRef& ref, CBLayoutObject&) { return ref.GetBehindColor(); }));
}

bool CBSelectionList::AnyFramed() const
{
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (object && object->Can(kMayFrame) && ref.HasFrame()) return true;
    }
    return false;
}

BOOL CBSelectionList::Flip(int kind)
{
    if (!m_document) return FALSE;
    m_document->ClearUndoList();
    // Objects without the flag do not count against the answer, so a selection with nothing to
    // flip gives TRUE. After a failure the loop still goes on to the remaining objects.
    BOOL all = TRUE;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (object && object->Can(kMayFlip) && !ref.Flip(kind)) all = FALSE;
    }
    return all;
}

int CBSelectionList::GetTint() const
{
    return int(Common(kMayTint, [](const CBSlabRef&, CBLayoutObject& object) { return object.GetTint(); }));
}

BOOL CBSelectionList::Align(int choice)
{
    if (!m_document || choice < alignTops || choice > alignHorizontalCenters || m_ids.size() < 2) return FALSE;
    CBLayoutManager* layout = m_document->GetLayoutManager();
    CBPage* page = layout ? layout->FindPageById(GetPageId()) : nullptr;
    if (!page) return FALSE;
    CBIdArray ids;
    for (DWORD id : m_ids) ids.Add(id);
    std::vector<CRect> before, after;
    // The undo list is cleared after this succeeds, so a refused alignment leaves the earlier undo
    // step in place.
    if (!page->Align(CBAlignChoice(choice), ids, before, after)) return FALSE;
    m_document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    m_document->ClearUndoList();
    m_document->AddUndoRecord(new CBAlignAction(m_ids, before, after));
    return TRUE;
}

BOOL CBSelectionList::Rotate(bool right)
{
    if (!m_document) return FALSE;
    m_document->ClearUndoList();
    BOOL all = TRUE;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        if (object && object->Can(kMayRotate) && !ref.Rotate(right)) all = FALSE;
    }
    m_document->UpdateAllViews(nullptr, hintRepaintAll, nullptr);
    return all;
}

int CBSelectionList::Frame()
{
    int style = -1, frameOn = 0, shadow = 0;
    bool found = false;
    for (size_t i = 0; i < m_ids.size() && !found; ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        found = object && object->Can(kMayFrame) && ref.GetFrame(style, frameOn, shadow);
    }
    if (!found || !m_document) return 0;
    // A frame that is off is shown to the dialog as -1, whatever style the object still stores.
    int chosen = frameOn ? style : -1, chosenShadow = shadow;
    if (!RunFrameDialog(chosen, chosenShadow)) return 0;
    if (chosen >= int(g_LineStyles.size())) chosen = -1;
    const int chosenFrame = chosen >= 0 ? 1 : 0;
    chosenShadow = chosenShadow && chosenFrame ? 1 : 0;
    // Compared with the first framed object alone. Style 3 without shadow, confirmed unchanged,
    // returns here with the undo list untouched; adding the shadow sets 3, 1, 1 on the whole
    // selection.
    if (chosen == (frameOn ? style : -1) && chosenFrame == frameOn && chosenShadow == shadow) return 0;
    return EditEach(kMayFrame, [&](const CBSlabRef& ref) { return ref.SetFrame(chosen, chosenFrame, chosenShadow); });
}

int CBSelectionList::TextWrap(int mode, int spacing)
{
    return EditEach(kMayWrapText, [&](const CBSlabRef& ref) { return ref.SetWrap(mode, spacing); });
}

BOOL CBSelectionList::GetWrap(int& mode, int& spacing) const
{
    BOOL any = FALSE;
    for (size_t i = 0; i < m_ids.size(); ++i) {
        const CBSlabRef ref = At(i);
        CBLayoutObject* object = ref.GetObject();
        int m = 0, d = 0;
        if (!object || !object->Can(kMayWrapText) || !ref.GetWrap(m, d)) continue;
        // Boxes with wraps (1, 100) and (1, 200) give 2 and -1. When the answer is FALSE, mode and
        // spacing keep what the caller put in them.
        if (any && (m != mode || d != spacing)) {
            mode = 2;
            spacing = -1;
            return TRUE;
        }
        mode = m;
        spacing = d;
        any = TRUE;
    }
    return any;
}
