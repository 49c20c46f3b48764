// The Quotarium's quotation libraries: reading a library's records, the
// texts they are listed, shown, handed back and matched by, and the table
// of loaded libraries.

#include "pagora/dialogs/QuotationLibrary.h"

#include "pagora/dialogs/GraphicsLibraries.h"
#include "platform/base/CodePage.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

#include <algorithm>
#include <numeric>

namespace quotarium {

namespace {

// The explicit length 2 keeps the zero byte in the set. Built from the plain literal the view
// would end at "%", and a search from a library's last record would run on into the next library
// in the joined text.
constexpr std::string_view kRecordOrEnd("%\0", 2);

// The end of the body that begins at `body`: before the line end that
// precedes the next "%", or the end of the library.
std::size_t BodyEnd(std::string_view text, std::size_t body)
{
    const std::size_t stop = text.find_first_of(kRecordOrEnd, body);
    if (stop == std::string_view::npos) return text.size();
    if (text[stop] != '%') return stop;
    std::size_t end = stop;
    // Both tests against `body` matter for an empty body: in "%A", LF, "%B" the body begins at the
    // second "%", and stepping back would take the header's own line feed and put the end before
    // the start.
    if (end > body && text[end - 1] == '\n') --end;
    if (end > body && text[end - 1] == '\r') --end;
    return end;
}

// Byte offset after the first `count` characters of `text` (or its size).
std::size_t AfterCharacters(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    char32_t c = 0;
    // The count is in characters but `substr` needs bytes, so the offset is found by decoding
    // forward; a cut at byte 29 could split a multi-byte character.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) NextUtf8(text, pos, c);
    return pos;
}

std::string ListTextOf(std::string_view quotation)
{
    if (CharCount(quotation) <= kShortQuotation) return std::string(quotation);
    std::string_view head = quotation.substr(0, AfterCharacters(quotation, kListCut));
    // A CR wins even when a blank follows it, so a listed text stays within one line. "To be, or
    // not to be, that is the question" has 41 characters; the 29th is a blank, so it is listed as
    // "To be, or not to be, that is...". With neither CR nor blank all 29 characters stay.
    const std::size_t cr = head.rfind('\r');
    const std::size_t blank = cr != std::string_view::npos ? cr : head.rfind(' ');
    if (blank != std::string_view::npos) head = head.substr(0, blank);
    return std::string(head) + "...";
}

std::string_view LineWithoutEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

}  // namespace

bool IsQuotationLibrary(std::string_view bytes)
{
    return bytes.size() >= kQuotationSignature.size() &&
           SameText(bytes.substr(0, kQuotationSignature.size()), kQuotationSignature);
}

bool NextQuotationRecord(std::string_view text, std::size_t& at, QuotationRecord& record)
{
    if (at >= text.size()) return false;
    const std::size_t header = text.find_first_of(kRecordOrEnd, at);
    if (header == std::string_view::npos || text[header] != '%') {
        // `at` is left on the zero byte, so asking again answers false again instead of entering
        // the next library.
        at = header == std::string_view::npos ? text.size() : header;
        return false;
    }
    // A header may also end at "%" or the zero byte without a line feed; the body then begins on
    // that byte and is empty, and the next call still finds it.
    std::size_t lineEnd = text.find_first_of(std::string_view("\n%\0", 3), header + 1);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    record.header = header;
    record.title = LineWithoutEnd(text.substr(header + 1, lineEnd - header - 1));
    record.body = lineEnd < text.size() && text[lineEnd] == '\n' ? lineEnd + 1 : lineEnd;
    // For "%A\r\nkey\r\nText\r\n%" the header is 0, the title "A", the body 4 and its end 13, just
    // before the last CR LF.
    record.bodyEnd = BodyEnd(text, record.body);
    // Only the header is passed here; the next call skips the body while it looks for the next
    // "%". The body lies beyond the header, so a loop over the records always advances.
    at = record.body;
    return true;
}

std::string_view KeywordLine(std::string_view text, const QuotationRecord& record)
{
    const std::string_view body = text.substr(record.body, record.bodyEnd - record.body);
    return LineWithoutEnd(body.substr(0, body.find('\n')));
}

std::string_view QuotationText(std::string_view text, const QuotationRecord& record)
{
    const std::string_view body = text.substr(record.body, record.bodyEnd - record.body);
    const std::size_t lf = body.find('\n');
    return lf == std::string_view::npos ? std::string_view() : body.substr(lf + 1);
}

std::string RecordListText(std::string_view text, const QuotationRecord& record)
{
    if (!record.title.empty()) return std::string(record.title);
    const std::string_view quotation = QuotationText(text, record);
    return ListTextOf(quotation.empty() ? KeywordLine(text, record) : quotation);
}

// The view points into `text` and is valid only as long as that text is unchanged. An offset past
// the end gives an empty view, where `substr` would throw.
std::string_view QuotationWithLineEndsAt(std::string_view text, std::size_t body)
{
    if (body > text.size()) return {};
    QuotationRecord record;
    record.body = body;
    record.bodyEnd = BodyEnd(text, body);
    return QuotationText(text, record);
}

std::string QuotationAt(std::string_view text, std::size_t body)
{
    return WithoutCarriageReturns(QuotationWithLineEndsAt(text, body));
}

std::string QuotationMatchText(std::string_view body)
{
    std::string copy(body);
    // The replaced characters are all ASCII, so no byte of a longer UTF-8 character is touched.
    // Each becomes one blank: "Love, hope" is matched as "love  hope", with two blanks.
    for (char& c : copy) {
        switch (c) {
            case '.':
            case ',':
            case '!':
            case '?':
            case '"':
            case '\'':
            case '(':
            case ')':
            case '-':
            case '&':
            case ':':
            case ';':
            case '\r':
            case '\n': c = ' '; break;
            default: break;
        }
    }
    return AnsiLowerCase(copy);
}

std::string WithoutCarriageReturns(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::string ListKey(std::string_view text)
{
    return AnsiLowerCase(text);
}

int LoadedQuotations::Add(std::string_view fileBytes)
{
    if (!IsQuotationLibrary(fileBytes)) return -1;
    // The first line: signature, two characters, the name.
    std::size_t lineEnd = fileBytes.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos) lineEnd = fileBytes.size();
    // The minimum keeps the start from passing the line end when fewer than two characters follow
    // the signature; the name is then empty.
    const std::size_t nameStart = std::min(kQuotationSignature.size() + 2, lineEnd);
    const std::string name = FromCodePage(fileBytes.substr(nameStart, lineEnd - nameStart), CodePage::Cp1252);
    const std::string key = ListKey(name);
    // Names are compared before the table's limit is tested, so a library already loaded is found
    // even when the table is full.
    for (std::size_t i = 0; i < libraries_.size(); ++i)
        if (ListKey(libraries_[i].name) == key) return int(i);
    if (libraries_.size() >= kMaxQuotationLibraries) return -1;
    Library library;
    library.name = name;
    // The first line is measured after conversion because characters beyond ASCII grow in UTF-8:
    // 23 bytes ending in "Café" become 24. This must come before the text is appended, while its
    // size is still the library's start.
    library.begin = text_.size() + FromCodePage(fileBytes.substr(0, lineEnd), CodePage::Cp1252).size();
    text_ += FromCodePage(fileBytes, CodePage::Cp1252);
    library.end = text_.size();
    text_ += '\0';
    libraries_.push_back(library);
    return int(libraries_.size() - 1);
}

void LoadedQuotations::Clear()
{
    text_.clear();
    text_.shrink_to_fit();
    libraries_.clear();
}

bool VerseCollector::Add(std::string text, std::size_t position)
{
    if (!folded_.insert(ListKey(text)).second) return false;
    entries_.push_back({std::move(text), position});
    return true;
}

void VerseCollector::Clear()
{
    // Both go together; keys left behind would make later calls of Add refuse texts that are no
    // longer listed.
    entries_.clear();
    folded_.clear();
}

std::vector<VerseCollector::Entry> VerseCollector::Sorted() const
{
    // The keys are folded once, not at each comparison, and indices are sorted so that keys and
    // entries stay paired.
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(ListKey(entry.text));
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    for (std::size_t i : order) sorted.push_back(entries_[i]);
    return sorted;
}

void CollectVerses(const LoadedQuotations& loaded, int slot, SearchHandle network, VerseCollector& verses,
                   const std::function<bool()>& goOn)
{
    // This view is held for the whole pass, so `goOn` must not add to or clear `loaded`.
    const std::string_view text = loaded.text();
    for (std::size_t i = 0; i < loaded.libraries().size(); ++i) {
        if (slot >= 0 && std::size_t(slot) != i) continue;
        std::size_t at = loaded.libraries()[i].begin;
        QuotationRecord record;
        while (NextQuotationRecord(text, at, record)) {
            // Without a network the match text is never built.
            if (!network ||
                SearchMatchesText(network, QuotationMatchText(text.substr(record.body, record.bodyEnd - record.body))))
                verses.Add(RecordListText(text, record), record.body);
            // Records that did not match or were listed already count here too. Stopping keeps the
            // verses collected so far.
            if (goOn && !goOn()) return;
        }
    }
}

bool IsQuotationFileName(const std::string& name)
{
    // The length test also keeps the subtraction from wrapping; a bare ".qnv" is refused.
    return name.size() > 4 && SameText(std::string_view(name).substr(name.size() - 4), ".qnv");
}

std::vector<std::string> FindQuotationFiles(const QuotationSources& sources, const std::string& libraryPath)
{
    std::vector<std::string> files;
    // The order of folders matters to a caller that loads in it: of two libraries with the same
    // name, LoadedQuotations keeps the first.
    graphicsbrowser::AddFolderFiles(
        IncludeTrailingPathDelimiter(sources.programFolder) + "LIBS", IsQuotationFileName, files);
    for (const std::string& folder : graphicsbrowser::LibraryPathFolders(libraryPath))
        graphicsbrowser::AddFolderFiles(folder, IsQuotationFileName, files);
    for (char letter : sources.cdDrives)
        graphicsbrowser::AddFolderFiles(std::string(1, letter) + ":\\LIBS", IsQuotationFileName, files);
    return files;
}

}  // namespace quotarium
