// The setup pages' records without their windows: margins that go back and
// forth between the pages keep their twips in inches and centimetres, a
// changed one is truncated to twips, and raised minimums round to two decimals.
#include "pagora/app/SetupPages.h"

#include "pagora/app/SetupRecords.h"

#include <gtest/gtest.h>

namespace {

// Fills a CBMarginsPage from a setup record, reads it back into the record and checks the twips
// that come out. The page's unit comes from UnitsPreference(), which outlives a test, so TearDown
// sets it to 0 again, the inches the second test counts on. SetFromRecord comes before the calls
// that read or raise the page's margins.
class SetupPagesTest : public ::testing::Test {
protected:
    void TearDown() override { UnitsPreference() = 0; }
};

TEST_F(SetupPagesTest, MarginsGoingBackAndForthKeepTheirTwips)
{
    for (int units : {0, 1}) {
        UnitsPreference() = units;
        for (int kind = 0; kind < kSetupKinds; ++kind)
            for (int paper : {kLetterPaperIndex, kA4PaperIndex}) {
                CBSetupRecord record = DefaultSetupRecord(kind, paper, kPortrait);
                // Margins that two decimals cannot hold: 965 / 1440 is 0.6701, and 0.67 x 1440 =
                // 964.8 would truncate to 964.
                record.margins = CRect(13, 965, record.pageWidth - 1439, record.pageHeight - 1077);
                const CRect first = record.margins;
                CBMarginsPage page;
                // Each round starts from the last one's result, so a loss of one twip per pass
                // would add up.
                for (int round = 0; round < 20; ++round) {
                    page.SetFromRecord(record);
                    ASSERT_TRUE(page.GetToRecord(record));
                }
                EXPECT_EQ(record.margins, first) << "kind " << kind << ", paper " << paper << ", units " << units;
            }
    }
}

TEST_F(SetupPagesTest, AChangedMarginIsTruncatedToTwipsAndMinimumsRoundToTwoDecimals)
{
    CBSetupRecord record = InitialSetupRecord(6);
    CBMarginsPage page;
    page.SetFromRecord(record);
    page.margins[CBMarginsPage::top] = 0.6666;
    ASSERT_TRUE(page.GetToRecord(record));
    EXPECT_EQ(record.margins.top, 959) << "trunc(0.6666 x 1440)";
    EXPECT_EQ(record.margins.left, 1440) << "the others as they were";
    page.margins[CBMarginsPage::left] = 0.5;
    // Right and bottom are positions, not distances: 200 twips are left at the right, 0.139 in.
    // and so 0.14, and 360 at the bottom, 0.25.
    const CRect printable(1000, 1080, record.pageWidth - 200, record.pageHeight - 360);
    EXPECT_TRUE(page.RaiseMinimums(printable, SIZE{record.pageWidth, record.pageHeight}));
    EXPECT_DOUBLE_EQ(page.minimums[CBMarginsPage::top], 0.75);
    EXPECT_DOUBLE_EQ(page.minimums[CBMarginsPage::left], 0.69) << "1000 twips, 0.694 in.";
    EXPECT_DOUBLE_EQ(page.minimums[CBMarginsPage::right], 0.14);
    EXPECT_DOUBLE_EQ(page.minimums[CBMarginsPage::bottom], 0.25);
    EXPECT_DOUBLE_EQ(page.margins[CBMarginsPage::top], 0.75) << "raised";
    EXPECT_DOUBLE_EQ(page.margins[CBMarginsPage::left], 0.69) << "raised";
    EXPECT_DOUBLE_EQ(page.margins[CBMarginsPage::right], 1.0) << "above its minimum already";
    // Margins now equal to their minimums do not count as raised.
    EXPECT_FALSE(page.RaiseMinimums(printable, SIZE{record.pageWidth, record.pageHeight})) << "nothing more to raise";
}

}  // namespace
