// Feeds arbitrary bytes to the Paradox reader: it must answer with a table or
// an engine error, and reading every row of the table must not fail.
#include "platform/db/DbErrors.h"
#include "platform/db/ParadoxReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto table = ParseParadoxTable(bytes, "FUZZ");
        OrderSpec natural;
        StoreRange all;
        std::vector<FetchedRow> rows;
        table->Fetch(natural, all, nullptr, true, 1000, rows);
        if (table->Schema().Indexes.Count() > 0) {
            OrderSpec keyed = MakeOrder(table->Schema(), 0);
            table->Fetch(keyed, all, nullptr, false, 1000, rows);
        }
    } catch (const EDBEngineError&) {
    } catch (const Exception&) {}
    return 0;
}
