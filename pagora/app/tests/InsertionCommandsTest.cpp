// The view's insertion commands: the tool commands that draw or chain, and
// Add Graphic with the browser asked for the command's shape, the graphic
// centred on the view's centre on the current page, selected alone, and the
// one undo step of the list.

#include "pagora/app/tests/ObjectFixture.h"

#include "pagora/art/ArtGraphic.h"
#include "pagora/layout/VYMSlab.h"

#include <gtest/gtest.h>

using app_testing::ObjectViewTest;

namespace {

// A stub takes the graphics browser's place, so Add Graphic commands run without a dialog: it
// notes the shape asked for, then cancels or hands back a graphic. The tests send commands to the
// view and check the object made, its place, the selection and the undo records. The last test
// covers the tool commands, which do not involve the browser. The stub holds a pointer to the
// fixture, so it is removed in TearDown before the fixture goes.
class AddGraphicTest : public ObjectViewTest {
protected:
    void SetUp() override
    {
        ObjectViewTest::SetUp();
        SetGraphicsBrowser([this](int type, const CString&, const CString&, CBGraphicChoice& choice) {
            asked.push_back(type);
            if (cancel) return FALSE;
            // A request for any shape (3) is answered with a row (1), and the other types are
            // returned as asked. Each call hands over a new graphic.
            choice = {new CBArtGraphic, "/art/CLIPS.VYM", "Star", type == 3 ? 1 : type};
            return TRUE;
        });
    }
    void TearDown() override
    {
        SetGraphicsBrowser(nullptr);
        ObjectViewTest::TearDown();
    }
    // Gives null both for an id that is not in the layout and for an object of another class.
    CBVYMSlab* Graphic(DWORD id) { return dynamic_cast<CBVYMSlab*>(Layout().FindObjectById(id)); }

    std::vector<int> asked;
    // Read by the stub at each call, so a test can switch to cancelling halfway through.
    bool cancel = false;
};

TEST_F(AddGraphicTest, EachCommandAsksForItsShapeAndPlacesItAtTheViewsCentre)
{
    // In this mode the view's centre coincides with the page's, which lets the loop compute the
    // expected centre from the page size alone.
    SetMode(3);
    const CSize page(Layout().m_pageWidth, Layout().m_pageHeight);
    // The size follows the shape the browser returns, not the one asked for: the last command asks
    // for 3, gets 1 back and ends up 8640 by 1440 like the row command.
    const struct {
        UINT command;
        int type;
        CSize size;
    } cases[] = {{CPubView::ID_ADD_SQUARE_GRAPHIC, 0, {2520, 2520}},
                 {CPubView::ID_ADD_ROW_GRAPHIC, 1, {8640, 1440}},
                 {CPubView::ID_ADD_COLUMN_GRAPHIC, 2, {1440, 8640}},
                 {CPubView::ID_ADD_ANY_GRAPHIC, 3, {8640, 1440}}};  // the browser chose a row
    for (const auto& c : cases) {
        // Cleared for each command so that the comparison below also proves the browser was asked
        // exactly once.
        asked.clear();
        EXPECT_TRUE(Enabled(c.command));
        Command(c.command);
        ASSERT_EQ(asked, std::vector<int>{c.type}) << c.command;
        const std::vector<DWORD> ids = Stack();
        ASSERT_FALSE(ids.empty());
        // The newest object is last in the stack, and graphics from earlier rounds are still below
        // it.
        CBVYMSlab* made = Graphic(ids.back());
        ASSERT_NE(made, nullptr) << c.command;
        EXPECT_EQ(made->GetRect().Size(), c.size) << c.command;
        EXPECT_EQ(made->GetRect().CenterPoint(), CPoint(page.cx / 2, page.cy / 2)) << c.command;
        EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{made->GetId()});
        EXPECT_EQ(Records(), std::vector<std::string>{"CBAddGraphicAction"})
            << "the earlier insertion no longer undoable";
    }
}

TEST_F(AddGraphicTest, CancelCreatesNothingAndKeepsTheUndoList)
{
    // One graphic is inserted first, so there is an undo record that the cancelled command could
    // wrongly drop.
    Command(CPubView::ID_ADD_SQUARE_GRAPHIC);
    ASSERT_EQ(Stack().size(), 1u);
    cancel = true;
    Command(CPubView::ID_ADD_ROW_GRAPHIC);
    EXPECT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Records(), std::vector<std::string>{"CBAddGraphicAction"});
}

TEST_F(AddGraphicTest, InPageWidthTheGraphicIsCentredOnTheWindowNotThePage)
{
    SetMode(4);
    CPoint centre;
    fView->GetViewCenterOnPage(centre);
    const CSize client = Client();
    CPoint expected;
    CBDrawDC dc(fView.get());
    // The window's middle is converted from device to logical units, then the page's corner in the
    // view is subtracted to make the point relative to the page.
    fView->DevicePointToLogical(expected, client.cx / 2, client.cy / 2, &dc);
    expected.Offset(-fView->GetLeftFrame().viewRect.left, -fView->GetLeftFrame().viewRect.top);
    // If the two centres had the same height, the test could not tell centring on the window from
    // centring on the page.
    ASSERT_NE(expected.y, Layout().m_pageHeight / 2) << "the window shows the page's top";
    Command(CPubView::ID_ADD_SQUARE_GRAPHIC);
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Graphic(Stack()[0])->GetRect().CenterPoint(), expected);
}

TEST_F(AddGraphicTest, WhileEditingTextLeavesEditingAndSelectsOnlyTheGraphic)
{
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(box);
    fView->SetMouseTool(&fView->textTool);
    fView->textTool.ActivateAt(box, 0, 0);
    ASSERT_EQ(fView->GetMouseTool(), &fView->textTool);
    Command(CPubView::ID_ADD_SQUARE_GRAPHIC);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    const std::vector<DWORD> ids = Stack();
    // The text box and the graphic; the graphic was added last, so it is at the back of the list.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{ids.back()});
}

TEST_F(AddGraphicTest, UndoRemovesItAndRedoPutsItBackSelectedOnTheSamePage)
{
    SetMode(2);
    fView->ShowPages(1, 2);
    // Side 1 makes the right-hand page, page 2, current; this has to come before the command,
    // which inserts on the current page.
    fView->SetActiveSide(1);
    CBPage& page2 = *Layout().FindPageByNumberPtr(2);
    CBIdArray before, ids;
    // The page may already hold objects from its layout, so the test compares counts and takes the
    // last child as the new one.
    page2.GetChildIds(before);
    Command(CPubView::ID_ADD_SQUARE_GRAPHIC);
    page2.GetChildIds(ids);
    ASSERT_EQ(ids.GetSize(), before.GetSize() + 1) << "on the current (right) page";
    // Stack() does not list page 2's objects, so an empty result shows that the graphic did not
    // land on the page it does list.
    EXPECT_TRUE(Stack().empty());
    const DWORD id = ids[ids.GetSize() - 1];
    EXPECT_EQ(UndoItem(), "&Undo Graphic\tCtrl+Z");
    fDoc->OnEditUndo();
    EXPECT_EQ(Layout().FindObjectById(id), nullptr);
    EXPECT_TRUE(fView->selectionTool.Selected().empty());
    fDoc->OnEditUndo();  // the Redo of the same record
    ASSERT_NE(Layout().FindObjectById(id), nullptr);
    // The graphic returns under its old id, so the id taken before the undo still finds it, and on
    // the same page.
    EXPECT_EQ(Graphic(id)->GetPageId(), page2.GetId());
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{id});
}

TEST_F(AddGraphicTest, ToolCommandsMakeTheirToolCurrentAndPointerAndExitReturnToSelecting)
{
    // Values chosen beforehand, so that a command which reset either style would show up in the
    // loop.
    fView->boxTool.styleIndex = 5;
    fView->lineTool.styleIndex = 3;
    // Two commands share the box tool and differ only in the object kind they set on it. A boxKind
    // of 0 means the kind is not checked for that command.
    const struct {
        UINT command;
        const CBMouseTool* tool;
        DWORD boxKind;
    } cases[] = {{CPubView::ID_TOOL_TEXT_BOX, &fView->boxTool, 0x390},
                 {CPubView::ID_TOOL_BOX, &fView->boxTool, 0x381},
                 {CPubView::ID_TOOL_LINE, &fView->lineTool, 0},
                 {CPubView::ID_TOOL_CONNECT, &fView->linkTool, 0},
                 {CPubView::ID_TOOL_DISCONNECT, &fView->unlinkTool, 0},
                 {CPubView::ID_TOOL_POINTER, &fView->selectionTool, 0}};
    for (const auto& c : cases) {
        Command(c.command);
        EXPECT_EQ(fView->GetMouseTool(), c.tool) << c.command;
        if (c.boxKind) {
            EXPECT_EQ(fView->boxTool.objectKind, c.boxKind) << c.command;
        }
        EXPECT_EQ(fView->boxTool.styleIndex, 5) << "the chosen box style kept by " << c.command;
        EXPECT_EQ(fView->lineTool.styleIndex, 3) << "the chosen line style kept by " << c.command;
    }

    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    ASSERT_TRUE(box);
    // The loop ended on the pointer, so text editing is started here to give the exit command
    // something to leave.
    fView->SetMouseTool(&fView->textTool);
    fView->textTool.ActivateAt(box, 0, 0);
    EXPECT_TRUE(Enabled(ID_EXIT_TEXT_EDITING));
    Command(ID_EXIT_TEXT_EDITING);
    EXPECT_EQ(fView->GetMouseTool(), &fView->selectionTool);
    EXPECT_EQ(fView->selectionTool.Selected(), std::vector<DWORD>{box->GetId()}) << "the edited box selected again";
    // With editing over, the command is disabled again.
    EXPECT_FALSE(Enabled(ID_EXIT_TEXT_EDITING));
}

}  // namespace
