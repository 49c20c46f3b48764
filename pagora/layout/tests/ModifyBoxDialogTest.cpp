// The Modify Box dialog as a person uses it: a click on a frame style and OK
// change the box's frame as one undo step; Cancel, or OK on the style it
// had, records nothing.
//
// MODIFY_BOX_HOLD_MS=n keeps the dialog up for n milliseconds first (to look
// at it on a display: DISPLAY=:18 QT_QPA_PLATFORM=xcb).

#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/ModifyBoxDlg.h"
#include "pagora/layout/tests/StyleGridTestSupport.h"

namespace {

class ModifyBox : public layout_test::StyleDialogTest {
protected:
    ModifyBox() : StyleDialogTest(RegisterModifyBoxResources) {}
    void SetUp() override
    {
        StyleDialogTest::SetUp();
        fBox.SetRect(CRect(0, 0, 2000, 1000));
        fBox.m_shadowOn = TRUE;
        fDocument.fObjects[fBox.GetId()] = &fBox;
    }
    CBBoxSlab fBox;
};

void ClickStyleCell(int row, int column)
{
    layout_test::ClickStyleCell(IDC_BOX_STYLES, 3, 4, row, column);
}

TEST_F(ModifyBox, AClickedFrameStyleAndOkChangeTheBoxAsOneUndoStep)
{
    realinput::When("Modify Box", [] {
        layout_test::HoldIfAsked("MODIFY_BOX_HOLD_MS");
        ClickStyleCell(2, 2);  // style 10: three lines, the middle one thicker
        realinput::Click("OK");
    });
    EXPECT_TRUE(fBox.Edit(&fDocument));
    EXPECT_EQ(fBox.m_frameWidths, g_LineStyles[10]);
    EXPECT_TRUE(fBox.m_frameOn);
    ASSERT_FALSE(fDocument.fHints.empty());
    EXPECT_EQ(fDocument.fHints[0].hint, hintRedrawObject);
    ASSERT_EQ(fDocument.fUndoList.size(), 1u);
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Undo Modify Box");

    EXPECT_TRUE(fDocument.UndoCommand());
    EXPECT_EQ(fBox.m_frameWidths, g_LineStyles[1]);
    EXPECT_TRUE(fBox.m_shadowOn) << "the shadow stays as it was";
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Redo Modify Box");
    EXPECT_TRUE(fDocument.UndoCommand());
    EXPECT_EQ(fBox.m_frameWidths, g_LineStyles[10]);
}

// A frame beyond the twelve pictured styles opens with no cell marked; OK
// without a click keeps it and records nothing.
TEST_F(ModifyBox, AFrameBeyondTheTwelveOpensUnmarkedAndOkKeepsIt)
{
    fBox.m_frameWidths = g_LineStyles[15];
    realinput::When("Modify Box", [] { realinput::Click("OK"); });
    fBox.Edit(&fDocument);
    EXPECT_EQ(fBox.m_frameWidths, g_LineStyles[15]);
    EXPECT_TRUE(fDocument.fUndoList.empty());
}

TEST_F(ModifyBox, CancelOrTheSameStyleRecordNothing)
{
    realinput::When("Modify Box", [] {
        ClickStyleCell(2, 3);
        realinput::Key("Escape");
    });
    realinput::When("Modify Box", [] {
        ClickStyleCell(0, 1);  // style 1, which the box has
        realinput::Key("Return");
    });
    fBox.Edit(&fDocument);
    fBox.Edit(&fDocument);
    EXPECT_EQ(fBox.m_frameWidths, g_LineStyles[1]);
    EXPECT_TRUE(fDocument.fUndoList.empty());
    EXPECT_TRUE(fDocument.fHints.empty());
}

}  // namespace
