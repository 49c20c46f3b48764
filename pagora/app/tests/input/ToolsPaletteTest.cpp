// The tools palette in the started program by hand: Text and Box latch the
// one clicked last though both start the box tool, the menu's Add Text Box
// leaves that choice alone, a style chosen from Box's popup starts the box
// tool with it, Add Graphic stays down while its popup is open and is
// released at the next idle update, Tint is greyed until a picture is
// selected, and a colour button shows the selection's colour at three
// fifths of its picture, and no swatch while the colours differ.

#include "pagora/app/PropertyActions.h"
#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/HandSteps.h"

#include "pagora/layout/BMPSlab.h"
#include "pagora/layout/tests/PictureTestSupport.h"
#include "pagora/text/LayoutManager.h"
#include "platform/testing/RealInput.h"

namespace {

namespace ri = realinput;

class ToolsPalette : public app_testing::AppByHandTest {
protected:
    CBToolsBar& Bar() { return Frame()->toolsBar; }
    // A real click on the middle of a button of the palette.
    void ClickOn(const CWnd& control)
    {
        CRect r;
        control.GetWindowRect(&r);
        POINT client{0, 0};
        ::ClientToScreen(Frame()->m_hWnd, &client);
        const CPoint at = r.CenterPoint();
        ri::ClickAt(at.x - client.x, at.y - client.y + ::GetSystemMetrics(SM_CYMENU));
    }
    void Idle() { app->OnIdle(0); }
    // The button's pixel at three fifths of its width and height.
    COLORREF SwatchPixel(const CWnd& button)
    {
        CRect r;
        button.GetClientRect(&r);
        return wintest::WindowPixel(button.m_hWnd, r.Width() * 3 / 5, r.Height() * 3 / 5);
    }
};

TEST_F(ToolsPalette, TextAndBoxLatchTheOneClickedLastAndTheMenuLeavesItAlone)
{
    Start();
    Frame()->ShowToolsPalette();
    int textAfterText = -1, boxAfterText = -1, textAfterBox = -1, boxAfterBox = -1, boxAfterMenu = -1;
    int style = -1;
    DWORD kindAfterText = 0, kindAfterBox = 0, kindAfterMenu = 0;
    std::vector<std::string> offered;
    // The popup at the Box button: its twelve pictures, the sixth chosen.
    DialogScript script;
    script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion& q) {
        offered = q.buttons;
        return ModalAnswer{.result = 32966, .text = {}, .cancelled = false};
    });
    ri::When("The Quirell Nesbrik", [&] {
        ClickOn(Bar().textButton);
        ri::Settle();
    });
    ri::When("The Quirell Nesbrik", [&] {
        Idle();
        kindAfterText = View()->boxTool.objectKind;
        textAfterText = Bar().textButton.state;
        boxAfterText = Bar().boxButton.state;
        ClickOn(Bar().boxButton);
        ri::Settle();
    });
    ri::When("The Quirell Nesbrik", [&] {
        Idle();
        kindAfterBox = View()->boxTool.objectKind;
        style = View()->boxTool.styleIndex;
        textAfterBox = Bar().textButton.state;
        boxAfterBox = Bar().boxButton.state;
        ri::ChooseMenu({"Objects", "Add Text Box"});
    });
    ri::When("The Quirell Nesbrik", [&] {
        Idle();
        kindAfterMenu = View()->boxTool.objectKind;
        boxAfterMenu = Bar().boxButton.state;
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(kindAfterText, DWORD(0x390));
    EXPECT_EQ(textAfterText, 1);
    EXPECT_EQ(boxAfterText, 0);
    EXPECT_EQ(offered.size(), 12u);
    EXPECT_EQ(kindAfterBox, DWORD(0x381));
    EXPECT_EQ(style, 5);
    EXPECT_EQ(textAfterBox, 0);
    EXPECT_EQ(boxAfterBox, 1);
    EXPECT_EQ(kindAfterMenu, DWORD(0x390)) << "the menu's Add Text Box started the text box tool";
    EXPECT_EQ(boxAfterMenu, 1) << "the palette's last click still latched";
}

TEST_F(ToolsPalette, AddGraphicStaysDownWhileItsPopupIsOpenAndTintTicksTheSelectionsTint)
{
    Start();
    Frame()->ShowToolsPalette();
    CBLayoutObject* picture =
        Document()->m_layout.CreateBMPSlab(picture_test::Gradient(64, 48), "/p/a.bmp", 1, 4000, 9000);
    int downWhileOpen = -1, afterIdle = -1;
    UINT tint100 = 0, tint50 = 0;
    DialogScript script;
    script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion&) {
        downWhileOpen = Bar().graphicButton.state;
        return ModalAnswer{.result = 0, .text = {}, .cancelled = true};
    });
    script.Expect({.kind = "popup-menu"}).Do([&](const ModalQuestion& q) {
        auto* menu = static_cast<HMENU>(q.window);
        tint100 = GetMenuState(menu, 32901, MF_BYCOMMAND);
        tint50 = GetMenuState(menu, 32906, MF_BYCOMMAND);
        return ModalAnswer{.result = 0, .text = {}, .cancelled = true};
    });
    script.ExpectMessage("Save changes to Untitled?").Answer(IDNO);
    ri::When("The Quirell Nesbrik", [&] {
        Idle();
        ClickOn(Bar().graphicButton);
        ri::Settle();
    });
    ri::When("The Quirell Nesbrik", [&] {
        Idle();
        afterIdle = Bar().graphicButton.state;
        View()->selectionTool.AddObject(picture->GetId());
        View()->selectionTool.list.Tint(50);
        Idle();
        ClickOn(Bar().tintButton);
        ri::Settle();
    });
    ri::When("The Quirell Nesbrik", [&] { ri::ChooseMenu({"File", "Exit"}); });
    app->Run();
    EXPECT_EQ(downWhileOpen, 1);
    EXPECT_EQ(afterIdle, 0) << "released at the next idle update";
    EXPECT_EQ(tint100 & MF_CHECKED, 0u) << "not 100%";
    EXPECT_NE(tint50 & MF_CHECKED, 0u) << "the selection's tint";
}

TEST_F(ToolsPalette, TintNeedsATintableSelectionAndTheSwatchShowsTheCommonColour)
{
    Start();
    Frame()->ShowToolsPalette();
    CBLayoutManager& layout = Document()->m_layout;
    View()->SetMouseTool(&View()->selectionTool);
    Idle();
    EXPECT_FALSE(Bar().tintButton.IsWindowEnabled()) << "nothing selected";
    CBLayoutObject* picture = layout.CreateBMPSlab(picture_test::Gradient(64, 48), "/p/a.bmp", 1, 4000, 9000);
    View()->selectionTool.AddObject(picture->GetId());
    Idle();
    EXPECT_TRUE(Bar().tintButton.IsWindowEnabled());
    // Two rectangles, one yellow behind and one red: no swatch; then one.
    CBLayoutObject* a = layout.CreateSlab(CRect(1440, 1440, 2880, 2880), 1, 0x381);
    CBLayoutObject* b = layout.CreateSlab(CRect(3000, 1440, 4320, 2880), 1, 0x381);
    SetObjectBehindColor(Document(), *a, RGB(255, 255, 0));
    SetObjectBehindColor(Document(), *b, RGB(255, 0, 0));
    View()->selectionTool.Clear();
    View()->selectionTool.AddObject(a->GetId());
    View()->selectionTool.AddObject(b->GetId());
    Idle();
    wintest::PumpMessages();
    EXPECT_EQ(Bar().colorBehindButton.swatch, COLORREF(-1));
    EXPECT_EQ(SwatchPixel(Bar().colorBehindButton), RGB(255, 255, 255)) << "the plain area as drawn";
    View()->selectionTool.RemoveObject(b->GetId());
    Idle();
    Bar().colorBehindButton.UpdateWindow();
    wintest::PumpMessages();
    EXPECT_EQ(SwatchPixel(Bar().colorBehindButton) & 0xFFFFFF, RGB(255, 255, 0)) << "the one colour's swatch";
}

}  // namespace
