// CBPage (kind 1): one page of the document and the layout objects on it in drawing order (the head
// of the list at the bottom, the tail on top.
#include "pagora/text/Page.h"

#include <algorithm>

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/text/TextSlab.h"

// Keeps a page's objects in stacking order, moves and aligns them, and maintains two results
// derived from them: the wrap of the text slabs and m_region, the uncovered part of the live area.
// An edit changes the list or an object's rectangle first; InvalidateTextInRect then has the slabs
// it meets rebuild their wrap, and BuildRegion recomputes the region. Both read the current list
// and rectangles, so they must run after the change. Serialize fills the list directly, without
// AddChild, and derives neither of them.
IMPLEMENT_SERIAL(CBPage, CBObject, 1)

namespace {

// Gives null both for a null entry and for an object that is not a layout object, so callers can
// skip either with one test.
CBLayoutObject* AsLayout(CObject* object)
{
    auto* o = static_cast<CBObject*>(object);
    return o && o->IsKind(kindLayoutObject) ? static_cast<CBLayoutObject*>(o) : nullptr;
}

// Rectangles that share just an edge do not meet: 0 to 100 and 100 to 200 have an empty
// intersection.
bool Meet(const CRect& a, const CRect& b)
{
    CRect both;
    return both.IntersectRect(a, b) != FALSE;
}

// An object without bounds yields an empty rectangle, which meets nothing, so it neither wraps
// text nor causes a rewrap.
CRect BoundsOf(CBLayoutObject* object)
{
    CRect bounds;
    return object->GetBounds(bounds) ? bounds : CRect();
}

}  // namespace

bool AffectsText(const CBObject* object)
{
    return object && (object->IsKind(kindText) || object->IsKind(kindGraphic));
}

CBPage::CBPage()
{
    m_kind = kindPage;
}

CBPage::~CBPage() = default;

// Finds a child by id and checks its kind before the cast; an unknown id gives null, which callers
// test for.
CBLayoutObject* CBPage::Child(DWORD id)
{
    CBObject* child = FindChild(id);
    return child && child->IsKind(kindLayoutObject) ? static_cast<CBLayoutObject*>(child) : nullptr;
}

// Works from the object's present bounds. The object may already be off the list, as in
// RemoveChild: the slabs it used to meet are still found, but its outline is no longer collected.
void CBPage::RewrapAround(CBLayoutObject* object)
{
    if (AffectsText(object)) InvalidateTextInRect(BoundsOf(object));
}

// Takes the object into the list; a null or an object of another kind is ignored and stays with
// the caller. Headers and footers go in at the head, under whatever is there, and the rest on top.
void CBPage::AddChild(CBObject* object)
{
    if (!object || !object->IsKind(kindLayoutObject)) return;
    auto* layout = static_cast<CBLayoutObject*>(object);
    layout->SetPageId(m_id);
    const DWORD kind = object->GetKind();
    if (kind == kindTextHeader || kind == kindTextFooter)
        m_children.AddHead(object);
    else
        m_children.AddTail(object);
    // Must follow the insertion, because the slabs below collect their outlines from the list and
    // would otherwise miss the new object.
    RewrapAround(layout);
    BuildRegion();
}

// Detaches the child and hands it back undeleted, unlike RemoveFirstOfKind. An unknown id gives
// null.
CBObject* CBPage::RemoveChild(DWORD id)
{
    CBObject* child = CBContainer::RemoveChild(id);
    if (child) {
        auto* layout = static_cast<CBLayoutObject*>(child);
        // The base class has already taken the child off the list, so the text it pushed aside
        // flows back into its place.
        RewrapAround(layout);
        layout->ClearPageId();
    }
    BuildRegion();
    return child;
}

BOOL CBPage::GetChildIds(CBIdArray& ids)
{
    BOOL any = FALSE;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        CBLayoutObject* child = AsLayout(m_children.GetNext(p));
        if (child && child->GetPageId() == m_id) {
            ids.Add(child->GetId());
            any = TRUE;
        }
    }
    return any;
}

// Swaps the contents of two neighbouring list nodes: stepping A in A, B, C gives B, A, C. The loop
// stops before the tail, so the top object and an unknown id both give FALSE.
BOOL CBPage::StepForward(DWORD id)
{
    if (m_children.GetCount() < 2) return FALSE;
    for (POSITION p = m_children.GetHeadPosition(); p && p != m_children.GetTailPosition();) {
        POSITION at = p;
        CObject* child = m_children.GetNext(p);
        if (static_cast<CBObject*>(child)->GetId() != id) continue;
        // GetNext has moved p on to the node above, which exists because the loop does not reach
        // the tail.
        CObject* above = m_children.GetAt(p);
        m_children.SetAt(p, child);
        m_children.SetAt(at, above);
        return TRUE;
    }
    return FALSE;
}

// With rewrap FALSE just the order changes, and the caller must rewrap and rebuild the region
// itself, as BringToFront does once after its last step.
BOOL CBPage::BringForward(DWORD id, BOOL rewrap)
{
    if (!StepForward(id)) return FALSE;
    if (rewrap) {
        RewrapAround(Child(id));
        BuildRegion();
    }
    return TRUE;
}

// Lowers an object by raising the one directly below it. With header H at the bottom, sending B
// back in H, A, B raises A and gives H, B, A; a second call finds H below and returns FALSE, so a
// header or footer acts as the floor.
BOOL CBPage::SendBack(DWORD id, BOOL rewrap)
{
    POSITION below = nullptr;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        POSITION at = p;
        if (static_cast<CBObject*>(m_children.GetNext(p))->GetId() != id) {
            below = at;
            continue;
        }
        if (!below) return FALSE;  // the bottom one cannot go lower
        auto* lower = static_cast<CBObject*>(m_children.GetAt(below));
        if (lower->GetKind() == kindTextHeader || lower->GetKind() == kindTextFooter) return FALSE;
        return BringForward(lower->GetId(), rewrap);  // the one below moves up over it
    }
    return FALSE;
}

// Steps up until StepForward refuses at the tail and returns the number of places moved: 3 for the
// bottom one of four, 0 if it was on top or is not here. Wrap and region are redone once, not per
// step.
int CBPage::BringToFront(DWORD id)
{
    int steps = 0;
    while (BringForward(id, FALSE)) ++steps;
    if (steps > 0) {
        RewrapAround(Child(id));
        BuildRegion();
    }
    return steps;
}

// Stops at the bottom or just above a header or footer. In H, A, B, C, with H a header, sending C
// back takes 2 steps and gives H, C, A, B.
int CBPage::SendToBack(DWORD id)
{
    int steps = 0;
    while (SendBack(id, FALSE)) ++steps;
    if (steps > 0) {
        RewrapAround(Child(id));
        BuildRegion();
    }
    return steps;
}

// Returns the id of the object directly below; 0 stands both for the bottom object and for an id
// that is not on the page.
DWORD CBPage::GetPrevObjectId(DWORD id)
{
    DWORD previous = 0;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        const DWORD here = static_cast<CBObject*>(m_children.GetNext(p))->GetId();
        if (here == id) return previous;
        previous = here;
    }
    return 0;
}

DWORD CBPage::GetNextObjectId(DWORD id)
{
    // After GetNext, p is already the following node, or null when the match was the tail, which
    // gives 0.
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        if (static_cast<CBObject*>(m_children.GetNext(p))->GetId() == id)
            return p ? static_cast<CBObject*>(m_children.GetAt(p))->GetId() : 0;
    }
    return 0;
}

DWORD CBPage::GetTopObjectId()
{
    return m_children.IsEmpty() ? 0 : static_cast<CBObject*>(m_children.GetTail())->GetId();
}

DWORD CBPage::GetBottomObjectId()
{
    return m_children.IsEmpty() ? 0 : static_cast<CBObject*>(m_children.GetHead())->GetId();
}

// Compares the object's own kind with GetKind, not the wider IsKind, so a search for kindText
// passes over headers and footers, which carry kinds of their own.
CBTextSlab* CBPage::FirstOfKind(DWORD kind)
{
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child->GetKind() == kind) return dynamic_cast<CBTextSlab*>(child);
    }
    return nullptr;
}

// Deletes the object it takes off the list, so a pointer obtained earlier from GetHeaderSlab or
// GetFooterSlab is dangling afterwards.
void CBPage::RemoveFirstOfKind(DWORD kind)
{
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        // GetNext advances p, so the node to remove has to be remembered first.
        POSITION at = p;
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child->GetKind() == kind) {
            m_children.RemoveAt(at);
            delete child;
            break;
        }
    }
    BuildRegion();
}

CBTextSlab* CBPage::GetHeaderSlab()
{
    return FirstOfKind(kindTextHeader);
}
CBTextSlab* CBPage::GetFooterSlab()
{
    return FirstOfKind(kindTextFooter);
}
void CBPage::RemoveHeaderSlab()
{
    RemoveFirstOfKind(kindTextHeader);
}
void CBPage::RemoveFooterSlab()
{
    RemoveFirstOfKind(kindTextFooter);
}

DWORD CBPage::GetFirstTextSlabId()
{
    CBTextSlab* slab = FirstOfKind(kindText);
    return slab ? slab->GetId() : 0;
}

// Uses IsKind, so it accepts whatever counts as text and not just the exact kindText that
// GetFirstTextSlabId looks for.
std::vector<CBTextSlab*> CBPage::TextSlabs()
{
    std::vector<CBTextSlab*> slabs;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        auto* child = static_cast<CBObject*>(m_children.GetNext(p));
        if (child->IsKind(kindText))
            if (auto* slab = dynamic_cast<CBTextSlab*>(child)) slabs.push_back(slab);
    }
    return slabs;
}

// Appends to ids without clearing it; the result tells whether this call added an id.
BOOL CBPage::GetOverflowTextSlabIds(CBIdArray& ids)
{
    BOOL any = FALSE;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        CBLayoutObject* child = AsLayout(m_children.GetNext(p));
        auto* slab = child && child->Can(capEditableText) ? dynamic_cast<CBTextSlab*>(child) : nullptr;
        if (slab && slab->HasOverflow()) {
            ids.Add(slab->GetId());
            any = TRUE;
        }
    }
    return any;
}

// Derives the other rectangles from the size. A first call with 12000 by 16000 gives margins 360,
// 360, 11640, 15640 and a guide rectangle 1080, 1080, 10920, 14920. Margins already set are
// clipped to the new page, so a smaller page cuts them back and a larger one leaves them as they
// are.
BOOL CBPage::SetPageSize(LONG width, LONG height)
{
    if (width < 0 || height < 0) return FALSE;
    m_pageRect = CRect(0, 0, width, height);
    m_guideRect = CRect(1080, 1080, width - 1080, height - 1080);
    if (!m_marginRect.IsRectEmpty())
        m_marginRect.IntersectRect(m_marginRect, m_pageRect);
    else
        m_marginRect = CRect(360, 360, width - 360, height - 360);
    return TRUE;
}

// Either pointer may be null when just one dimension is wanted; with both null or an empty page it
// returns FALSE and writes nothing.
BOOL CBPage::GetPageSize(LONG* width, LONG* height) const
{
    if ((!width && !height) || m_pageRect.IsRectEmpty()) return FALSE;
    if (width) *width = m_pageRect.right - m_pageRect.left;
    if (height) *height = m_pageRect.bottom - m_pageRect.top;
    return TRUE;
}

namespace {
// Shared edges count as inside, so margins may equal the whole page.
bool Within(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
}  // namespace

BOOL CBPage::GetMargins(CRect& margins) const
{
    if (m_pageRect.IsRectEmpty() || m_marginRect.IsRectEmpty() || !Within(m_marginRect, m_pageRect)) return FALSE;
    margins = m_marginRect;
    return TRUE;
}

// Refuses empty margins or ones reaching past the page and then leaves the old ones in place.
// Neither this nor SetPageSize touches m_region, which keeps its shape until BuildRegion next
// runs.
BOOL CBPage::SetMargins(LONG left, LONG top, LONG right, LONG bottom)
{
    const CRect margins(left, top, right, bottom);
    if (m_pageRect.IsRectEmpty() || margins.IsRectEmpty() || !Within(margins, m_pageRect)) return FALSE;
    m_marginRect = margins;
    return TRUE;
}

// Returns the rectangle handed back by the object's SetRect, or an empty one if the id is not on
// the page.
CRect CBPage::SetObjectRect(DWORD id, const CRect& rect)
{
    CBLayoutObject* child = Child(id);
    if (!child) return CRect();
    const CRect previous = child->SetRect(rect);
    if (AffectsText(child)) {
        const CRect now = BoundsOf(child);
        // Both places matter: text at the old one flows back, and text at the new one has to make
        // way.
        InvalidateTextInRect(previous, &now);
    }
    BuildRegion();
    return previous;
}

// Follows the same order as SetObjectRect, with the object working out its own new rectangle from
// the factor.
CRect CBPage::ScaleObject(DWORD id, double factor)
{
    CBLayoutObject* child = Child(id);
    if (!child) return CRect();
    const CRect previous = child->Scale(factor);
    if (AffectsText(child)) {
        const CRect now = BoundsOf(child);
        InvalidateTextInRect(previous, &now);
    }
    BuildRegion();
    return previous;
}

// Shifts the object without resizing it, into the page (placement 1) or the margins (placement 2).
// It neither rewraps nor rebuilds the region, which is left to the caller, as in Align.
BOOL CBPage::ConstrainObject(CBLayoutObject* object)
{
    const DWORD placement = object->GetPlacementArea();
    if (placement != 1 && placement != 2) return TRUE;  // no area to keep it in: left where it is
    const CRect area = placement == 1 ? m_pageRect : m_marginRect;
    CRect r = object->GetRect();
    switch (object->GetConfinement()) {
        // Keeps the whole object inside. With an area from 0 to 100, an object at 90 to 120 moves
        // to 70 to 100. Left and top are checked last, so one too large for the area ends up flush
        // there: 10 to 160 becomes 0 to 150.
        case 0:
            if (r.right > area.right) r.OffsetRect(area.right - r.right, 0);
            if (r.left < area.left) r.OffsetRect(area.left - r.left, 0);
            if (r.bottom > area.bottom) r.OffsetRect(0, area.bottom - r.bottom);
            if (r.top < area.top) r.OffsetRect(0, area.top - r.top);
            break;
        // Lets the object hang out but not leave the area: one that lies wholly outside is brought
        // back until its near edge touches the border. With an area ending at 100, a left edge at
        // 130 moves to 100.
        case 1:
            if (r.left > area.right) r.OffsetRect(area.right - r.left, 0);
            if (r.right < area.left) r.OffsetRect(area.left - r.right, 0);
            if (r.top > area.bottom) r.OffsetRect(0, area.bottom - r.top);
            if (r.bottom < area.top) r.OffsetRect(0, area.top - r.bottom);
            break;
        default: break;
    }
    object->SetRect(r);
    return TRUE;
}

void CBPage::ResetRendering()
{
    for (POSITION p = m_children.GetHeadPosition(); p;)
        if (CBLayoutObject* child = AsLayout(m_children.GetNext(p))) child->DiscardRenderCache();
    BuildRegion();
}

// Walks from the top down and stops at the slab itself, so just the objects above it push its text
// aside. Outlines are appended to the list, which the caller supplies empty; mode 2 adds none.
void CBPage::CollectWrapOutlines(CBTextSlab* slab, std::vector<const CBWrapOutline*>& outlines, DWORD mode)
{
    if (mode == 2) return;
    const CRect bounds = BoundsOf(slab);
    for (POSITION p = m_children.GetTailPosition(); p;) {
        CBLayoutObject* child = AsLayout(m_children.GetPrev(p));
        if (!child) continue;
        if (child == slab) break;
        if (!child->Can(capWrapsText) || !Meet(BoundsOf(child), bounds)) continue;
        const CBWrapOutline* outline = child->GetWrapOutline(mode == 1);
        if (outline && !outline->counts.empty()) outlines.push_back(outline);
    }
}

// Outlines are collected for the new mode, not the one the slab still holds; with mode 2 the slab
// receives an empty list.
void CBPage::SetTextWrap(DWORD slabId, DWORD mode, DWORD distance)
{
    auto* slab = dynamic_cast<CBTextSlab*>(Child(slabId));
    if (!slab) return;
    std::vector<const CBWrapOutline*> outlines;
    if (mode != 2) CollectWrapOutlines(slab, outlines, mode);
    slab->SetTextWrap(mode, distance, outlines);
}

// Rebuilds the wrap of the text frames that meet either rectangle, apart from those in mode 2. The
// second rectangle lets a move cover the old and new places in one pass, so a slab meeting both is
// rebuilt once.
void CBPage::InvalidateTextInRect(const CRect& rect, const CRect* second)
{
    std::vector<CBTextSlab*> slabs;
    for (POSITION p = m_children.GetHeadPosition(); p;) {
        CBLayoutObject* child = AsLayout(m_children.GetNext(p));
        if (!child || !child->Can(capTextFrame)) continue;
        auto* slab = dynamic_cast<CBTextSlab*>(child);
        if (!slab || slab->m_wrapMode == 2) continue;
        const CRect bounds = BoundsOf(slab);
        if (Meet(bounds, rect) || (second && Meet(bounds, *second))) slabs.push_back(slab);
    }
    // The slabs are gathered beforehand, so rebuilding a wrap does not take place in the middle of
    // the list walk.
    for (CBTextSlab* slab : slabs) {
        std::vector<const CBWrapOutline*> outlines;
        CollectWrapOutlines(slab, outlines, slab->m_wrapMode);
        slab->BuildWrapRegion(outlines);
    }
}

// Starts from the full live area and takes away what each opaque child covers. An existing region
// handle is reset rather than replaced, so it stays the same from one rebuild to the next.
void CBPage::BuildRegion()
{
    if (!m_region.m_hObject)
        m_region.CreateRectRgn(m_marginRect.left, m_marginRect.top, m_marginRect.right, m_marginRect.bottom);
    else
        ::SetRectRgn(m_region, m_marginRect.left, m_marginRect.top, m_marginRect.right, m_marginRect.bottom);
    if (m_marginRect.IsRectEmpty()) return;
    // CombineRgn needs an existing region as its destination. The scratch region receives the
    // overlap of region and child; as that lies wholly within m_region, the XOR removes exactly
    // that part.
    HRGN scratch = ::CreateRectRgn(0, 0, 0, 0);
    for (POSITION p = m_children.GetTailPosition(); p;) {
        CBLayoutObject* child = AsLayout(m_children.GetPrev(p));
        if (!child || child->IsTransparent()) continue;
        CRgn covered;
        if (!child->CreateRegion(covered)) continue;
        ::CombineRgn(scratch, m_region, covered, RGN_AND);
        ::CombineRgn(m_region, m_region, scratch, RGN_XOR);
    }
    ::DeleteObject(scratch);
}

// Finds a common line, moves the objects to it and reports their rectangles in the order
// collected. If the ids cannot be collected or there are none, it returns FALSE before anything
// moves.
BOOL CBPage::Align(CBAlignChoice choice, const CBIdArray& ids, std::vector<CRect>& before, std::vector<CRect>& after)
{
    std::vector<CBObject*> found;
    if (!CollectChildren(ids, found)) return FALSE;
    std::vector<CBLayoutObject*> objects;
    for (CBObject* o : found) objects.push_back(static_cast<CBLayoutObject*>(o));
    if (objects.empty()) return FALSE;
    LONG target = 0;
    // Edges align to the outermost one: tops at 200, 120 and 300 give 120. Centers use the middle
    // of the joint bounds: 100 to 500 gives 300. Objects that cannot be aligned still count
    // towards the target.
    switch (choice) {
        case alignTops:
            target = objects[0]->GetTop();
            for (auto* o : objects) target = std::min(target, o->GetTop());
            break;
        case alignBottoms:
            target = objects[0]->GetBottom();
            for (auto* o : objects) target = std::max(target, o->GetBottom());
            break;
        case alignLeftEdges:
            target = objects[0]->GetLeft();
            for (auto* o : objects) target = std::min(target, o->GetLeft());
            break;
        case alignRightEdges:
            target = objects[0]->GetRight();
            for (auto* o : objects) target = std::max(target, o->GetRight());
            break;
        case alignVerticalCenters:
        case alignHorizontalCenters: {
            std::vector<CRect> bounds;
            for (auto* o : objects) bounds.push_back(BoundsOf(o));
            const CRect all = UnionOfRects(bounds);
            target = choice == alignVerticalCenters ? all.top + (all.bottom - all.top) / 2
                                                    : all.left + (all.right - all.left) / 2;
            break;
        }
    }
    before.assign(objects.size(), CRect());
    after.assign(objects.size(), CRect());
    for (size_t i = 0; i < objects.size(); ++i) {
        CBLayoutObject* o = objects[i];
        if (o->Can(capAlign)) {
            switch (choice) {
                case alignTops: before[i] = o->MoveTopTo(target); break;
                case alignBottoms: before[i] = o->MoveBottomTo(target); break;
                case alignLeftEdges: before[i] = o->MoveLeftTo(target); break;
                case alignRightEdges: before[i] = o->MoveRightTo(target); break;
                case alignVerticalCenters: before[i] = o->MoveCenterYTo(target); break;
                case alignHorizontalCenters: before[i] = o->MoveCenterXTo(target); break;
            }
        } else {
            before[i] = o->GetRect();
        }
        // Confinement can pull an object off the common line again, so the final rectangle is read
        // after it. It applies also to objects that were not aligned.
        ConstrainObject(o);
        after[i] = o->GetRect();
    }
    // For centers, the joint rectangles before and after bound the text to redo; for edges the
    // whole page is gone through.
    if (choice == alignVerticalCenters || choice == alignHorizontalCenters) {
        const CRect was = UnionOfRects(before), now = UnionOfRects(after);
        InvalidateTextInRect(was, &now);
    } else {
        InvalidateTextInRect(m_pageRect);
    }
    BuildRegion();
    return TRUE;
}

// Maps the source's kind to a class name and creates the object by that name, so several kinds can
// share a class and are told apart by what Clone takes over. Null means no entry or no object
// created; otherwise the new object belongs to the caller.
CBLayoutObject* CloneLayoutObject(CBLayoutObject* source, BOOL copyContents)
{
    static const struct {
        DWORD kind;
        const char* name;
    } kClasses[] = {{kindLine, "CBLine"},
                    {kindBox, "CBBoxSlab"},
                    {kindRect, "CBRectSlab"},
                    {kindText, "CBTextSlab"},
                    {kindTextHeader, "CBTextHeaderSlab"},
                    {kindTextFooter, "CBTextFooterSlab"},
                    {kindTextMasthead, "CBTextMastheadSlab"},
                    {kindGraphic, "CBVYMSlab"},
                    {kindArtSquare, "CBVYMSlab"},
                    {kindArtTall, "CBVYMSlab"},
                    {kindArtWide, "CBVYMSlab"},
                    {kindBitmap, "CBBMPSlab"},
                    {kindMetafile, "CBWMFSlab"}};
    const char* name = nullptr;
    for (const auto& entry : kClasses)
        if (entry.kind == source->GetKind()) name = entry.name;
    CBLayoutObject* copy = name ? dynamic_cast<CBLayoutObject*>(CRuntimeClass::CreateObject(name)) : nullptr;
    if (copy) copy->Clone(source, copyContents);
    return copy;
}

// Adds to the children already here. The rectangles come first because AddChild rebuilds the
// region from the margins.
void CBPage::CopyFrom(CBPage& source, BOOL cloneArgument)
{
    m_pageRect = source.m_pageRect;
    m_marginRect = source.m_marginRect;
    m_guideRect = source.m_guideRect;
    for (POSITION p = source.m_children.GetHeadPosition(); p;) {
        CBLayoutObject* child = AsLayout(source.m_children.GetNext(p));
        if (!child) continue;
        CBLayoutObject* copy = CloneLayoutObject(child, cloneArgument);
        if (!copy) continue;  // a kind without a class (yet) is skipped
        AddChild(copy);
    }
}

void CBPage::Serialize(CArchive& ar)
{
    ReportingArchiveErrorsThenEnding([&] {
        SerializeHeader(ar);
        if (ar.IsStoring()) {
            // Number and guides are stored as 32-bit unsigned values and cast back on loading, so
            // a negative guide survives: -1 is written as 0xFFFFFFFF and read as -1.
            ar << static_cast<DWORD>(m_pageNumber) << m_background << m_marginRect << m_pageRect
               << static_cast<DWORD>(m_hGuide) << static_cast<DWORD>(m_vGuide) << m_guideRect << m_guideMode;
        } else {
            DWORD number = 0, h = 0, v = 0;
            ar >> number >> m_background >> m_marginRect >> m_pageRect >> h >> v >> m_guideRect >> m_guideMode;
            CheckStoredRect(ar, m_marginRect);
            CheckStoredRect(ar, m_pageRect);
            CheckStoredRect(ar, m_guideRect);
            m_pageNumber = static_cast<int>(number);
            m_hGuide = static_cast<LONG>(h);
            m_vGuide = static_cast<LONG>(v);
        }
        // The list loads its objects itself, bypassing the kind check in AddChild. The loop below
        // makes up for it, since other methods cast children to CBLayoutObject without asking.
        m_children.Serialize(ar);
        if (ar.IsLoading())
            for (POSITION p = m_children.GetHeadPosition(); p;)
                if (!static_cast<CBObject*>(m_children.GetNext(p))->IsKind(kindLayoutObject))
                    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName.str());
    });
}
