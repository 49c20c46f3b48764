// Fuzz target: RTF of any bytes imported through the text interchange (the
// lexer, the reader with its tables and formatting words, the application
// text). A damaged file must end in the reader's error or the unbalanced
// brace, never a crash, a leak or a hang; a text that imports must export,
// and what it exports must import again to the same paragraphs.
//
// The replay (CTest) also checks that the seed corpus (RTF that LibreOffice
// Writer, pandoc and this program wrote, and damaged files) reaches every
// kind of record: fonts, colours, styles, text, characters by number,
// paragraph marks, skipped groups, each reader error and the unbalanced brace.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "pagora/Rtf/RtfKeywords.h"
#include "pagora/text/TextInterchange.h"
#include "platform/mfc/File.h"

namespace {

enum Kind { kFont, kColor, kStyle, kText, kWide, kParagraph, kOptional, kTableError, kUnbalanced, kRoundTrip };
const char* const kKindNames[] = {"a font entry",
                                  "a colour entry",
                                  "a style entry",
                                  "text",
                                  "a character by number",
                                  "a paragraph mark",
                                  "a \\* group",
                                  "a table error",
                                  "an unbalanced brace",
                                  "a text exported and read again"};

std::set<int>& Reached()
{
    static std::set<int> kinds;
    return kinds;
}

class NotingInterchange : public CBTextInterchange {
public:
    void Font(const rtfFont& f) override
    {
        Reached().insert(kFont);
        CBTextInterchange::Font(f);
    }
    void Color(const rtfColor& c) override
    {
        Reached().insert(kColor);
        CBTextInterchange::Color(c);
    }
    void Style(const rtfStyle& s) override
    {
        Reached().insert(kStyle);
        CBTextInterchange::Style(s);
    }
    void Text(const char* t) override
    {
        Reached().insert(kText);
        CBTextInterchange::Text(t);
    }
    void WideChar(uint16_t ch) override
    {
        Reached().insert(kWide);
        CBTextInterchange::WideChar(ch);
    }
    void SpecialChar(const int32_t* code) override
    {
        Reached().insert(*code == rtfPar ? kParagraph : *code == rtfOptDest ? kOptional : kText);
        CBTextInterchange::SpecialChar(code);
    }
};

// The paragraphs' characters as an export carries them: the codes RTF has
// no spelling for are left out, the fixed spaces are blanks.
std::vector<std::u16string> Paragraphs(CBTextInterchange& x)
{
    std::vector<std::u16string> out;
    stAppText* text = x.GetTextForReading();
    TypeSpec spec;
    while (text->NextParagraph(spec) >= 0) {
        std::u16string p;
        text->RewindChars();
        uint16_t ch;
        TypeSpec s;
        while (text->NextChar(ch, s) > 0) {
            if (ch == 8 || ch == 11 || ch == 12 || ch == 13 || ch == 15 || (ch >= 17 && ch <= 22)) continue;
            // The fixed spaces are blanks, the en and em spaces too once read back.
            if (ch == 23 || ch == 24 || ch == 25 || ch == 28 || ch == 29 || ch == 30 || ch == 31) ch = ' ';
            p += char16_t(ch);
        }
        out.push_back(p);
    }
    // Every paragraph goes out with its mark, so an import ends in an empty one.
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// Standard output is closed while the reader counts unknown words there.
class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        fSaved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        dup2(fSaved, 1);
        close(fSaved);
    }

private:
    int fSaved;
};

bool Import(CBTextInterchange& x, const void* data, std::size_t size)
{
    QuietOutput quiet;
    CMemFile file(data, static_cast<UINT>(size));
    try {
        x.ImportRTF(file);
        return true;
    } catch (rtfErrorCodes) {
        Reached().insert(kTableError);
    } catch (int) {
        Reached().insert(kUnbalanced);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NotingInterchange first;
    if (!Import(first, data, size)) return 0;
    const std::vector<std::u16string> read = Paragraphs(first);
    CBTextInterchange out(first.GetSpecManager());
    AppendAppText(*out.GetText(), *first.GetText());
    CMemFile file;
    if (!out.ExportRTF(file)) {
        std::fprintf(stderr, "an export into memory failed\n");
        std::abort();
    }
    CBTextInterchange again;
    if (!Import(again, file.GetData(), file.GetLength())) {
        std::fprintf(stderr, "an exported text does not import\n");
        std::abort();
    }
    if (const std::vector<std::u16string> back = Paragraphs(again); back != read) {
        std::fprintf(stderr, "an exported text imports as another text\n");
        for (size_t i = 0; i < std::max(back.size(), read.size()); ++i) {
            std::fprintf(stderr, "paragraph %zu:", i);
            for (char16_t c : i < read.size() ? read[i] : u"") std::fprintf(stderr, " %x", unsigned(c));
            std::fprintf(stderr, "\n     again:");
            for (char16_t c : i < back.size() ? back[i] : u"") std::fprintf(stderr, " %x", unsigned(c));
            std::fprintf(stderr, "\n");
        }
        std::fwrite(file.GetData(), 1, file.GetLength(), stderr);
        std::abort();
    }
    Reached().insert(kRoundTrip);
    return 0;
}

extern "C" int DeskFuzzReplayCheck()
{
    int missing = 0;
    for (int kind = kFont; kind <= kRoundTrip; ++kind)
        if (!Reached().count(kind)) {
            std::fprintf(stderr, "no input of the corpus reached %s\n", kKindNames[kind]);
            ++missing;
        }
    return missing;
}
