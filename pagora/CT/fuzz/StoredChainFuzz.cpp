// The stored-object reader under a fuzzer: any bytes are read as a chain;
// what reads back is restored, composed, written and read again, which must
// succeed. Failures must come back as status codes and leave nothing behind
// (the sanitizers and the leak check see to the rest). Replayed over its
// seeds, it checks that chains were read back and written again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pagora/CT/SCCOLINF.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTORED.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/MemoryFile.h"
#include "pagora/Lib/SCMEMARR.h"
#include "pagora/Lib/SCSTATUS.h"

using namespace ct_testing;

namespace {

int chainsRead = 0;

void Require(bool condition)
{
    if (!condition) std::abort();
}

// Reads bytes as a chain and restores it; the first object, or none.
scTBObj* ReadChain(const std::vector<uint8_t>& bytes, scMemArray*& table)
{
    Require(SCEnumTableNew(table, 0) == eNoError);
    MemoryFile file;
    file.bytes = bytes;
    scTBObj* first = nullptr;
    status result = SCReadObjects(first, table, &file, MemoryFile::Read);
    if (result == eNoError) result = SCEnumTableRestore(nullptr, table);
    if (result != eNoError) {
        Require(table->GetNumItems() == 0 && scColumn::GetColumnList() == nullptr);
        first = nullptr;
    }
    return first;
}

// Deletes what was read: a column's flow goes at shutdown, a chain of
// paragraphs by its first.
void Release(scTBObj* first)
{
    if (first && first->IsKindOf(scContUnit::sClassInfo)) SCObjectDelete(first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        SCSetDebugSink([](std::string_view) {});  // assertion texts are expected here
        return true;
    }();
    (void)quiet;
    EngineSession session;
    for (int32_t number = 1; number <= 4; ++number)
        session.App().fStoredSpecs[number] = TypeSpec(new FakeSpec(MakeRecord(120 + 40 * number), number));
    scMemArray* table = nullptr;
    scTBObj* first = ReadChain(std::vector<uint8_t>(data, data + size), table);
    if (!first) {
        delete table;
        return 0;
    }
    scColumnInfoList info;
    SCRecomposeColumns(table, &info);  // deletes the table
    MemoryFile out;
    Require(SCWriteObjects(first, &out, MemoryFile::Write) == eNoError);
    Release(first);
    // what the engine wrote it must read again
    scMemArray* again = nullptr;
    scTBObj* second = ReadChain(out.bytes, again);
    Require(second != nullptr);
    ++chainsRead;
    delete again;
    Release(second);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (chainsRead > 0) return 0;
    std::fprintf(stderr, "no seed was read back as a chain\n");
    return 1;
}
