// Fuzz target: a document's layout record read from arbitrary bytes, with the
// composition engine running: the spec manager and its engine stream, the
// style set, stories with their engine chains, pages and every kind of box on
// them, then the chains rebuilt. Damaged input must end in an archive or file
// error, never a crash, a leak or a hang; a layout that reads must store, and
// what it stores must read and store again to the same bytes.
//
// The replay (CTest) also checks that the seed corpus reaches every record:
// each kind of object must have been read whole at least once.

#include "pagora/text/LayoutManager.h"
#include "pagora/text/fuzz/FuzzServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// What the corpus must reach: the kinds of object read whole, and a story
// whose engine chain was read (kStoryText).
constexpr DWORD kStoryText = 0x10005;
const DWORD kExpected[] = {kindSpecManager,
                           kindStyleSet,
                           kindStory,
                           kStoryText,
                           kindPage,
                           kindText,
                           kindTextHeader,
                           kindTextFooter,
                           kindTextMasthead,
                           kindBox,
                           kindRect,
                           kindLine};
std::set<DWORD>& KindsRead()
{
    static std::set<DWORD> kinds;
    return kinds;
}

void NoteKinds(CBLayoutManager& layout)
{
    KindsRead().insert(kindSpecManager);
    for (POSITION p = layout.m_objects.GetHeadPosition(); p;) {
        auto* object = static_cast<CBObject*>(layout.m_objects.GetNext(p));
        KindsRead().insert(object->GetKind());
        if (auto* story = dynamic_cast<CBStory*>(object); story && story->GetStream()) KindsRead().insert(kStoryText);
        if (auto* page = dynamic_cast<CBPage*>(object))
            for (POSITION c = page->Children().GetHeadPosition(); c;)
                KindsRead().insert(static_cast<CBObject*>(page->Children().GetNext(c))->GetKind());
    }
}

std::string Stored(CBLayoutManager& layout)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        layout.Serialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

// Reads a layout; false when the read was refused.
bool Load(CBLayoutManager& layout, const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        layout.Serialize(ar);
        return true;
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {}
    return false;
}

void Free(CBLayoutManager& layout)
{
    layout.DeleteAll();
    delete layout.m_specManager;
    layout.m_specManager = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartEngineForFuzzing();
    CBLayoutManager layout;
    if (Load(layout, data, size)) {
        NoteKinds(layout);
        // what opens must save, and what it saves must open again the same
        const std::string once = Stored(layout);
        CBLayoutManager again;
        if (!Load(again, reinterpret_cast<const std::uint8_t*>(once.data()), once.size())) {
            std::fprintf(stderr, "a layout that read does not read back after storing\n");
            std::abort();
        }
        if (Stored(again) != once) {
            std::fprintf(stderr, "a layout stored twice gives different bytes\n");
            std::abort();
        }
        Free(again);
    }
    Free(layout);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    for (DWORD kind : kExpected)
        if (!KindsRead().count(kind)) {
            std::fprintf(stderr, "no input of the corpus read a record of kind 0x%x whole\n", unsigned(kind));
            ++missing;
        }
    return missing;
}
