#pragma once
// The Quotarium's quotation libraries apart from its window: a library
// file's signature and display name, its records (title, keyword line,
// quotation), the text each record is listed by, the text handed back, the
// text its keywords are matched in, and the table of loaded libraries.
//
// A library file is Windows 1252 text whose lines end with CR LF:
//   "Quotes and Verses" (any case), two characters, the display name, CR LF;
//   then records, each "%" + an optional title + CR LF, a keyword line and
//   the quotation's lines. "%" occurs nowhere else in the records.
//
// Contract:
// - A file is converted to UTF-8 once, when it is loaded. All loaded
//   libraries lie in one text (`LoadedQuotations::text`), each ended by a
//   zero byte; a record's position is the offset of its body in that text,
//   which is what the verse list's entries carry.
// - A record's body runs from the end of its header line to the next "%"
//   without the line end before it; the last record's runs to the end of its
//   file (a zero byte in a file ends it there too).
// - Bodies are matched and listed whole, however long they are.
// - At most kMaxQuotationLibraries are loaded; further ones are skipped
//   (Add answers -1), a library whose name (without regard to case) is loaded
//   already is not loaded again (Add answers that library's slot).

#include "platform/keyword/KeywordSearch.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quotarium {

constexpr std::size_t kMaxQuotationLibraries = 15;
inline constexpr std::string_view kQuotationSignature = "Quotes and Verses";
// An untitled record's list text: a quotation longer than this is cut.
constexpr std::size_t kShortQuotation = 32, kListCut = 29;

// Whether the bytes begin with the signature (without regard to case).
bool IsQuotationLibrary(std::string_view bytes);

struct QuotationRecord {
    std::size_t header = 0;  // its "%"
    std::string_view title;  // empty for a record without title
    std::size_t body = 0, bodyEnd = 0;
};

// The next record of a library from `at` up to the end of its file (the
// zero byte that ends it in the loaded text, or the end of `text`); false
// when there is none. `at` moves past the record.
bool NextQuotationRecord(std::string_view text, std::size_t& at, QuotationRecord& record);

// The body's first line (without its line end) and the quotation after it
// (empty when the keyword line has no line feed).
std::string_view KeywordLine(std::string_view text, const QuotationRecord& record);
std::string_view QuotationText(std::string_view text, const QuotationRecord& record);

// What the verse list shows: the title; else the quotation when it has at
// most 32 characters; else its first 29 characters, cut at the last CR among
// them, else at the last blank among them, and "...". A record without
// quotation text is listed by its keyword line the same way.
std::string RecordListText(std::string_view text, const QuotationRecord& record);

// The quotation of the record whose body begins at `body` (an entry's
// position), with every carriage return taken out: the text OK hands back.
std::string QuotationAt(std::string_view text, std::size_t body);
// The same with its carriage returns: what the text pane shows.
std::string_view QuotationWithLineEndsAt(std::string_view text, std::size_t body);

// The text a body's keywords are matched in: . , ! ? " ' ( ) - & : ; CR and
// LF made blanks, letters lower-cased.
std::string QuotationMatchText(std::string_view body);

std::string WithoutCarriageReturns(std::string_view text);

// The loaded libraries.
class LoadedQuotations {
public:
    struct Library {
        std::string name;
        std::size_t begin = 0;  // its first record is searched from here (after its first line)
        std::size_t end = 0;    // its zero byte
    };

    // Loads a file's bytes: the slot of the library (new, or loaded before
    // under its name), or -1 when it is no quotation library or the table is full.
    int Add(std::string_view fileBytes);
    void Clear();

    const std::string& text() const { return text_; }
    const std::vector<Library>& libraries() const { return libraries_; }

private:
    std::string text_;
    std::vector<Library> libraries_;
};

// The verse list being built: entries in the order found, each list text
// once without regard to case (the first one kept).
class VerseCollector {
public:
    struct Entry {
        std::string text;
        std::size_t position = 0;
    };
    // False when an entry with the same text (without regard to case) is there.
    bool Add(std::string text, std::size_t position);
    std::size_t size() const { return entries_.size(); }
    // In the order found.
    const std::vector<Entry>& entries() const { return entries_; }
    void Clear();
    // The entries in the list's order (without regard to case, ties in the order found).
    std::vector<Entry> Sorted() const;

private:
    std::vector<Entry> entries_;
    std::unordered_set<std::string> folded_;
};

// The key the verse and library lists compare by.
std::string ListKey(std::string_view text);

// One pass over the loaded libraries: every library when `slot` is -1, else
// that one; with a network (non-zero) the records whose body matches it
// (QuotationMatchText), without one every record; each list text once.
// `goOn` is asked after every record; false ends the pass there.
void CollectVerses(const LoadedQuotations& loaded, int slot, SearchHandle network, VerseCollector& verses,
                   const std::function<bool()>& goOn = {});

// ---- finding the files ----

struct QuotationSources {
    std::string programFolder;  // "C:\PROGRAM\" (with its trailing separator)
    std::string cdDrives;       // the CD-ROM drives' letters
};
// The quotation files (*.QNV, any case) to load, each folder's in name order:
// the program folder's LIBS, the folders of the "Library Path" value
// (`libraryPath`, read and never written here), each CD-ROM drive's "X:\LIBS".
std::vector<std::string> FindQuotationFiles(const QuotationSources& sources, const std::string& libraryPath);
bool IsQuotationFileName(const std::string& name);

}  // namespace quotarium
