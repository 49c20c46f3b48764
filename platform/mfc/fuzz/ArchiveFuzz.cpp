// Fuzz target: the archive reader on arbitrary bytes. Damaged input must end
// in an archive or file error, never a crash, a leak or a hang. Replayed over
// its seeds, it checks that strings and objects were read.

#include "platform/mfc/fuzz/FuzzClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {
int stringsRead = 0, objectsRead = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile file(data, static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        // The first byte picks what is read, so both strings and objects are exercised.
        BYTE mode = 0;
        ar >> mode;
        for (int i = 0; i < 64 && !(ar.IsBufferEmpty() && file.GetPosition() >= file.GetLength()); ++i) {
            if (mode & 1) {
                CString text;
                ar >> text;
                ++stringsRead;
            }
            CObject* object = ar.ReadObject(nullptr);
            if (object) ++objectsRead;
            if (mode & 2) ar.ReadClass(RUNTIME_CLASS(CObject), nullptr, nullptr);
        }
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {}
    DeleteLiveFuzzObjects();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (stringsRead > 0 && objectsRead > 0) return 0;
    std::fprintf(stderr, "strings read %d, objects read %d\n", stringsRead, objectsRead);
    return 1;
}
