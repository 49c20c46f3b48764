#pragma once
// Layout objects on the clipboard. The group data is one archive of an
// object list (count, then each object with its class on first use), made
// when a reader asks for it from clones the source keeps; the source frees
// them when another owner takes the clipboard. After the list come the
// stories of the copied text boxes (GroupStories.h). Group data may come
// from any program, so reading it takes only the classes of layout objects,
// checks every count against the block and gives back everything or nothing.
//
// The paste count and the page it counts for are the program's: a new
// source sets them to 1 and the copied objects' page; every group paste
// reads and advances them (see NextPasteOffset).

#include "pagora/app/GroupStories.h"
#include "pagora/layout/BObject.h"
#include "pagora/layout/ObjectList.h"
#include "platform/mfc/OleDataSource.h"

// The group data of the objects and their boxes' stories; none when they
// cannot be stored (the archive error is reported).
HGLOBAL WriteGroupData(CBObList& objects, const std::vector<CBGroupStory>& stories = {});
// The objects of the group data appended to `out`, which the caller then
// owns, and their boxes' stories to `stories` when asked; FALSE, with
// nothing appended, when the bytes are not whole group data of layout
// objects.
BOOL ReadGroupData(const void* bytes, std::size_t size, CBObList& out, std::vector<CBReadStory>* stories = nullptr);

// The offset of a group paste onto the page: 200 twips right and down for
// every earlier paste since the last copy onto that page, starting again
// at the copied coordinates on a page other than the last one.
LONG NextPasteOffset(DWORD pageId);

// Another program's single graphic (a 52-byte library entry, then the
// graphic's data) loaded as the one graphic of a library of the named type
// ("KORVANTE.VYM", ".XOD", ".QIW"); none when it does not load. The entry's
// data size is the length of the data after the entry: a size claiming more
// than the block holds is refused (a longer block, as the clipboard rounds
// it, is read up to the size).
class CBArtImporter;
CBArtImporter* LoadSingleGraphic(const void* block, std::size_t size, const char* library);

class CBObjectDataSource : public COleDataSource, public CBObjectList {
public:
    // Records the copied objects' page for the pastes and sets the count to 1.
    CBObjectDataSource(UINT groupFormat, UINT graphicFormat, DWORD pageId);
    BOOL OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block) override;
    BOOL OnRenderFileData(LPFORMATETC formatEtc, CFile* file) override;

    UINT m_groupFormat;
    UINT m_graphicFormat;
    std::vector<CBGroupStory> m_stories;  // of the clones' ids
};
