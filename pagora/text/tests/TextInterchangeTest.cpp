// The text interchange: RTF from a memory file into the application text
// (paragraph marks, special characters, what an exception leaves), the text
// out as RTF and a short write, and a story's text out and in again.
#include <gtest/gtest.h>

#include <string>

#include "pagora/Specmgr/Spec.h"
#include "pagora/text/TextInterchange.h"
#include "pagora/text/tests/StoryEditFixture.h"
#include "platform/mfc/File.h"

using namespace text_testing;

namespace {

// A paragraph as read back, with one entry in charSpecs for each character of text, so the same
// index serves both.
struct ImportedPara {
    std::u16string text;
    TypeSpec spec;
    std::vector<TypeSpec> charSpecs;
};

std::vector<ImportedPara> Paragraphs(CBTextInterchange& x)
{
    std::vector<ImportedPara> out;
    stAppText* text = x.GetTextForReading();
    TypeSpec spec;
    // The walk has two levels: a paragraph is fetched with its spec, its characters are rewound,
    // and they are then read until none is left. An empty paragraph gives an entry with no
    // characters.
    while (text->NextParagraph(spec) >= 0) {
        ImportedPara p{u"", spec, {}};
        text->RewindChars();
        uint16_t ch;
        TypeSpec s;
        while (text->NextChar(ch, s) > 0) p.text += char16_t(ch), p.charSpecs.push_back(s);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<ImportedPara> Import(CBTextInterchange& x, const std::string& rtf)
{
    // The file reads straight from the string's buffer, which therefore must stay alive until the
    // import has finished.
    CMemFile file(rtf.data(), static_cast<UINT>(rtf.size()));
    EXPECT_TRUE(x.ImportRTF(file));
    return Paragraphs(x);
}

scSpecRecord RecordOf(const TypeSpec& spec)
{
    scSpecRecord r;
    spec.ptr()->GetSpecRecord(r, 0);
    return r;
}

TEST(TextInterchange, ParagraphMarksAndSpecialCharacters)
{
    CBTextInterchange x;
    // The centring comes after the first paragraph mark, so it applies from the second paragraph
    // on.
    const auto paras = Import(x,
                              "{\\rtf1{\\colortbl;\\red255\\green255\\blue255;}a\\par\\qc\\par "
                              "\\emdash\\endash\\emspace\\enspace\\lquote\\rquote\\ldblquote\\rdblquote\\bullet"
                              "\\tab\\line\\~\\_\\-\\|\\cell\\row\\page{\\cf1 white}{\\v hidden}last}");
    ASSERT_EQ(paras.size(), 4u);
    EXPECT_EQ(paras[0].text, u"a");
    EXPECT_EQ(paras[1].text, u"");
    EXPECT_EQ(RecordOf(paras[1].spec).fAlignment, kAlignCentred)
        << "an empty paragraph takes the spec in force at the second mark";
    // The expected text follows the order of the control words. A cell end becomes a tab and a row
    // end a line break, while the page break ends the paragraph, which is why a fourth one
    // follows.
    EXPECT_EQ(paras[2].text, std::u16string(u"--  \u2018\u2019\u201c\u201d\u2022\t\n\u00a0\x1a\x1b|\t\n"));
    EXPECT_EQ(paras[3].text, u"whitelast") << "white text stays; hidden text goes";
    EXPECT_EQ(RecordOf(paras[3].charSpecs[0]).fColor, 0xffffff);
    EXPECT_EQ(RecordOf(paras[3].spec).fAlignment, kAlignCentred)
        << "a text that ends without a mark keeps its last paragraph in the spec of its first characters";
    EXPECT_EQ(Paragraphs(x).size(), 4u) << "reading again starts at the first paragraph";
}

TEST(TextInterchange, CharactersThroughCodePage1252AndByNumber)
{
    CBTextInterchange x;
    // Three routes lead to a character: a hex escape or a raw byte goes through code page 1252,
    // and a number is taken directly. A negative number has 65536 added, so -3937 gives 61599. The
    // fallback after each number is skipped.
    const auto paras = Import(x, "{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80\\'97 \xe8 \\u269\\'3f\\u-3937?}");
    ASSERT_EQ(paras.size(), 1u);
    EXPECT_EQ(paras[0].text, std::u16string(u"é€— è č") + char16_t(65536 - 3937));
}

TEST(TextInterchange, AnErrorLeavesTheImportWithTheTextReadSoFar)
{
    CBTextInterchange x;
    // One closing brace too many makes the import throw. By then the first paragraph has been
    // ended by its mark, so it can still be read.
    const std::string rtf = "{\\rtf1 kept\\par b}}";
    CMemFile file(rtf.data(), static_cast<UINT>(rtf.size()));
    EXPECT_THROW(x.ImportRTF(file), int);
    const auto paras = Paragraphs(x);
    ASSERT_GE(paras.size(), 1u);
    EXPECT_EQ(paras[0].text, u"kept");
    CBTextInterchange y;
    // This font entry, unlike the one in the export test, names no family. The import then throws
    // rtfErrorCodes and not int, so a caller has to expect both types.
    const std::string table = "{\\rtf1{\\fonttbl{\\f0 Arial;}}x}";
    CMemFile bad(table.data(), static_cast<UINT>(table.size()));
    EXPECT_THROW(y.ImportRTF(bad), rtfErrorCodes);
}

TEST(TextInterchange, ExportWritesTheTextAndNoticesAShortWrite)
{
    CBTextInterchange in;
    Import(in, "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 Hello {\\b bold}\\par}");
    // The second interchange uses the first one's specification manager, because the text appended
    // to it refers to specs made there.
    CBTextInterchange out(in.GetSpecManager());
    AppendAppText(*out.GetText(), *in.GetText());
    CMemFile file;
    EXPECT_TRUE(out.ExportRTF(file));
    const std::string rtf(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
    // The font came in as fswiss but is written as fnil: the name is kept and the family is not.
    EXPECT_NE(rtf.find("{\\f0\\fnil Arial;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos);
    EXPECT_NE(rtf.find("\\b\\kerning"), std::string::npos);
    EXPECT_NE(rtf.find(" bold}"), std::string::npos);

    BYTE small[64];
    // A growth of 0 keeps the file at the 64 bytes of this buffer, so the export runs out of room
    // and must report it.
    CMemFile full(small, sizeof small, 0);
    EXPECT_FALSE(out.ExportRTF(full)) << "the file took 64 bytes of more";
}

class StoryInterchange : public StoryEditTest {};

TEST_F(StoryInterchange, AStorysTextGoesOutAndComesBackWithItsFormats)
{
    Make({u"plain bold", u"č—€ done"});
    const TypeSpec bold = Derive(Style(kBody), {Entry("gfns", 2)});
    // Characters 6 up to but not including 10 are the word "bold" in the first paragraph.
    SetChars(0, 6, 10, bold);
    CBTextInterchange out(&fSpecs.Engine());
    // Without an editor there is no selection to limit the copy, so the whole story is taken.
    fStory.SetEditor(nullptr);  // the whole story
    ASSERT_TRUE(fStory.CopyToScrap(*out.GetText()));
    CMemFile file;
    ASSERT_TRUE(out.ExportRTF(file));
    const std::string rtf(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
    EXPECT_NE(rtf.find("\\u269\\'3f\\'97\\'80 done"), std::string::npos) << rtf;

    CBTextInterchange in;
    // Writing left the position at the end of the file, and the import would find nothing to read
    // from there.
    file.SeekToBegin();
    ASSERT_TRUE(in.ImportRTF(file));
    fStory.SetEditor(&fSel);
    // Selects the entire text, since the second paragraph has 8 characters. The paste thus
    // replaces what is there, and what is checked below came from the file.
    Select(0, 0, 1, 8);
    ASSERT_TRUE(fStory.PasteAppText(*in.GetTextForReading(), nullptr));
    EXPECT_EQ(Text(0), u"plain bold");
    EXPECT_EQ(Text(1), u"č—€ done");
    EXPECT_FALSE(CharRecord(0, 2).fTextStyle & 2);
    EXPECT_TRUE(CharRecord(0, 7).fTextStyle & 2) << "the bold run came back";
    EXPECT_STREQ(CharRecord(0, 7).fFontName, "Arial");
    EXPECT_EQ(CharRecord(0, 7).fPointSize, 240);
}

}  // namespace
