// The writer byte for byte: the empty document, paragraphs and runs, the
// tables in their order, characters of code page 1252 and beyond, the
// symbol font's name, long runs in pieces, and a short write.
#include <gtest/gtest.h>

#include <string>

#include "pagora/CT/SCAPPTEX.h"
#include "pagora/Lib/SCATOMTB.h"
#include "pagora/Rtf/RtfWriter.h"
#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"

namespace {

// Write takes what fits and returns that count; a count below the one asked for is how the emitter
// learns of a failure.
struct Output {
    std::string bytes;
    int32_t room = 1 << 30;  // bytes it takes before it writes short
    static int32_t Write(void* context, const char* data, int32_t count)
    {
        auto* out = static_cast<Output*>(context);
        const int32_t n = std::min(count, out->room);
        out->bytes.append(data, static_cast<size_t>(n));
        out->room -= n;
        return n;
    }
};

class RtfWriterTest : public ::testing::Test {
protected:
    scSpecManager fManager;
    scAtomTable fAtoms;
    stAppText fText;
    Output fOut;

    TypeSpec Derive(const TypeSpec& from, std::vector<scSpecEntry> entries)
    {
        scSpecEntryList list;
        for (const scSpecEntry& e : entries) list.Add(e);
        return AsSpec(from)->Derive(list);
    }
    // The output is appended to fOut, which is not emptied first, so a second call in the same
    // test would return both documents in a row.
    std::string Write()
    {
        rtfEmitter emitter(&fOut, Output::Write);
        rtfWriter writer(&fManager, &fAtoms, &emitter, &fText);
        writer.Run();
        fSucceeded = emitter.Succeeded();
        return fOut.bytes;
    }
    // The body: what follows the info group and the document properties.
    std::string Body(const std::string& rtf)
    {
        const size_t info = rtf.find("{\\info{\\title RTF Export}}");
        // The title group is 26 characters long, so the search starts just behind it. The first
        // closing brace from there ends the document properties, which holds only while that group
        // has no groups inside it.
        const size_t props = rtf.find('}', info + 26);
        return rtf.substr(props + 1);
    }
    // The paragraph and its characters share one spec; a test that needs runs of other specs calls
    // NewParagraph and AppendChar itself.
    void Paragraph(const TypeSpec& spec, const std::u16string& text)
    {
        fText.NewParagraph(spec);
        for (char16_t c : text) fText.AppendChar(c, spec);
    }
    bool fSucceeded = false;
};

// The default record's properties as the style reference of a paragraph spec.
const char kParaProps[] = "\\ql\\sl240\\sb120\\nowidctlpar\\hyphpar0";
// Kept apart from the paragraph's properties because tests with several colours need another \cf
// after the same paragraph part. \fs counts half points, so 20 is 10 points.
const char kCharProps[] = "\\fs20\\f0\\cf0\\kerning0\\lang1033";

TEST_F(RtfWriterTest, AnEmptyTextIsTheHeaderTablesAndInfoOnly)
{
    EXPECT_EQ(Write(), "{\\rtf1\\ansi{\\fonttbl}\n{\\colortbl}{\\stylesheet}{\\info{\\title RTF Export}}}");
    EXPECT_TRUE(fSucceeded);
}

TEST_F(RtfWriterTest, AParagraphInItsOwnSpecHasNoInnerGroups)
{
    Paragraph(fManager.GetRoot(), u"Hi");
    const std::string rtf = Write();
    // 81 is the length of the expected text, up to the brace that closes the colour table; the two
    // have to change together.
    EXPECT_EQ(rtf.substr(0, 81),
              "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Times New Roman;}\n}\n"
              "{\\colortbl\\red0\\green0\\blue0;\n}");
    EXPECT_NE(rtf.find(std::string("{\\stylesheet{\\s0 ") + kParaProps + kCharProps +
                       "\\sbasedon222\\snext0 Para Style 0;}\n}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\info{\\title RTF Export}}{\\deflang1033\\hyphcaps0\\hyphconsec2\\deftab720}"),
              std::string::npos)
        << rtf;
    // The last two braces close the paragraph's group and then the document.
    EXPECT_EQ(Body(rtf), std::string("{\\s0 ") + kParaProps + kCharProps + " Hi\n\\par }}");
}

TEST_F(RtfWriterTest, ARunOfAnotherSpecIsItsOwnGroupAndColoursGoLastFoundFirst)
{
    const TypeSpec root = fManager.GetRoot();
    // The colour has red in its low byte, so 0x0000ff is pure red, and the style value 2 comes out
    // as \b.
    const TypeSpec red = Derive(root, {scSpecEntry(SpecTag("gcol"), 0x0000ff), scSpecEntry(SpecTag("gfns"), 2)});
    fText.NewParagraph(root);
    fText.AppendChar('a', root);
    fText.AppendChar('b', red);
    fText.AppendChar('c', root);
    const std::string rtf = Write();
    EXPECT_NE(rtf.find("{\\colortbl\\red255\\green0\\blue0;\n\\red0\\green0\\blue0;\n}"), std::string::npos)
        << "the colour found last is first: " << rtf;
    // The numbers follow the order of output: red, found last, is \cf0 and the root's black
    // becomes \cf1, even in the paragraph that was met first.
    EXPECT_EQ(Body(rtf),
              std::string("{\\s0 ") + kParaProps + "\\fs20\\f0\\cf1\\kerning0\\lang1033 a" +
                  "{\\cs1 \\fs20\\f0\\cf0\\b\\kerning0\\lang1033 b}{\\cs2 \\fs20\\f0\\cf1\\kerning0\\lang1033 c}"
                  "\n\\par }}")
        << "the root's run after the red one is a kind-1 style of its own";
}

TEST_F(RtfWriterTest, CharactersOf1252AndBeyond)
{
    Paragraph(fManager.GetRoot(), u"é\t\u00a0č—Ð\\{}\x1a\x1b\x0a\x08€ƒ");
    EXPECT_EQ(Body(Write()),
              std::string("{\\s0 ") + kParaProps + kCharProps +
                  " \\'e9{\\tab}{\\~}\\u269\\'3f\\'97\\'d0\\\\\\{\\}{\\_}{\\-}{\\line}\\'80\\'83\n\\par }}");
}

TEST_F(RtfWriterTest, FontsNamedAfterTheSymbolSetAreTheSymbolFont)
{
    const TypeSpec root = fManager.GetRoot();
    // The first two names differ in case and in their endings and still both become the symbol
    // font. They are not merged: each keeps its own number, given in order of discovery, while the
    // table lists the highest number first.
    for (const char* name : {"User", "USERSETx", "Arial"}) {
        const TypeSpec s = Derive(root, {scSpecEntry::Font(SpecTag("gfon"), fAtoms.InternBytes(name))});
        Paragraph(s, u"x");
    }
    const std::string rtf = Write();
    EXPECT_NE(
        rtf.find("{\\fonttbl{\\f2\\fnil Arial;}\n{\\f1\\fnil Nesbrik Symbols;}\n{\\f0\\fnil Nesbrik Symbols;}\n}"),
        std::string::npos)
        << "reverse order of discovery: " << rtf;
}

TEST_F(RtfWriterTest, LongRunsGoOutIn896BytePieces)
{
    const TypeSpec root = fManager.GetRoot();
    const TypeSpec bold = Derive(root, {scSpecEntry(SpecTag("gfns"), 2)});
    fText.NewParagraph(root);
    for (int i = 0; i < 1000; ++i) fText.AppendChar('x', bold);
    struct Counting {
        std::vector<int32_t> pieces;
        static int32_t Write(void* c, const char*, int32_t n)
        {
            static_cast<Counting*>(c)->pieces.push_back(n);
            return n;
        }
    } counting;
    rtfEmitter emitter(&counting, Counting::Write);
    rtfWriter(&fManager, &fAtoms, &emitter, &fText).Run();
    // The 1,000 characters are split into a piece of 896 and one of 104.
    EXPECT_NE(std::find(counting.pieces.begin(), counting.pieces.end(), 896), counting.pieces.end());
    const std::string rtf = Write();
    const std::string body = Body(rtf);
    EXPECT_EQ(body.find("{\\cs1 "), std::string::npos) << "the first piece's style stands at paragraph level";
    // The thousand letters stand in one unbroken row: the second piece continues the first without
    // naming the style again.
    EXPECT_NE(
        body.find(
            "\\nowidctlpar\\hyphpar0\\fs20\\f0\\cf0\\kerning0\\lang1033 \\cs1 \\fs20\\f0\\cf0\\b\\kerning0\\lang1033 " +
            std::string(1000, 'x') + "\n\\par }}"),
        std::string::npos)
        << body;
}

TEST_F(RtfWriterTest, AShortWriteIsNoticed)
{
    Paragraph(fManager.GetRoot(), u"Hello");
    // The header up to the end of the colour table already takes 81 bytes, so the output runs out
    // of room in the stylesheet, well before the paragraph. Run still returns normally; only the
    // emitter's Succeeded tells of the loss.
    fOut.room = 100;
    Write();
    EXPECT_FALSE(fSucceeded);
    EXPECT_EQ(fOut.bytes.size(), 100u - 0u + 0u) << "nothing after the write that fell short";
}

}  // namespace
