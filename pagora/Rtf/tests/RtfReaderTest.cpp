// The reader's calls on its sink, the three tables, destinations, groups and
// their specs, hidden text, characters by number and through code page 1252,
// and the errors of tables it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagora/Rtf/tests/RtfFixture.h"

using namespace rtf_testing;

namespace {

using Calls = std::vector<std::string>;

class RtfReader : public ReaderTest {};

TEST_F(RtfReader, ADocumentOfOneWordCallsTheSinkInOrder)
{
    testing::internal::CaptureStdout();
    Read("{\\rtf1\\ansi word\\par}");
    // The default spec is announced before BeginDocument, so a sink must accept SetSpec before its
    // document starts. The charset handed over for \ansi is 1, although the keyword table gives
    // that word the code 0: the two numberings differ.
    EXPECT_EQ(fSink.fCalls,
              (Calls{"SetSpec default",
                     "BeginDocument",
                     "Version 1",
                     "Charset 1",
                     "SetSpec default",
                     "Text word",
                     "Special 11",
                     "SetSpec default",
                     "EndDocument"}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no unknown word, no message";
    EXPECT_EQ(fReader->GroupDepth(), 0u);
}

TEST_F(RtfReader, PlainTextWithoutAHeaderIsReadAllTheSame)
{
    Read("hello\r\nworld");
    EXPECT_EQ(fSink.AllText(), "helloworld") << "bare line breaks give no text";
    EXPECT_EQ(LastTextRecord().fPointSize, 240) << "the reader's default spec: 12 points";
}

TEST_F(RtfReader, FontTablesBracedAndUnbracedGiveTheSameFonts)
{
    // The same two fonts in three forms: entries in a row with no braces, one group for each
    // entry, and groups that hold further groups. The nested \panose and \falt groups must not
    // leak into the font's name, so "Arial" stays without "Helvetica".
    for (const char* rtf : {"{\\rtf1{\\fonttbl\\f0\\froman Times;\\f1\\fswiss Arial;}x}",
                            "{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}x}",
                            "{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2{\\*\\panose 02020603050405020304}Times;}\n"
                            "{\\f1\\fswiss\\fcharset0 Arial{\\*\\falt Helvetica};}}x}"}) {
        fSink.fFonts.clear();
        Read(rtf);
        ASSERT_EQ(fSink.fFonts.size(), 2u) << rtf;
        EXPECT_STREQ(fSink.fFonts[0].fName, "Times") << rtf;
        EXPECT_EQ(fSink.fFonts[0].fFamily, 1);
        EXPECT_STREQ(fSink.fFonts[1].fName, "Arial") << rtf;
        EXPECT_EQ(fSink.fFonts[1].fFamily, 2);
        EXPECT_EQ(fSink.AllText(), "x") << rtf;
    }
    // \deff1 comes before the table that defines font 1, so the number has to be kept until the
    // fonts are known.
    Read("{\\rtf1\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}x}");
    EXPECT_STREQ(LastTextRecord().fFontName, "Arial") << "the default font";
    Read("{\\rtf1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss Arial;}}\\f1 x}");
    EXPECT_STREQ(LastTextRecord().fFontName, "Arial");
}

TEST_F(RtfReader, TablesItCannotReadRaiseTheirErrors)
{
    // The first entry settles whether a font table is braced, so a bare \f1 after a braced entry
    // is a missing brace. The place of a fault also decides its error: a first entry without \f is
    // a bad table, a later one a missing font number. A style \s without a number is accepted only
    // under a name that begins with "Normal", so "Heading" fails there. Input that stops inside
    // any of the three tables raises rtfInputEnded.
    struct Case {
        const char* rtf;
        rtfErrorCodes error;
    } cases[] = {
        {"{\\rtf1{\\fonttbl x}}", rtfBadFontTable},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times;}\\f1\\froman B;}}", rtfNoEntryBrace},
        {"{\\rtf1{\\fonttbl\\froman Times;}}", rtfBadFontTable},
        {"{\\rtf1{\\fonttbl\\f0\\froman A;\\froman Times;}}", rtfNoFontNumber},
        {"{\\rtf1{\\fonttbl\\f0 Times;}}", rtfNoFontFamily},
        {"{\\rtf1{\\fonttbl\\f0\\froman ;}}", rtfEmptyFontName},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times;{\\f1\\froman B;}}}", rtfNoEntryEnd},
        {"{\\rtf1{\\fonttbl{\\f0\\froman Times", rtfInputEnded},
        {"{\\rtf1{\\colortbl;\\red255", rtfInputEnded},
        {"{\\rtf1{\\stylesheet{\\s1 Heading", rtfInputEnded},
        {"{\\rtf1{\\stylesheet{\\s1\\b}}}", rtfNoStyleName},
        {"{\\rtf1{\\stylesheet{\\s Heading;}}}", rtfBadNormalStyle},
        {"{\\rtf1{\\stylesheet{\\s1 Heading;x}}}", rtfNoEntryEnd},
        {"{\\rtf1{\\stylesheet\\s1 Heading;}}", rtfNoEntryBrace},
    };
    for (const Case& c : cases) {
        try {
            Read(c.rtf);
            ADD_FAILURE() << c.rtf << " read without an error";
        } catch (rtfErrorCodes e) {
            EXPECT_EQ(e, c.error) << c.rtf;
        }
    }
    // This error is a plain int, not an rtfErrorCodes, so a caller needs a handler for each type,
    // as the fuzz target's Import has.
    EXPECT_THROW(Read("{\\rtf1 a}}"), int) << "a closing brace with no group open";
}

TEST_F(RtfReader, ColourTableAndColours)
{
    // A lone ';' still takes up a number, so the entries are 0 (automatic), 1 (red) and 2 (green),
    // and \cf counts from that first one.
    Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128;}\\cf1 a\\cf0 b\\cf2 c\\cf9 d}");
    ASSERT_EQ(fSink.fColors.size(), 3u);
    EXPECT_EQ(fSink.fColors[0].fRed, -1);
    EXPECT_EQ(fSink.fColors[0].fBlue, -1);
    EXPECT_EQ(fSink.fColors[1].fRed, 255);
    EXPECT_EQ(fSink.fColors[1].fGreen, 0);
    ASSERT_EQ(fSink.fTextSpecs.size(), 4u);
    // The record keeps red in the lowest byte and green in the next: red 255 is 0x0000ff, green
    // 128 is 0x008000.
    EXPECT_EQ(Record(fSink.fTextSpecs[0]).fColor, 0x0000ff) << "pure red";
    EXPECT_EQ(Record(fSink.fTextSpecs[1]).fColor, -1) << "the lone ';' is the automatic colour, not white";
    EXPECT_EQ(Record(fSink.fTextSpecs[2]).fColor, 0x008000) << "a component not given is 0";
    EXPECT_EQ(Record(fSink.fTextSpecs[3]).fColor, 0x008000) << "no such colour: no change";
}

TEST_F(RtfReader, StylesheetEntries)
{
    Read("{\\rtf1{\\stylesheet{\\s3\\qc\\b Heading;}{\\s Normal;}{\\cs5\\additive\\i Emphasis;}"
         "{\\*\\cs6{\\*\\keycode \\shift a}Keyed;}{\\ql Plain;}}"
         "\\s3 a\\cs5 b\\pard c}");
    // The sink gets the styles in the order of the table, so the index here is the entry's place
    // and not its number. Entries 1 and 4 both end up with number 0.
    ASSERT_EQ(fSink.fStyles.size(), 5u);
    EXPECT_EQ(fSink.fStyles[0].fNumber, 3);
    // An \s entry has kind 10 and a \cs entry kind 2.
    EXPECT_EQ(fSink.fStyles[0].fKind, 10);
    // Without an \snext the style is followed by itself.
    EXPECT_EQ(fSink.fStyles[0].fNext, 3);
    EXPECT_EQ(fSink.fStyles[0].fName, "Heading");
    EXPECT_EQ(fSink.fStyles[1].fNumber, 0) << "\\s without a number and a name beginning \"Normal\"";
    EXPECT_EQ(fSink.fStyles[2].fKind, 2);
    EXPECT_EQ(fSink.fStyles[2].fAdditive, 1);
    // The nested \keycode group is skipped and adds nothing to the name.
    EXPECT_EQ(fSink.fStyles[3].fName, "Keyed");
    EXPECT_EQ(fSink.fStyles[4].fNumber, 0) << "an entry without \"s\"";
    const scSpecRecord heading = Record(fSink.fStyles[0].fSpec);
    EXPECT_EQ(heading.fAlignment, kAlignCentred);
    // In fTextStyle bit 1 is italic, bit 2 bold and bit 4 underline.
    EXPECT_TRUE(heading.fTextStyle & 2);
    EXPECT_EQ(AsSpec(fSink.fStyles[0].fSpec)->GetName().fLength, 7u) << "the spec takes the style's name";
    ASSERT_EQ(fSink.fTextSpecs.size(), 3u);
    // \s3 puts the entry's own spec in force, not a copy with equal properties, so the specs can
    // be compared directly.
    EXPECT_EQ(fSink.fTextSpecs[0], fSink.fStyles[0].fSpec);
    const scSpecRecord b = Record(fSink.fTextSpecs[1]);
    EXPECT_TRUE(b.fTextStyle & 1) << "an additive style adds its italic";
    EXPECT_TRUE(b.fTextStyle & 2) << "to the heading's bold";
    EXPECT_EQ(fSink.fTextSpecs[2], fSink.fStyles[4].fSpec) << "\\pard takes the newest style 0";
}

TEST_F(RtfReader, APardInsideAStyleEntryIsNotTheEntryItself)
{
    // The entry being read is style 0 already but has no spec yet.
    Read("{\\rtf1{\\stylesheet{\\s0\\pard\\b Normal;}{\\s1\\pard\\i Next;}}\\s0 x\\par\\s1 y\\par}");
    ASSERT_EQ(fSink.fStyles.size(), 2u);
    EXPECT_TRUE(fSink.fStyles[0].fSpec);
    EXPECT_TRUE(Record(fSink.fStyles[0].fSpec).fTextStyle & 2);
    ASSERT_EQ(fSink.fTextSpecs.size(), 2u);
    EXPECT_EQ(fSink.fTextSpecs[0], fSink.fStyles[0].fSpec);
    // Style 1 starts from style 0's bold (2) and adds its own italic (1), which makes 3. Had its
    // \pard gone back to the reader's default, only 1 would be left.
    EXPECT_EQ(Record(fSink.fTextSpecs[1]).fTextStyle & 3u, 3u) << "\\pard in a later entry is style 0";
}

TEST_F(RtfReader, DestinationsSkippedReadAndUnknown)
{
    testing::internal::CaptureStdout();
    // Of these groups only the field's result is read as text. The blank between the field and the
    // picture is text too, hence "7 x".
    Read("{\\rtf1{\\info{\\title T}{\\author A}}{\\header H}{\\*\\generator Gen 1.0;}{\\*\\bkmkstart b}"
         "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} {\\pict 0102}x}");
    EXPECT_EQ(fSink.AllText(), "7 x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 unknown tokens read.\n");
    EXPECT_NE(std::find(fSink.fCalls.begin(), fSink.fCalls.end(), "Special 23"), fSink.fCalls.end())
        << "the \"*\" goes to the sink";
}

TEST_F(RtfReader, FormattingWords)
{
    // Each group starts again from the same spec, since a closing brace restores the one before
    // it; the words of one case cannot reach the next. The letters a to p give 16 texts, so rec(i)
    // belongs to the letter at that place in the alphabet. Only e and f share a group, to show
    // that \b0 takes the bold away and leaves the italic.
    Read("{\\rtf1 {\\fs24 a}{\\sl-360 b}{\\sl360 c}{\\fi-200 d}{\\b\\i e\\b0 f}{\\up6 g}{\\dn6 h}"
         "{\\lang1036 i}{\\super j}{\\ul\\ulnone k}{\\scaps\\caps l}{\\li100\\ri200\\sb60\\sa80\\qj m}"
         "{\\expndtw40 n}{\\keep\\keepn\\nowidctlpar o}{\\sl0 p}}");
    ASSERT_EQ(fSink.fTextSpecs.size(), 16u) << fSink.AllText();
    auto rec = [&](int i) { return Record(fSink.fTextSpecs[static_cast<size_t>(i)]); };
    EXPECT_EQ(rec(0).fPointSize, 240);
    // The sign of \sl is not kept in the leading: -360 and 360 both give 360, marked absolute.
    EXPECT_EQ(rec(1).fLeading, 360);
    EXPECT_EQ(rec(1).fLeadingAbsolute, 1);
    EXPECT_EQ(rec(2).fLeading, 360);
    EXPECT_EQ(rec(2).fLeadingAbsolute, 1);
    EXPECT_EQ(rec(3).fFirstIndentLines, 1);
    EXPECT_EQ(rec(3).fFirstIndent, -200);
    EXPECT_EQ(rec(4).fTextStyle & 3u, 3u);
    EXPECT_EQ(rec(5).fTextStyle & 3u, 1u) << "italic stays, bold off";
    // The shift is held in twentieths of a point, so 6 half points are 6 * 10 = 60.
    EXPECT_EQ(rec(6).fBaselineShift, 60) << "half points, as RTF writers mean \\up";
    EXPECT_EQ(rec(7).fBaselineShift, -60);
    EXPECT_EQ(rec(8).fHyphForced, 18) << "a language the table lacks";
    // \super works from the size in force, 240: the text shrinks to 144 and rises by 80.
    EXPECT_EQ(rec(9).fPointSize, 240 * 3 / 5);
    EXPECT_EQ(rec(9).fBaselineShift, 240 / 3);
    EXPECT_EQ(rec(10).fTextStyle & 4u, 0u);
    EXPECT_EQ(rec(11).fSmallCaps, 1);
    EXPECT_EQ(rec(11).fAllCaps, 1);
    const scSpecRecord m = rec(12);
    EXPECT_EQ(m.fLeftIndent, 100);
    EXPECT_EQ(m.fRightIndent, 200);
    EXPECT_EQ(m.fSpaceBefore, 60);
    EXPECT_EQ(m.fSpaceAfter, 80);
    EXPECT_EQ(m.fAlignment, kAlignJustified);
    EXPECT_EQ(rec(13).fTracking, 40);
    EXPECT_EQ(rec(14).fParaFlags & (kParaKeepNext | kParaKeepTogether), kParaKeepNext | kParaKeepTogether);
    EXPECT_EQ(rec(14).fLinesAtFoot, 0);
    EXPECT_EQ(rec(15).fLeadingAbsolute, 0) << "\\sl0 is single spacing";
}

TEST_F(RtfReader, TabStopsAndDefaultTab)
{
    std::string rtf = "{\\rtf1\\tqr\\tldot\\tx1000\\tqc\\tx2000";
    // The two stops above and these nine make eleven, two more than the nine slots a record has
    // for them.
    for (int i = 3; i <= 11; ++i) rtf += "\\tx" + std::to_string(i * 1000);
    rtf += " a\\par\\pard b}";
    Read(rtf);
    ASSERT_EQ(fSink.fTextSpecs.size(), 2u);
    const scSpecRecord r = Record(fSink.fTextSpecs[0]);
    // \tqr and \tldot wait for the next \tx and apply to that stop alone; the plain \tx stops
    // later on are back to alignment 1. Slot 0 is not a stop of the text but the default tab
    // distance.
    EXPECT_EQ(r.fTabs[1].fAlignment, 2u);
    EXPECT_EQ(r.fTabs[1].fLeader, '.');
    EXPECT_EQ(r.fTabs[1].fPosition, 1000);
    EXPECT_EQ(r.fTabs[2].fAlignment, 3u);
    EXPECT_EQ(r.fTabs[9].fPosition, 9000) << "slots 1 to 9; the tenth and eleventh change nothing";
    EXPECT_EQ(r.fTabs[9].fAlignment, 1u);
    EXPECT_EQ(r.fTabs[0].fPosition, 720);
    EXPECT_EQ(Record(fSink.fTextSpecs[1]).fTabs[1].fAlignment, 0u) << "\\pard drops them";
    // Zero, a negative number and no number at all leave the default distance of 720 as it was.
    for (const char* deftab : {"{\\rtf1\\deftab0 a}", "{\\rtf1\\deftab-5 a}", "{\\rtf1\\deftab a}"}) {
        Read(deftab);
        EXPECT_EQ(LastTextRecord().fTabs[0].fPosition, 720) << deftab;
        EXPECT_EQ(LastTextRecord().fTabs[0].fAlignment, 1u) << deftab;
    }
    Read("{\\rtf1\\deftab360 a}");
    EXPECT_EQ(LastTextRecord().fTabs[0].fPosition, 360);
}

TEST_F(RtfReader, PardWithoutStyleZeroDropsEverything)
{
    // With no style 0 to go to, \pard returns to the reader's default spec, and that drops the
    // bold along with the paragraph's centring and indent.
    Read("{\\rtf1\\qc\\li400\\b a\\pard b}");
    ASSERT_EQ(fSink.fTextSpecs.size(), 2u);
    EXPECT_EQ(fSink.fTextSpecs[1], fReader->DefaultSpec());
}

TEST_F(RtfReader, HiddenTextIsLeftOutAndWhiteTextStays)
{
    // Hiding ends in two ways here: by the closing brace after "secret", which lets b through, and
    // by \plain before d.
    Read("{\\rtf1{\\colortbl;\\red255\\green255\\blue255;}a{\\v secret\\tab\\par}b\\v c\\plain d\\cf1 white}");
    EXPECT_EQ(fSink.AllText(), "abdwhite");
    EXPECT_NE(std::find(fSink.fCalls.begin(), fSink.fCalls.end(), "Special 11"), fSink.fCalls.end())
        << "a paragraph mark in hidden text stays";
    EXPECT_EQ(std::count(fSink.fCalls.begin(), fSink.fCalls.end(), "Special 13"), 0) << "a hidden tab goes";
    EXPECT_EQ(LastTextRecord().fColor, 0xffffff);
}

TEST_F(RtfReader, CharactersByNumberAndThroughCodePage1252)
{
    Read("{\\rtf1 caf\\'e9 \x80 x\\u269?y\\uc2\\u8212\\'97\\'97z{\\uc0\\u8364}w}");
    EXPECT_EQ(fSink.AllText(), "caf\xe9 \x80 xyzw") << "1252 bytes pass as they are; the fall-backs are dropped";
    EXPECT_EQ(fSink.fWide, (std::u16string{u'č', u'—', u'€'}));
}

TEST_F(RtfReader, HostileInputFailsCleanly)
{
    // 100,000 nested groups, balanced and not.
    std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    // A reader that called itself for each group could run out of stack at this depth.
    Read(deep);
    EXPECT_EQ(fSink.AllText(), "x");
    EXPECT_EQ(fReader->GroupDepth(), 0u);
    Read("{\\rtf1 " + std::string(100000, '{') + "x");
    // The outer group and the 100,000 inner ones are still open. Running out of input in the body
    // is no error, unlike in a table, where it raises rtfInputEnded.
    EXPECT_EQ(fReader->GroupDepth(), 100001u) << "cut short: the groups stay open, nothing breaks";
    EXPECT_THROW(Read("{\\rtf1 {\\b a}}}}}"), int) << "unbalanced braces";
}

}  // namespace
