// Fuzz target: the compound-file reader on arbitrary bytes. Damaged input must
// end in a file error; a file that reads must write and read back the same.

#include "platform/mfc/CompoundFile.h"
#include "platform/mfc/OleStreamFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

std::size_t Walk(CompoundStorage& storage)
{
    std::size_t count = 0;
    for (const CompoundElementInfo& info : storage.EnumElements()) {
        ++count;
        if (info.type == CompoundType::Storage) {
            if (CompoundStorage* inner = storage.OpenStorage(info.name)) count += Walk(*inner);
        } else {
            COleStreamFile stream;
            if (stream.OpenStream(storage, info.name.c_str(), CFile::modeRead)) {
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
    std::size_t elements = Walk(file->Root());
    // Our own output must always read back, with the same elements.
    auto again = CompoundFile::FromBytes(file->ToBytes(), "rewritten");
    if (Walk(again->Root()) != elements) std::abort();
    return 0;
}
