// The style popups in the started program by hand: Objects > Draw a Line and
// Draw a Box open their pictures, and a click on one makes the line tool, or
// the box tool drawing rectangles, current with that style.

#include "pagora/app/tests/AppFixture.h"

#include "platform/testing/RealInput.h"

namespace {

namespace ri = realinput;
using StyleMenuByHand = app_testing::AppByHandTest;

// The middle of row r, column c of a popup's pictures (32 pixels an item
// across with a 2-pixel bar between the columns, 30 down).
void ClickStyle(int row, int column)
{
    ri::ClickNamedAt("owner-drawn-items", column * 34 + 16, row * 30 + 15);
}

TEST_F(StyleMenuByHand, APictureChosenInTheObjectsMenuStartsItsToolWithItsStyle)
{
    Start();
    int lineStyle = -1, boxStyle = -1;
    bool lineTool = false, boxTool = false;
    DWORD boxKind = 0;
    ri::When("The Quirell Nesbrik", [] {
        ri::ChooseMenu({"Objects", "Draw a Line"});
        ClickStyle(1, 2);  // command 32941 + 6
    });
    ri::When("The Quirell Nesbrik", [&] {
        lineTool = View()->GetMouseTool() == &View()->lineTool;
        lineStyle = View()->lineTool.styleIndex;
        ri::ChooseMenu({"Objects", "Draw a Box"});
        ClickStyle(2, 3);  // the last: 32961 + 11
    });
    ri::When("The Quirell Nesbrik", [&] {
        boxTool = View()->GetMouseTool() == &View()->boxTool;
        boxStyle = View()->boxTool.styleIndex;
        boxKind = View()->boxTool.objectKind;
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_TRUE(lineTool);
    EXPECT_EQ(lineStyle, 6);
    EXPECT_TRUE(boxTool);
    EXPECT_EQ(boxStyle, 11);
    EXPECT_EQ(boxKind, DWORD(0x381));
}

}  // namespace
