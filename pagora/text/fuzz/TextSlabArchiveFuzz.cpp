// Fuzz target: the text boxes' records (the four kinds) and pages read through the
// archive from arbitrary bytes, with the composition engine running (a
// story id gives a slab its column). Damaged input must end in an archive or
// file error, never a crash, a leak or a hang.

#include "pagora/CT/SCAPI.h"
#include "pagora/layout/Line.h"
#include "pagora/text/Page.h"
#include "pagora/text/TextSlab.h"

#include <cstddef>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = SCToolkitInit(nullptr) == 0;
    (void)started;
    (void)RUNTIME_CLASS(CBPage);   // linked in, so that their records can be read
    (void)RUNTIME_CLASS(CBLine);
    CMemFile file(data, static_cast<UINT>(size));
    std::set<CObject*> read;   // a later reference may hand out an object again
    try {
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < 64 && !(ar.IsBufferEmpty() && file.GetPosition() >= file.GetLength()); ++i)
            if (CObject* object = ar.ReadObject(nullptr))
                read.insert(object);
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    // a page deletes its children; a later reference may have handed one out again
    for (CObject* object : std::set<CObject*>(read))
        if (auto* page = dynamic_cast<CBPage*>(object))
            for (POSITION p = page->Children().GetHeadPosition(); p;)
                read.erase(page->Children().GetNext(p));
    for (CObject* object : read)
        delete object;
    return 0;
}
