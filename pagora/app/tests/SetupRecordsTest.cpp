// The setup records of the seven kinds on each paper, and the paper,
// orientation and printer codes read back from a page size.
#include "pagora/app/SetupRecords.h"

#include <gtest/gtest.h>

namespace {

// Holds the expected figures of a setup record, in twips, for each kind and paper, and compares
// them with what DefaultSetupRecord and InitialSetupRecord return. ExpectEntry does the comparing,
// both for the table's own rows and for kinds out of range, which must fall back to the rows of
// kind 0. The last test goes the other way, from a page's width and height to a paper and
// orientation index, and from these to the printer's codes. The tests share only the constant
// table, so their order does not matter.
struct Entry {
    int kind, paper;
    LONG margin, masthead, header, footer, spacing, gutter, columns, pages;
    BOOL mastheadOn;
};

// Letter and Legal share an entry; A4 has its own.
constexpr Entry kEntries[] = {
    {0, kLetterPaperIndex, 1080, 1944, 540, 540, 360, 360, 3, 2, TRUE},
    {1, kLetterPaperIndex, 965, 0, 0, 0, 0, 1440, 3, 2, FALSE},
    {2, kLetterPaperIndex, 1440, 1944, 360, 360, 2160, 540, 1, 2, FALSE},
    {3, kLetterPaperIndex, 1080, 0, 0, 0, 0, 2160, 2, 2, FALSE},
    {4, kLetterPaperIndex, 2160, 0, 0, 0, 0, 540, 1, 2, FALSE},
    {5, kLetterPaperIndex, 1440, 5760, 0, 0, 1080, 540, 1, 1, FALSE},
    {6, kLetterPaperIndex, 1440, 1620, 540, 540, 360, 360, 1, 1, FALSE},
    {0, kA4PaperIndex, 1077, 1928, 567, 567, 340, 340, 3, 2, TRUE},
    {1, kA4PaperIndex, 965, 0, 0, 0, 0, 1417, 3, 2, FALSE},
    {2, kA4PaperIndex, 1814, 1928, 340, 340, 1417, 567, 1, 2, FALSE},
    {3, kA4PaperIndex, 1077, 0, 0, 0, 0, 2154, 2, 2, FALSE},
    {4, kA4PaperIndex, 2154, 0, 0, 0, 0, 567, 1, 2, FALSE},
    {5, kA4PaperIndex, 1417, 227, 0, 0, 1077, 737, 1, 1, FALSE},
    {6, kA4PaperIndex, 1417, 1644, 567, 567, 340, 340, 1, 1, FALSE},
};

// Kind and size come apart from the entry: a kind out of range must read 0, and landscape swaps
// the page's sides while the entry's figures stay the same.
void ExpectEntry(const CBSetupRecord& s, const Entry& e, DWORD kind, SIZE size, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(s.layoutId, kind);
    EXPECT_EQ(s.pageWidth, size.cx);
    EXPECT_EQ(s.pageHeight, size.cy);
    // One margin serves all four sides, but right and bottom are held as positions on the page:
    // 1080 on a 12240 x 15840 page gives 11160 and 14760.
    EXPECT_EQ(s.margins, CRect(e.margin, e.margin, size.cx - e.margin, size.cy - e.margin));
    EXPECT_EQ(s.mastheadHeight, e.masthead);
    EXPECT_EQ(s.headerHeight, e.header);
    EXPECT_EQ(s.footerHeight, e.footer);
    EXPECT_EQ(s.spacing, e.spacing);
    EXPECT_EQ(s.gutter, e.gutter);
    EXPECT_EQ(s.columns, e.columns);
    EXPECT_EQ(s.pages, e.pages);
    EXPECT_EQ(s.headerFirstPage, e.header > 0 ? 1 : 0) << "page 1 where the kind has a header";
    EXPECT_EQ(s.footerFirstPage, e.footer > 0 ? 1 : 0);
    EXPECT_EQ(s.mastheadOn, e.mastheadOn);
    EXPECT_FALSE(s.headersOn);
    EXPECT_FALSE(s.footersOn);
    EXPECT_FALSE(s.columnRulesOn);
}

TEST(SetupRecords, EveryKindOnEveryPaperAndOrientationHasItsEntry)
{
    for (const Entry& e : kEntries) {
        // Seven rows checked on Letter and Legal and seven on A4, each in both orientations, make
        // 42 records.
        const std::vector<int> papers = e.paper == kA4PaperIndex
                                            ? std::vector<int>{kA4PaperIndex}
                                            : std::vector<int>{kLetterPaperIndex, kLegalPaperIndex};
        for (int paper : papers)
            for (int orientation : {kPortrait, kLandscape}) {
                const SIZE size = PaperSize(paper, orientation);
                ExpectEntry(DefaultSetupRecord(e.kind, paper, orientation),
                            e,
                            DWORD(e.kind),
                            size,
                            "kind " + std::to_string(e.kind) + " paper " + std::to_string(paper) + " orientation " +
                                std::to_string(orientation));
            }
    }
}

TEST(SetupRecords, AKindOutsideTheSevenTakesTheNewslettersEntryReadingKindZero)
{
    // One below the range, one just past its end and one far out.
    for (int kind : {-1, 7, 1000}) {
        const CBSetupRecord s = DefaultSetupRecord(kind, kA4PaperIndex, kPortrait);
        // Rows are picked by position: 7 is kind 0 on A4 and 0 is kind 0 on Letter, so a row put
        // in ahead of them would break this test.
        ExpectEntry(s, kEntries[7], 0, kA4Paper, "kind " + std::to_string(kind));
        ExpectEntry(InitialSetupRecord(kind), kEntries[0], 0, kLetterPaper, "initial, kind " + std::to_string(kind));
    }
}

TEST(SetupRecords, BrochuresAndBookletsStartInLetterLandscapeTheOthersInPortrait)
{
    for (int kind = 0; kind < kSetupKinds; ++kind) {
        const CBSetupRecord s = InitialSetupRecord(kind);
        const bool landscape = kind == 1 || kind == 3;
        // Letter is 8.5 x 11 in.; at 1440 twips to the inch that is 12240 x 15840.
        EXPECT_EQ(s.pageWidth, landscape ? 15840 : 12240) << kind;
        EXPECT_EQ(s.pageHeight, landscape ? 12240 : 15840) << kind;
    }
    const CBSetupRecord brochure = InitialSetupRecord(1);
    EXPECT_EQ(brochure.columns, 3);
    EXPECT_EQ(brochure.gutter, 1440);
    EXPECT_TRUE(InitialSetupRecord(0).mastheadOn) << "a newsletter has its masthead on";
}

TEST(SetupRecords, APageSizeShowsItsPaperOrientationAndPrinterCodes)
{
    struct Case {
        LONG width, height;
        int paper, orientation;
        short paperCode, orientationCode;
    } const cases[] = {
        {12240, 15840, kLetterPaperIndex, kPortrait, 1, 1},
        {15840, 12240, kLetterPaperIndex, kLandscape, 1, 2},
        {12240, 20160, kLegalPaperIndex, kPortrait, 5, 1},
        {20160, 12240, kLegalPaperIndex, kLandscape, 5, 2},
        {12240, 14000, kLegalPaperIndex, kPortrait, 5, 1},  // 8½ in. wide, neither height: Legal
        {11906, 16838, kA4PaperIndex, kPortrait, 9, 1},
        {16838, 11906, kA4PaperIndex, kLandscape, 9, 2},
        {10000, 10000, kA4PaperIndex, kPortrait, 9, 1},  // neither Letter nor Legal: shown as A4
    };
    for (const Case& c : cases) {
        const int paper = PaperOfSize(c.width, c.height);
        // Equal sides count as portrait, as the 10000 x 10000 case requires.
        const int orientation = OrientationOfSize(c.width, c.height);
        EXPECT_EQ(paper, c.paper) << c.width << " x " << c.height;
        EXPECT_EQ(orientation, c.orientation) << c.width << " x " << c.height;
        // The codes are asked for the indexes just found, not the expected ones, so the two steps
        // are checked as a chain; 1, 5 and 9 are Windows' DMPAPER_LETTER, DMPAPER_LEGAL and
        // DMPAPER_A4.
        EXPECT_EQ(PrinterPaperCode(paper), c.paperCode) << c.width << " x " << c.height;
        EXPECT_EQ(PrinterOrientationCode(orientation), c.orientationCode) << c.width << " x " << c.height;
    }
}

}  // namespace
