// The view's keys and clicks by hand (real Qt key and mouse events): Delete
// deletes like the menu command whatever the tool, Ctrl+Page Down is the
// text tool's while it edits, the arrows scroll only along an axis with a
// scroll bar (Shift by pages), a click that cannot take the keyboard does
// not reach the tool; and in the whole program a disabled command's key
// does nothing (Ctrl+7 with one page, Ctrl+K, Ctrl+J).

#include "pagora/app/MainFrame.h"
#include "pagora/app/PubDoc.h"
#include "pagora/app/PubView.h"
#include "pagora/app/tests/AppFixture.h"
#include "pagora/app/tests/ViewFixture.h"
#include "pagora/layout/Kinds.h"
#include "pagora/text/LayoutManager.h"
#include "pagora/text/Page.h"
#include "platform/testing/RealInput.h"

namespace {

namespace ri = realinput;
using app_testing::ViewTest;

class ViewKeysTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        fSession = std::make_unique<ri::Session>();
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        fSession.reset();
    }
    void Serve()
    {
        ri::Settle();
        wintest::PumpMessages();
    }
    void Keys(const char* chords)
    {
        ::SetFocus(fView->m_hWnd);
        ri::Key(chords);
        Serve();
    }
    int Children(int page)
    {
        CBIdArray ids;
        Layout().FindPageByNumberPtr(page)->GetChildIds(ids);
        return int(ids.GetSize());
    }
    std::unique_ptr<ri::Session> fSession;
};

TEST_F(ViewKeysTest, DeleteDeletesTheSelectionAsTheMenuDoesAndNothingWhenTheMenuIsGreyed)
{
    Show(800, 600, 5);
    ASSERT_TRUE(ri::WaitUntil([] { return ri::WindowShown("Layout"); }));
    CBLayoutObject* box = Layout().CreateSlab(CRect(1440, 1440, 4320, 4320), 1, kindBox);
    const int before = Children(1);
    fView->selectionTool.Select(box->GetId());
    // The line tool current: Delete is greyed, so the key deletes nothing.
    fView->UseLineTool();
    Keys("Delete");
    EXPECT_EQ(Children(1), before);
    // The selection tool (which takes the arrows and Tab itself): the box goes.
    fView->SetMouseTool(&fView->selectionTool);
    fView->selectionTool.Clear();
    fView->selectionTool.AddObject(box->GetId());
    ASSERT_TRUE(fView->IsCommandEnabled(ID_EDIT_DELETE));
    Keys("Delete");
    EXPECT_EQ(Children(1), before - 1);
    fDoc->OnEditUndo();
    EXPECT_EQ(Children(1), before) << "one step, as Edit > Delete records";
}

TEST_F(ViewKeysTest, CtrlPageDownTurnsThePageUnlessTextIsEdited)
{
    Show(800, 600, 3);
    ASSERT_TRUE(ri::WaitUntil([] { return ri::WindowShown("Layout"); }));
    Keys("Ctrl+PageDown");
    EXPECT_EQ(fView->GetLeftPageNumber(), 2);
    Keys("Ctrl+PageUp");
    EXPECT_EQ(fView->GetLeftPageNumber(), 1);
    CBTextSlab* box = TextBox(1, CRect(1440, 5000, 6000, 9000), true);
    fView->SetMouseTool(&fView->textTool);
    fView->textTool.ActivateAt(box, 0, 0);
    Keys("Ctrl+PageDown");
    EXPECT_EQ(fView->GetLeftPageNumber(), 1) << "the text tool's key";
    EXPECT_EQ(fView->GetMouseTool(), &fView->textTool);
}

TEST_F(ViewKeysTest, ArrowsScrollOnlyAlongAnAxisWithAScrollBarAndShiftByPages)
{
    Show(800, 600, 3);  // the page fitted: no bars
    ASSERT_TRUE(ri::WaitUntil([] { return ri::WindowShown("Layout"); }));
    ASSERT_EQ(fView->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    Keys("Down Right");
    EXPECT_EQ(fView->GetScrollPosition(), CPoint(0, 0));
    SetMode(8);  // 400 %: both bars
    ASSERT_NE(fView->GetStyle() & WS_VSCROLL, 0u);
    ASSERT_NE(fView->GetStyle() & WS_HSCROLL, 0u);
    Keys("Down");
    const CPoint line = fView->GetScrollPosition();
    EXPECT_GT(line.y, 0);
    EXPECT_EQ(line.x, 0);
    Keys("Shift+Down");
    const CPoint page = fView->GetScrollPosition();
    EXPECT_GT(page.y - line.y, 4 * line.y) << "a page, not a line";
    Keys("Right");
    EXPECT_GT(fView->GetScrollPosition().x, 0);
    SetMode(4);  // page width: only the vertical bar
    ASSERT_EQ(fView->GetStyle() & WS_HSCROLL, 0u);
    Keys("Right");
    EXPECT_EQ(fView->GetScrollPosition().x, 0);
}

// A field that keeps the keyboard: it takes the focus back whenever it
// loses it (as a field that checks what was typed does).
class KeepingField : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KILLFOCUS && keep) ::SetFocus(m_hWnd);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool keep = true;
};

TEST_F(ViewKeysTest, AClickThatCannotTakeTheKeyboardDoesNotReachTheTool)
{
    Show(800, 600, 5);
    ASSERT_TRUE(ri::WaitUntil([] { return ri::WindowShown("Layout"); }));
    KeepingField field;
    ASSERT_TRUE(field.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 20, fFrame.m_hWnd, nullptr));
    ::SetFocus(field.m_hWnd);
    ASSERT_EQ(::GetFocus(), field.m_hWnd);
    fView->UseBoxTool(0x381);
    const int before = Children(1);
    const CPoint from = Device(CPoint(2880, 2880)), to = Device(CPoint(7200, 5760));
    ri::DragAt(from.x, from.y, to.x, to.y);
    Serve();
    EXPECT_EQ(Children(1), before) << "no box drawn";
    field.keep = false;
    ri::DragAt(from.x, from.y, to.x, to.y);
    Serve();
    EXPECT_EQ(Children(1), before + 1) << "the view takes the keyboard and the tool the drag";
    field.DestroyWindow();
}

using CommandKeysByHand = app_testing::AppByHandTest;

TEST_F(CommandKeysByHand, TheKeyOfAGreyedCommandDoesNothing)
{
    Start();
    int modeWithOnePage = 0, modeWithTwoPages = 0;
    std::string afterSpelling;
    ri::When("The Quirell Nesbrik", [&] {
        View()->SetDisplayMode(5);
        ri::Key("Ctrl+7");  // Two Adjacent Pages: greyed with one page
    });
    ri::When("The Quirell Nesbrik", [&] {
        modeWithOnePage = View()->GetDisplayMode();
        ri::Key("Ctrl+K Ctrl+J");  // Spell Check, Thesaurus: never
    });
    ri::When("The Quirell Nesbrik", [&] {
        afterSpelling = ri::ActiveWindowTitle();
        Document()->m_layout.AddPage(2);
        ri::Key("Ctrl+7");
    });
    ri::When("The Quirell Nesbrik", [&] {
        modeWithTwoPages = View()->GetDisplayMode();
        ri::ChooseMenu({"File", "Exit"});
    });
    app->Run();
    EXPECT_EQ(modeWithOnePage, 5) << "the spread's key ran nothing";
    EXPECT_EQ(afterSpelling.find("Nesbrik") != std::string::npos, true) << "no dialog came";
    EXPECT_EQ(modeWithTwoPages, 1);
}

}  // namespace
