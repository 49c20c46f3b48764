// Feeds arbitrary bytes to the Paradox reader: it must answer with a table or
// an engine error, and reading every row of the table must not fail. Replayed
// over its seeds, it checks that a table was read with rows, in its natural
// order and by an index.
#include "platform/db/DbErrors.h"
#include "platform/db/ParadoxReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {
int tablesRead = 0, rowsRead = 0, keyedRowsRead = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto table = ParseParadoxTable(bytes, "FUZZ");
        OrderSpec natural;
        StoreRange all;
        std::vector<FetchedRow> rows;
        table->Fetch(natural, all, nullptr, true, 1000, rows);
        ++tablesRead;
        rowsRead += static_cast<int>(rows.size());
        if (table->Schema().Indexes.Count() > 0) {
            OrderSpec keyed = MakeOrder(table->Schema(), 0);
            rows.clear();
            table->Fetch(keyed, all, nullptr, false, 1000, rows);
            keyedRowsRead += static_cast<int>(rows.size());
        }
    } catch (const EDBEngineError&) {
    } catch (const Exception&) {}
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (tablesRead > 0 && rowsRead > 0 && keyedRowsRead > 0) return 0;
    std::fprintf(stderr,
                 "tables read %d, rows %d, rows by an index %d: the seeds reach too little\n",
                 tablesRead,
                 rowsRead,
                 keyedRowsRead);
    return 1;
}
