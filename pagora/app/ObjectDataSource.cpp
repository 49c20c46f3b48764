// The group data of layout objects on the clipboard: writing it from the
// source's clones, reading it back safely, the paste count, and another
// program's single graphic read as a library's one graphic.

#include "pagora/app/ObjectDataSource.h"

#include "pagora/art/ArtGraphic.h"
#include "pagora/art/ArtLibraryFormat.h"
#include "pagora/layout/ArchiveErrorReport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns clones of layout objects into one block of group data and turns such a block back into
// objects. A copy or cut creates the data source, which holds the clones and renders them through
// WriteGroupData only on request; a paste passes the block to ReadGroupData, which builds
// everything in private lists and hands it over only if all of it was good. The two variables here
// are shared by the source's constructor, which starts the count for a page, and NextPasteOffset,
// which advances it. LoadSingleGraphic stands apart and wraps a lone graphic in a library image so
// that the art importer can load it.
DWORD gPastePageId = 0;
LONG gPasteCount = 0;

// The classes of layout objects, the only ones group data may hold.
bool IsLayoutObjectClass(const CRuntimeClass* runtimeClass)
{
    static const char* const kNames[] = {"CBLine",
                                         "CBBoxSlab",
                                         "CBRectSlab",
                                         "CBTextSlab",
                                         "CBTextHeaderSlab",
                                         "CBTextFooterSlab",
                                         "CBTextMastheadSlab",
                                         "CBVYMSlab",
                                         "CBBMPSlab",
                                         "CBWMFSlab"};
    // FromName gives null for a name that is not registered, which would match a null class, so
    // the caller tests for null first.
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) {
        return CRuntimeClass::FromName(name) == runtimeClass;
    });
}

// The smallest record of an object: its class index (2 bytes), id and kind.
constexpr std::size_t kSmallestRecord = 10;

}  // namespace

// After a copy from page 3 the count is 1, so pastes onto page 3 are offset by 200, 400 and so on.
// A paste onto page 4 resets the count and gets 0, then 200. Going back to page 3 also starts at
// 0, since only the last page is remembered.
LONG NextPasteOffset(DWORD pageId)
{
    if (pageId != gPastePageId) {
        gPasteCount = 0;
        gPastePageId = pageId;
    }
    return 200 * gPasteCount++;
}

HGLOBAL WriteGroupData(CBObList& objects, const std::vector<CBGroupStory>& stories)
{
    CMemFile file(4096);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        objects.Serialize(ar);
        WriteGroupStories(ar, stories);
        // Closed inside the try because closing flushes the buffer, and that write can fail too.
        ar.Close();
    } catch (CArchiveException& e) {
        ReportArchiveError(e);
        return nullptr;
    } catch (CFileException&) {
        return nullptr;
    }
    // GlobalSize may later report more than this length, so readers must accept extra bytes at the
    // end; GMEM_ZEROINIT makes them zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, file.GetLength());
    if (block) std::memcpy(GlobalLock(block), file.GetData(), file.GetLength());
    return block;
}

BOOL ReadGroupData(const void* bytes, std::size_t size, CBObList& out, std::vector<CBReadStory>* stories)
{
    if (!bytes || size < sizeof(DWORD)) return FALSE;
    CBObList read;
    auto dropRead = [&read] {
        while (!read.IsEmpty()) delete read.RemoveHead();
    };
    DWORD largest = 0;
    // The records report the errors they catch and read on; here any error
    // refuses the whole block, and none is shown.
    bool damaged = false;
    // Puts the previous handler back on every way out, early returns and exceptions included. Both
    // guards are declared after `damaged`, so they are destroyed first and no handler is left
    // referring to a dead variable.
    struct Restore {
        ArchiveErrorHandler kept;
        ~Restore() { SetArchiveErrorHandler(std::move(kept)); }
    } restore{SetArchiveErrorHandler([&damaged](const CArchiveException&) { damaged = true; })};
    struct RestoreMessages {
        LayoutMessageHandler kept;
        ~RestoreMessages() { SetLayoutMessageHandler(std::move(kept)); }
    } restoreMessages{SetLayoutMessageHandler([&damaged](const std::string&) { damaged = true; })};
    std::vector<CBReadStory> readStories;
    try {
        CMemFile file(bytes, UINT(size));
        CArchive ar(&file, CArchive::load, 4096);
        DWORD count = 0;
        ar >> count;
        // Bounds the count by what the block could hold before any object is made. A block of 104
        // bytes has room for (104 - 4) / 10 = 10 records, so a count of 11 is refused, as is 0.
        if (count == 0 || count > (size - sizeof(DWORD)) / kSmallestRecord) return FALSE;
        for (DWORD i = 0; i < count; ++i) {
            // The class first: nothing but a layout object is made.
            UINT schema = 0;
            DWORD tag = 0;
            const CRuntimeClass* runtimeClass = ar.ReadClass(RUNTIME_CLASS(CBObject), &schema, &tag);
            if (!runtimeClass || !IsLayoutObjectClass(runtimeClass))
                AfxThrowArchiveException(CArchiveException::badClass);
            CObject* object = runtimeClass->CreateObject();
            if (!object) AfxThrowArchiveException(CArchiveException::badClass);
            // Listed before Serialize runs, so dropRead frees the object if reading it throws.
            read.AddTail(object);
            // The archive numbers classes and objects as they appear, and later records refer to
            // those numbers. The object must be entered after its class and before its contents,
            // or later references would point at the wrong entry.
            ar.MapObject(object);
            ar.SetObjectSchema(schema);
            object->Serialize(ar);
            // The handlers only set the flag, so it is tested after each object to stop before
            // more is built on bad data.
            if (damaged) AfxThrowArchiveException(CArchiveException::badIndex);
            largest = std::max(largest, static_cast<CBObject*>(object)->GetId());
        }
        ReadGroupStories(ar, size, read, readStories);
        if (damaged) AfxThrowArchiveException(CArchiveException::badIndex);
    } catch (CArchiveException&) {
        dropRead();
        return FALSE;
    } catch (CFileException&) {
        dropRead();
        return FALSE;
    }
    // Raises the id counter to the largest id read, for example 12 after ids 7 and 12. A largest
    // id that is not positive as a signed number leaves the counter alone.
    if (static_cast<LONG>(largest) > 0) CBObject::RaiseLastId(largest);
    while (!read.IsEmpty()) out.AddTail(read.RemoveHead());
    if (stories)
        for (CBReadStory& story : readStories) stories->push_back(std::move(story));
    return TRUE;
}

CBObjectDataSource::CBObjectDataSource(UINT groupFormat, UINT graphicFormat, DWORD pageId)
    : m_groupFormat(groupFormat),
      m_graphicFormat(graphicFormat)
{
    gPastePageId = pageId;
    gPasteCount = 1;
}

BOOL CBObjectDataSource::OnRenderGlobalData(LPFORMATETC formatEtc, HGLOBAL* block)
{
    if (formatEtc->cfFormat != m_groupFormat) return FALSE;
    CBObList objects;
    // This list only borrows the clones, which stay in m_list so that the format can be rendered
    // again. The block made from them passes to the caller.
    for (POSITION p = m_list.GetHeadPosition(); p;) objects.AddTail(m_list.GetNext(p));
    *block = WriteGroupData(objects, m_stories);
    return *block != nullptr;
}

BOOL CBObjectDataSource::OnRenderFileData(LPFORMATETC formatEtc, CFile* file)
{
    if (formatEtc->cfFormat != m_groupFormat || !file) return FALSE;
    HGLOBAL block = nullptr;
    if (!OnRenderGlobalData(formatEtc, &block)) return FALSE;
    file->Write(GlobalLock(block), UINT(GlobalSize(block)));
    GlobalFree(block);
    return TRUE;
}

CBArtImporter* LoadSingleGraphic(const void* block, std::size_t size, const char* library)
{
    using namespace artformat;
    const auto* bytes = static_cast<const unsigned char*>(block);
    if (!bytes || size < kEntrySize) return nullptr;
    // The size word comes from another program: a size beyond the block is refused.
    const std::size_t dataSize = ReadU32(bytes + kEntryDataSizeOffset);
    if (dataSize > size - kEntrySize) return nullptr;
    // Zero-filled, so the header bytes not written below are zero and the library name is
    // terminated.
    std::vector<unsigned char> image(kImageDataOffset + dataSize, 0);
    std::memcpy(image.data(), library, std::strlen(library));
    image[kCountOffset] = 1;
    // The entry and its data are copied as one run, which relies on kImageDataOffset being
    // kHeaderSize + kEntrySize. Bytes of the block past dataSize are left out.
    std::memcpy(image.data() + kHeaderSize, bytes, kEntrySize + dataSize);
    // Stores the size lowest byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) image[kHeaderSize + kEntryDataSizeOffset + i] = (dataSize >> (8 * i)) & 0xFF;
    auto art = std::make_unique<CBArtImporter>();
    // Both pointers are taken before the vector is moved; moving a vector hands over its buffer,
    // so they still point into the same image.
    const unsigned char* entry = image.data() + kHeaderSize;
    const unsigned char* data = image.data() + kImageDataOffset;
    if (!art->Load(4, entry, data, std::move(image))) return nullptr;
    return art.release();
}
