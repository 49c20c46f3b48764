// The spec-manager stream reader under a fuzzer: any bytes are read into a
// fresh manager; a stream that reads must write, read back and write again
// to the same bytes. A failed read must leave the manager as it was (no node
// left behind); font names go to a pool that lives for one input only. The
// replay (CTest) also checks that the seed corpus reads a named tree whole,
// in the current layout and in an older one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "pagora/Specmgr/ByteStream.h"
#include "pagora/Specmgr/SpecManager.h"

namespace {

bool gReadNamedTree = false;
bool gReadOlderLayout = false;

void Require(bool condition)
{
    if (!condition) std::abort();
}

std::vector<uint8_t> WriteStream(scSpecManager& manager)
{
    scByteStream out;
    manager.BeginStream(op_write, 0);
    Require(SCSpecManagerWrite(manager, &out, scByteStream::Write) == 0);
    return out.fBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::set<std::string, std::less<>> pool;
    scFontInternScope scope([&](std::string_view name) { return pool.emplace(name).first->c_str(); });
    const int64_t before = scSpec::LiveCount();
    {
        scSpecManager manager;
        scByteStream in{std::vector<uint8_t>(data, data + size)};
        manager.BeginStream(op_read, 0);
        const int32_t status = SCSpecManagerRead(manager, &in, scByteStream::Read);
        manager.EndStream();
        if (status != 0) {
            Require(scSpec::LiveCount() == before + 1 && manager.GetRoot().ptr() != nullptr);
            Require(manager.Names().empty());
        } else {
            gReadNamedTree = gReadNamedTree || !manager.Names().empty();
            const std::vector<uint8_t> first = WriteStream(manager);
            gReadOlderLayout = gReadOlderLayout || first.size() != size;
            scSpecManager again;
            scByteStream back{first};
            again.BeginStream(op_read, 0);
            Require(SCSpecManagerRead(again, &back, scByteStream::Read) == 0);
            again.EndStream();
            Require(WriteStream(again) == first);
        }
    }
    Require(scSpec::LiveCount() == before);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (!gReadNamedTree) std::fprintf(stderr, "no input of the corpus read a tree with names whole\n");
    if (!gReadOlderLayout) std::fprintf(stderr, "no input of the corpus read a default record of an older layout\n");
    return gReadNamedTree && gReadOlderLayout ? 0 : 1;
}
