// The colour commands worked as a person does in the started program: Objects
// > Color > Color Behind Object chosen with the mouse opens the palette with
// the Clear cell, a click on a grid cell colours the selected rectangle,
// Ctrl+Z takes it back, and Escape in the palette of Color Object changes
// nothing.

#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/DocumentFixture.h"

#include "pagora/app/PubView.h"
#include "pagora/dialogs/ColorPaletteDlg.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"

#include <functional>
#include <memory>

namespace {

namespace ri = realinput;

class ColorByHandTest : public app_testing::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        session = std::make_unique<ri::Session>();
        Start();
        view = dynamic_cast<CPubView*>(Frame()->GetActiveView());
        ASSERT_NE(view, nullptr);
        CBPage* page = Document()->m_layout.FindPageByNumberPtr(1);
        CBIdArray ids;
        page->GetChildIds(ids);
        for (int i = 0; i < ids.GetSize(); ++i) delete page->RemoveChild(ids[i]);
        ResetRecentPaletteColors();
    }
    void TearDown() override
    {
        if (Document()) Document()->SetModifiedFlag(FALSE);
        session.reset();
        AppTest::TearDown();
    }
    void Serve()
    {
        ri::Settle();
        wintest::PumpMessages();
    }
    // The step once `ready` holds, from inside the program's loop.
    void Once(std::function<bool()> ready, std::function<void()> step)
    {
        ri::When("The Quirell Nesbrik", [this, ready, step] {
            if (ready())
                step();
            else
                Once(ready, step);
        });
    }
    // What the Edit menu's Undo entry will read: the newest step's text.
    std::string UndoText()
    {
        const auto& list = Document()->GetUndoList();
        return list.empty() ? std::string() : list.front()->GetMenuText();
    }

    std::unique_ptr<ri::Session> session;
    CPubView* view = nullptr;
};

TEST_F(ColorByHandTest, ColorBehindFromTheMenuAndAGridCellColoursTheRectangleAndCtrlZTakesItBack)
{
    auto* rect = dynamic_cast<CBRectSlab*>(Document()->m_layout.CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindRect));
    ASSERT_NE(rect, nullptr);
    view->selectionTool.Clear();
    view->selectionTool.AddObject(rect->GetId());
    const CRect yellow = CBColorPaletteDlg::GridCellRect(251), red = CBColorPaletteDlg::GridCellRect(249);
    bool clearShown = false, escapeKept = false, undone = false;
    std::string undoName;

    // Each step schedules the next, so a step that waits never holds up another.
    auto leave = [&] {
        Once([&] { return !ri::WindowShown("Color Object"); },
             [&] {
                 escapeKept = rect->GetColor() == 0;
                 Document()->SetModifiedFlag(FALSE);
                 ri::ChooseMenu({"File", "Exit"});
             });
    };
    auto escape = [&] {
        ri::When("Color Object", [&, leave] {
            Serve();
            ri::MoveHeldTo(red.CenterPoint().x, red.CenterPoint().y);
            ri::Key("Escape");
            leave();
        });
        ri::ChooseMenu({"Objects", "Color", "Color Object"});
    };
    auto undo = [&, escape] {
        Once([&] { return !rect->IsTransparent(); },
             [&, escape] {
                 undoName = UndoText();
                 view->SetFocus();
                 ri::Key("Ctrl+Z");
                 Once([&] { return rect->IsTransparent(); },
                      [&, escape] {
                          undone = true;
                          escape();
                      });
             });
    };
    ri::When("The Quirell Nesbrik", [&, undo] {
        ri::When("Color Background", [&, undo] {
            Serve();
            const CPoint clear = CBColorPaletteDlg::ClearCellRect().CenterPoint();
            clearShown = wintest::WindowPixel(::GetActiveWindow(), clear.x - 20, clear.y) == RGB(255, 255, 255);
            ri::ClickAt(yellow.CenterPoint().x, yellow.CenterPoint().y);
            undo();
        });
        ri::ChooseMenu({"Objects", "Color", "Color Behind Object"});
    });
    app->Run();

    EXPECT_TRUE(clearShown) << "Color Behind offers Clear";
    EXPECT_EQ(undoName, "&Undo Color");
    EXPECT_TRUE(undone) << "Ctrl+Z made the rectangle transparent again";
    EXPECT_TRUE(escapeKept) << "Escape chose nothing";
    EXPECT_EQ(RecentPaletteColors()[0], PALETTERGB(255, 255, 0)) << "the yellow chosen joined the recent colours";
}

}  // namespace
