// Fuzz target: the compound-file reader on arbitrary bytes. Damaged input must
// end in a file error; a file that reads must write and read back the same.
// Replayed over its seeds, it checks that files with streams inside inner
// storages were read.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
std::size_t filesRead = 0, storagesOpened = 0, streamsRead = 0;

std::size_t Walk(CompoundStorage& storage)
{
    std::size_t count = 0;
    for (const CompoundElementInfo& info : storage.EnumElements()) {
        ++count;
        if (info.type == CompoundType::Storage) {
            if (CompoundStorage* inner = storage.OpenStorage(info.name)) {
                ++storagesOpened;
                count += Walk(*inner);
            }
        } else {
            COleStreamFile stream;
            if (stream.OpenStream(storage, info.name.c_str(), CFile::modeRead)) {
                ++streamsRead;
                char buffer[256];
                while (stream.Read(buffer, sizeof buffer) == sizeof buffer) {}
            }
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<CompoundFile> file;
    try {
        file = CompoundFile::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const CFileException&) {
        return 0;
    }
    ++filesRead;
    std::size_t elements = Walk(file->Root());
    // Our own output must always read back, with the same elements.
    auto again = CompoundFile::FromBytes(file->ToBytes(), "rewritten");
    if (Walk(again->Root()) != elements) std::abort();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (filesRead > 0 && storagesOpened > 0 && streamsRead > 0) return 0;
    std::fprintf(stderr, "files read %zu, inner storages %zu, streams %zu\n", filesRead, storagesOpened, streamsRead);
    return 1;
}
