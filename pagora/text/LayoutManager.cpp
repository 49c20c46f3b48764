// CBLayoutManager: the layout of one document.
#include "pagora/text/LayoutManager.h"

#include <algorithm>

#include "pagora/layout/Line.h"
#include "pagora/text/DocumentSpecManager.h"
#include "pagora/text/Page.h"
#include "pagora/text/Story.h"
#include "pagora/text/StyleSet.h"
#include "pagora/text/TextSlab.h"

namespace {

// Calls each for the pages in list order, passing over stories and the style set. The callback
// returns true to end the walk and false to go on, so counting and renumbering callbacks return
// false throughout.
template <class Each>
void ForEachPage(CBObList& objects, Each&& each)
{
    for (POSITION p = objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(objects.GetNext(p));
        if (object && object->GetKind() == kindPage)
            if (each(static_cast<CBPage*>(object))) return;
    }
}

}  // namespace

CBLayoutManager::CBLayoutManager() = default;

CBLayoutManager::~CBLayoutManager()
{
    // The list holds plain pointers, so its objects have to be deleted explicitly. The spec
    // manager is left alone because the document owns it.
    DeleteAll();
}

BOOL CBLayoutManager::FindPageByNumber(int number, CBPage*& page)
{
    page = FindPageByNumberPtr(number);
    return page != nullptr;
}

CBPage* CBLayoutManager::FindPageByNumberPtr(int number)
{
    CBPage* found = nullptr;
    // Each visit overwrites found with the page or null, and a match ends the walk. After the loop
    // it is therefore the matching page, or null when no number fits.
    ForEachPage(m_objects,
                [&](CBPage* page) { return (found = page->m_pageNumber == number ? page : nullptr) != nullptr; });
    return found;
}

DWORD CBLayoutManager::GetPageIdByNumber(int number)
{
    CBPage* page = FindPageByNumberPtr(number);
    return page ? page->GetId() : 0;
}

CBPage* CBLayoutManager::FindPageById(DWORD id)
{
    CBPage* found = nullptr;
    ForEachPage(m_objects, [&](CBPage* page) { return (found = page->GetId() == id ? page : nullptr) != nullptr; });
    return found;
}

int CBLayoutManager::GetPageNumberById(DWORD id)
{
    CBPage* page = FindPageById(id);
    return page ? page->m_pageNumber : 0;
}

CBObject* CBLayoutManager::FindObjectById(DWORD id)
{
    // 0 stands for no object, as in the first frame of a story with an empty chain, so it must not
    // match anything.
    if (id == 0) return nullptr;
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(m_objects.GetNext(p));
        if (!object) continue;
        if (object->GetId() == id) return object;
        // Boxes and lines are not in the main list but are children of their page, so each page is
        // searched after its own id has been compared.
        if (object->GetKind() == kindPage)
            if (CBObject* child = static_cast<CBPage*>(object)->FindChild(id)) return child;
    }
    return nullptr;
}

CBObject* CBLayoutManager::FindObjectAtPoint(int pageNumber, POINT point)
{
    CBPage* page = FindPageByNumberPtr(pageNumber);
    return page ? page->FindChildAt(point) : nullptr;
}

int CBLayoutManager::GetPageCount()
{
    int count = 0;
    ForEachPage(m_objects, [&](CBPage*) {
        ++count;
        return false;
    });
    return count;
}

std::vector<CBPage*> CBLayoutManager::PagesInOrder()
{
    std::vector<CBPage*> pages;
    ForEachPage(m_objects, [&](CBPage* page) {
        pages.push_back(page);
        return false;
    });
    // List order says nothing about page order, since AddPage and InsertPage append whatever the
    // number is. Pages with equal numbers keep their list order.
    std::stable_sort(
        pages.begin(), pages.end(), [](CBPage* a, CBPage* b) { return a->m_pageNumber < b->m_pageNumber; });
    return pages;
}

CBStyleSet* CBLayoutManager::GetStyleSet()
{
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(m_objects.GetNext(p));
        if (object && object->GetKind() == kindStyleSet) return static_cast<CBStyleSet*>(object);
    }
    return nullptr;
}

// Returns a separate vector of pointers, so a caller can delete stories while it loops, as
// RebuildChains does. The stories still belong to the list.
std::vector<CBStory*> CBLayoutManager::GetStories()
{
    std::vector<CBStory*> stories;
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(m_objects.GetNext(p));
        if (object && object->GetKind() == kindStory) stories.push_back(static_cast<CBStory*>(object));
    }
    return stories;
}

CBStory* CBLayoutManager::FindStory(DWORD id)
{
    if (id == 0) return nullptr;
    for (CBStory* story : GetStories())
        if (story->GetId() == id) return story;
    return nullptr;
}

BOOL CBLayoutManager::IsTextSlab(const CBObject* object)
{
    return object && object->IsKind(kindText) && dynamic_cast<const CBTextSlab*>(object) != nullptr;
}

BOOL CBLayoutManager::ContainsId(const CBIdArray& ids, DWORD id)
{
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == id) return TRUE;
    return FALSE;
}

int CBLayoutManager::GetPageNumberOfFrame(const void* frame)
{
    if (!frame) return 0;
    // The void pointer must have been made from a CBTextFrame pointer, because the cast goes back
    // to exactly that type before the slab is looked for. A slab held by an undo step is on no
    // page, so FindObjectById misses it and the answer is 0.
    auto* slab = dynamic_cast<const CBTextSlab*>(static_cast<const CBTextFrame*>(frame));
    if (!slab || !FindObjectById(slab->GetId())) return 0;
    return GetPageNumberById(slab->GetPageId());
}

DWORD CBLayoutManager::AddPage(int number)
{
    // Makes room before the new page joins the list, so the new page is not shifted itself. Adding
    // page 2 to pages 1, 2, 3 turns the old ones into 1, 3, 4.
    ForEachPage(m_objects, [&](CBPage* page) {
        if (page->m_pageNumber >= number) ++page->m_pageNumber;
        return false;
    });
    auto* page = new CBPage;
    page->SetPageSize(m_pageWidth, m_pageHeight);
    page->SetMargins(m_marginRect.left, m_marginRect.top, m_marginRect.right, m_marginRect.bottom);
    page->m_pageNumber = number;
    m_objects.AddTail(page);
    return page->GetId();
}

// Takes the page out with its objects still on it and hands it to the caller, who must delete it
// or give it back through InsertPage. Null means no page has the id.
CBPage* CBLayoutManager::RemovePage(DWORD pageId)
{
    CBPage* page = FindPageById(pageId);
    if (!page) return nullptr;
    // The text boxes leave their chains first, so that no story goes on naming a box that can no
    // longer be found through the list.
    for (CBTextSlab* slab : page->TextSlabs()) UnlinkTextSlab(slab);
    m_objects.RemoveAt(m_objects.Find(page));
    const int number = page->m_pageNumber;
    // Closes the gap left by the page, which is already out of the list. Removing page 2 of 1, 2,
    // 3, 4 turns 3 and 4 into 2 and 3.
    ForEachPage(m_objects, [&](CBPage* other) {
        if (other->m_pageNumber > number) --other->m_pageNumber;
        return false;
    });
    return page;
}

DWORD CBLayoutManager::InsertPage(CBPage* page, int number)
{
    ForEachPage(m_objects, [&](CBPage* other) {
        if (other->m_pageNumber >= number) ++other->m_pageNumber;
        return false;
    });
    // The page joins the list after the others are renumbered, so it is not shifted, and before
    // its boxes are relinked, so that lookups by id can find them.
    m_objects.AddTail(page);
    std::vector<CBTextSlab*> slabs = page->TextSlabs();
    // Runs from the last box to the first, the reverse of the order in which RemovePage unlinks
    // them.
    for (auto at = slabs.rbegin(); at != slabs.rend(); ++at) RelinkTextSlab(*at);
    return page->GetId();
}

void CBLayoutManager::ResetPageRendering(int number)
{
    if (CBPage* page = FindPageByNumberPtr(number)) page->ResetRendering();
}

void CBLayoutManager::SetGuideRects(LONG left, LONG top, LONG right, LONG bottom)
{
    ForEachPage(m_objects, [&](CBPage* page) {
        page->m_guideRect = CRect(left, top, right, bottom);
        return false;
    });
}

CBLayoutObject* CBLayoutManager::CreateSlab(const CRect& rect, int pageNumber, DWORD kind)
{
    // The page is looked up before anything is allocated, so a null return leaves no slab behind.
    CBPage* page = FindPageByNumberPtr(pageNumber);
    if (!page) return nullptr;
    CBLayoutObject* slab = nullptr;
    switch (kind) {
        case kindRect: slab = new CBRectSlab; break;
        case kindText: slab = new CBTextSlab; break;
        case kindTextHeader: slab = new CBTextHeaderSlab; break;
        case kindTextFooter: slab = new CBTextFooterSlab; break;
        case kindTextMasthead: slab = new CBTextMastheadSlab; break;
        case kindGraphic:
        case kindBitmap:
        case kindMetafile: return nullptr;  // pictures have calls of their own
        // A kind not named above becomes a plain box slab, not a failure.
        default: slab = new CBBoxSlab; break;
    }
    slab->SetRect(rect);
    page->AddChild(slab);
    return slab;
}

CBLine* CBLayoutManager::CreateLine(POINT first, POINT second, int pageNumber)
{
    CBPage* page = FindPageByNumberPtr(pageNumber);
    if (!page) return nullptr;
    auto* line = new CBLine;
    line->SetEndPoints(first, second);
    page->AddChild(line);
    return line;
}

CBStory* CBLayoutManager::CreateStory()
{
    auto* story = new CBStory;
    m_objects.AddTail(story);
    return story;
}

BOOL CBLayoutManager::PlaceSlab(CBLayoutObject* slab, const CRect& rect, int pageNumber)
{
    CBPage* page = FindPageByNumberPtr(pageNumber);
    if (!page || !slab) return FALSE;
    slab->SetRect(rect);
    page->AddChild(slab);
    return TRUE;
}

// Returns the rectangle the object had before, which is what a caller needs to move it back. An
// empty rectangle comes back when either page is unknown or the object is not on the old page.
CRect CBLayoutManager::MoveObject(DWORD pageId, DWORD objectId, const CRect& rect, DWORD newPageId)
{
    CBPage* page = FindPageById(pageId);
    if (!page) return CRect();
    // A new page id of 0 means the object stays on its page and only its rectangle changes.
    if (newPageId == 0 || newPageId == pageId) return page->SetObjectRect(objectId, rect);
    // The target is found before the object is removed, so an unknown target leaves the object
    // where it was.
    CBPage* target = FindPageById(newPageId);
    if (!target) return CRect();
    CBObject* object = page->RemoveChild(objectId);
    if (!object) return CRect();
    // The cast is unchecked: an object that changes pages must be a CBLayoutObject.
    auto* layout = static_cast<CBLayoutObject*>(object);
    const CRect previous = layout->SetRect(rect);
    target->AddChild(layout);
    return previous;
}

// The object passes to the caller, who keeps it until AttachObject or deletes it. Null means that
// the page is unknown or gave up no such object.
CBObject* CBLayoutManager::DetachObject(DWORD objectId, DWORD pageId)
{
    CBPage* page = FindPageById(pageId);
    if (!page) return nullptr;
    CBObject* object = page->RemoveChild(objectId);
    if (auto* slab = dynamic_cast<CBTextSlab*>(object)) {
        // The mark tells AttachObject that this slab was taken out of its chain and needs
        // relinking. A slab attached without it is only added to the page.
        slab->m_detached = 1;
        UnlinkTextSlab(slab);
    }
    return object;
}

void CBLayoutManager::AttachObject(CBObject* object, DWORD pageId)
{
    CBPage* page = FindPageById(pageId);
    // Nothing is reported here, and the object stays with the caller, so a caller that must not
    // lose it checks the page first.
    if (!page || !object) return;
    page->AddChild(object);
    if (auto* slab = dynamic_cast<CBTextSlab*>(object); slab && slab->m_detached != 0) {
        slab->m_detached = 0;
        RelinkTextSlab(slab);
    }
}

// Looks only at the list itself, not at the children of pages as FindObjectById does. The object
// found passes to the caller.
CBObject* CBLayoutManager::RemoveObjectById(DWORD id)
{
    for (POSITION p = m_objects.GetHeadPosition(); p;) {
        // GetNext moves p on before the id is compared, so the current position is saved for
        // RemoveAt.
        POSITION at = p;
        auto* object = static_cast<CBObject*>(m_objects.GetNext(p));
        if (object && object->GetId() == id) {
            m_objects.RemoveAt(at);
            return object;
        }
    }
    return nullptr;
}

// Each object leaves the list before it is deleted, so the list never holds a pointer to a deleted
// one.
void CBLayoutManager::DeleteAll()
{
    while (!m_objects.IsEmpty()) delete m_objects.RemoveHead();
}

CSize CBLayoutManager::GetObjectSizeLimit(DWORD kind)
{
    // A kind counts as a picture only with all the bits of kindGraphic set. Pictures may exceed
    // the page: with a width of 12240 and a right margin edge at 12060, the limit is 32752 - 12060
    // = 20692.
    if ((kind & kindGraphic) == kindGraphic)
        return CSize(std::max<LONG>(m_pageWidth, 32752 - m_marginRect.right),
                     std::max<LONG>(m_pageHeight, 32752 - m_marginRect.bottom));
    return CSize(m_pageWidth, m_pageHeight);
}

CBStyleSet* CBLayoutManager::GetOrCreateStyleSet()
{
    if (CBStyleSet* existing = GetStyleSet()) return existing;
    auto* styles = new CBStyleSet;
    // The defaults go in first, so that what the spec manager applies comes on top of them.
    styles->SetDefaults();
    if (m_specManager) m_specManager->ApplyStyleSet(*styles);
    // At the head, the set is also written ahead of the pages and stories, since the list is
    // stored in order.
    m_objects.AddHead(styles);
    return styles;
}

// Puts styles, which must not be null, in the list and returns the old set to the caller, or null
// if there was none. The specs are rebuilt while the old set is still in place.
CBStyleSet* CBLayoutManager::ReplaceStyleSet(CBStyleSet* styles, BOOL keepLocal)
{
    if (m_specManager) {
        CBObList stories;
        for (CBStory* story : GetStories()) stories.AddTail(story);
        m_specManager->RebuildSpecs(*styles, stories, keepLocal);
    }
    CBStyleSet* old = GetStyleSet();
    if (old) m_objects.RemoveAt(m_objects.Find(old));
    m_objects.AddHead(styles);
    return old;
}

const char* CBLayoutManager::InternFontName(const char* name)
{
    // Without a spec manager the caller's own pointer comes back, valid only as long as the
    // caller's string. A null name stays null.
    return m_specManager && name ? m_specManager->InternFontName(name) : name;
}

TypeSpec CBLayoutManager::GetStyleSpec(int style)
{
    return m_specManager ? m_specManager->GetStyleSpec(style) : TypeSpec();
}

// Deletes the story even when it is not in the list. Its text is not cleared here; RebuildChains
// clears the stream first.
void CBLayoutManager::DeleteStory(CBStory* story)
{
    POSITION at = m_objects.Find(story);
    if (at) m_objects.RemoveAt(at);
    delete story;
}
