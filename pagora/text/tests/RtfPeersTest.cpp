// RTF against independent programs, with their files made at test time: RTF
// that LibreOffice Writer (from a flat OpenDocument file) and pandoc (from
// Markdown) write imports with its text, faces, sizes, colours and
// alignment; RTF we write reads in LibreOffice Writer, pandoc and unrtf with
// the same text, faces and sizes.
#include <gtest/gtest.h>

#include <string>

#include "pagora/Specmgr/Spec.h"
#include "pagora/Specmgr/SpecManager.h"
#include "pagora/art/DrawDC.h"
#include "pagora/art/tests/Canvas.h"
#include "pagora/text/TextInterchange.h"
#include "pagora/text/tests/StoryEditFixture.h"
#include "platform/testing/PngFile.h"
#include "platform/mfc/File.h"
#include "platform/testing/CommandOutput.h"
#include "platform/testing/ScratchDir.h"

namespace {

// Exchanges RTF with soffice, pandoc and unrtf and compares what each side reads. For import, a
// tool writes RTF into a scratch folder and ImportFile turns it into paragraphs with one spec per
// character. For export, a fixture writes a small text of ours and each test hands that file to
// one tool and examines its output. The last test goes further, pasting an imported page into a
// story, composing it and counting coloured pixels. A test whose tool is absent is skipped, so a
// run without the tools proves nothing about them.
bool Installed(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// GTEST_SKIP returns from the function it stands in, so this has to be a macro expanded in the
// test body; inside a helper function it would only leave the helper.
#define REQUIRE_PEER(tool)                                                                                             \
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed; tools/setup installs it (tools/packages.txt)"

std::string Soffice(const ScratchDir& dir, const std::string& format, const std::string& file)
{
    // The profile lives in the scratch folder, so the run neither depends on the user's own
    // settings nor collides with a LibreOffice that is already open. The quotes round the format
    // matter, since one caller passes a filter name with blanks and parentheses. The result keeps
    // the base name: doc.fodt becomes doc.rtf in the same folder.
    const std::string command = "cd '" + dir.Path() + "' && soffice -env:UserInstallation=file://" + dir.Path() +
                                "/profile --headless --convert-to '" + format + "' --outdir '" + dir.Path() + "' '" +
                                file + "' >/dev/null 2>&1";
    // A failed conversion marks the test as failed but does not stop it, so a caller that goes on
    // to open the result checks first that it exists.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.Path();
}

struct Para {
    std::u16string text;
    TypeSpec spec;
    // Runs parallel to text: chars[i] is the spec of text[i]. ImportFile appends to both together.
    std::vector<TypeSpec> chars;
    // Gives the record of the first character of the word's first occurrence. When the word is
    // absent the expectation fails and character 0 stands in, which exists because ImportFile
    // keeps no empty paragraph.
    scSpecRecord At(const std::u16string& word) const
    {
        scSpecRecord r;
        const size_t i = text.find(word);
        EXPECT_NE(i, std::u16string::npos);
        chars.at(i == std::u16string::npos ? 0 : i).ptr()->GetSpecRecord(r, 0);
        return r;
    }
    // Resolves the paragraph's own spec, which the tests use for alignment and spacing; At()
    // resolves a character's spec, for face, size, style and colour.
    scSpecRecord Record() const
    {
        scSpecRecord r;
        spec.ptr()->GetSpecRecord(r, 0);
        return r;
    }
};

std::vector<Para> ImportFile(CBTextInterchange& x, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeRead);
    EXPECT_TRUE(x.ImportRTF(file));
    std::vector<Para> out;
    stAppText* text = x.GetTextForReading();
    TypeSpec spec;
    // A negative result ends the paragraphs. Within each one, characters are read until NextChar
    // no longer returns a positive value.
    while (text->NextParagraph(spec) >= 0) {
        Para p{u"", spec, {}};
        text->RewindChars();
        uint16_t ch;
        TypeSpec s;
        while (text->NextChar(ch, s) > 0) p.text += char16_t(ch), p.chars.push_back(s);
        // Empty paragraphs are dropped, so one that a program adds of its own accord does not
        // upset the paragraph counts and indexes in the tests.
        if (!p.text.empty()) out.push_back(std::move(p));
    }
    return out;
}

// The raw string opens directly with the XML declaration, which must be the very first thing in a
// document. No default face or size is given, so those of the unstyled words are Writer's own.
const char kFlatDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls><style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'"/></office:font-face-decls>
<office:automatic-styles>
<style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
<style:style style:name="P2" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic" fo:font-size="18pt" fo:color="#ff0000"/></style:style>
<style:style style:name="T3" style:family="text"><style:text-properties style:font-name="Liberation Sans"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="P1">Centred <text:span text:style-name="T1">bold</text:span> and <text:span text:style-name="T2">big red italic</text:span></text:p>
<text:p text:style-name="P2">é č — € <text:span text:style-name="T3">sans</text:span></text:p>
</office:text></office:body></office:document>
)";

TEST(RtfPeers, WhatLibreOfficeWritesImports)
{
    REQUIRE_PEER("soffice");
    ScratchDir dir;
    dir.Write("doc.fodt", kFlatDocument);
    Soffice(dir, "rtf", "doc.fodt");
    ASSERT_TRUE(dir.Exists("doc.rtf"));
    CBTextInterchange x;
    // What the import prints is captured and discarded. The matching Get call must follow before
    // another capture of standard output can start.
    testing::internal::CaptureStdout();
    const auto paras = ImportFile(x, dir.File("doc.rtf"));
    testing::internal::GetCapturedStdout();
    // Asserted rather than expected, because the lines below index both paragraphs.
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(paras[0].text, u"Centred bold and big red italic");
    EXPECT_EQ(paras[1].text, u"é č — € sans");
    EXPECT_EQ(paras[0].Record().fAlignment, kAlignCentred);
    // The source says "end", which in left-to-right text is the right side.
    EXPECT_EQ(paras[1].Record().fAlignment, kAlignRight);
    // In fTextStyle the bit 2 is bold and the bit 1 italic.
    EXPECT_TRUE(paras[0].At(u"bold").fTextStyle & 2);
    EXPECT_FALSE(paras[0].At(u"Centred").fTextStyle & 2);
    const scSpecRecord big = paras[0].At(u"big");
    EXPECT_TRUE(big.fTextStyle & 1);
    // Sizes are in twentieths of a point: 18 x 20 = 360, and the 240 below is 12 points.
    EXPECT_EQ(big.fPointSize, 360);
    // Red is the low byte, as in a COLORREF, so the document's #ff0000 reads as 0x0000ff.
    EXPECT_EQ(big.fColor, 0x0000ff);
    EXPECT_EQ(paras[0].At(u"Centred").fPointSize, 240);
    EXPECT_STREQ(paras[0].At(u"Centred").fFontName, "Liberation Serif");
    EXPECT_STREQ(paras[1].At(u"sans").fFontName, "Liberation Sans");
}

TEST(RtfPeers, WhatPandocWritesImports)
{
    REQUIRE_PEER("pandoc");
    ScratchDir dir;
    // The blank line is what makes Markdown see two paragraphs.
    dir.Write("in.md", "Plain **bold** *italic* é č — €\n\nSecond paragraph\n");
    // With -s pandoc writes a complete RTF document; without it only a fragment with no header
    // would come out.
    ASSERT_EQ(
        std::system(
            ("pandoc -s -f markdown -t rtf '" + dir.File("in.md") + "' -o '" + dir.File("out.rtf") + "'").c_str()),
        0);
    CBTextInterchange x;
    const auto paras = ImportFile(x, dir.File("out.rtf"));
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(paras[0].text, u"Plain bold italic é č — €");
    EXPECT_EQ(paras[1].text, u"Second paragraph");
    EXPECT_TRUE(paras[0].At(u"bold").fTextStyle & 2);
    EXPECT_TRUE(paras[0].At(u"italic").fTextStyle & 1);
    // The mask 3 covers bold and italic at once, so neither may be set.
    EXPECT_FALSE(paras[0].At(u"Plain").fTextStyle & 3);
    // The Markdown asks for no font and no spacing. Helvetica, and the space of 180 checked below,
    // are pandoc's own choices.
    EXPECT_STREQ(paras[0].At(u"Plain").fFontName, "Helvetica");
    EXPECT_EQ(paras[0].Record().fAlignment, kAlignLeft);
    EXPECT_EQ(paras[0].Record().fSpaceAfter, 180);
}

// A text of our own: "Plain", "bold" at 18 points, "italic", then the four characters.
class OurExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root resolves to this record, so a run that sets no size of its own is 240, or 12
        // points.
        scSpecRecord record("Liberation Serif", 240);
        fManager.SetDefaultRecord(record);
        const TypeSpec root = fManager.GetRoot();
        // Derives from the root each time, so the bold and the italic run do not inherit from each
        // other.
        auto derive = [&](std::vector<scSpecEntry> entries) {
            scSpecEntryList list;
            for (const scSpecEntry& e : entries) list.Add(e);
            return AsSpec(root)->Derive(list);
        };
        const TypeSpec bold = derive({scSpecEntry(SpecTag("gfns"), 2), scSpecEntry(SpecTag("gsiz"), 360)});
        const TypeSpec italic = derive({scSpecEntry(SpecTag("gfns"), 1)});
        // Built on the same manager that the runs' specs were derived from.
        CBTextInterchange out(&fManager);
        stAppText* text = out.GetText();
        text->NewParagraph(root);
        auto add = [&](const std::u16string& s, const TypeSpec& spec) {
            // Appends one UTF-16 unit at a time; the accented letters, the dash and the euro sign
            // each fit in a single unit.
            for (char16_t c : s) text->AppendChar(c, spec);
        };
        add(u"Plain ", root), add(u"bold", bold), add(u" ", root), add(u"italic", italic);
        text->NewParagraph(root);
        add(u"é č — €", root);
        // The file is closed when this object goes out of scope at the end of SetUp, so the tools
        // started by the tests find it complete.
        CFile file(fDir.File("ours.rtf").c_str(), CFile::modeCreate | CFile::modeWrite);
        // A fatal failure in SetUp keeps the test body from running, so no tool is started on a
        // file that was not exported.
        ASSERT_TRUE(out.ExportRTF(file));
    }
    scSpecManager fManager;
    ScratchDir fDir;
};

TEST_F(OurExport, LibreOfficeReadsItsTextFacesAndSizes)
{
    REQUIRE_PEER("soffice");
    Soffice(fDir, "txt:Text (encoded):UTF8", "ours.rtf");
    // The three leading bytes are the UTF-8 byte order mark that this text filter writes.
    EXPECT_EQ(fDir.Read("ours.txt"), "\xef\xbb\xbfPlain bold italic\né č — €\n");
    // Plain text loses the formatting, so the same file is converted again, to flat XML, where
    // faces and sizes can be searched for. The run of size 360 must appear as 18pt and the others,
    // at 240, as 12pt.
    Soffice(fDir, "fodt", "ours.rtf");
    const std::string xml = fDir.Read("ours.fodt");
    EXPECT_NE(xml.find("fo:font-weight=\"bold\""), std::string::npos);
    EXPECT_NE(xml.find("fo:font-style=\"italic\""), std::string::npos);
    EXPECT_NE(xml.find("fo:font-size=\"18pt\""), std::string::npos);
    EXPECT_NE(xml.find("fo:font-size=\"12pt\""), std::string::npos);
    EXPECT_NE(xml.find("Liberation Serif"), std::string::npos);
}

TEST_F(OurExport, PandocReadsItsTextAndFaces)
{
    REQUIRE_PEER("pandoc");
    const std::string html = CommandOutput("pandoc -f rtf -t html '" + fDir.File("ours.rtf") + "'");
    // Without -s pandoc prints just the body, so the whole output can be compared. It has no
    // sizes, hence none are checked here.
    EXPECT_EQ(html, "<p>Plain <strong>bold</strong> <em>italic</em></p>\n<p>é č — €</p>\n");
}

TEST_F(OurExport, UnrtfReadsItsTextFacesAndSizes)
{
    REQUIRE_PEER("unrtf");
    const std::string html = CommandOutput("unrtf --html '" + fDir.File("ours.rtf") + "' 2>/dev/null");
    EXPECT_NE(html.find("Plain "), std::string::npos) << html;
    EXPECT_NE(html.find("<b>bold</b>"), std::string::npos) << html;
    EXPECT_NE(html.find("<i>italic</i>"), std::string::npos) << html;
    // unrtf writes these characters as HTML entities; 269 is the decimal code of č, U+010D.
    EXPECT_NE(html.find("&eacute; &#269; &mdash; &euro;"), std::string::npos) << html;
    // HTML font sizes run from 1 to 7, and 18 points falls on 5.
    EXPECT_NE(html.find("<font size=\"5\">"), std::string::npos) << "18 points: " << html;
    EXPECT_NE(html.find("<font face=\"Liberation Serif\">"), std::string::npos) << html;
}

// A page of LibreOffice Writer's RTF imported into a story and drawn at
// 100 %; PAGORA_RTF_PNG=file writes it out to look at.
class RtfPage : public text_testing::StoryEditTest {};

// Four paragraphs, checked below by index: a centred heading at 24 points, a justified one with a
// red and a blue span, one with no style, and one set to the right. Both colours have a single
// component of 0xc0, or 192, which the pixel thresholds rely on.
const char kPageDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:style style:name="H" style:family="paragraph"><style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.1in"/><style:text-properties fo:font-size="24pt" fo:font-weight="bold"/></style:style>
<style:style style:name="J" style:family="paragraph"><style:paragraph-properties fo:text-align="justify" fo:text-indent="0.3in"/></style:style>
<style:style style:name="R" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
<style:style style:name="Red" style:family="text"><style:text-properties fo:color="#c00000" fo:font-weight="bold"/></style:style>
<style:style style:name="Blue" style:family="text"><style:text-properties fo:color="#0000c0" fo:font-style="italic" fo:font-size="16pt"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="H">A Letter from Zagreb</text:p>
<text:p text:style-name="J">Dear reader, this page came from LibreOffice Writer as RTF. It holds <text:span text:style-name="Red">bold red words</text:span>, <text:span text:style-name="Blue">large blue italics</text:span> and plain text set justified with a first-line indent, so that the lines run from margin to margin.</text:p>
<text:p>Characters: é č ć đ š ž — € “quoted”.</text:p>
<text:p text:style-name="R">Kind regards, Ana Kovač</text:p>
</office:text></office:body></office:document>
)";

TEST_F(RtfPage, LibreOfficesPageDrawnAsANewUserSeesIt)
{
    REQUIRE_PEER("soffice");
    ScratchDir dir;
    dir.Write("page.fodt", kPageDocument);
    Soffice(dir, "rtf", "page.fodt");
    ASSERT_TRUE(dir.Exists("page.rtf"));
    // The story starts as one empty paragraph, and the pasted heading is then expected as
    // paragraph 0.
    Make({u""});
    CBTextInterchange in;
    testing::internal::CaptureStdout();
    CFile file(dir.File("page.rtf").c_str(), CFile::modeRead);
    ASSERT_TRUE(in.ImportRTF(file));
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(fStory.PasteAppText(*in.GetTextForReading(), nullptr));
    EXPECT_EQ(Text(0), u"A Letter from Zagreb");
    EXPECT_EQ(Text(2), u"Characters: é č ć đ š ž — € “quoted”.");
    EXPECT_EQ(ParaRecord(0).fAlignment, kAlignCentred);
    EXPECT_EQ(ParaRecord(1).fAlignment, kAlignJustified);
    EXPECT_EQ(ParaRecord(3).fAlignment, kAlignRight);
    // 24 points x 20 = 480, read at a character inside the heading.
    EXPECT_EQ(CharRecord(0, 2).fPointSize, 480);

    // Six by five inches at 96 pixels to the inch, the size at a zoom of 1.0.
    const int width = 6 * 96, height = 5 * 96;
    art_testing::Canvas canvas(width, height);
    CBDrawDC dc(canvas.dc());
    dc.SetZoom(1.0);
    fSlab.m_frameOn = TRUE;
    fSlab.RectChanged();
    // The pasted text is composed into the frame's column before it is drawn; a result other than
    // 0 stops the test here.
    ASSERT_EQ(SCColumnRecompose(fSlab.GetFrameColumn(), nullptr), 0);
    ASSERT_TRUE(fSlab.Draw(&dc));
    std::vector<std::uint32_t> pixels;
    int red = 0, blue = 0, dark = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            // Pixels are gathered row by row from the top, in step with the width and height
            // passed to WritePngFile.
            pixels.push_back(c);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            // Each comparison adds 1 or 0. A fully covered pixel of the red words is (192, 0, 0)
            // and counts; one half mixed with white is about (223, 127, 127) and does not, so
            // blurred glyph edges stay out.
            red += r > 150 && g < 80 && b < 80;
            blue += b > 150 && r < 60 && g < 60;
            dark += r < 60 && g < 60 && b < 60;
        }
    // These are lower bounds, not exact counts, so small differences in how glyphs are rasterised
    // do not matter.
    EXPECT_GT(red, 50) << "the red words";
    EXPECT_GT(blue, 50) << "the blue italics";
    EXPECT_GT(dark, 2000) << "the black text";
    if (const char* path = std::getenv("PAGORA_RTF_PNG")) {
        EXPECT_TRUE(WritePngFile(path, width, height, pixels));
    }
}

}  // namespace
