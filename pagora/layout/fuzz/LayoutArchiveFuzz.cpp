// Fuzz target: the layout objects' records (boxes, rectangles, lines) read
// through the archive from arbitrary bytes. Damaged input must end in an
// archive or file error, never a crash, a leak or a hang. The replay (CTest)
// also checks that the seed corpus reads a record of every class whole.

#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/Line.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>

namespace {

// Linked in, so that their records are read and not refused as unknown classes.
const CRuntimeClass* const kClasses[] = {RUNTIME_CLASS(CBBoxSlab), RUNTIME_CLASS(CBRectSlab), RUNTIME_CLASS(CBLine)};

std::set<const CRuntimeClass*>& ClassesRead()
{
    static std::set<const CRuntimeClass*> classes;
    return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    std::set<CObject*> read;  // a later reference may hand out an object again
    try {
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < 64 && !(ar.IsBufferEmpty() && file.GetPosition() >= file.GetLength()); ++i)
            if (CObject* object = ar.ReadObject(nullptr)) {
                read.insert(object);
                ClassesRead().insert(object->GetRuntimeClass());
            }
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {}
    for (CObject* object : read) delete object;
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    for (const CRuntimeClass* expected : kClasses)
        if (!ClassesRead().count(expected)) {
            std::fprintf(stderr, "no input of the corpus read a %s whole\n", expected->m_lpszClassName);
            ++missing;
        }
    return missing;
}
