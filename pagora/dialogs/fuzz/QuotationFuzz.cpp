// Feeds arbitrary bytes to the Quotarium's library reader as one quotation
// file: loading, every record's title, keyword line, list text, quotation and
// match text must stay inside the loaded text and never crash; the text handed
// back holds no carriage return; every search handle is freed. Replayed over
// its seeds (library files), it checks that titled, untitled, last-to-the-end
// and duplicate records were all read, and that records were matched.

#include "pagora/dialogs/QuotationLibrary.h"
#include "platform/keyword/KeywordQuery.h"
#include "platform/keyword/KeywordSearch.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quotarium;

namespace {
std::size_t titled = 0, untitled = 0, lastToEnd = 0, duplicates = 0, matched = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadedQuotations loaded;
    const int slot = loaded.Add(bytes);
    if (slot != (IsQuotationLibrary(bytes) ? 0 : -1)) std::abort();
    if (slot < 0) return 0;
    if (loaded.Add(bytes) != slot) std::abort();  // the same name again
    const std::string_view text = loaded.text();
    const LoadedQuotations::Library& library = loaded.libraries()[0];
    if (library.end >= text.size() || text[library.end] != '\0' || library.begin > library.end) std::abort();

    ScopedSearchNetwork network("the OR love AND life");
    VerseCollector verses;
    std::size_t at = library.begin;
    QuotationRecord record;
    while (NextQuotationRecord(text, at, record)) {
        if (record.header < library.begin || record.body > record.bodyEnd || record.bodyEnd > library.end ||
            at > library.end)
            std::abort();
        ++(record.title.empty() ? untitled : titled);
        if (record.bodyEnd == library.end) ++lastToEnd;
        const std::string list = RecordListText(text, record);
        if (!verses.Add(list, record.body)) ++duplicates;
        const std::string quotation = QuotationAt(text, record.body);
        if (quotation.find('\r') != std::string::npos) std::abort();
        if (WithoutCarriageReturns(QuotationText(text, record)) != quotation) std::abort();
        const std::string body(text.substr(record.body, record.bodyEnd - record.body));
        const std::string match = QuotationMatchText(body);
        if (match.find_first_of(".,!?\"'()-&:;\r\n") != std::string::npos) std::abort();
        if (network.Matches(match)) ++matched;
        // The record's own first word always finds it.
        const auto words = KeywordWords(match);
        if (!words.empty()) {
            ScopedSearchNetwork own(words.front());
            if (!own.Matches(match)) std::abort();
        }
    }
    if (verses.Sorted().size() != verses.size()) std::abort();
    if (LiveSearchFields() != 0) std::abort();
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    if (titled > 0 && untitled > 0 && lastToEnd > 0 && duplicates > 0 && matched > 0) return 0;
    std::fprintf(stderr,
                 "titled %zu, untitled %zu, last to the end %zu, duplicates %zu, matched %zu\n",
                 titled,
                 untitled,
                 lastToEnd,
                 duplicates,
                 matched);
    return 1;
}
