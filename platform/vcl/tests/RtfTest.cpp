// Tests of rich text read and written, Croatian letters, other writers' files, formatting and
// tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/Text.h"
#include "platform/testing/ScratchDir.h"
#include "platform/vcl/RtfReader.h"
#include "platform/vcl/RtfWriter.h"

using namespace vcl::rtf;

namespace {

// Ends every paragraph with a bar, so paragraph counts show up in the expected strings: "a|" is
// one paragraph and "||x|" is three, of which two are empty.
std::string TextOf(const Document& doc)
{
    std::string out;
    for (const Paragraph& p : doc.paragraphs) out += Utf32ToUtf8(p.text) + "|";
    return out;
}

// A document of two paragraphs in several formats and Croatian letters.
Document Sample()
{
    Document doc;
    // Adds one format per code point, not per byte, which keeps text and chars the same length.
    // The reader's results are indexed the same way.
    auto add = [](Paragraph& p, std::string_view text, CharFormat f) {
        for (char32_t c : Utf8ToUtf32(text)) {
            p.text += c;
            p.chars.push_back(f);
        }
    };
    Paragraph first;
    first.format.align = Align::Center;
    first.format.leftTwips = 720;
    // A negative first line gives a hanging indent: the first line starts at 720 - 360 = 360 twips
    // and the others at 720.
    first.format.firstTwips = -360;
    CharFormat bold{.fontName = "Arial", .halfPoints = 24, .style = fsBold, .color = clBlack};
    CharFormat red{.fontName = "Times New Roman", .halfPoints = 20, .style = fsItalic | fsUnderline, .color = clRed};
    add(first, "Račun {br. 1} ", bold);
    add(first, "Đurđa\\Šime", red);
    Paragraph second;
    second.format.align = Align::Justify;
    second.format.rightTwips = 1440;
    CharFormat other{.fontName = "Courier New", .halfPoints = 18, .style = fsStrikeOut, .color = TColor(0x336699)};
    // Mixes a tab with letters that have a byte in code page 1250 and two, Ā and Ω, that have
    // none, so the writer needs both of its ways to write a letter.
    add(second, "€ 5,00\tž – ĀΩ", other);
    doc.paragraphs = {first, second};
    return doc;
}

TEST(RtfTest, WrittenDocumentsReadBackTheSame)
{
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp1252}) {
        const Document doc = Sample();
        const std::string rtf = WriteRtf(doc, cp);
        const Document back = ReadRtf(rtf);
        // Stops the test on a different count, since the loop below indexes both documents with
        // the same i.
        ASSERT_EQ(back.paragraphs.size(), doc.paragraphs.size()) << rtf;
        for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
            EXPECT_EQ(Utf32ToUtf8(back.paragraphs[i].text), Utf32ToUtf8(doc.paragraphs[i].text)) << rtf;
            EXPECT_EQ(back.paragraphs[i].format, doc.paragraphs[i].format);
            EXPECT_EQ(back.paragraphs[i].chars, doc.paragraphs[i].chars);
        }
    }
}

TEST(RtfTest, CroatianLettersAreBytesOfTheCodePageOthersAreUnicode)
{
    const std::string rtf = WriteRtf(Sample(), CodePage::Cp1250);
    EXPECT_NE(rtf.find("\\ansicpg1250"), std::string::npos);
    // 238 is the East European charset, which tells a reader how to take the bytes written in this
    // font.
    EXPECT_NE(rtf.find("\\fcharset238"), std::string::npos);
    EXPECT_NE(rtf.find("Ra\\'e8un"), std::string::npos);  // č in 1250
    EXPECT_NE(rtf.find("\\u256?"), std::string::npos);    // Ā has no 1250 byte
    EXPECT_NE(rtf.find("\\{br. 1\\}"), std::string::npos);
    const std::string western = WriteRtf(Sample(), CodePage::Cp1252);
    // The number is the decimal code point, U+010D = 269, and the question mark is what a reader
    // without Unicode shows instead.
    EXPECT_NE(western.find("Ra\\u269?un"), std::string::npos);  // č is not in 1252
    EXPECT_NE(western.find("\\'80"), std::string::npos);        // but € is
}

// One input with its expected text in the form TextOf gives. The name is printed on failure, since
// the cases share one loop.
struct ReadCase {
    const char* name;
    std::string rtf;
    std::string text;
};

TEST(RtfTest, ReadsWhatOtherWritersWrite)
{
    const ReadCase cases[] = {
        {"code page bytes", "{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'9a\\'9e\\'f0\\par}", "čšžđ|"},
        {"font charset wins",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset238 Arial CE;}}\\f1 \\'e8\\f0 "
         "\\'e8\\par}",
         "čè|"},
        {"unicode with fallbacks", "{\\rtf1\\uc2 \\u268\\'43\\'43 x\\uc0\\u-3913 y}", "Č x\uf0b7y|"},
        {"unicode skips one by default", "{\\rtf1 \\u381?ivot\\par}", "Život|"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600|"},
        {"unknown destinations",
         "{\\rtf1{\\*\\generator Writer;}{\\info{\\title X}}{\\stylesheet{\\s0 Normal;}}A{\\*\\unknownword B}C\\par}",
         "AC|"},
        {"unknown words skipped", "{\\rtf1\\viewkind4\\nowidctlpar\\sl276\\slmult1 Tekst\\par}", "Tekst|"},
        {"fields keep their result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt veza}}\\par}", "veza|"},
        {"symbols",
         "{\\rtf1 a\\tab b\\~c\\emdash\\ldblquote d\\rdblquote\\line e}",
         "a\tb\u00a0c\u2014\u201cd\u201d|e|"},
        {"escaped braces", "{\\rtf1 \\{\\}\\\\}", "{}\\|"},
        {"no text after the final group", "{\\rtf1 a}b{c}", "a|"},
        {"not RTF at all", "prvi red\r\ndrugi red\n", "prvi red|drugi red|"},
        {"unterminated", "{\\rtf1 {\\b pola", "pola|"},
        {"cut inside a hex", "{\\rtf1 x\\'", "x|"},
        {"binary data jumped over", "{\\rtf1 a{\\*\\pict\\bin4 }{\\}}b\\par}", "ab|"},
        {"fallback ends with its group", "{\\rtf1\\uc3 {\\u268}xy\\par}", "Čxy|"},
        {"empty paragraphs", "{\\rtf1 \\par\\par x}", "||x|"},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(TextOf(ReadRtf(c.rtf)), c.text) << c.name;
}

TEST(RtfTest, ReadsFormattingAndTables)
{
    // \deff1 makes font 1 the default. The empty first entry of the colour table is index 0, so
    // \cf1 is red and \cf2 green, while \cf9 lies past the end.
    const Document doc = ReadRtf(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Courier New;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
        "\\pard\\qr\\li1440\\ri720\\fi-720 start {\\b\\i\\fs32\\cf1 crveno}\\cf2\\ul\\strike zeleno\\ulnone\\strike0 "
        "\\f0\\cf9 x\\par\\pard kraj\\plain\\b b\\b0 n}");
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    const Paragraph& p = doc.paragraphs[0];
    EXPECT_EQ(p.format, (ParaFormat{.align = Align::Right, .leftTwips = 1440, .rightTwips = 720, .firstTwips = -720}));
    EXPECT_EQ(Utf32ToUtf8(p.text), "start crvenozelenox");
    EXPECT_EQ(p.chars[0].fontName, "Times New Roman");  // the default font
    // "start " fills indexes 0 to 5, "crveno" 6 to 11 and "zeleno" 12 to 17. The space that ends a
    // control word is not counted as text.
    const CharFormat& red = p.chars[6];
    EXPECT_EQ(red.style, unsigned(fsBold | fsItalic));
    EXPECT_EQ(red.halfPoints, 32);
    // The red part is in the low byte of a TColor, so \red255 gives 0x0000FF.
    EXPECT_EQ(red.color, TColor(0x0000FF));
    const CharFormat& green = p.chars[12];
    EXPECT_EQ(green.style, unsigned(fsUnderline | fsStrikeOut));
    EXPECT_EQ(green.color, TColor(0x008000));
    EXPECT_EQ(green.halfPoints, 20);  // the group's size ended with it
    EXPECT_EQ(p.chars.back().fontName, "Courier New");
    EXPECT_EQ(p.chars.back().color, clBlack);  // a colour index out of the table: automatic
    // \pard set the alignment and indents back, so nothing is carried over from the first
    // paragraph.
    EXPECT_EQ(doc.paragraphs[1].format, ParaFormat{});
    EXPECT_EQ(doc.paragraphs[1].chars[4].style, unsigned(fsBold));
    EXPECT_EQ(doc.paragraphs[1].chars[5].style, 0u);
}

TEST(RtfTest, HostileInputIsReadWithinBounds)
{
    std::string deep = "{\\rtf1 ";
    // None of these groups is closed, so the reader has to cope with both the depth and the sudden
    // end of input.
    for (int i = 0; i < 100000; ++i) deep += "{\\b ";
    deep += "dno";
    EXPECT_EQ(TextOf(ReadRtf(deep)), "dno|");
    const Document huge = ReadRtf("{\\rtf1\\fs99999999999999999999\\li-999999999999 \\uc99999 \\f2147483647 x}");
    ASSERT_EQ(huge.paragraphs.size(), 1u);
    // Numbers too large for their type must still end up within the limits of size and indent.
    EXPECT_LE(huge.paragraphs[0].chars[0].halfPoints, 3276);
    EXPECT_GE(huge.paragraphs[0].format.leftTwips, -31680);
    // The explicit length of 11 keeps the zero byte inside the string. Reading goes on past it,
    // and both control bytes are left out of the text.
    EXPECT_EQ(TextOf(ReadRtf(std::string("{\\rtf1 a\0b\x01", 11))), "ab|");
}

// The output of an independent program run on a file.
std::string RunTool(const std::string& command)
{
    // Returns what the command printed, and an empty string if it could not be started or printed
    // nothing. Callers cannot tell these two apart.
    std::string out;
    // The deleter calls pclose on each way out, which also waits for the program to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    return out;
}

TEST(RtfTest, AnIndependentReaderReadsOurRtf)
{
    // The shell prints a path or name only when the command exists, so empty output means the test
    // cannot run here.
    if (RunTool("command -v unrtf").empty()) GTEST_SKIP() << "unrtf is not installed (tools/packages.txt lists it)";
    ScratchDir dir;
    dir.Write("racun.rtf", WriteRtf(Sample(), CodePage::Cp1250));
    // Error output is merged in so that it appears in the failure messages below. The quotes keep
    // a path with spaces in one piece.
    const std::string html = RunTool("unrtf --html '" + dir.File("racun.rtf") + "' 2>&1");
    EXPECT_NE(html.find("Ra&#269;un {br. 1}"), std::string::npos) << html;  // č from the 1250 byte
    EXPECT_NE(html.find("&#272;ur&#273;a\\&Scaron;ime"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("<i>"), std::string::npos);
    EXPECT_NE(html.find("<center>"), std::string::npos);
    EXPECT_NE(html.find("Times New Roman"), std::string::npos);
    EXPECT_NE(html.find("&#256;"), std::string::npos) << html;  // \u256 read as Ā
}

TEST(RtfTest, PlainTextIsUtf8OrTheCodePage)
{
    EXPECT_EQ(TextOf(ReadPlainText("čaša\r\n", {}, CodePage::Cp1250)), "čaša|");
    // These bytes are not valid UTF-8, because e8 would need continuation bytes after it, so they
    // are read in the code page given.
    EXPECT_EQ(TextOf(ReadPlainText("\xe8\x61\x9a\x61", {}, CodePage::Cp1250)), "čaša|");
    // Ā has no byte in 1250 and falls back to a plain A. The single \n becomes \r\n, and the last
    // line gets one too.
    EXPECT_EQ(WritePlainText(ReadPlainText("čaša\nĀ"), CodePage::Cp1250), "\xe8\x61\x9a\x61\r\nA\r\n");
}

}  // namespace
