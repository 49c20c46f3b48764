// Cut, Copy and Paste of the selected layout objects through the clipboard:
// the formats, the data source offered, and the paste of group data.

#include "pagora/app/ObjectActions.h"
#include "pagora/app/ObjectDataSource.h"
#include "pagora/app/OfferedPicture.h"
#include "pagora/app/SelectionList.h"
#include "pagora/app/TextActions.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/LayoutObject.h"
#include "pagora/layout/PictureClipboard.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibraryFormat.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "pagora/layout/VYMSlab.h"
#include "pagora/layout/WMFSlab.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/OleDropTarget.h"
#include "platform/win/WinClipboard.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The formats of the selection's clipboard, registered by name in this
// order: group, graphic, Kvd3 square, column, row; Kvd5 square, column, row
// (never offered or read).
struct Formats {
    // Windows gives the same number for the same registered name in every process, so these
    // spellings are the contract with any other program that reads or offers the formats.
    UINT group = RegisterClipboardFormat("CF_TAMLNBK1CGROUP");
    UINT graphic = RegisterClipboardFormat("CF_TAMLKVD3GRAPHIC");
    UINT square = RegisterClipboardFormat("Kvd3 Square Graphic Format");
    UINT column = RegisterClipboardFormat("Kvd3 Column Graphic Format");
    UINT row = RegisterClipboardFormat("Kvd3 Row Graphic Format");
};

const Formats& ObjectFormats()
{
    // Built on the first call and kept, so the names are registered once.
    static const Formats formats;
    return formats;
}

// The data source of the selection's page, filled by `take` for every
// selected object that has the flag, with the stories of the text boxes
// taken; put on the clipboard when any went.
template <class Take>
int OfferSelection(const CBSelectionList& list, CBLayoutManager& layout, DWORD flag, Take take)
{
    const Formats& formats = ObjectFormats();
    auto* source = new CBObjectDataSource(formats.group, formats.graphic, list.GetPageId());
    // Picture formats are offered only when exactly one object is selected and it permits the
    // operation. They are cached here at once, before `take` can remove the object.
    if (CBLayoutObject* one = list.size() == 1 ? list.At(0).GetObject() : nullptr; one && one->Can(flag))
        for (const auto& [format, block] : ClipboardPictureBlocks(one))
            source->CacheGlobalData(CLIPFORMAT(format), block);
    // The pointers are collected before the first `take`, so a cut that changes the document
    // cannot disturb the walk over the selection's ids.
    std::vector<CBLayoutObject*> objects;
    for (size_t i = 0; i < list.size(); ++i)
        if (CBLayoutObject* object = list.At(i).GetObject(); object && object->Can(flag)) objects.push_back(object);
    // Before a cut takes the boxes out of their chains.
    source->m_stories = StoriesOfBoxes(layout, objects);
    std::map<DWORD, DWORD> cloneOf;
    int taken = 0;
    for (CBLayoutObject* object : objects) {
        // Read before `take`, after which this loop no longer touches the object.
        const DWORD id = object->GetId();
        if (!take(CBSlabRef(object, list.GetDocument()), *source)) continue;
        ++taken;
        // Relies on a successful `take` having appended the clone at the tail of the source's
        // list. The map leads from the original's id to the clone's id.
        cloneOf[id] = static_cast<CBObject*>(source->m_list.GetTail())->GetId();
    }
    if (!taken) {
        delete source;
        return 0;
    }
    // The stories still name the original boxes, while the group data holds the clones. With boxes
    // {5, 9}, where 5 became clone 21 and 9 was not taken, the story keeps {21}. A story left
    // without boxes is dropped afterwards.
    for (CBGroupStory& story : source->m_stories) {
        std::vector<DWORD> clones;
        for (DWORD box : story.boxes)
            if (const auto found = cloneOf.find(box); found != cloneOf.end()) clones.push_back(found->second);
        story.boxes = std::move(clones);
    }
    std::erase_if(source->m_stories, [](const CBGroupStory& story) { return story.boxes.empty(); });
    // This only promises the format: OnRenderGlobalData writes the bytes when a reader asks, from
    // the clones and stories kept in the source. SetClipboard then hands the source over, which is
    // why only the path with nothing taken deletes it.
    source->DelayRenderData(CLIPFORMAT(formats.group));
    source->SetClipboard();
    return taken;
}

}  // namespace

int CBSelectionList::Copy()
{
    if (!m_document || empty()) return 0;
    return OfferSelection(*this,
                          *m_document->GetLayoutManager(),
                          kMayCopy,
                          [](const CBSlabRef& ref, CBObjectList& clones) { return ref.CopyTo(clones); });
}

int CBSelectionList::Cut()
{
    if (!m_document || empty()) return 0;
    // Emptied before the objects are taken, so the list afterwards describes this cut alone; the
    // group mark follows once something was really cut.
    m_document->ClearUndoList();
    const int cut =
        OfferSelection(*this, *m_document->GetLayoutManager(), kMayCut, [](const CBSlabRef& ref, CBObjectList& clones) {
            return ref.CutTo(clones);
        });
    if (cut) {
        m_document->AddUndoRecord(new CBGroupMarkAction(IDS_UNDO_CUT, IDS_REDO_CUT));
        // The views are told while m_ids still holds the old selection; the ids are dropped only
        // afterwards.
        m_document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
        m_ids.clear();
    }
    return cut;
}

// Asks only which formats are present and reads no data, so TRUE is no promise: Paste can still
// return FALSE, for example when ReadGroupData refuses the block.
BOOL CBSelectionList::CanPaste()
{
    COleDataObject data;
    data.AttachClipboard();
    const Formats& formats = ObjectFormats();
    for (UINT format : {formats.group,
                        formats.square,
                        formats.row,
                        formats.column,
                        CF_DIB,
                        CF_BITMAP,
                        CF_METAFILEPICT,
                        CF_ENHMETAFILE})
        if (data.IsDataAvailable(CLIPFORMAT(format))) return TRUE;
    return FALSE;
}

BOOL CBSelectionList::Paste(DWORD pageId, CPoint point)
{
    CBLayoutManager* layout = m_document ? m_document->GetLayoutManager() : nullptr;
    CBPage* page = layout ? layout->FindPageById(pageId) : nullptr;
    if (!page) return FALSE;
    COleDataObject data;
    data.AttachClipboard();
    const Formats& formats = ObjectFormats();
    // Group data wins over any picture offered beside it, and a refused group does not fall back
    // to the picture. `point` plays no part here, since a group is placed by its own coordinates
    // plus the paste offset.
    if (data.IsDataAvailable(CLIPFORMAT(formats.group))) return PasteGroup(data, *page);
    CBOfferedPicture picture;
    if (!ReadOfferedPicture(data, picture)) return FALSE;
    CBPlacingCursor wait;
    const int number = page->m_pageNumber;
    CBLayoutObject* pasted = nullptr;
    // One object at most is made, with library art preferred to a metafile and a metafile to a
    // bitmap. If nothing was created, `pasted` stays null and RecordPastedPicture turns that into
    // FALSE.
    if (picture.art)
        pasted = layout->CreateVYMSlab(number, point.x, point.y, picture.ArtKind(), picture.art.release());
    else if (picture.metafile)
        pasted =
            layout->CreateWMFSlab("", picture.metafile, picture.extentX, picture.extentY, number, point.x, point.y);
    else if (picture.image != kNoImage)
        pasted = layout->CreateBMPSlab(picture.TakeImage(), "", number, point.x, point.y);
    return RecordPastedPicture(pasted, pageId);
}

// A null object returns before the undo list is cleared, so a failed paste keeps the user's
// earlier undo steps.
BOOL CBSelectionList::RecordPastedPicture(CBLayoutObject* pasted, DWORD pageId)
{
    if (!pasted) return FALSE;
    m_document->UpdateAllViews(nullptr, hintSelectObject, pasted);
    m_document->UpdateAllViews(nullptr, hintRedrawObject, pasted);
    m_document->ClearUndoList();
    // The first argument is 0 because no object was read from group data; PasteGroup passes the
    // read object's id there.
    m_document->AddUndoRecord(new CBPasteObjectAction(0, pasted->GetId(), pageId));
    return TRUE;
}

BOOL CBSelectionList::PasteGroup(COleDataObject& data, CBPage& page)
{
    const DWORD pageId = page.GetId();
    HGLOBAL block = data.GetGlobalData(CLIPFORMAT(ObjectFormats().group));
    if (!block) return FALSE;
    CBObList read;
    std::vector<CBReadStory> stories;
    // Everything is read before the document is touched, so a refused block leaves the selection,
    // the undo list and the paste count as they were.
    const BOOL whole = ReadGroupData(GlobalLock(block), GlobalSize(block), read, &stories);
    GlobalFree(block);
    if (!whole) return FALSE;
    // One offset serves the whole group, which keeps the objects' positions relative to each
    // other, apart from what ConstrainObject changes.
    const LONG offset = NextPasteOffset(pageId);
    m_document->ClearUndoList();
    for (size_t i = 0; i < size(); ++i)
        if (CBLayoutObject* object = At(i).GetObject()) m_document->UpdateAllViews(nullptr, hintRedrawObject, object);
    m_document->UpdateAllViews(nullptr, hintEraseSelection, nullptr);
    m_ids.clear();
    // Recorded last object first, so that Redo, which runs the records head
    // first, puts them back in their stacking order.
    std::vector<CBUndoAction*> records;
    std::map<DWORD, CBLayoutObject*> pasted;  // by the read object's id
    std::vector<CBLayoutObject*> copies;
    while (!read.IsEmpty()) {
        auto* object = static_cast<CBLayoutObject*>(read.RemoveHead());
        // The read object is only a template: the page receives a clone with its own id, and the
        // template is deleted whether or not cloning worked.
        if (CBLayoutObject* copy = CBSlabRef::CloneObject(object)) {
            CRect rect = object->GetRect();
            rect.OffsetRect(offset, offset);
            copy->SetRect(rect);
            page.ConstrainObject(copy);
            page.AddChild(copy);
            Add(copy->GetId());
            records.push_back(new CBPasteObjectAction(object->GetId(), copy->GetId(), pageId));
            // Ties the id used in the block to the new object, so PasteStories can find the boxes
            // its stories name. If an id occurs twice, emplace keeps the first copy.
            pasted.emplace(object->GetId(), copy);
            copies.push_back(copy);
        }
        delete object;
    }
    // The boxes' text, once every box of a chain is on the page.
    for (const auto& [storyId, boxes] : PasteStories(*m_document->GetLayoutManager(), stories, pasted))
        m_document->AddUndoRecord(new CBPasteStoryAction(storyId, boxes));
    // The views are told only now, when the boxes already have their text.
    for (CBLayoutObject* copy : copies) {
        m_document->UpdateAllViews(nullptr, hintAddToSelection, copy);
        m_document->UpdateAllViews(nullptr, hintRedrawObject, copy);
    }
    // The story records are already in the list; the object records follow in reverse and the
    // group mark comes last.
    for (auto record = records.rbegin(); record != records.rend(); ++record) m_document->AddUndoRecord(*record);
    if (!records.empty()) m_document->AddUndoRecord(new CBGroupMarkAction(IDS_UNDO_PASTE, IDS_REDO_PASTE));
    return !records.empty();
}
