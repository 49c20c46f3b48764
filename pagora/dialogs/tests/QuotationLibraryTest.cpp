// The Quotarium's quotation files: the signature, display names, the records
// of a file with their titles, keyword lines and quotations (the last one to
// the end of its file), the list texts, the text handed back and matched,
// Windows 1252 letters, and the table of at most fifteen libraries.

#include "pagora/dialogs/QuotationLibrary.h"
#include "platform/keyword/KeywordSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quotarium;
using namespace std::string_literals;

namespace {

// Builds quotation files as strings, adds them to a LoadedQuotations and checks the records found
// in its text. This helper puts the signature line before the given records. Add returns the
// library's slot, whose begin is an offset into one text shared by the loaded libraries;
// NextQuotationRecord walks on from there, and the other functions take the record or its body
// offset. The records are views into that text, so the LoadedQuotations must stay alive and
// unchanged while they are used. Input is Windows 1252, and names and texts come out as UTF-8.
std::string Library(const std::string& name, const std::string& records)
{
    return "Quotes and Verses, " + name + "\r\n" + records;
}

struct Read {
    std::string title, keywords, quotation, list;
};

// Copies each part into a string of its own, so the result stays valid after the loaded text is
// gone.
std::vector<Read> ReadAll(const LoadedQuotations& loaded, int slot)
{
    std::vector<Read> out;
    const std::string_view text = loaded.text();
    std::size_t at = loaded.libraries()[std::size_t(slot)].begin;
    QuotationRecord record;
    // The position is both input and output: each call moves it past the record found, and false
    // ends the walk at the end of this library.
    while (NextQuotationRecord(text, at, record))
        out.push_back({std::string(record.title),
                       std::string(KeywordLine(text, record)),
                       std::string(QuotationText(text, record)),
                       RecordListText(text, record)});
    return out;
}

std::vector<Read> ReadRecords(const std::string& records)
{
    LoadedQuotations loaded;
    const int slot = loaded.Add(Library("Test", records));
    EXPECT_EQ(slot, 0);
    return ReadAll(loaded, slot);
}

}  // namespace

TEST(QuotationLibrary, SignatureAndDisplayName)
{
    // The signature is matched without regard to case, and the commas, dashes or blanks after it
    // are dropped before the name, which runs to the line end or the end of the file. "Quotes and
    // Verse" is one letter short and is refused. The bytes e9, 93 and 94 become é and the curly
    // quotes.
    struct Case {
        std::string bytes;
        int slot;
        std::string name;
    } cases[] = {
        {"Quotes and Verses, Quotarium Classics\r\n%\r\nk\r\nq", 0, "Quotarium Classics"},
        {"QUOTES AND VERSES--Shouted\r\n", 0, "Shouted"},
        {"quotes and verses  lower\n%x", 0, "lower"},
        {"Quotes and Verses, no line end", 0, "no line end"},
        {"Quotes and Verses", 0, ""},
        {"Quotes and Verse", -1, ""},
        {"Quotations and Verses, Other\r\n", -1, ""},
        {"", -1, ""},
        {"Quotes and Verses, Caf\xe9 \x93Quotes\x94\r\n", 0, "Café “Quotes”"},
    };
    for (const Case& c : cases) {
        // A new table for each case, so an accepted file gets slot 0.
        LoadedQuotations loaded;
        EXPECT_EQ(loaded.Add(c.bytes), c.slot) << c.bytes;
        if (c.slot >= 0) {
            EXPECT_EQ(loaded.libraries()[0].name, c.name) << c.bytes;
        }
    }
}

TEST(QuotationLibrary, RecordsOfAFile)
{
    // A "%" at the start of a line opens a record and the rest of that line is its title, the next
    // line holds the keywords, and what follows is the quotation. The line end before the next "%"
    // belongs to neither record, while line ends inside a quotation are kept.
    const std::vector<Read> read =
        ReadRecords("ignored before the first record\r\n"
                    "%Friendship\r\nfriend loyal\r\nA friend is one soul.\r\nIn two bodies.\r\n"
                    "%\r\nwork\r\nWork is love made visible.\r\n"
                    "%\r\nonly keywords\r\n"
                    "%Last\r\nend\r\nThe last one runs\r\nto the end of the file");
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].title, "Friendship");
    EXPECT_EQ(read[0].keywords, "friend loyal");
    EXPECT_EQ(read[0].quotation, "A friend is one soul.\r\nIn two bodies.");
    EXPECT_EQ(read[1].title, "");
    EXPECT_EQ(read[1].quotation, "Work is love made visible.");
    EXPECT_EQ(read[2].keywords, "only keywords");
    EXPECT_EQ(read[2].quotation, "");
    EXPECT_EQ(read[3].quotation, "The last one runs\r\nto the end of the file");
}

TEST(QuotationLibrary, FilesOfOddShapes)
{
    // Only a following record takes the last line end off a quotation, so the final one keeps its
    // "\r\n". A zero byte ends the text; the s suffix on that literal is needed to carry the bytes
    // behind the zero into the string.
    struct Case {
        std::string records;
        std::size_t count;
        std::string lastQuotation;
    } cases[] = {
        {"", 0, ""},
        {"no record at all\r\n", 0, ""},
        {"%", 1, ""},
        {"%Title only", 1, ""},
        {"%\r\n", 1, ""},
        {"%\nunix\nline ends\n%\nk\nq", 2, "q"},
        {"%\r\nk\r\nends with a line end\r\n", 1, "ends with a line end\r\n"},
        {"%\r\nk\r\nq\r\n%\r\n%\r\n", 3, ""},
        {"%\r\nk\r\ncut by a zero\0%\r\nk\r\nunseen"s, 1, "cut by a zero"},
    };
    for (const Case& c : cases) {
        const std::vector<Read> read = ReadRecords(c.records);
        EXPECT_EQ(read.size(), c.count) << c.records;
        // Calling back() on an empty vector is undefined, so files without records are checked by
        // their count alone.
        if (!read.empty()) {
            EXPECT_EQ(read.back().quotation, c.lastQuotation) << c.records;
        }
    }
}

TEST(QuotationLibrary, ListTexts)
{
    // A text cut after 29 characters and given three dots is 32 long, the same length up to which
    // a text is listed whole. In "The quick brown fox jumps over the lazy dog" the first 29
    // characters end in "ove", so the cut goes back to the blank after "jumps".
    struct Case {
        std::string record, list;
    } cases[] = {
        // titled: the title, even for a short quotation
        {"%Patience\r\nk\r\nWait.", "Patience"},
        // 40 characters, no CR or blank in the first 29: those 29 and "..."
        {"%\r\nk\r\nAbcdefghijklmnopqrstuvwxyz0123456789ABCD", "Abcdefghijklmnopqrstuvwxyz012..."},
        // at most 32 characters: whole
        {"%\r\nk\r\nExactly thirty-two characters!!", "Exactly thirty-two characters!!"},
        {"%\r\nk\r\nShort.", "Short."},
        // cut at the last blank among the first 29
        {"%\r\nk\r\nThe quick brown fox jumps over the lazy dog", "The quick brown fox jumps..."},
        // a carriage return among the first 29 wins over a later blank
        {"%\r\nk\r\nRoses are red,\r\nviolets are blue, sugar", "Roses are red,..."},
        // characters, not bytes: 29 letters with marks
        {"%\r\nk\r\n\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9"
         "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9",
         "ééééééééééééééééééééééééééééé..."},
        // no quotation text: the keyword line
        {"%\r\nlonely keyword line", "lonely keyword line"},
    };
    for (const Case& c : cases) {
        const std::vector<Read> read = ReadRecords(c.record);
        ASSERT_EQ(read.size(), 1u) << c.record;
        EXPECT_EQ(read[0].list, c.list) << c.record;
    }
}

TEST(QuotationLibrary, TextHandedBackAndShown)
{
    LoadedQuotations loaded;
    loaded.Add(Library("One", "%\r\nk\r\nFirst line,\r\nsecond line.\r\n%Next\r\nk\r\nLast,\r\nto the end"));
    loaded.Add(Library("Two", "%\r\nk\r\nOf the second library"));
    const std::string_view text = loaded.text();
    // The bodies' offsets count from the start of the joined text, so those of the second library
    // can be used in the same way as those of the first.
    std::vector<std::size_t> positions;
    for (const auto& library : loaded.libraries()) {
        std::size_t at = library.begin;
        QuotationRecord record;
        while (NextQuotationRecord(text, at, record)) positions.push_back(record.body);
    }
    ASSERT_EQ(positions.size(), 3u);
    // The first function returns the text with its carriage returns, the second turns each "\r\n"
    // into a single "\n".
    EXPECT_EQ(QuotationWithLineEndsAt(text, positions[0]), "First line,\r\nsecond line.");
    EXPECT_EQ(QuotationAt(text, positions[0]), "First line,\nsecond line.");
    EXPECT_EQ(QuotationAt(text, positions[1]), "Last,\nto the end");  // not into the next library
    EXPECT_EQ(QuotationAt(text, positions[2]), "Of the second library");
    // An offset beyond the end gives an empty text instead of reading outside it.
    EXPECT_EQ(QuotationAt(text, text.size() + 5), "");
}

TEST(QuotationLibrary, MatchText)
{
    // Each punctuation mark and line end character becomes one blank, with no merging: the eight
    // marks after "now" and the two characters of the line end give the ten blanks.
    EXPECT_EQ(QuotationMatchText("Stop! \"Don't\" (now)-&:;.,?\r\nGo"),
              "stop   don t   now" + std::string(10, ' ') + "go");
    EXPECT_EQ(QuotationMatchText("CAFÉ"), "café");
    // The query as typed: "Stop" finds "stop" through the matcher's case rule.
    ScopedSearchNetwork network("Stop AND Go");
    // The full stop and line end become blanks, which leaves "stop" and "go" as separate words;
    // "stopgo" below is one word and matches neither.
    EXPECT_TRUE(network.Matches(QuotationMatchText("stop.\r\nGo!")));
    EXPECT_FALSE(network.Matches(QuotationMatchText("stopgo")));
}

TEST(QuotationLibrary, LongBodiesAreListedAndMatchedWhole)
{
    // The only word searched for stands behind 3000 other characters, so any shortening on the way
    // would lose it.
    std::string quotation(3000, 'x');
    quotation += " needle";
    LoadedQuotations loaded;
    loaded.Add(Library("Long", "%Long\r\nk\r\n" + quotation));
    const std::string_view text = loaded.text();
    std::size_t at = loaded.libraries()[0].begin;
    QuotationRecord record;
    ASSERT_TRUE(NextQuotationRecord(text, at, record));
    EXPECT_EQ(QuotationAt(text, record.body), quotation);
    ScopedSearchNetwork network("needle");
    // The match takes the record's body from its start to bodyEnd, not the shortened text of the
    // list.
    EXPECT_TRUE(network.Matches(QuotationMatchText(text.substr(record.body, record.bodyEnd - record.body))));
}

TEST(QuotationLibrary, AtMostFifteenLibrariesEachNameOnce)
{
    LoadedQuotations loaded;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(loaded.Add(Library("Lib " + std::to_string(i), "%\r\nk\r\nq")), i);
    // The table is already full here, yet a known name still returns its old slot, so names are
    // compared before the room is checked.
    EXPECT_EQ(loaded.Add(Library("Lib 0", "%\r\nk\r\nagain")), 0);   // a name loaded before
    EXPECT_EQ(loaded.Add(Library("LIB 7", "%\r\nk\r\nagain")), 7);   // without regard to case
    EXPECT_EQ(loaded.Add(Library("Sixteenth", "%\r\nk\r\nq")), -1);  // the table is full
    EXPECT_EQ(loaded.libraries().size(), 15u);
    // Clearing drops the text and the table together, so the library refused before now gets slot
    // 0.
    loaded.Clear();
    EXPECT_TRUE(loaded.text().empty());
    EXPECT_EQ(loaded.Add(Library("Sixteenth", "%\r\nk\r\nq")), 0);
}

TEST(QuotationLibrary, VerseListKeepsTheFirstOfEachText)
{
    VerseCollector verses;
    EXPECT_TRUE(verses.Add("Wisdom", 10));
    EXPECT_TRUE(verses.Add("apple", 20));
    // A text differing only in case is refused, and the entry keeps the position of the first, 10.
    // Accented letters are folded as well, as with "émile" below.
    EXPECT_FALSE(verses.Add("WISDOM", 30));
    EXPECT_TRUE(verses.Add("Zebra", 40));
    EXPECT_TRUE(verses.Add("Émile", 50));
    EXPECT_FALSE(verses.Add("émile", 60));
    const auto sorted = verses.Sorted();
    ASSERT_EQ(sorted.size(), 4u);
    // Sorting ignores case; by byte value the capitals of "Wisdom" and "Zebra" would come before
    // "apple".
    EXPECT_EQ(sorted[0].text, "apple");
    EXPECT_EQ(sorted[1].text, "Wisdom");
    EXPECT_EQ(sorted[1].position, 10u);
    EXPECT_EQ(sorted[2].text, "Zebra");
}
