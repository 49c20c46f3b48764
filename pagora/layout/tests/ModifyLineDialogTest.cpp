// The Modify Line dialog as a person uses it: a click on a style cell and OK
// change the line's style as one undo step; Cancel, or OK on the style it
// had, records nothing.
//
// MODIFY_LINE_HOLD_MS=n keeps the dialog up for n milliseconds first (to look
// at it on a display: DISPLAY=:17 QT_QPA_PLATFORM=xcb).

#include "pagora/layout/Line.h"
#include "pagora/layout/ModifyLineDlg.h"
#include "pagora/layout/tests/StyleGridTestSupport.h"

namespace {

class ModifyLine : public layout_test::StyleDialogTest {
protected:
    ModifyLine() : StyleDialogTest(RegisterModifyLineResources) {}
    void SetUp() override
    {
        StyleDialogTest::SetUp();
        fLine.SetEndPoints({0, 1000}, {2000, 1000});
        fDocument.fObjects[fLine.GetId()] = &fLine;
    }
    CBLine fLine;
};

void ClickStyleCell(int row, int column)
{
    layout_test::ClickStyleCell(IDC_LINE_STYLES, 3, 4, row, column);
}

TEST_F(ModifyLine, AClickedStyleAndOkChangeTheLineAsOneUndoStep)
{
    realinput::When("Modify Line", [] {
        layout_test::HoldIfAsked("MODIFY_LINE_HOLD_MS");
        ClickStyleCell(1, 0);  // style 4: two lines
        realinput::Click("OK");
    });
    EXPECT_TRUE(fLine.Edit(&fDocument));
    EXPECT_EQ(fLine.m_widths, g_LineStyles[4]);
    ASSERT_EQ(fDocument.fHints.size(), 2u);
    EXPECT_EQ(fDocument.fHints[0].hint, hintRedrawObject);
    EXPECT_EQ(fDocument.fHints[1].hint, hintRedrawObject);
    ASSERT_EQ(fDocument.fUndoList.size(), 1u);
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Undo Modify Line");

    fDocument.fHints.clear();
    EXPECT_TRUE(fDocument.UndoCommand());
    EXPECT_EQ(fLine.m_widths, g_LineStyles[1]);
    ASSERT_EQ(fDocument.fHints.size(), 1u);
    EXPECT_EQ(fDocument.fHints[0].hint, hintInvalidatePageRect);
    EXPECT_EQ(fDocument.fHints[0].rect, CRect(0, 950, 2000, 1050)) << "old and new bands joined";
    EXPECT_EQ(fDocument.fUndoList.front()->GetMenuText(), "&Redo Modify Line");
    EXPECT_TRUE(fDocument.UndoCommand());
    EXPECT_EQ(fLine.m_widths, g_LineStyles[4]);
}

TEST_F(ModifyLine, CancelOrTheSameStyleRecordNothing)
{
    realinput::When("Modify Line", [] {
        ClickStyleCell(2, 3);
        realinput::Key("Escape");
    });
    realinput::When("Modify Line", [] {
        ClickStyleCell(0, 1);  // style 1, which the line has
        realinput::Key("Return");
    });
    fLine.Edit(&fDocument);
    fLine.Edit(&fDocument);
    EXPECT_EQ(fLine.m_widths, g_LineStyles[1]);
    EXPECT_TRUE(fDocument.fUndoList.empty());
    EXPECT_TRUE(fDocument.fHints.empty());
}

}  // namespace
