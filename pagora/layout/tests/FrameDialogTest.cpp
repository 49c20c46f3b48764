// The Frame dialog as a person uses it: without a frame the shadow box and
// Remove Frame are greyed until a style is clicked; a click in row r, column c
// chooses r x 4 + c; Remove Frame takes
// the choice back; OK hands back the choice and the shadow switch; a click
// beside the cells changes nothing.

#include "pagora/layout/FrameDlg.h"
#include "pagora/layout/ModifyBoxDlg.h"
#include "pagora/layout/tests/StyleGridTestSupport.h"

namespace {

class FrameDialog : public layout_test::StyleDialogTest {
protected:
    FrameDialog() : StyleDialogTest(RegisterFrameResources) {}
};

void ClickStyleCell(int row, int column)
{
    layout_test::ClickStyleCell(IDC_FRAME_STYLES, 3, 4, row, column);
}

TEST_F(FrameDialog, WithoutAFrameTheShadowAndRemoveAreGreyedAndAClickChoosesAStyle)
{
    bool shadowBefore = true, removeBefore = true, shadowAfter = false, removeAfter = false;
    realinput::When("Frame", [&] {
        shadowBefore = realinput::IsEnabled("Include Drop Shadow");
        removeBefore = realinput::IsEnabled("Remove Frame");
        ClickStyleCell(1, 2);  // style 6
        // The press is handled when the dialog's loop turns again.
        realinput::When("Frame", [&] {
            shadowAfter = realinput::IsEnabled("Include Drop Shadow");
            removeAfter = realinput::IsEnabled("Remove Frame");
            realinput::Click("OK");
        });
    });
    int style = -1, shadow = 0;
    ASSERT_TRUE(RunFrameStyleDialog(style, shadow));
    EXPECT_FALSE(shadowBefore);
    EXPECT_FALSE(removeBefore);
    EXPECT_TRUE(shadowAfter) << "a chosen style lets the shadow be asked for";
    EXPECT_TRUE(removeAfter);
    EXPECT_EQ(style, 6);
    EXPECT_EQ(shadow, 0);
}

TEST_F(FrameDialog, OnceAStyleIsChosenTheShadowCanBeTicked)
{
    realinput::When("Frame", [] {
        ClickStyleCell(0, 3);  // style 3
        realinput::When("Frame", [] {
            realinput::Click("Include Drop Shadow");
            realinput::When("Frame", [] { realinput::Click("OK"); });
        });
    });
    int style = -1, shadow = 0;
    ASSERT_TRUE(RunFrameStyleDialog(style, shadow));
    EXPECT_EQ(style, 3);
    EXPECT_EQ(shadow, 1);
}

TEST_F(FrameDialog, RemoveFrameTakesTheChoiceBackAndOkSaysNoFrame)
{
    realinput::When("Frame", [] {
        realinput::Click("Remove Frame");
        realinput::Click("OK");
    });
    int style = 3, shadow = 1;
    ASSERT_TRUE(RunFrameStyleDialog(style, shadow));
    EXPECT_EQ(style, -1);
    EXPECT_EQ(shadow, 0) << "no shadow without a frame";
}

TEST_F(FrameDialog, OkWithoutAClickKeepsTheFrameAndCancelSaysNo)
{
    realinput::When("Frame", [] { realinput::Click("OK"); });
    int style = 9, shadow = 1;
    ASSERT_TRUE(RunFrameStyleDialog(style, shadow));
    EXPECT_EQ(style, 9);
    EXPECT_EQ(shadow, 1);
    realinput::When("Frame", [] {
        ClickStyleCell(0, 0);
        realinput::Key("Escape");
    });
    EXPECT_FALSE(RunFrameStyleDialog(style, shadow));
    EXPECT_EQ(style, 9);
}

}  // namespace
