// Tests of line breaking: ragged breaks, empty paragraphs, line ends and alignment.
#include <gtest/gtest.h>

#include <memory>

#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/testing/FakeApp.h"
#include "pagora/CT/testing/LineDriver.h"

using namespace ct_testing;

namespace {

// Every character 100 twips (design 1024 at 10 points), word space 100
// (min 50, max 200) unless a case says otherwise.
class LineBreak : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the paragraph and the spec and destroyed after
    // them.
    EngineSession session;
    // The paragraph broken last. It stays alive after the call so that a test can look up the
    // widths stored in its character records.
    std::unique_ptr<scContUnit> para;

    // Makes a new spec and paragraph for each call and breaks the text at the measure. The
    // paragraph of the call before is deleted, so its records must be checked before the next
    // call.
    std::vector<BrokenLine> Break(const std::u16string& text, int32_t measure,
                                  const std::function<void(scSpecRecord&)>& adjust = {})
    {
        spec = MakeSpec(200, adjust);
        para.reset(MakePara(spec, text));
        return BreakParagraph(*para, measure);
    }
    static std::vector<std::u16string> Texts(const std::vector<BrokenLine>& lines)
    {
        std::vector<std::u16string> out;
        for (const BrokenLine& l : lines) out.push_back(l.fText);
        return out;
    }
    TypeSpec spec;
};

std::string U8(const std::u16string& s)
{
    // Keeps the low byte of each unit, which is enough for the ASCII texts. It serves failure
    // messages, not comparisons.
    return std::string(s.begin(), s.end());
}

}  // namespace

TEST_F(LineBreak, RaggedBreaksBetweenWords)
{
    struct Case {
        const char16_t* text;
        int32_t measure;
        std::vector<std::u16string> lines;
    };
    // The space at a line's end doesn't count against the measure: "aaa bbb " has 8 characters but
    // fits 700, and at 699 bbb moves down. A hyphen in the text offers a break after itself, so
    // "aa-bb", 500 wide, splits at a measure of 400.
    const Case cases[] = {
        {u"aaa bbb ccc", 1100, {u"aaa bbb ccc"}},
        {u"aaa bbb ccc", 1000, {u"aaa bbb ", u"ccc"}},
        {u"aaa bbb ccc", 700, {u"aaa bbb ", u"ccc"}},
        {u"aaa bbb ccc", 699, {u"aaa ", u"bbb ", u"ccc"}},
        {u"aaa  bbb", 600, {u"aaa  ", u"bbb"}},
        {u"aa-bb cc", 400, {u"aa-", u"bb ", u"cc"}},
        {u"aa-bb cc", 600, {u"aa-bb ", u"cc"}},
    };
    for (const Case& c : cases) {
        auto lines = Break(c.text, c.measure);
        EXPECT_EQ(Texts(lines), c.lines) << U8(c.text) << " at " << c.measure;
    }
}

TEST_F(LineBreak, EmptyParagraphAndNoRoom)
{
    auto lines = Break(u"", 1000);
    // An empty paragraph still gives one line, with its own status and no characters.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fStatus, eBreakEmptyPara);
    EXPECT_EQ(lines[0].fCount, 0);
    // With no measure the breaker answers one empty line and stops, rather than putting one
    // character on a line as it does for a narrow measure.
    lines = Break(u"abc", 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fStatus, eBreakNothingFits);
    EXPECT_EQ(lines[0].fCount, 0);
    // The right indent takes the whole measure of 1000, which comes to the same as a measure of 0.
    lines = Break(u"abc", 1000, [](scSpecRecord& r) { r.fRightIndent = 1000; });
    EXPECT_EQ(lines[0].fStatus, eBreakNothingFits);
}

TEST_F(LineBreak, LineEndsSetTheBreakKindAndTheLineEndMark)
{
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> lines;
        std::vector<int32_t> kinds;
    };
    // A line break as last character leaves an empty line after it, but \x14 at the end does not.
    // The code \x0f stands on a line of its own, so the text before it ends at an ordinary
    // opportunity. The literals are split because c and d are hex digits and would be read as part
    // of the escape.
    const Case cases[] = {
        {u"aaa\nbbb", {u"aaa\n", u"bbb"}, {eBreakForced, eBreakParaEnd}},
        {u"aaa\vbbb", {u"aaa\v", u"bbb"}, {eBreakVertTab, eBreakParaEnd}},
        {u"aaa\n", {u"aaa\n", u""}, {eBreakForced, eBreakParaEnd}},
        {u"ab\x0f"
         u"cd",
         {u"ab", u"\x0f", u"cd"},
         {eBreakOpportunity, eBreakForced, eBreakParaEnd}},
        {u"ab\x14", {u"ab\x14"}, {eBreakParaEnd}},
    };
    for (const Case& c : cases) {
        auto lines = Break(c.text, 2000);
        // Must stop the test on a mismatch, as the loop below indexes kinds by line number.
        ASSERT_EQ(Texts(lines), c.lines) << U8(c.text);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].fStatus, c.kinds[i]) << U8(c.text) << " line " << i;
            // The empty line after a closing break has no last character to look at.
            if (lines[i].fCount > 0) {
                EXPECT_TRUE(
                    para->GetCharArray().Record(lines[i].fStart + lines[i].fCount - 1).Has(scCharRec::kLineEnd));
            }
        }
    }
    auto lines = Break(u"ab\x0f"
                       u"cd",
                       700);
    EXPECT_EQ(lines[1].fWidth, 700);  // the full-measure object takes the measure
}

TEST_F(LineBreak, AlignmentOffsetsAndAlignmentCodes)
{
    struct Case {
        uint32_t alignment;
        uint32_t flags;
        const char16_t* text;
        int32_t x;
        uint32_t recorded;
    };
    // The text is 300 wide in a measure of 1000, which leaves 700: centred starts at 350, right at
    // 700. The flush-left flag moves the line to 0 but leaves the recorded alignment centred.
    // Codes 21 and 20 before the break set right and left for their line, as 19 does for centred.
    const Case cases[] = {
        {kAlignLeft, 0, u"aaa", 0, kAlignLeft},
        {kAlignCentred, 0, u"aaa", 350, kAlignCentred},
        {kAlignRight, 0, u"aaa", 700, kAlignRight},
        {kAlignCentred, scComposedLine::kFlushLeftH, u"aaa", 0, kAlignCentred},
        {kAlignLeft, 0, u"aaa\x13\nb", 350, kAlignCentred},  // code 19 before the break centres the line
        {kAlignLeft, 0, u"aaa\x15\nb", 700, kAlignRight},
        {kAlignRight, 0, u"aaa\x14\nb", 0, kAlignLeft},
    };
    for (const Case& c : cases) {
        spec = MakeSpec(200, [&](scSpecRecord& r) { r.fAlignment = c.alignment; });
        para.reset(MakePara(spec, c.text));
        // The options are filled in directly because Break has no way to pass line flags.
        DriverOptions options;
        options.fMeasure = 1000;
        options.fFlags = c.flags;
        auto lines = BreakParagraph(*para, options);
        EXPECT_EQ(lines[0].fX, c.x) << U8(c.text);
        // The mask leaves out the other bits kept in the same field, such as those for hanging.
        EXPECT_EQ(lines[0].fAlignment & kAlignMask, c.recorded) << U8(c.text);
    }
}

TEST_F(LineBreak, JustifiedWordAndLetterSpacing)
{
    struct Case {
        const char16_t* text;
        int32_t measure;
        int32_t minLetter, maxLetter;
        std::u16string firstLine;
        int32_t width;
        int32_t space;   // advance of the first word space
        int32_t letter;  // letter spacing of the line
    };
    // Slack goes to the spaces between words first, the one at the line's end excepted: 1200 less
    // 900 of letters over 2 spaces is 150. Where letters may help, the space stops at its maximum
    // of 200 and the 4 gaps inside the words take 50 each: 600 + 200 + 4 * 50 = 1000. With letters
    // held to 20, the space takes the rest: 1000 - 600 - 80 = 320. Without spaces, abcde has 4
    // gaps for 400, so 100 each.
    const Case cases[] = {
        {u"aaa bbb ccc ddd", 1200, 0, 0, u"aaa bbb ccc ", 1200, 150, 0},  // spaces within their limits
        {u"aaa bbb ccc", 1050, 0, 0, u"aaa bbb ccc", 1050, 75, 0},        // a last line that fits only shrunk
        {u"aaa bbb ccc", 1200, 0, 0, u"aaa bbb ccc", 1100, 100, 0},       // a last line keeps natural spacing
        {u"aaa bbb cccccc", 1000, 0, 0, u"aaa bbb ", 1000, 400, 0},       // no letter spacing allowed
        {u"aaa bbb cccccc", 1000, 0, 100, u"aaa bbb ", 1000, 200, 50},    // letters take what spaces cannot
        {u"aaa bbb cccccc", 1000, 0, 20, u"aaa bbb ", 1000, 320, 20},     // letter spacing at its maximum
        {u"abcde\nx", 900, 0, 200, u"abcde\n", 900, 0, 100},              // no spaces: letters only
        {u"abcde\nx", 900, 0, 60, u"abcde\n", 900, 0, 60},
    };
    for (const Case& c : cases) {
        auto lines = Break(c.text, c.measure, [&](scSpecRecord& r) {
            r.fAlignment = kAlignJustified;
            r.fMinLetterSpace = c.minLetter;
            r.fMaxLetterSpace = c.maxLetter;
        });
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].fText, c.firstLine) << U8(c.text);
        EXPECT_EQ(lines[0].fWidth, c.width) << U8(c.text);
        EXPECT_EQ(lines[0].fLetterSpace, c.letter) << U8(c.text);
        // Zero marks the texts without a word space. In the others the first space is record 3,
        // after "aaa".
        if (c.space) {
            EXPECT_EQ(para->GetCharArray().Record(3).value, c.space) << U8(c.text);
        }
    }
}

TEST_F(LineBreak, JustifiedLineWithATabKeepsNormalSpaces)
{
    // A justified line ended by a forced break is otherwise stretched, as abcde is in the cases
    // above. Here both spaces keep their 100 because the line has a tab.
    auto lines = Break(u"a b\tc d\neee", 5000, [](scSpecRecord& r) { r.fAlignment = kAlignJustified; });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(para->GetCharArray().Record(1).value, 100);
    EXPECT_EQ(para->GetCharArray().Record(5).value, 100);
}

TEST_F(LineBreak, TabStopsAlignTheFollowingText)
{
    struct Case {
        uint32_t alignment;  // of the stop at 2000; 0: the default interval
        const char16_t* text;
        int32_t advance;
    };
    // The tab starts at 100, after the "a", so a left stop at 2000 gives 1900. A right stop takes
    // off the 300 of bcd, a centred one half of that, a decimal one the 200 of the "12" before the
    // point. Past the stop, 23 letters end at 2300 and the next multiple of 720 is 2880, which
    // gives 580.
    const Case cases[] = {
        {0, u"a\tb", 620},                        // next multiple of 720 after 100
        {1, u"a\tbcd", 1900},                     // left
        {2, u"a\tbcd", 1600},                     // right: bcd ends at the stop
        {3, u"a\tbcd", 1750},                     // centre
        {4, u"a\t12.34", 1700},                   // decimal: the point at the stop
        {4, u"a\t1234", 1500},                    // no decimal character: as right
        {2, u"aaaaaaaaaaaaaaaaaaaaaaa\tb", 580},  // past every stop: the next default stop
    };
    for (const Case& c : cases) {
        auto lines = Break(c.text, 5000, [&](scSpecRecord& r) {
            // Without an alignment the tabs stay as MakeSpec left them, which tests the default
            // stops.
            if (c.alignment) r.fTabs[1] = scTabStop{2000, 0, c.alignment, 0};
        });
        const int32_t tabAt = static_cast<int32_t>(std::u16string(c.text).find(u'\t'));
        EXPECT_EQ(para->GetCharArray().Record(tabAt).value, c.advance) << U8(c.text);
        EXPECT_EQ(lines[0].fWidth, 5000);  // a line with a tab fills the measure
    }
    // The stop at 3000 lies beyond the measure of 1000. The line ends before the tab, so the tab
    // moves down with the text it aligns.
    auto lines = Break(u"abc\tdef", 1000, [](scSpecRecord& r) { r.fTabs[1] = scTabStop{3000, 0, 2, 0}; });
    EXPECT_EQ(lines[0].fText, u"abc");  // the aligned text would pass the measure
}

TEST_F(LineBreak, HyphenationMinimumLettersAndCapitals)
{
    // The marks give two points, after "hy" and after "hyphen". The cases differ in which of them
    // the spec's limits allow.
    session.App().fHyphenator.Add(u"hy-phen-ation");
    struct Case {
        const char16_t* text;
        int16_t minBefore, minAfter, minWord;
        int32_t capitals, noLower;
        int32_t measure;
        std::u16string firstLine;
    };
    // "aaa hyphen" is 10 characters and fills 1000 exactly, so the break is taken with no width
    // left over. At 700 only "aaa hy" fits. With 6 letters wanted after the hyphen, "ation" has 5,
    // so the break goes back to "hy". The word has 11 letters, one short of a minimum of 12.
    const Case cases[] = {
        {u"aaa hyphenation", 2, 2, 4, 0, 0, 1000, u"aaa hyphen"},
        {u"aaa hyphenation", 2, 2, 4, 0, 0, 700, u"aaa hy"},
        {u"aaa hyphenation", 3, 2, 4, 0, 0, 700, u"aaa "},     // too few letters before the hyphen
        {u"aaa hyphenation", 2, 6, 4, 0, 0, 1000, u"aaa hy"},  // too few letters after it
        {u"aaa hyphenation", 2, 2, 12, 0, 0, 1000, u"aaa "},   // word too short to hyphenate
        {u"aaa Hyphenation", 2, 2, 4, 0, 0, 700, u"aaa "},     // capitals not hyphenated
        {u"aaa Hyphenation", 2, 2, 4, 1, 0, 700, u"aaa Hy"},
        {u"aaa HYPHENATION", 2, 2, 4, 1, 0, 700, u"aaa "},  // no lower case
        {u"aaa HYPHENATION", 2, 2, 4, 1, 1, 700, u"aaa HY"},
    };
    for (const Case& c : cases) {
        auto lines = Break(c.text, c.measure, [&](scSpecRecord& r) {
            r.fHyphenate = 1;
            r.fMinBefore = c.minBefore;
            r.fMinAfter = c.minAfter;
            r.fMinWord = c.minWord;
            r.fHyphCapitals = c.capitals;
            r.fHyphNoLower = c.noLower;
        });
        EXPECT_EQ(lines[0].fText, c.firstLine) << U8(c.text) << " at " << c.measure;
        // A line that ends in a space was broken between words, any other here inside the word.
        // That tells whether the hyphen mark is expected.
        bool hyphenated = lines[0].fText.back() != u' ';
        EXPECT_EQ(lines[0].fEndsAtHyphenMark, hyphenated) << U8(c.text);
    }
}

TEST_F(LineBreak, HyphenationZoneAndConsecutiveHyphens)
{
    session.App().fHyphenator.Add(u"hy-phen-ation");
    auto lines = Break(u"aaaaaa hyphenation", 1000, [](scSpecRecord& r) { r.fHyphenate = 1; });
    EXPECT_EQ(lines[0].fText, u"aaaaaa hy");
    // Breaking before the word leaves 1000 - 600 = 400 empty. That is just within the zone, so the
    // word moves down whole, while without a zone the line took "hy".
    lines = Break(u"aaaaaa hyphenation", 1000, [](scSpecRecord& r) {
        r.fHyphenate = 1;
        r.fHyphZone = 400;  // a break within the zone needs no hyphen
    });
    EXPECT_EQ(lines[0].fText, u"aaaaaa ");

    struct Case {
        int16_t maxLines;
        std::vector<std::u16string> lines;
    };
    // With a limit of 1, the second line can't end in a hyphen after the first did, so it stops at
    // "ation ". The count then starts afresh, and the third line may divide the word again, which
    // at 1100 doesn't fit whole.
    const Case cases[] = {
        {2, {u"aaa hyphen", u"ation hy", u"phenation"}},
        {1, {u"aaa hyphen", u"ation ", u"hyphen", u"ation"}},  // no second hyphenated line in a row
    };
    for (const Case& c : cases) {
        lines = Break(u"aaa hyphenation hyphenation", 1000, [&](scSpecRecord& r) {
            r.fHyphenate = 1;
            r.fMaxHyphLines = c.maxLines;
        });
        EXPECT_EQ(Texts(lines), c.lines) << c.maxLines;
    }
}

TEST_F(LineBreak, DiscretionaryHyphenOffersTheOnlyPoint)
{
    // Hyphenation is on, so the dictionary would normally be asked about this word.
    spec = MakeSpec(200, [](scSpecRecord& r) { r.fHyphenate = 1; });
    para.reset(MakePara(spec, u"aaa abcdefgh"));
    scKeyRec key;
    key.fKeyCode = scDiscHyphen;
    int32_t offset = 8;  // after "d"
    // Typed as a key, since the hyphen belongs to a place in the word and not to the text: the
    // lines below hold the 12 letters and spaces without an extra character.
    para->KeyStroke(key, offset);
    auto lines = BreakParagraph(*para, 900);
    ASSERT_EQ(Texts(lines), (std::vector<std::u16string>{u"aaa abcd", u"efgh"}));
    EXPECT_TRUE(lines[0].fEndsAtHyphenMark);
    EXPECT_TRUE(session.App().fHyphenator.fAsked.empty());  // the dictionary is not asked
}

TEST_F(LineBreak, OverlongWordIsBrokenByForce)
{
    // Five characters fit 500 in both cases, and both report a hyphen break. The setting decides
    // only whether the line is marked to show a hyphen.
    for (int16_t visible : {0, 1}) {
        auto lines = Break(u"abcdefghijkl", 500, [&](scSpecRecord& r) { r.fHyphForced = visible; });
        ASSERT_EQ(Texts(lines), (std::vector<std::u16string>{u"abcde", u"fghij", u"kl"}));
        EXPECT_EQ(lines[0].fEndsAtHyphenMark, visible == 1);
        EXPECT_EQ(lines[0].fStatus, eBreakHyphen);
    }
    auto lines = Break(u"abc", 50);  // not even one character fits: one per line
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

TEST_F(LineBreak, LeadOfTheLineComesFromItsLargestSpec)
{
    struct Case {
        int32_t size, leading, absolute;
        int32_t above, below;
    };
    // The lead is size plus leading, 200 + 40 = 240, unless the leading is absolute, when its 300
    // stands alone. It is split at about 83 parts above the baseline to 17 below, and the two
    // rounded parts still add up: 199 + 41 = 240.
    const Case cases[] = {
        {200, 40, 0, 199, 41},
        {200, 300, 1, 249, 51},
        {400, 40, 0, 365, 75},
    };
    for (const Case& c : cases) {
        spec = MakeSpec(c.size, [&](scSpecRecord& r) {
            r.fLeading = c.leading;
            r.fLeadingAbsolute = c.absolute;
        });
        para.reset(MakePara(spec, u"abc"));
        auto lines = BreakParagraph(*para, 5000);
        EXPECT_EQ(lines[0].fMaxLead.fAbove, c.above) << c.size;
        EXPECT_EQ(lines[0].fMaxLead.fBelow, c.below) << c.size;
    }
    // a larger character in the middle of the line wins
    TypeSpec small = MakeSpec(200), large = MakeSpec(400);
    para.reset(MakePara(small, u"abc"));
    // Only the "b" gets the large spec. Its lead of 400 + 40 sets that of the whole line, and its
    // own width doubles to 200.
    para->ApplyCharSpec(large, 1, 2, true);
    auto lines = BreakParagraph(*para, 5000);
    EXPECT_EQ(lines[0].fMaxLead.Sum(), 440);
    EXPECT_EQ(para->GetCharArray().Record(1).value, 200);
}

TEST_F(LineBreak, InitialCapitalIndentsTheFirstLines)
{
    struct Case {
        int32_t vgap;
        int32_t secondX;
    };
    // The gap below the initial decides how many lines make way for it. Without one, the second
    // line starts at 0 again; with 500, it too starts after the initial.
    for (Case c : {Case{0, 0}, Case{500, 300}}) {
        TypeSpec paraSpec = MakeSpec(200, [&](scSpecRecord& r) {
            // Added with an or, which keeps the other paragraph flags that MakeSpec set.
            r.fParaFlags |= kParaInitialCap;
            r.fInitialSize = 600;
            r.fInitialVGap = c.vgap;
        });
        para.reset(MakePara(paraSpec, u"Abbbb ccc ddd"));
        auto lines = BreakParagraph(*para, 1000);
        ASSERT_GE(lines.size(), 2u);
        // The initial is three times the text size and so 300 wide. The four letters after it end
        // at 700, and "ccc" would end at 1100, past the measure.
        EXPECT_EQ(lines[0].fText, u"Abbbb ");
        EXPECT_EQ(lines[0].fX, 300);  // after the initial's box
        EXPECT_TRUE(para->GetCharArray().Record(0).Has(scCharRec::kInitialCap));
        EXPECT_LE(lines[0].fInk.x1, 0);  // the first line's ink takes in the initial
        // Heights above the baseline are negative, so the ink must reach at least 480 up.
        EXPECT_LE(lines[0].fInk.y1, -480);
        EXPECT_EQ(lines[1].fX, c.secondX) << c.vgap;
    }
}

TEST_F(LineBreak, HangingPunctuation)
{
    // A hang of 5000 puts half of the quotation mark outside the measure: 50 of its 100, so the
    // line starts at -50.
    auto lines = Break(u"\"aa", 1000, [](scSpecRecord& r) {
        r.fAlignment = kAlignLeft | kAlignHangStart;
        r.fLeftHang = 5000;
    });
    EXPECT_EQ(lines[0].fX, -50);
    // Flush right, the 300 of text would start at 700. Half of the full stop hangs over the end,
    // which moves the line to 750.
    lines = Break(u"aa.", 1000, [](scSpecRecord& r) {
        r.fAlignment = kAlignRight | kAlignHangEnd;
        r.fRightHang = 5000;
    });
    EXPECT_EQ(lines[0].fX, 750);
}

TEST_F(LineBreak, FirstLineIndent)
{
    // The indent leaves 600 on the first line, too little for the 700 of "aaa bbb". The second
    // line has the full 800 again and takes both remaining words.
    auto lines = Break(u"aaa bbb ccc", 800, [](scSpecRecord& r) {
        r.fFirstIndent = 200;
        r.fFirstIndentLines = 1;
    });
    ASSERT_EQ(Texts(lines), (std::vector<std::u16string>{u"aaa ", u"bbb ccc"}));
    EXPECT_EQ(lines[0].fX, 200);
    EXPECT_EQ(lines[1].fX, 0);
}

TEST_F(LineBreak, ManyBreakOpportunitiesAndSpecChangesOnOneLine)
{
    std::u16string text;
    for (int i = 0; i < 150; ++i) text += u"a ";
    auto lines = Break(text, 1000000);  // more items than the breaker keeps
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fCount, 300);
    // Five pairs fill a line: the fifth "a" ends at 900, a sixth would end at 1100. The 300
    // characters therefore make 30 lines of 10.
    lines = Break(text, 1000);
    EXPECT_EQ(lines.size(), 30u);

    TypeSpec a = MakeSpec(200), b = MakeSpec(400);
    para.reset(MakePara(a, std::u16string(120, u'x')));
    // Sets alternate characters in the large size, so no two neighbours share a spec.
    for (int32_t i = 0; i < 120; i += 2) para->ApplyCharSpec(b, i, i + 1, true);  // 120 spec changes on the line
    lines = BreakParagraph(*para, 100000);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fWidth, 60 * 100 + 60 * 200);
    EXPECT_EQ(lines[0].fMaxLead.Sum(), 440);
}

TEST_F(LineBreak, IdeographsBreakAnywhereOtherCodesFromTwoHundredFiftySixDoNot)
{
    auto lines = Break(u"\u4e00\u4e01\u4e02\u4e03\u4e04", 450);  // an em (200) each
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"\u4e00\u4e01", u"\u4e02\u4e03", u"\u4e04"}));
    lines = Break(u"ku\u0107a \u0161uma", 600);  // Croatian letters stay in their words
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"ku\u0107a ", u"\u0161uma"}));
}

TEST(Rejustify, SpreadsTheWidthOverSpacesBeforeVisibleText)
{
    // BRKRejustify works on bare character records, so this test needs neither a session nor a
    // paragraph.
    scCharRec records[7];
    const char16_t text[] = u"a b c ";
    for (int i = 0; i < 6; ++i) {
        records[i].character = text[i];
        records[i].value = 100;
    }
    EXPECT_TRUE(BRKRejustify(records, 0, 6, 900));  // (900 - 300 of letters) over 2 spaces
    EXPECT_EQ(records[1].value, 300);
    EXPECT_EQ(records[3].value, 300);
    EXPECT_EQ(records[5].value, 100);  // no visible character follows it
    // The second call finds the line at 900 already, 300 of letters and 600 of spaces, and reports
    // that it changed nothing.
    EXPECT_FALSE(BRKRejustify(records, 0, 6, 900));
}

TEST_F(LineBreak, SpaceAndKernCodes)
{
    struct Case {
        const char16_t* text;
        int32_t amount;  // value of the code-23 or code-24 record
        int32_t measure;
        std::u16string firstLine;
        int32_t width;
    };
    // An em is 200 here. The em space gives 300 + 200 + 100 = 600, and since it offers no break
    // the line is divided inside "bbb". A sixth of an em is 33, hence 633. The kern of -1024 takes
    // 100 off the 400 of letters, while the 250 of code 23 is added as it stands, giving 650.
    const Case cases[] = {
        {u"aaa\x1f"
         u"bbb",
         0,
         600,
         u"aaa\x1f"
         u"b",
         600},  // an em space is no break opportunity
        {u"aaa\x1c"
         u"bbb",
         0,
         2000,
         u"aaa\x1c"
         u"bbb",
         700},  // figure space: the width of "0"
        {u"aaa\x1d"
         u"bbb",
         0,
         2000,
         u"aaa\x1d"
         u"bbb",
         633},  // thin space: a sixth of an em
        {u"ab\x18"
         u"cd",
         -1024,
         2000,
         u"ab\x18"
         u"cd",
         300},  // kern of half an em back
        {u"ab\x17"
         u"cd",
         250,
         2000,
         u"ab\x17"
         u"cd",
         650},  // fixed advance
        {u"aa\x19"
         u"bb",
         0,
         1000,
         u"aa\x19"
         u"bb",
         1000},  // a fill space takes the slack
    };
    for (const Case& c : cases) {
        spec = MakeSpec(200);
        para.reset(MakePara(spec, c.text));
        // The amounts of codes 23 and 24 live in the record's value and can't be written in the
        // text, so they are filled in before the lines are broken.
        for (int32_t i = 0; i < para->GetContentSize(); ++i) {
            scCharRec r = para->GetCharArray().Record(i);
            if (r.character == 23 || r.character == 24) {
                r.value = c.amount;
                // Record was copied into r, so the change has to be written back.
                para->GetCharArray().SetRecord(i, r);
            }
        }
        auto lines = BreakParagraph(*para, c.measure);
        EXPECT_EQ(lines[0].fText, c.firstLine) << U8(c.text);
        EXPECT_EQ(lines[0].fWidth, c.width) << U8(c.text);
    }
    auto lines = Break(u"aa\x19"
                       u"bb",
                       1000);
    // The fill space gets what the four letters leave: 1000 - 400 = 600.
    EXPECT_EQ(para->GetCharArray().Record(2).value, 600);
}
