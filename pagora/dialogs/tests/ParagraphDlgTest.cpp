// Paragraph Settings filled from a record and read back: the indents kept
// within the column, a first line hanging to the very edge moved in, mixed
// spacing, the spacing each mode shows, lengths back in twips.
#include "pagora/dialogs/ParagraphDlg.h"

#include <gtest/gtest.h>

namespace {

// Fills the paragraph dialog from a record in twips, checks the fields it shows, then changes some
// and reads the record back. Lengths are shown in the unit of the global preference, and spacing
// in points, 20 twips to the point. UnitsGuard sets that preference for one test and restores the
// earlier one when it goes out of scope, so it must be declared before the dialog is constructed.
struct UnitsGuard {
    explicit UnitsGuard(int units) : before(UnitsPreference()) { UnitsPreference() = units; }
    ~UnitsGuard() { UnitsPreference() = before; }
    int before;
};

TEST(ParagraphSettingsFilling, TheIndentsLeaveRoomForTextAndAFirstLineAtTheEdgeMovesIn)
{
    UnitsGuard inches(0);
    // An indent that leaves 432 twips (0.3 inch) or less is cut back until 442 are left; 433 is
    // enough and stays. A left indent of 5400 in a column of 5760 leaves 360, so it becomes 5760 -
    // 442 = 5318. A first line hanging to or past the column's edge is set 10 twips inside it, 10
    // - 720 = -710, while one that hangs less is kept. With no indents at all nothing moves.
    struct Case {
        const char* what;
        CBParaFormat record;
        double left, first, right;
    } cases[] = {
        {"the default record", {5760, 720, 0, 720, 0, 0, 0, 240}, 0.5, 0, 0.5},
        {"a left indent leaving under 432 twips", {5760, 5400, 0, 0, 0, 0, 0, 240}, (5760 - 442) / 1440.0, 0, 0},
        {"a left indent leaving exactly 432", {5760, 5328, 0, 0, 0, 0, 0, 240}, (5760 - 442) / 1440.0, 0, 0},
        {"a left indent leaving 433", {5760, 5327, 0, 0, 0, 0, 0, 240}, 5327 / 1440.0, 0, 0},
        {"a right indent leaving too little", {5760, 720, 0, 4800, 0, 0, 0, 240}, 0.5, 0, (5760 - 720 - 442) / 1440.0},
        {"a first line hanging to the edge", {5760, 720, -720, 720, 0, 0, 0, 240}, 0.5, (10 - 720) / 1440.0, 0.5},
        {"a first line hanging beyond it", {5760, 720, -900, 720, 0, 0, 0, 240}, 0.5, (10 - 720) / 1440.0, 0.5},
        {"a first line hanging less", {5760, 720, -360, 720, 0, 0, 0, 240}, 0.5, -0.25, 0.5},
        {"no indents at all", {5760, 0, 0, 0, 0, 0, 0, 240}, 0, 0, 0},
        {"a first line taking the rest", {5760, 720, 4700, 0, 0, 0, 0, 240}, 0.5, (5760 - 720 - 442) / 1440.0, 0},
    };
    for (const Case& c : cases) {
        CBParagraphSettingsDlg dialog(c.record);
        EXPECT_DOUBLE_EQ(dialog.Left, c.left) << c.what;
        EXPECT_DOUBLE_EQ(dialog.FirstLine, c.first) << c.what;
        EXPECT_DOUBLE_EQ(dialog.Right, c.right) << c.what;
        EXPECT_DOUBLE_EQ(dialog.Width, 4.0) << c.what;
    }
}

TEST(ParagraphSettingsFilling, EachSpacingShowsItsValueAndMixedSpacingChecksNothing)
{
    UnitsGuard inches(0);
    // For one and a half the value is half the line height, 240 twips = 12 points giving 6; for
    // double it is the whole height; for custom it is the extra, 70 / 20 = 3.5. Mode -1 stands for
    // mixed, and 65535 is the same -1 read as an unsigned 16-bit number. An extra of -1 also makes
    // custom spacing mixed. Only a custom value is remembered.
    struct Case {
        const char* what;
        int32_t spacing, extra, height;
        int mode;
        double value, remembered;
    } cases[] = {
        {"single", 0, 0, 240, 0, 0, 0},
        {"one and a half of 12-point lines", 1, 0, 240, 1, 6.0, 0},
        {"double of 10-point lines", 2, 0, 200, 2, 10.0, 0},
        {"custom 3.5 points", 3, 70, 240, 3, 3.5, 3.5},
        {"custom below the line", 3, -40, 240, 3, -2.0, -2.0},
        {"mixed modes", -1, 0, 240, -1, 0, 0},
        {"mixed modes as the story reads them", 65535, 0, 240, -1, 0, 0},
        {"mixed custom spacing", 3, -1, 240, -1, 0, 0},
    };
    for (const Case& c : cases) {
        CBParagraphSettingsDlg dialog(CBParaFormat{5760, 720, 0, 720, 3, c.spacing, c.extra, c.height});
        EXPECT_EQ(dialog.SpacingMode, c.mode) << c.what;
        EXPECT_DOUBLE_EQ(dialog.SpacingValue, c.value) << c.what;
        EXPECT_DOUBLE_EQ(dialog.RememberedCustom, c.remembered) << c.what;
        EXPECT_DOUBLE_EQ(dialog.LineHeight, c.height * 0.05) << c.what;
        EXPECT_EQ(dialog.Justification, 3) << c.what;
    }
}

TEST(ParagraphSettingsFilling, TheRecordComesBackInTwipsWithTheCustomSpacingOnlyWhenChosen)
{
    UnitsGuard centimetres(1);
    // A left indent of 720 twips is half an inch, 1.27 cm, and the column of 5760 twips is 10.16
    // cm wide.
    const CBParaFormat start{5760, 720, -360, 1000, 1, 3, 70, 240};
    CBParagraphSettingsDlg dialog(start);
    EXPECT_NEAR(dialog.Left, 1.27, 1e-9);
    EXPECT_DOUBLE_EQ(dialog.MinText, 0.762);
    // The largest indent is the whole column less the minimum text width, with the present left
    // indent not taken off.
    EXPECT_NEAR(dialog.GetMaxIndent(), 10.16 - 0.762, 1e-9);

    CBParaFormat same = start;
    dialog.GetParagraphFormat(same);
    EXPECT_EQ(same, start) << "values left as shown keep their twips";

    dialog.Left = 2.0;        // trunc(2 / 2.54 x 1440) = 1133
    dialog.FirstLine = -0.5;  // trunc(-283.46) = -283
    dialog.Right = 0;
    dialog.Justification = 2;
    dialog.SpacingMode = 3;
    dialog.SpacingValue = 4.57;  // trunc(91.4) = 91
    CBParaFormat chosen = start;
    dialog.GetParagraphFormat(chosen);
    // The column width and line height, which the test does not edit, come back as they were.
    EXPECT_EQ(chosen, (CBParaFormat{5760, 1133, -283, 0, 2, 3, 91, 240}));

    dialog.SpacingMode = 2;
    chosen = start;
    // 55 is neither the 70 of the start record nor the 91 chosen before, so a write to this field
    // in double spacing would show.
    chosen.extraLeading = 55;
    dialog.GetParagraphFormat(chosen);
    EXPECT_EQ(chosen.spacing, 2);
    EXPECT_EQ(chosen.extraLeading, 55) << "word 6 only for custom spacing";
}

TEST(ParagraphSettingsFilling, TheBaseResetDoesNothing)
{
    CBParagraphDlgBase base(IDD_PARAGRAPH_SETTINGS);
    base.Left = 1.5;
    base.Reset();
    EXPECT_DOUBLE_EQ(base.Left, 1.5);
}

}  // namespace
